// Runs on both engines.
#include "Company.h"
#include "ServerLink.h"
#include "controls/TNorvaEdit.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/AccessMarker.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/Application.h"
#include "shell/TMenuDataModule.h"
#include "shell/Tm3AccesoTransaccionesForm.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"
#include "support/CompanyFixture.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace shell;
using Icon = platform::MessageBoxService::Icon;

namespace {

// Expected text of the warning that the tests require after a wrong password and also after an
// unknown name.
const QString Wrong = QStringLiteral("Usuario no registrado o clave incorrecta. Intente de nuevo.");
// Expected text of the warning that the tests require on the fourth press of "&Aceptar", after
// three failed ones.
const QString Blocked = QStringLiteral("El acceso al sistema ha sido bloqueado. Ha superado el "
                                       "máximo número de intentos para introducir la clave.");
// Expected text of the warning for a user whose name and password match but who lacks access to
// the module; the dialog is then rejected.
const QString NoAccess = QStringLiteral("No posee acceso al módulo de Transacciones Pendientes.");

// The dialog of a company, shown as start-up shows it (modal), driven by
// `steps` once it is on screen. The result is the dialog's exec() result.
struct Login {
    // Held by reference, so a Login must not outlive the CompanyFixture it was built from.
    CompanyFixture& company;
    // Kept on the heap and owned here so tests can still read Granted() and Attempts() after run()
    // has returned.
    std::unique_ptr<Tm3AccesoTransaccionesForm> dialog;

    explicit Login(CompanyFixture& c) : Login(c, c.dataFolder()) {}
    // Lets a test open the dialog on a location other than the company's own, such as the
    // connection through a ServerLink.
    Login(CompanyFixture& c, const QString& location)
        : company(c), dialog(std::make_unique<Tm3AccesoTransaccionesForm>(location)) {}

    // Types a name and a password and presses "&Aceptar".
    void attempt(const QString& name, const QString& password) {
        // The click runs synchronously, so any message box and any closing of the dialog have
        // already happened when attempt() returns.
        dialog->ENombreUsu->setText(name);
        dialog->EClaveUsu->setText(password);
        dialog->BAcepta001->click();
    }

    // Returns whatever exec() returns: 1 for Accepted, 0 for Rejected, or -1 when the steps left
    // the dialog open.
    int run(const std::function<void(Tm3AccesoTransaccionesForm&)>& steps) {
        Tm3AccesoTransaccionesForm* d = dialog.get();
        // A zero-delay timer fires only once exec() below is running its event loop, so the steps
        // act on the dialog while it is modal on screen.
        QTimer::singleShot(0, d, [d, steps] {
            // If the window never becomes active, the steps are skipped, and the -1 result makes
            // the test's comparisons fail instead of hanging.
            if (QTest::qWaitForWindowActive(d))
                steps(*d);
            // Without this, exec() would wait for input that never comes; done(-1) yields a result
            // distinct from both Accepted and Rejected.
            if (d->isVisible()) // the steps left it open: end the test's loop
                d->done(-1);
        });
        return dialog->exec();
    }
};

// The program's four objects, started without the access marker: the access
// dialog comes up and `steps` answer it.
struct Program {
    // Members are built in declaration order, so notice and tray exist before module receives
    // pointers to them.
    TMenuDataModule menus;
    TAvisoTransaccionesPendientesForm notice;
    Tm3TrayIconTransaccionesPenForm tray;
    Tm3TransaccionesPendientesForm module{&notice, &tray};
    // Becomes true only when an access dialog was the active modal widget at the moment the timer
    // fired.
    bool asked = false;

    explicit Program(const std::function<void(Tm3AccesoTransaccionesForm&)>& steps) {
        // Clears a terminate request left by an earlier test, so terminateRequested() reflects
        // only this start.
        application::resetTerminate();
        // Armed before FormCreate so that it fires inside the event loop of a modal dialog that
        // FormCreate opens; with the module as context, it is dropped if the module is destroyed
        // first.
        QTimer::singleShot(0, &module, [this, steps] {
            auto* d = qobject_cast<Tm3AccesoTransaccionesForm*>(QApplication::activeModalWidget());
            // No access dialog is up, so the start asked nothing and asked stays false.
            if (!d)
                return;
            asked = true;
            steps(*d);
            // Closes a dialog that the steps left open, so FormCreate can return.
            if (d->isVisible())
                d->done(-1);
        });
        module.FormCreate();
    }
};

// Path of this computer's access marker, used both to test for the file and to find it in the
// error text.
QString marker() {
    return platform::paths::accessMarker(platform::computerName());
}

// A QVERIFY failure here returns only from this helper, not from the calling test, so the test
// goes on with whatever file was written.
void writeSettings(const CompanyFixture& company) {
    QFile f(company.filesFolder() + QStringLiteral("FileConfig.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Fixed settings lines separated by CRLF, so that start-up reads the same values in every run.
    f.write("0\r\n0\r\n0\r\n0\r\n4\r\n5\r\n0\r\n3\r\n12:00\r\n0\r\nnotify.wav\r\n0");
}

// A user of the suite in the company's user table, wherever its tables are.
void addUser(const CompanyFixture& company, const QString& name, const QString& password,
             bool access) {
    // On a server the company's connection is passed along; for file tables an empty string is
    // passed and the work folder alone locates the table.
    company::addUser(company.workFolder(), name, password, access,
                     CompanyFixture::onServer() ? company.dataFolder() : QString());
}

// Puts the user table aside under another name, as a damaged company lacks
// it, or back again.
bool putUserTableAside(const CompanyFixture& company, bool aside) {
    // The table is moved by renaming it rather than deleting it, so it can be put back unchanged
    // by calling again with aside false.
    const QString table = QStringLiteral("Susuarios");
    const QString other = QStringLiteral("Susuarios_aparte");
    if (!CompanyFixture::onServer()) {
        const QString folder = company.dataFolder();
        // With aside true, Susuarios.dat becomes Susuarios_aparte.dat; with aside false, the same
        // names are swapped.
        const QString from = (aside ? table : other) + QStringLiteral(".dat");
        const QString to = (aside ? other : table) + QStringLiteral(".dat");
        // The rename's result goes back to the caller's QVERIFY, so a missing file fails the test.
        return QFile::rename(folder + from, folder + to);
    }
    // On the server the table is renamed in place through SQL, and this branch reports success
    // without checking the result.
    company.exec(table, QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                            .arg(aside ? table : other, aside ? other : table));
    return true;
}

} // namespace

// Each slot builds its own CompanyFixture, so no slot depends on what another left behind.
class TstAccess : public QObject {
    Q_OBJECT
private slots:
    void theDialog() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        Tm3AccesoTransaccionesForm d(company.dataFolder());
        QCOMPARE(d.windowTitle(), QStringLiteral("Acceso Restringido"));
        QVERIFY(placement::atLeast(d.size(), QSize(369, 195)));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(d.minimumSize(), d.maximumSize()); // fixed
        QCOMPARE(d.LMensaje->text(), QStringLiteral("Es primera   vez  que  ejecuta  Monvela, "
                                                    "introduzca el nombre y clave de usuario."));
        QCOMPARE(d.LNombreUsu->text(), QStringLiteral("Nombre usuario :"));
        QCOMPARE(d.LClaveUsu->text(), QStringLiteral("Clave :"));
        QCOMPARE(d.CheckAcceso->text(),
                 QStringLiteral("Permitir siempre el acceso a esta computadora."));
        QVERIFY(!d.CheckAcceso->isChecked());
        QCOMPARE(d.EClaveUsu->echoMode(), QLineEdit::Password);
        QCOMPARE(d.BAcepta001->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(d.BCancelar002->text(), QStringLiteral("&Cancelar"));
        QVERIFY(!d.Granted());
        // Tab order: name, password, box, then the buttons.
        QList<QWidget*> order;
        QWidget* w = d.ENombreUsu;
        // Walks the focus chain from the name field and takes the next five widgets that can take
        // focus, so their order is the order Tab visits them.
        for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
            // Skips labels and disabled widgets, which Tab passes over.
            while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
                w = w->nextInFocusChain();
            order << w;
        }
        QCOMPARE(order, QList<QWidget*>({d.ENombreUsu, d.EClaveUsu, d.CheckAcceso, d.BAcepta001,
                                         d.BCancelar002}));
    }

    void nameInAnyLetterCase_data() {
        QTest::addColumn<QString>("typed");
        // All three spellings must match the stored "ANA", which shows the name comparison ignores
        // letter case.
        QTest::newRow("lower") << "ana";
        QTest::newRow("mixed") << "Ana";
        QTest::newRow("as stored") << "ANA";
    }
    void nameInAnyLetterCase() {
        QFETCH(QString, typed);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addUser(company, QStringLiteral("ANA"), QStringLiteral("Clave7"), true);
        RecordingMessageBox boxes;
        Login login(company);
        const int result = login.run(
            [&](Tm3AccesoTransaccionesForm&) { login.attempt(typed, QStringLiteral("Clave7")); });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(login.dialog->Granted());
        QVERIFY(boxes.calls.isEmpty());
    }

    // A wrong password and a name that is not there give the same message, and
    // the dialog stays for another attempt; a fourth press blocks.
    void threeAttemptsThenBlocked() {
        // The Demo company has the users ADMIN (password monvela) and consulta (password consulta)
        // that these tests log in with.
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Login login(company);
        bool openAfterEach = true;
        const int result = login.run([&](Tm3AccesoTransaccionesForm& d) {
            login.attempt(QStringLiteral("ADMIN"), QStringLiteral("Monvela"));
            // Each failed press must leave the dialog open for the next attempt; one closing
            // anywhere makes the flag false.
            openAfterEach = openAfterEach && d.isVisible();
            login.attempt(QStringLiteral("NADIE"), QStringLiteral("monvela"));
            openAfterEach = openAfterEach && d.isVisible();
            login.attempt(QStringLiteral("ADMIN"), QString());
            openAfterEach = openAfterEach && d.isVisible();
            // After three presses the counter reads 4, one more than the presses made so far.
            QCOMPARE(d.Attempts(), 4);
            // Right this time, but too late: the table is not asked again.
            login.attempt(QStringLiteral("ADMIN"), QStringLiteral("monvela"));
        });
        QVERIFY(openAfterEach);
        QCOMPARE(boxes.texts(), QStringList({Wrong, Wrong, Wrong, Blocked}));
        // Blocked is also a warning, not an error.
        for (const RecordingMessageBox::Call& c : boxes.calls)
            QCOMPARE(c.icon, Icon::Warning);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!login.dialog->Granted());
    }

    void userWithoutAccessToTheModule() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Login login(company);
        const int result = login.run([&](Tm3AccesoTransaccionesForm&) {
            login.attempt(QStringLiteral("consulta"), QStringLiteral("consulta"));
        });
        QCOMPARE(boxes.texts(), QStringList{NoAccess});
        QCOMPARE(boxes.calls.first().icon, Icon::Warning);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!login.dialog->Granted());
    }

    // Only the first record of the index for the encoded password is compared.
    void twoUsersWithOnePassword() {
        // ANA is added before LUIS with the same password, so a lookup by password reaches ANA's
        // record first.
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addUser(company, QStringLiteral("ANA"), QStringLiteral("comun"), true);
        addUser(company, QStringLiteral("LUIS"), QStringLiteral("comun"), true);
        RecordingMessageBox boxes;
        Login login(company);
        const int result = login.run([&](Tm3AccesoTransaccionesForm&) {
            // LUIS fails because the first record found is ANA's and the names differ; ANA then
            // succeeds on the same password.
            login.attempt(QStringLiteral("LUIS"), QStringLiteral("comun"));
            login.attempt(QStringLiteral("ANA"), QStringLiteral("comun"));
        });
        QCOMPARE(boxes.texts(), QStringList{Wrong});
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void emptyPasswordIsLookedUpLikeAnyOther() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        // The stored password is empty; "x" must fail and an empty field must succeed.
        addUser(company, QStringLiteral("INVITADO"), QString(), true);
        RecordingMessageBox boxes;
        Login login(company);
        const int result = login.run([&](Tm3AccesoTransaccionesForm&) {
            login.attempt(QStringLiteral("invitado"), QStringLiteral("x"));
            login.attempt(QStringLiteral("invitado"), QString());
        });
        QCOMPARE(boxes.texts(), QStringList{Wrong});
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void cancelEscAndCloseDeny_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelEscAndCloseDeny() {
        QFETCH(QString, how);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Login login(company);
        // Every way of dismissing is tried with valid credentials and the box ticked, to show that
        // none of them logs in or writes anything.
        const int result = login.run([&](Tm3AccesoTransaccionesForm& d) {
            d.ENombreUsu->setText(QStringLiteral("ADMIN"));
            d.EClaveUsu->setText(QStringLiteral("monvela"));
            d.CheckAcceso->setChecked(true);
            // The key goes to the focused widget, or to the dialog itself when nothing has focus.
            if (how == QLatin1String("cancel"))
                d.BCancelar002->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
            else
                d.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!login.dialog->Granted());
        QVERIFY(boxes.calls.isEmpty());
    }

    // A user table that cannot be opened (put aside, or the company out of
    // reach: its folder away, as a network share that dropped, or its server
    // down): the error's own text, and another try once it is back.
    void unreadableUserTable_data() {
        QTest::addColumn<bool>("outOfReach");
        QTest::newRow("table put aside") << false;
        QTest::newRow("company out of reach") << true;
    }
    void unreadableUserTable() {
        QFETCH(bool, outOfReach);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        std::unique_ptr<ServerLink> server;
        // cleanPath drops a trailing slash, so "/tmp/x/datos/" gives "/tmp/x/datos.aparte" beside
        // the folder and not a name inside it.
        const QString folder = QDir::cleanPath(company.dataFolder());
        const QString away = folder + QStringLiteral(".aparte");
        // The default way to make the table unreachable is to put it aside; the branches below
        // replace it with a way to cut off the whole company.
        std::function<bool(bool)> reachable = [&](bool up) {
            return putUserTableAside(company, !up);
        };
        if (outOfReach && CompanyFixture::onServer()) {
            // With a server, the dialog must connect through the link, which can be dropped and
            // restored.
            server = std::make_unique<ServerLink>(company);
            reachable = [&](bool up) { return server->reachable(up); };
        } else if (outOfReach) {
            reachable = [&](bool up) {
                // Without a server, the whole data folder is renamed away and back, as a share
                // that disappears would be.
                return up ? QDir().rename(away, folder) : QDir().rename(folder, away);
            };
        }
        // The table is made unreachable before the dialog opens, so the first attempt meets the
        // failure.
        QVERIFY(reachable(false));
        RecordingMessageBox boxes;
        Login login(company, server ? server->location() : company.dataFolder());
        bool stayed = false;
        const int result = login.run([&](Tm3AccesoTransaccionesForm& d) {
            login.attempt(QStringLiteral("ADMIN"), QStringLiteral("monvela"));
            stayed = d.isVisible();
            // Restored between the two attempts, so the second attempt shows that the dialog
            // retries the table.
            QVERIFY(reachable(true));
            login.attempt(QStringLiteral("ADMIN"), QStringLiteral("monvela"));
        });
        QVERIFY(stayed);
        // Only the first attempt reports, and with an error icon rather than the wrong-password
        // warning.
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().icon, Icon::Error);
        QVERIFY2(
            boxes.calls.first().text.contains(QStringLiteral("Susuarios"), Qt::CaseInsensitive),
            qPrintable(boxes.calls.first().text));
        // Two presses give 3, the same one-ahead count as in threeAttemptsThenBlocked.
        QCOMPARE(login.dialog->Attempts(), 3);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(login.dialog->Granted());
    }

    // Start-up: the dialog comes only without the marker; the marker is made
    // when the box is ticked and the login succeeds.
    void startUpAsksWithoutTheMarker_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("marked");
        // Only a successful login with the box ticked creates the marker; each other row leaves
        // none.
        QTest::newRow("granted, box ticked") << "login" << true << true << true;
        QTest::newRow("granted") << "login" << false << true << false;
        QTest::newRow("Esc with the box ticked") << "escape" << true << false << false;
        QTest::newRow("no access to the module") << "consulta" << true << false << false;
    }
    void startUpAsksWithoutTheMarker() {
        QFETCH(QString, answer);
        QFETCH(bool, tick);
        QFETCH(bool, starts);
        QFETCH(bool, marked);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        // Start-up reads the settings file, so a known one is written first.
        writeSettings(company);
        RecordingMessageBox boxes;
        {
            // This block's scope destroys the first program's objects before the second start
            // below.
            Program p([&](Tm3AccesoTransaccionesForm& d) {
                d.CheckAcceso->setChecked(tick);
                if (answer == QLatin1String("escape")) {
                    QTest::keyClick(d.ENombreUsu, Qt::Key_Escape);
                    return;
                }
                // "login" stands for admin with password monvela; any other answer is a user name
                // that is also its own password.
                const QString user =
                    answer == QLatin1String("login") ? QStringLiteral("admin") : answer;
                d.ENombreUsu->setText(user);
                d.EClaveUsu->setText(user == QLatin1String("admin") ? QStringLiteral("monvela")
                                                                    : user);
                d.BAcepta001->click();
            });
            QVERIFY(p.asked);
            QCOMPARE(application::terminateRequested(), !starts);
            QCOMPARE(p.tray.isIconShown(), starts);
            // The wait timer runs only when start-up went on past the dialog.
            QCOMPARE(p.module.TimerEspera->isActive(), starts);
            QCOMPARE(platform::accessmarker::exists(marker()), marked);
        }
        // Without a marker, a second start would only ask again, so there is nothing more to
        // check.
        if (!marked)
            return;
        // The next start on this computer asks nothing.
        Program again([](Tm3AccesoTransaccionesForm& d) { d.reject(); });
        QVERIFY(!again.asked);
        QVERIFY(!application::terminateRequested());
        QVERIFY(again.tray.isIconShown());
    }

    // The marker cannot be written: said so, and the start goes on without it.
    void markerThatCannotBeCreated() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        // A plain file takes the path where the folder holding the marker would have to be made,
        // so the marker cannot be written.
        QFile blocker(company.userDataFolder() + QStringLiteral("/Monvela"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where its folder would be
        blocker.close();
        RecordingMessageBox boxes;
        Program p([](Tm3AccesoTransaccionesForm& d) {
            d.CheckAcceso->setChecked(true);
            d.ENombreUsu->setText(QStringLiteral("ADMIN"));
            d.EClaveUsu->setText(QStringLiteral("monvela"));
            d.BAcepta001->click();
        });
        QVERIFY(p.asked);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().icon, Icon::Error);
        // The error names the marker's path.
        QVERIFY(boxes.calls.first().text.contains(marker()));
        QVERIFY(!application::terminateRequested());
        QVERIFY(p.tray.isIconShown());
        QVERIFY(p.module.TimerBusqueda->isActive());
        QVERIFY(!platform::accessmarker::exists(marker()));
    }
};

// Creates the QApplication the widgets need and runs each private slot in turn; the moc include
// below is needed because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstAccess)
#include "tst_access.moc"
