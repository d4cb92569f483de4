#include "platform/MessageBoxService.h"
#include "platform/SystemInfo.h"
#include "platform/TrayInput.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>

using platform::MessageBoxService;

namespace {

// Runs `work` on the modal box or dialog once it is open.
void whenOpen(std::function<void(QWidget*)> work) {
    QTimer::singleShot(0, [work] {
        QWidget* open = QApplication::activeModalWidget();
        QVERIFY(open);
        QVERIFY(QTest::qWaitForWindowExposed(open));
        work(open);
    });
}

// A window that counts the mouse presses it gets.
class Counter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

// How the program's windows stand on a desktop.
class TstWindows : public QObject {
    Q_OBJECT
private slots:
    // A box stands centred over the window that raised it; raised while that
    // window is hidden, or by no window, it stands centred on the screen
    // rather than in its top-left corner.
    void aBoxStandsOverItsWindowOrTheScreen_data() {
        QTest::addColumn<bool>("ownerShown");
        QTest::addColumn<bool>("noOwner");
        QTest::newRow("over its window") << true << false;
        QTest::newRow("its window hidden") << false << false;
        QTest::newRow("no window") << false << true;
    }
    void aBoxStandsOverItsWindowOrTheScreen() {
        QFETCH(bool, ownerShown);
        QFETCH(bool, noOwner);
        QWidget owner;
        owner.setGeometry(40, 40, 300, 200);
        if (ownerShown) {
            owner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
        }
        QPoint centre;
        whenOpen([&](QWidget* box) {
            centre = box->frameGeometry().center();
            box->close();
        });
        platform::showInformation(noOwner ? nullptr : &owner, QStringLiteral("Hola"));
        const QPoint expected =
            ownerShown ? owner.frameGeometry().center()
                       : QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((centre - expected).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // "Sí" and "No" take their letters as well as Enter and Esc.
    void yesNoKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("S") << int(Qt::Key_S) << true;
        QTest::newRow("N") << int(Qt::Key_N) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void yesNoKeys() {
        QFETCH(int, key);
        QFETCH(bool, yes);
        QStringList buttons;
        whenOpen([&](QWidget* box) {
            for (QAbstractButton* b : box->findChildren<QPushButton*>())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(platform::confirm(nullptr, QStringLiteral("¿Seguro?")), yes);
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No")}));
    }

    // Where a notification area holds the icon no window of the program has a
    // task-bar or pager entry; where there is none (the offscreen platform has
    // none) the window through which the program is reached keeps its entry.
    // Dialogs and boxes stay out; menus and tool tips are no task-bar windows.
    void taskBarEntries() {
        QWidget module;
        QDialog dialog;
        QWidget notice(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        QMenu menu;
        QWidget child(&module);
        QVERIFY(!platform::skipsTaskBar(&dialog)); // not before the rule is in force
        platform::hideFromTaskBar(&module);
        QCOMPARE(platform::skipsTaskBar(&module), QSystemTrayIcon::isSystemTrayAvailable());
        QVERIFY(platform::skipsTaskBar(&dialog));
        QVERIFY(platform::skipsTaskBar(&notice));
        QVERIFY(!platform::skipsTaskBar(&menu));
        QVERIFY(!platform::skipsTaskBar(&child));
        QMessageBox box;
        QVERIFY(platform::skipsTaskBar(&box));
    }

    // A modal dialog blocks the clicks of every other window, but not those of
    // the window that stays reachable (the tray icon's own, where it has one).
    void aReachableWindowTakesClicksDuringADialog() {
        Counter reachable;
        reachable.setGeometry(10, 10, 40, 40);
        Counter blocked;
        blocked.setGeometry(60, 10, 40, 40);
        platform::StayReachableDuringDialogs(&reachable);
        for (QWidget* w : {static_cast<QWidget*>(&reachable), static_cast<QWidget*>(&blocked)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QDialog dialog;
        dialog.setModal(true);
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::mouseClick(reachable.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseClick(blocked.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(reachable.presses, 1);
        QCOMPARE(blocked.presses, 0);
        // Without a dialog both take their clicks.
        QTest::mouseClick(blocked.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(blocked.presses, 1);
    }
};

QTEST_MAIN(TstWindows)
#include "tst_windows.moc"
