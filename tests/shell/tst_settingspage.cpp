// Runs on both engines.
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/AccessMarker.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "shell/Application.h"
#include "shell/SettingsPage.h"
#include "shell/TMenuDataModule.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"
#include "support/CompanyFixture.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"
#include "support/ScriptedFileDialog.h"
#include "support/SetClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Registers Settings as a metatype so that it can be a test data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(shell::Settings)

namespace QTest {
// Lets a failing QCOMPARE print two Settings values as their lines joined by '|'. QTest takes the
// qstrdup copy and frees it.
template <> char* toString(const shell::Settings& s) {
    return qstrdup(shell::settingsLines(s).join(QLatin1Char('|')).toUtf8().constData());
}
} // namespace QTest

using namespace shell;
using Icon = platform::MessageBoxService::Icon;
using G = Tm3TransaccionesPendientesForm::Group;

namespace {

// The box a successful save shows. The inclusion-failure test expects it after the error box.
const QString Saved = QStringLiteral("Los datos fueron guardados correctamente.");

// The four long-lived objects of the program, started up on a computer that
// was allowed before.
struct Program {
    TMenuDataModule menus;
    TAvisoTransaccionesPendientesForm notice;
    Tm3TrayIconTransaccionesPenForm tray;
    // page binds to the module's settings panel, so it must be declared after module. The module
    // itself is declared after the notice and tray whose addresses it takes.
    Tm3TransaccionesPendientesForm module{&notice, &tray};
    SettingsPage& page = *module.PanelConfig;

    // The settings file has already been read when construction ends, as the first-start test
    // checks by looking at the boxes right after building a Program.
    Program() {
        application::resetTerminate();
        platform::accessmarker::create(platform::paths::accessMarker(platform::computerName()));
        module.FormCreate();
    }

    // Returns whether the window became active. Typing and clicks on focused fields rely on an
    // active window.
    bool showActive() {
        module.show();
        module.activateWindow();
        return QTest::qWaitForWindowActive(&module);
    }

    // Opens the configuration page from the menu and enters the edit mode.
    void edit() {
        // Triggering the menu opens the configuration page, and Edit then turns the page to edit
        // mode.
        module.MenuConfigurar->trigger();
        page.BEditar030->click();
    }

    // Types into a field as the user does: entering it selects what it holds.
    void type(QWidget* field, const QString& keys) {
        // With the tab focus reason the field selects what it holds, so the keys replace the old
        // value. Typing 12 into a refresh field that holds 4 saves 12, not 412.
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, keys);
    }

    // The captions of the accounts group in side bar order. The list is empty when the group has
    // no items.
    QStringList cuentasItems() const {
        QStringList items;
        for (int i = 0; i < module.OutlookBar->itemCount(G::GroupCuentas); ++i)
            items << module.OutlookBar->itemCaption(G::GroupCuentas, i);
        return items;
    }
};

// The file name is appended to filesFolder directly, with no separator added.
QString settingsFile(const CompanyFixture& company) {
    return company.filesFolder() + QStringLiteral("FileConfig.txt");
}

// A file that cannot be opened yields the marker text, so a comparison fails with a readable value
// rather than an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList fileLines(const CompanyFixture& company) {
    return platform::textfile::readLines(settingsFile(company)).value_or(QStringList{"<none>"});
}

// The file a first start writes, with the given lines changed.
void writeSettings(const CompanyFixture& company, const QMap<int, QString>& changes = {}) {
    // Line order, 1-based as the changes map uses it: receivables, payables, notice off, sound
    // off, refresh hours, wait, wait unit, days ahead, reminder time, A.M./P.M., sound file,
    // headings. The defaults are a 4-hour refresh, a 5-minute wait, 3 days ahead and 12:00 A.M.
    QStringList lines = {"0",
                         "0",
                         "0",
                         "0",
                         "4",
                         "5",
                         "0",
                         "3",
                         "12:00",
                         "0",
                         platform::paths::defaultSoundFile(company.workFolder()),
                         "1"};
    // Keys are 1-based line numbers from 1 to 12. For example, {6, "9"} replaces the wait at index
    // 5.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        lines[it.key() - 1] = it.value();
    QVERIFY(platform::textfile::writeLines(settingsFile(company), lines));
}

// The setting controls of the page.
QList<QWidget*> settingControls(const SettingsPage& p) {
    // The thirteen controls that edit a setting, across both tabs. In view mode none of them is
    // enabled.
    return {p.CIncCuentasxCobrar,
            p.CIncCuentasxPagar,
            p.CDesactivarVentana,
            p.CDesactivarSonido,
            p.ERefrescarDatos,
            p.ETiempoEspera,
            p.ComboBMinHora,
            p.EDiasAntes,
            p.MEHora,
            p.CAMPM,
            p.EPathSonido,
            p.BBuscarSonido006,
            p.CEmcabezado};
}
// The controls that follow "Desactivar ventana de aviso".
QList<QWidget*> noticeControls(const SettingsPage& p) {
    // Eight controls. noticeSwitchedOff expects all of them to be disabled while the notice-off
    // box is ticked, and the refresh field to stay enabled.
    return {p.CDesactivarSonido, p.ETiempoEspera,   p.ComboBMinHora,
            p.EDiasAntes,        p.MEHora,          p.CAMPM,
            p.EPathSonido,       p.BBuscarSonido006};
}
int enabledCount(const QList<QWidget*>& widgets) {
    int n = 0;
    for (QWidget* w : widgets)
        n += w->isEnabled() ? 1 : 0;
    return n;
}

bool inViewMode(const Program& p) {
    // View mode means no setting control is enabled and Edit is the only one of the three buttons
    // enabled. The side bar and the system menu are usable again, whereas edit mode disables them.
    return enabledCount(settingControls(p.page)) == 0 && p.page.BEditar030->isEnabled() &&
           !p.page.BGuardar012->isEnabled() && !p.page.BCancelar2002->isEnabled() &&
           p.module.OutlookBar->isEnabled() && p.module.MenuSistema->menuAction()->isEnabled();
}

// Files may not grow beyond `bytes` while it lives: the disk is full.
class FileSizeLimit {
public:
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring the
    // signal makes the oversized write fail with an error instead, which the save can report. Only
    // the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the previous soft limit and the previous signal disposition.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits found at construction, the hard limit included.
    rlimit m_previous{};
    void (*m_handler)(int);
};

// An open-file dialog that, like the system's, leaves another current folder behind.
class WanderingFileDialog : public ScriptedFileDialog {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) override {
        // Moves the process to the root folder before answering, so the test can check that the
        // page puts the current folder back.
        QDir::setCurrent(QDir::rootPath());
        return ScriptedFileDialog::openFile(parent, caption, folder, filter);
    }
};

} // namespace

class TstSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesTheFileAndTheNextStartReadsIt() {
        SetClock clock(2026, 12, 11, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Demo, clock.today());
        QVERIFY(QFile::remove(settingsFile(company))); // a company the suite just made
        RecordingMessageBox boxes;
        {
            Program p;
            // A missing file gives a single error box that names the full path.
            QCOMPARE(boxes.texts(),
                     QStringList{QStringLiteral("El archivo \"") + settingsFile(company) +
                                 QStringLiteral("\" no existe, no se pudo cargar la "
                                                "configuración.")});
            QCOMPARE(boxes.calls.first().icon, Icon::Error);
            // Every box "0", the headings box too although the page shows it ticked.
            QCOMPARE(fileBytes(settingsFile(company)),
                     QByteArray("0\r\n0\r\n0\r\n0\r\n4\r\n5\r\n0\r\n3\r\n12:00\r\n0\r\n") +
                         QFile::encodeName(company.workFolder()) +
                         QByteArray("Empre001/ICONOS/notify.wav\r\n0"));
            // The headings box is ticked on screen yet written as "0". The page starts in view
            // mode, and a box counts as ticked only while it is enabled.
            QVERIFY(p.page.CEmcabezado->isChecked());
            QVERIFY(inViewMode(p));
            // A refresh of 4 hours is 4 × 3600000 = 14400000 ms. A wait of 5 with unit 0 is 5 ×
            // 60000 = 300000 ms.
            QCOMPARE(p.module.TimerBusqueda->interval(), 4 * 3600000);
            QCOMPARE(p.module.NoticeWaitMs, 5 * 60000);
            QVERIFY(p.module.TimerEspera->isActive());

            // The page as the user sees it.
            QCOMPARE(p.page.LTituloConfig->text(), QStringLiteral(" Configuración"));
            QCOMPARE(p.page.PageControlConfig->tabText(0), QStringLiteral("Ventana de aviso"));
            QCOMPARE(p.page.PageControlConfig->tabText(1), QStringLiteral("Cuentas e Impresión"));
            QCOMPARE(p.page.CDesactivarVentana->text(),
                     QStringLiteral("Desactivar ventana de aviso............................."
                                    "..................."));
            // The field stands in its caption, between its two parts.
            QCOMPARE(p.page.LRefrescarDatos->text(), QStringLiteral("Refrescar datos cada"));
            QCOMPARE(p.page.ERefrescarDatos->accessibleName(),
                     QStringLiteral("Refrescar datos cada Hora(s)"));
            QCOMPARE(p.page.ComboBMinHora->itemText(1), QStringLiteral("Hora(s)"));
            QCOMPARE(p.page.CAMPM->itemText(1), QStringLiteral("P.M."));
            QCOMPARE(p.page.BGuardar012->text(), QStringLiteral("&Guardar"));
            QCOMPARE(p.page.BCancelar2002->text(), QStringLiteral("&Cancelar"));
            QCOMPARE(p.page.BEditar030->text(), QStringLiteral("&Editar"));
            // The number fields stand inside their captions, after the words
            // before them and before the words after them, on one row.
            placement::settle(&p.module);
            QVERIFY(placement::leftOf(p.page.LRefrescarDatos, p.page.ERefrescarDatos));
            QVERIFY(placement::leftOf(p.page.ERefrescarDatos,
                                      p.page.findChild<QLabel*>("LRefrescarDatos2")));
            QVERIFY(placement::leftOf(p.page.LTiempoEspera, p.page.ETiempoEspera));
            QVERIFY(placement::leftOf(p.page.ETiempoEspera, p.page.ComboBMinHora));
            QVERIFY(placement::leftOf(p.page.LDiasAntes, p.page.EDiasAntes));
            QVERIFY(placement::leftOf(p.page.EDiasAntes, p.page.findChild<QLabel*>("LDiasAntes2")));
            // The page fills the work area right of the side bar.
            QVERIFY(placement::atLeast(p.page.size(), QSize(344, 394)));
            QVERIFY(placement::leftOf(p.module.OutlookBar, &p.page));
        }
        // The first program ended with its block. The second start finds the file the first one
        // wrote, raises no box, and reads the headings line "0" as unticked.
        boxes.clear();
        Program next;
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(!next.page.CEmcabezado->isChecked());
    }

    void startReadsTheFile_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Settings>("page");
        QTest::addColumn<int>("refreshMs");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("noticeOn");

        Settings four;
        four.includeReceivables = true;
        four.noticeOff = four.soundOff = true;
        four.refreshHours = 2;
        four.wait = 2;
        four.reminderTime = QStringLiteral("  :  ");
        four.highlightedHeadings = false;
        QTest::newRow("four lines")
            << QStringList{"1", "0", "1", "1"} << four << 2 * 3600000 << 2 * 60000 << false;

        // Wait unit 1 means hours, so the wait is 3 × 3600000 = 10800000 ms.
        Settings s;
        s.refreshHours = 6;
        s.wait = 3;
        s.waitUnit = 1;
        s.daysAhead = 10;
        s.reminderTime = QStringLiteral("11:45");
        s.reminderHalf = 1;
        s.soundFile = QStringLiteral("/srv/sonidos/campana.wav");
        QTest::newRow("hours, P.M.")
            << QStringList{"0", "0", "0", "0", "6", "3", "1", "10", "11:45", "1", s.soundFile, "1"}
            << s << 6 * 3600000 << 3 * 3600000 << true;

        // 1440 hours is longer than a timer can wait: the longest it can.
        Settings top = s;
        // 1440 × 3600000 = 5184000000 is more than INT_MAX (2147483647), so the wait is held at
        // INT_MAX. A 24-hour refresh is 86400000 ms, which fits.
        top.refreshHours = 24;
        top.wait = 1440;
        QTest::newRow("the longest waits")
            << QStringList{"0", "0",  "0",     "0", "24",        "1440",
                           "1", "10", "11:45", "1", s.soundFile, "1"}
            << top << 86400000 << INT_MAX << true;
    }
    void startReadsTheFile() {
        QFETCH(QStringList, lines);
        QFETCH(Settings, page);
        QFETCH(int, refreshMs);
        QFETCH(int, waitMs);
        QFETCH(bool, noticeOn);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        QVERIFY(platform::textfile::writeLines(settingsFile(company), lines));
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(boxes.calls.isEmpty());
        // Under the Ticked rule a box counts by its tick alone. In the four-line row the sound box
        // is disabled because the notice is off, yet it reads as ticked.
        QCOMPARE(p.page.PageSettings(SettingsPage::BoxRule::Ticked), page);
        QCOMPARE(p.module.TimerBusqueda->interval(), refreshMs);
        QCOMPARE(p.module.NoticeWaitMs, waitMs);
        // Both timers run only while the notice is on.
        QCOMPARE(p.module.TimerEspera->isActive(), noticeOn);
        QCOMPARE(p.module.TimerBusqueda->isActive(), noticeOn);
        QCOMPARE(p.module.SoundOff, page.soundOff);
        QVERIFY(inViewMode(p));
    }

    void unreadableFileKeepsTheDefaults() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        // A folder in the file's place makes the path exist but fail to read. This leads to the
        // read-error box rather than the missing-file one.
        QVERIFY(QFile::remove(settingsFile(company)));
        QVERIFY(QDir().mkdir(settingsFile(company)));
        RecordingMessageBox boxes;
        Program p;
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Error al cargar los datos del archivo "
                                                           "\"FileConfig\".")});
        // The page falls back to the default Settings with the default sound path, and the program
        // carries on: the tray icon is shown and the refresh timer runs.
        Settings defaults;
        defaults.soundFile = platform::paths::defaultSoundFile(company.workFolder());
        QCOMPARE(p.page.PageSettings(SettingsPage::BoxRule::Ticked), defaults);
        QVERIFY(p.tray.isIconShown());
        QVERIFY(p.module.TimerBusqueda->isActive());
    }

    void editAndSave() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        // Edit mode enables all thirteen controls and both Save and Cancel. It locks the side bar
        // and the transaction and system menus.
        QCOMPARE(enabledCount(settingControls(p.page)), settingControls(p.page).size());
        QVERIFY(!p.page.BEditar030->isEnabled());
        QVERIFY(p.page.BGuardar012->isEnabled() && p.page.BCancelar2002->isEnabled());
        QVERIFY(!p.module.OutlookBar->isEnabled());
        QVERIFY(!p.module.MenuTransacciones->menuAction()->isEnabled());
        QVERIFY(!p.module.MenuSistema->menuAction()->isEnabled());

        // Typed values: refresh 12 hours, a wait of 90 in hours (unit 1), 10 days ahead and 09:30
        // P.M. The payables box on the second tab is ticked as well.
        p.type(p.page.ERefrescarDatos, QStringLiteral("12"));
        p.type(p.page.ETiempoEspera, QStringLiteral("90"));
        p.page.ComboBMinHora->setCurrentIndex(1);
        p.type(p.page.EDiasAntes, QStringLiteral("10"));
        p.type(p.page.MEHora, QStringLiteral("0930"));
        p.page.CAMPM->setCurrentIndex(1);
        p.page.PageControlConfig->setCurrentWidget(p.page.TabCuentasImpresion);
        p.page.CIncCuentasxPagar->click();
        p.page.BGuardar012->click();

        QCOMPARE(boxes.texts(), QStringList{Saved});
        QCOMPARE(boxes.calls.first().icon, Icon::Information);
        QCOMPARE(fileLines(company),
                 QStringList({"0", "1", "0", "0", "12", "90", "1", "10", "09:30", "1",
                              platform::paths::defaultSoundFile(company.workFolder()), "1"}));
        // A wait of 90 hours is 90 × 3600000 = 324000000 ms, which is still within an int.
        QCOMPARE(p.module.WaitUnitMs, 3600000);
        QCOMPARE(p.module.TimerBusqueda->interval(), 12 * 3600000);
        QCOMPARE(p.module.NoticeWaitMs, 90 * 3600000);
        QCOMPARE(p.module.TimerEspera->interval(), 1000); // the next dismissal uses the wait
        QVERIFY(inViewMode(p));
        // After the save the side bar shows the transaction group, which holds the settings item.
        QCOMPARE(p.module.OutlookBar->activeGroup(), int(G::GroupTransaccion));
    }

    // A box counts as ticked only while it is enabled: with the notice off the
    // sound box is disabled, and written "0" whatever it shows.
    void noticeSwitchedOff() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        // Sound is ticked first, while its box is still enabled. Ticking notice off then disables
        // all eight notice controls, but the sound box keeps its tick.
        p.page.CDesactivarSonido->click();
        p.page.CDesactivarVentana->click();
        QCOMPARE(enabledCount(noticeControls(p.page)), 0);
        QVERIFY(!p.page.ERefrescarDatos->isEnabled());
        QVERIFY(p.page.CDesactivarSonido->isChecked());
        p.page.BGuardar012->click();
        QCOMPARE(fileLines(company).mid(2, 2), QStringList({"1", "0"}));
        QVERIFY(!p.module.TimerEspera->isActive());
        QVERIFY(!p.module.TimerBusqueda->isActive());
        QVERIFY(p.module.SoundOff);
        QVERIFY(inViewMode(p));

        // Editing again leaves the notice's controls off until the notice is on.
        p.page.BEditar030->click();
        QCOMPARE(enabledCount(noticeControls(p.page)), 0);
        QVERIFY(p.page.ERefrescarDatos->isEnabled() && p.page.CDesactivarVentana->isEnabled());
        p.page.CDesactivarVentana->click();
        QCOMPARE(enabledCount(noticeControls(p.page)), noticeControls(p.page).size());
        p.page.BGuardar012->click();
        QCOMPARE(fileLines(company).mid(2, 2), QStringList({"0", "1"}));
        QVERIFY(p.module.TimerEspera->isActive() && p.module.TimerBusqueda->isActive());
    }

    void noticeOnScreenBlocksTheEdit() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        // The page opens before the notice appears, so only the Edit click meets the open notice.
        p.module.MenuConfigurar->trigger();
        p.notice.show();
        p.page.BEditar030->click();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral(
                     "Cierre la ventana de aviso antes de editar la configuración!")});
        QCOMPARE(boxes.calls.first().icon, Icon::Information);
        QVERIFY(inViewMode(p));

        p.notice.hide();
        p.page.BEditar030->click();
        p.page.ETiempoEspera->SetInitText(30);
        p.notice.show();
        const QByteArray before = fileBytes(settingsFile(company));
        boxes.clear();
        p.page.BGuardar012->click();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Cierre la ventana de aviso antes de guardar!")});
        QVERIFY(p.page.IsEditing());
        QCOMPARE(fileBytes(settingsFile(company)), before);
        QCOMPARE(p.module.NoticeWaitMs, 5 * 60000);
    }

    // Cancelling restores the controls from the file, not from before the edit.
    void cancelReadsTheFileAgain() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        p.type(p.page.ETiempoEspera, QStringLiteral("30"));
        p.page.CIncCuentasxCobrar->click();
        writeSettings(company, {{6, "9"}, {7, "1"}}); // the postpone dialog meanwhile
        // Cancel reloads the file that is on disk now: a wait of 9 in unit 1, and receivables back
        // to "0". No box appears.
        p.page.BCancelar2002->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(p.page.ETiempoEspera->WholeValue(), 9);
        QCOMPARE(p.page.ComboBMinHora->currentIndex(), 1);
        QVERIFY(!p.page.CIncCuentasxCobrar->isChecked());
        QVERIFY(inViewMode(p));
        // Timers and inclusion still as last saved.
        QCOMPARE(p.module.NoticeWaitMs, 5 * 60000);
        // Receivables were never applied, so the accounts group stays hidden.
        QVERIFY(!p.module.OutlookBar->isGroupVisible(G::GroupCuentas));
    }

    void closingWhileEditingAsks() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        p.page.ETiempoEspera->SetInitText(30);

        // Answering No keeps the window open and the edit in progress, with its unsaved 30.
        boxes.answerNo();
        QVERIFY(!p.module.close());
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Desea salir sin guardar la configuración?")});
        QCOMPARE(boxes.calls.first().icon, Icon::Confirmation);
        QCOMPARE(boxes.calls.first().buttons, platform::MessageBoxService::Buttons::YesNo);
        QVERIFY(p.module.isVisible());
        QVERIFY(p.page.IsEditing());
        QCOMPARE(p.page.ETiempoEspera->WholeValue(), 30);

        // Answering Yes closes the window, leaves edit mode and puts back the wait of 5 from the
        // file.
        boxes.answerYes();
        QVERIFY(p.module.close());
        QVERIFY(!p.module.isVisible());
        QVERIFY(inViewMode(p));
        QCOMPARE(p.page.ETiempoEspera->WholeValue(), 5);

        // Closing from the page that is not being edited asks nothing.
        boxes.clear();
        QVERIFY(p.showActive());
        p.module.MenuConfigurar->trigger();
        QVERIFY(p.module.close());
        QVERIFY(boxes.calls.isEmpty());
    }

    void reminderTimeOnLeaving_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a blank left") << "7:3"
                                      << "12:00";
        QTest::newRow("morning") << "1145"
                                 << "11:45";
        QTest::newRow("after one") << "1310"
                                   << "12:00";
        QTest::newRow("emptied") << ""
                                 << "12:00";
    }
    void reminderTimeOnLeaving() {
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company, {{9, "10:15"}});
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        p.page.MEHora->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.page.MEHora, Qt::Key_Delete);
        QTest::keyClicks(p.page.MEHora, keys);
        QTest::keyClick(p.page.MEHora, Qt::Key_Return); // Enter moves on
        QVERIFY(!p.page.MEHora->hasFocus());
        QCOMPARE(p.page.MEHoraText(), kept);
        p.page.BGuardar012->click();
        // value(8) is the ninth line, the reminder time as saved.
        QCOMPARE(fileLines(company).value(8), kept);
    }

    void browseForTheSound() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        WanderingFileDialog dialog;
        // The first call answers with a file. The second answers with an empty string, which the
        // page takes as a cancel.
        dialog.answers = {QStringLiteral("/srv/sonidos/campana.mp3"), QString()};
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        // The current folder before browsing. The dialog changes it, and it must be back both
        // after the answered browse and after the cancelled one.
        const QString current = QDir::currentPath();
        p.page.BBuscarSonido006->click();
        QCOMPARE(p.page.EPathSonido->text(), QStringLiteral("/srv/sonidos/campana.mp3"));
        // The chosen file reaches the notice's player as well as the field, before any save.
        QCOMPARE(p.notice.MediaPlayerFile(), QStringLiteral("/srv/sonidos/campana.mp3"));
        QCOMPARE(dialog.calls.size(), 1);
        QCOMPARE(dialog.calls.first().filter,
                 QStringLiteral("Wave files (*.wav);;Midi files (*.mid);;MP3 files (*.mp3)"));
        // The folder of the sound of the settings: beside the suite's first company.
        QCOMPARE(dialog.calls.first().folder,
                 company.workFolder() + QStringLiteral("Empre001/ICONOS"));
        QCOMPARE(QDir::currentPath(), current);
        // Cancelled: nothing changes.
        p.page.BBuscarSonido006->click();
        QCOMPARE(p.page.EPathSonido->text(), QStringLiteral("/srv/sonidos/campana.mp3"));
        QCOMPARE(QDir::currentPath(), current);
        p.page.BGuardar012->click();
        QCOMPARE(fileLines(company).value(10), QStringLiteral("/srv/sonidos/campana.mp3"));
    }

    void dropDownsSwallowTyping() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        // In both drop-downs, letters and End leave the first item chosen. The sound path field
        // ignores typing as well and keeps the default path.
        for (QComboBox* combo : {p.page.ComboBMinHora, p.page.CAMPM}) {
            combo->setFocus();
            QTest::keyClicks(combo, QStringLiteral("hHpP"));
            QTest::keyClick(combo, Qt::Key_End);
            QCOMPARE(combo->currentIndex(), 0);
        }
        p.page.EPathSonido->setFocus();
        QTest::keyClicks(p.page.EPathSonido, QStringLiteral("x"));
        QCOMPARE(p.page.EPathSonido->text(),
                 platform::paths::defaultSoundFile(company.workFolder()));
    }

    void inclusionOfAccounts_data() {
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<bool>("payables");
        QTest::addColumn<QStringList>("items");
        // porPagar is the expected side bar index of "Por Pagar": 1 when it follows "Por Cobrar",
        // 0 when it stands alone, and -1 when it is absent.
        QTest::addColumn<int>("porPagar");
        QTest::newRow("both") << true << true << QStringList{"Por Cobrar", "Por Pagar", "Fecha"}
                              << 1;
        QTest::newRow("payables only") << false << true << QStringList{"Por Pagar", "Fecha"} << 0;
        QTest::newRow("receivables only")
            << true << false << QStringList{"Por Cobrar", "Fecha"} << -1;
        QTest::newRow("neither") << false << false << QStringList() << -1;
    }
    void inclusionOfAccounts() {
        QFETCH(bool, receivables);
        QFETCH(bool, payables);
        QFETCH(QStringList, items);
        QFETCH(int, porPagar);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company, {{1, "1"}, {2, "1"}}); // both included before
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        QCOMPARE(p.cuentasItems(), QStringList({"Por Cobrar", "Por Pagar", "Fecha"}));
        p.edit();
        // Both boxes start ticked, so a kind is excluded by clicking its box once.
        if (!receivables)
            p.page.CIncCuentasxCobrar->click();
        if (!payables)
            p.page.CIncCuentasxPagar->click();
        p.page.BGuardar012->click();
        QCOMPARE(boxes.texts(), QStringList{Saved});

        Tm3TransaccionesPendientesForm& m = p.module;
        const bool any = receivables || payables;
        // The accounts group and its menu appear only when at least one kind is included. Report
        // tabs 1 and 2 and the report boxes follow each kind separately, and both report boxes end
        // unticked.
        QCOMPARE(m.OutlookBar->isGroupVisible(G::GroupCuentas), any);
        if (any)
            QCOMPARE(p.cuentasItems(), items);
        QCOMPARE(m.PorPagarItemIndex, porPagar);
        QCOMPARE(m.MenuCuentas->menuAction()->isEnabled(), any);
        QCOMPARE(m.PageControlReporte->isTabVisible(1), receivables);
        QCOMPARE(m.PageControlReporte->isTabVisible(2), payables);
        QCOMPARE(m.CheckBCtsxCobrar->isEnabled(), receivables);
        QCOMPARE(m.CheckBCtsxPagar->isEnabled(), payables);
        QVERIFY(!m.CheckBCtsxCobrar->isChecked() && !m.CheckBCtsxPagar->isChecked());
        // The notice window: an excluded group is hidden, disabled and up.
        QCOMPARE(p.notice.fcButtonGroup1fcImageBtn2->isEnabled(), receivables);
        QCOMPARE(p.notice.fcButtonGroup1fcImageBtn3->isEnabled(), payables);
        QVERIFY(!p.notice.fcButtonGroup1fcImageBtn2->isChecked() || receivables);
        QVERIFY(!p.notice.fcButtonGroup1fcImageBtn3->isChecked() || payables);
        QVERIFY(p.notice.fcButtonGroup1fcImageBtn1->isChecked());
        // With neither kind included, the checks below do not apply.
        if (!any)
            return;
        QCOMPARE(m.MenuCtasCobrar->isEnabled(), receivables);
        QCOMPARE(m.MenuCtasPagar->isEnabled(), payables);
        QCOMPARE(m.CheckCobrar->isEnabled(), receivables);
        QCOMPARE(m.CheckPagar->isEnabled(), payables);
        // The kind the documents-by-date page shows is one that is included.
        QCOMPARE(m.CheckCobrar->isChecked(), receivables);
        QCOMPARE(m.CheckPagar->isChecked(), !receivables);
        QVERIFY(m.NorvaListCtasxCobrar->IsPlaceholder() && !m.NorvaListCtasxCobrar->isEnabled());
        // The selectors' tables stay open on their indexes while the window is shown.
        if (receivables) {
            QVERIFY(m.TablaClientes.isOpen());
            QCOMPARE(m.TablaClientes.indexName(), QStringLiteral("FC_KEYDESCRIPCION"));
            QCOMPARE(m.CClientes->lookupTable(), &m.TablaClientes);
            QCOMPARE(m.CClientes->lookupField(), QStringLiteral("FC_CODIGO"));
            QCOMPARE(m.CClientes->columns().size(), 2);
            QCOMPARE(m.CClientes->columns().at(0).field, QStringLiteral("FC_DESCRIPCION"));
            QCOMPARE(m.CClientes->columns().at(0).title, QStringLiteral("Cliente"));
            QCOMPARE(m.CClientes->columns().at(1).widthChars, 5);
        }
        if (payables) {
            QVERIFY(m.TablaProveedores.isOpen());
            QCOMPARE(m.TablaProveedores.indexName(), QStringLiteral("FP_KEYDESCRIPCION"));
            QCOMPARE(m.CProveedores->columns().at(0).title, QStringLiteral("Proveedor"));
            // "Por Pagar" opens the supplier page, "Fecha" the documents by date.
            m.OutlookBar->clickItem(G::GroupCuentas, porPagar);
            QVERIFY(m.PanelCuentas->isVisibleTo(&m));
        }
        // Every row that has items ends with "Fecha". Choosing it shows the documents by date and
        // clears the selection in the transaction group.
        m.OutlookBar->clickItem(G::GroupCuentas, int(items.size()) - 1);
        QVERIFY(m.PanelFechaCtas->isVisibleTo(&m));
        QCOMPARE(m.OutlookBar->selectedItem(G::GroupTransaccion), -1);

        // Showing the window again applies the inclusion again, without doubles.
        m.close();
        QVERIFY(p.showActive());
        QCOMPARE(p.cuentasItems(), items);
    }

    void inclusionFailureIsReported() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        // Without the Sclientes table, including receivables fails when it is saved.
        QVERIFY(company.removeTable(QStringLiteral("Sclientes")));
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        p.page.CIncCuentasxCobrar->click();
        boxes.clear(); // what the start said of the missing table
        p.page.BGuardar012->click();
        // The error box comes first and the saved box follows, so the save itself still completes.
        QCOMPARE(boxes.texts(),
                 QStringList({QStringLiteral("Error al incluir o eliminar la cuenta seleccionada."),
                              Saved}));
        QCOMPARE(boxes.calls.first().icon, Icon::Error);
        // What was done up to the failure stays.
        QCOMPARE(p.cuentasItems(), QStringList{"Por Cobrar"});
        QVERIFY(inViewMode(p));
        QVERIFY(!company.hasTable(QStringLiteral("Sclientes"))); // none made
    }

    void failedSaveKeepsThePreviousFile_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("disk full") << false;
        QTest::newRow("read-only folder of the company's files") << true;
    }
    void failedSaveKeepsThePreviousFile() {
        QFETCH(bool, readOnlyFolder);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        // A 300-character sound path makes the file well over 64 bytes, so the size limit below
        // cuts the write short.
        writeSettings(company, {{11, QString(300, QLatin1Char('s'))}});
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.showActive());
        p.edit();
        p.type(p.page.ETiempoEspera, QStringLiteral("30"));
        // The bytes before the failed save, which must stay as they are.
        const QByteArray before = fileBytes(settingsFile(company));
        const QString folder = company.filesFolder();
        const QFile::Permissions permissions = QFile::permissions(folder);
        if (readOnlyFolder) {
            // The folder keeps owner read and execute only. If access still reports write
            // permission, this branch would prove nothing, so the permissions are restored before
            // the test skips.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
                QFile::setPermissions(folder, permissions);
                QSKIP("this user writes into read-only folders; the full disk stands for it");
            }
            p.page.BGuardar012->click();
            // Permissions are restored right after the click, before any check can end the test
            // early.
            QFile::setPermissions(folder, permissions);
        } else {
            // The limit lasts only for this block, so the comparisons below read the file
            // normally.
            FileSizeLimit full(64);
            p.page.BGuardar012->click();
        }
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Error al cargar los datos al archivo "
                                                           "\"FileConfig\".")});
        QCOMPARE(boxes.calls.first().icon, Icon::Error);
        QCOMPARE(fileBytes(settingsFile(company)), before);
        // FileConfig.txt is the only match left, so no other file from the failed write remains in
        // the folder.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("FileConfig*")}, QDir::Files),
                 QStringList{QStringLiteral("FileConfig.txt")});
        // The page still leaves the edit mode and the settings take effect in memory.
        QVERIFY(inViewMode(p));
        // The wait of 30 minutes, 1800000 ms, is in effect even though the file kept the old
        // value.
        QCOMPARE(p.module.NoticeWaitMs, 30 * 60000);
    }

    void threeWaysOpenThePage_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("side bar") << "side bar";
        QTest::newRow("menu") << "menu";
        QTest::newRow("tray") << "tray";
    }
    void threeWaysOpenThePage() {
        QFETCH(QString, way);
        CompanyFixture company(CompanyFixture::Kind::Demo);
        writeSettings(company);
        RecordingMessageBox boxes;
        Program p;
        Tm3TransaccionesPendientesForm& m = p.module;
        // The tray path starts with the window hidden, so opening the page must show the window
        // too.
        if (way != QLatin1String("tray"))
            QVERIFY(p.showActive());
        // The report page is open with a record count of 7, so both the pending selection and the
        // count panel can be seen cleared afterwards.
        m.OutlookBar->clickItem(G::GroupPendientes, 3); // the report page
        m.SetRecordCount(7);
        if (way == QLatin1String("side bar")) {
            m.OutlookBar->groupButton(G::GroupTransaccion)->click();
            m.OutlookBar->clickItem(G::GroupTransaccion, 1);
        } else if (way == QLatin1String("menu")) {
            m.MenuConfigurar->trigger();
        } else {
            p.tray.Configurar1Click();
        }
        QVERIFY(m.isVisible());
        QCOMPARE(m.OutlookBar->activeGroup(), int(G::GroupTransaccion));
        QCOMPARE(m.OutlookBar->selectedItem(G::GroupTransaccion), 1);
        QCOMPARE(m.OutlookBar->selectedItem(G::GroupPendientes), -1);
        QCOMPARE(m.StatusPanels[3]->text(), QString());
        // Exactly one of the seven pages is visible within the window, and it is the settings
        // page.
        int visible = 0;
        for (QWidget* panel : {m.PanelNuevo, m.PanelConfigurar, m.PanelPendiente, m.PanelReporte,
                               m.PanelCuentas, m.PanelAviso, m.PanelFechaCtas})
            visible += panel->isVisibleTo(&m) ? 1 : 0;
        QCOMPARE(visible, 1);
        QVERIFY(m.PanelConfigurar->isVisibleTo(&m));
        QVERIFY(inViewMode(p));
    }
};

QTEST_MAIN(TstSettingsPage)
#include "tst_settingspage.moc"
