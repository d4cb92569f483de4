// Runs on both engines.
#include "ServerLink.h"
#include "StartupFixture.h"
#include "bank/PendingPage.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaList.h"
#include "shell/SettingsPage.h"
#include "support/FakeHelpViewer.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

using namespace shell;
using namespace startuptest;

// Each private slot is one test case, and every one builds its own CompanyFixture,
// RecordingMessageBox and Program, so a case starts from the company state it sets up itself. The
// fakes are declared before Program so that whatever the constructor raises is recorded for the
// checks that follow.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void startsResidentOnTheDemoCompany() {
        // The clock is fixed before the company and program exist, so both the fixture and startup
        // see the same today, and the StartDate comparison below can be exact.
        SetClock clock(2026, 12, 11, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Demo, clock.today());
        RecordingMessageBox boxes;
        Program p;
        // Startup must not ask the application to quit, even though no window is shown.
        QVERIFY(!application::terminateRequested());
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(p.module.WorkFolder, company.workFolder());
        if (CompanyFixture::onServer()) {
            // The tables on the server; the company's own files and reports in
            // the working folder under its name, where the company tool put them.
            QCOMPARE(p.module.DataFolder, company.dataFolder());
            QCOMPARE(p.module.FilesFolder, company.filesFolder());
            // The reports folder is the files folder made relative to the working folder, plus
            // Reports/. For example, a working folder "/work/" and a files folder "/work/Comp/"
            // give "Comp/Reports/".
            QCOMPARE(p.module.ReportsFolder,
                     company.filesFolder().mid(company.workFolder().size()) +
                         QStringLiteral("Reports/"));
            // In server mode no FileConfig.txt is written to the local Empre001 folder.
            QVERIFY(!QFile::exists(company.path(QStringLiteral("Empre001/FileConfig.txt"))));
        } else {
            QCOMPARE(p.module.DataFolder, QStringLiteral("Empre001/"));
            QCOMPARE(p.module.FilesFolder, QStringLiteral("Empre001/"));
            QCOMPARE(p.module.ReportsFolder, QStringLiteral("Empre001/Reports/"));
        }
        // Startup must leave the reports folder in place. In the local case it is a relative path,
        // so QFileInfo resolves it against the current directory.
        QVERIFY(QFileInfo(p.module.ReportsFolder).isDir());
        // The company's settings: the demo includes receivables and payables.
        QVERIFY(p.module.PanelConfig->CIncCuentasxCobrar->isChecked());
        QVERIFY(p.module.PanelConfig->CIncCuentasxPagar->isChecked());
        QCOMPARE(p.module.CompanyName, QStringLiteral("Distribuidora Monvela, C.A."));
        QCOMPARE(p.module.CompanyLine3, QStringLiteral("J-30512345-6"));
        QCOMPARE(p.module.CompanyLine4, QStringLiteral("0123456789"));
        QCOMPARE(p.module.StartDate, clock.today());
        QCOMPARE(p.module.ViewMemory.size(), 22);
        QVERIFY(p.tray.isIconShown());
        QCOMPARE(p.tray.kbTrayIcon1->toolTip(), QStringLiteral("Monvela"));
        // No window is visible: the tray icon is the program's only presence.
        QVERIFY(!p.module.isVisible());
        QVERIFY(!p.notice.isVisible());
        // The timers: the first notice check a second after the loop starts,
        // the reload every four hours, a five-minute wait after a dismissal.
        QVERIFY(p.module.TimerEspera->isActive());
        // The intervals are in milliseconds. 1000 is one second, 4 * 3600000 = 14,400,000 is four
        // hours, and 5 * 60000 = 300,000 is five minutes.
        QCOMPARE(p.module.TimerEspera->interval(), 1000);
        QVERIFY(p.module.TimerBusqueda->isActive());
        QCOMPARE(p.module.TimerBusqueda->interval(), 4 * 3600000);
        QCOMPARE(p.module.NoticeWaitMs, 5 * 60000);
        // The bank selector is set up on the bank table and shows the bank the
        // bank page remembers, none yet, as its empty list of transactions
        // does; its tables are closed again.
        QCOMPARE(p.module.CBanco->lookupTable(), &p.module.TablaBancos);
        QCOMPARE(p.module.CBanco->lookupField(), QStringLiteral("FB_NOCUENTA"));
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QVERIFY(p.module.Pending->NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(!p.module.TablaBancos.isOpen());
        QVERIFY(!p.module.TablaBeneficiarios.isOpen());
        QCOMPARE(p.module.TablaGirosPendientes.databaseName(), p.module.DataFolder);
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        // No task-bar entry where a notification area holds the icon; without
        // one the module window keeps its entry.
        QCOMPARE(platform::skipsTaskBar(&p.module), QSystemTrayIcon::isSystemTrayAvailable());
    }

    void missingCompanyDataGoesOn() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        // QVERIFY on the removal makes the case fail if the fixture never wrote Datos.txt, instead
        // of passing without testing anything.
        QVERIFY(QFile::remove(company.filesFolder() + QStringLiteral("Datos.txt")));
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(!application::terminateRequested());
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("No se pudo cargar los datos de la empresa.")});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Error);
        // Without the data file the name falls back to "EMPRESA S.A". The tray icon and the reload
        // timer show that startup still runs to the end after the error box.
        QCOMPARE(p.module.CompanyName, QStringLiteral("EMPRESA S.A"));
        QVERIFY(p.tray.isIconShown());
        QVERIFY(p.module.TimerBusqueda->isActive());
    }

    void shortCompanyDataLeavesLinesEmpty() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        QFile f(company.filesFolder() + QStringLiteral("Datos.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The literal is split because "\xeda" would be read as one hex escape. The lone byte 0xED
        // is not valid UTF-8, so the comparison below checks that the loader decodes the file's
        // single-byte text as "Panadería".
        f.write("Panader\xed"
                "a La Espiga\r\nJ-1");
        f.close();
        RecordingMessageBox boxes;
        Program p;
        // A two-line file raises no box. CompanyLine3 and CompanyLine4 stay empty, and the second
        // line, J-1, is taken as neither of them.
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(p.module.CompanyName, QStringLiteral("Panadería La Espiga"));
        QCOMPARE(p.module.CompanyLine3, QString());
        QCOMPARE(p.module.CompanyLine4, QString());
    }

    void missingBankTableSkipsTheRestButStaysInTheTray() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        QVERIFY(company.removeTable(QStringLiteral("Sbancos")));
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(!application::terminateRequested());
        // Exactly one box appears, naming the missing table in any letter case. No further errors
        // pile up from the steps that follow it.
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Error);
        QVERIFY(boxes.calls.first().text.contains(QStringLiteral("Sbancos"), Qt::CaseInsensitive));
        QVERIFY(p.tray.isIconShown());
        QVERIFY(!p.module.TimerBusqueda->isActive());          // the later steps did not run
        QVERIFY(!company.hasTable(QStringLiteral("Sbancos"))); // none made
    }

    // A company on a server that cannot be reached at start-up: the bank
    // selector and the three loads say what they could not read, and the
    // program stays in the tray with its timers. Once the server is back, the
    // next notice check reads the lists and hands over what is due, and the
    // module window opens its tables, without a word.
    void serverDownAtStartUp() {
        if (!CompanyFixture::onServer())
            QSKIP("a company on a server only");
        SetClock clock(2026, 12, 11, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Demo, clock.today());
        ServerLink server(company);
        // QVERIFY makes sure the link really went down before Program starts; otherwise the
        // expected errors would not appear.
        QVERIFY(server.reachable(false));
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(!application::terminateRequested());
        QCOMPARE(p.module.DataFolder, server.location());
        QCOMPARE(p.module.FilesFolder, company.filesFolder());
        // The order is fixed: first the bank selector's table, named by the server location that
        // DataFolder also holds, then the three loads in this order.
        QCOMPARE(boxes.texts(),
                 QStringList({QStringLiteral("Error al cargar la tabla ") + server.location() +
                                  QStringLiteral("."),
                              QStringLiteral("Error de Consulta al obtener datos de la Tabla "
                                             "m3GirosPendientes."),
                              QStringLiteral("Error de Consulta al obtener datos de la Tabla "
                                             "SCuentasxCobrar."),
                              QStringLiteral("Error de Consulta al obtener datos de la Tabla "
                                             "SCuentasxPagar.")}));
        for (const RecordingMessageBox::Call& call : boxes.calls)
            QCOMPARE(call.icon, platform::MessageBoxService::Icon::Error);
        // Still in the tray, with the company's own files read and the timers armed.
        QVERIFY(p.tray.isIconShown());
        QCOMPARE(p.module.CompanyName, QStringLiteral("Distribuidora Monvela, C.A."));
        QVERIFY(p.module.PanelConfig->CIncCuentasxCobrar->isChecked());
        QVERIFY(p.module.TimerEspera->isActive());
        QVERIFY(p.module.TimerBusqueda->isActive());
        QCOMPARE(p.module.TimerBusqueda->interval(), 4 * 3600000);
        // With every load failed, nothing is due yet.
        QVERIFY(p.module.DueInstallments.empty());

        // The server is back.
        QVERIFY(server.reachable(true));
        // Clearing the boxes makes the final check cover only what happens after the server
        // returns.
        boxes.clear();
        // The slot is called directly rather than waiting the one-second interval, so the notice
        // check runs synchronously here. It clears all three failure flags and fills the notice
        // list.
        p.module.TimerEsperaTimer();
        QVERIFY(!p.module.DueLoadFailed);
        QVERIFY(!p.module.ReceivablesLoadFailed);
        QVERIFY(!p.module.PayablesLoadFailed);
        QVERIFY(p.notice.isVisible());
        QVERIFY(p.notice.NorvaListAvisoPen->Count() > 0);
        // Showing the module opens the bank table again, now that the server answers.
        p.module.show();
        QVERIFY(p.module.TablaBancos.isOpen());
        QVERIFY(boxes.calls.isEmpty());
    }

    void closingOnlyHides() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        // Showing the window opens its tables and selects the Pendientes group in the side bar.
        p.module.show();
        QVERIFY(p.module.TablaBancos.isOpen());
        QVERIFY(p.module.Tablasempresas.isOpen());
        QCOMPARE(p.module.OutlookBar->activeGroup(),
                 int(Tm3TransaccionesPendientesForm::GroupPendientes));
        // Closing from the menu hides the window and closes both tables, but the process stays
        // alive and the notice timer keeps running.
        p.module.MenuCerrarClick();
        QVERIFY(!p.module.isVisible());
        QVERIFY(!application::terminateRequested());
        QVERIFY(!p.module.TablaBancos.isOpen());
        QVERIFY(!p.module.Tablasempresas.isOpen());
        QVERIFY(p.module.TimerEspera->isActive());
    }

    void frameMenusAndPanels() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        QCOMPARE(p.module.windowTitle(), QStringLiteral("Módulo Transacciones Pendientes"));
        QStringList top;
        for (QAction* a : p.module.MainMenu->actions())
            top << a->text();
        QCOMPARE(top, QStringList({QStringLiteral("&Transacciones"), QStringLiteral("&Sistema")}));
        QStringList system;
        for (QAction* a : p.module.MenuSistema->actions())
            system << a->text();
        QCOMPARE(system,
                 QStringList({QStringLiteral("Ac&erca de ..."), QStringLiteral("&Ayuda"),
                              QStringLiteral("C&onfigurar"), QStringLiteral("&Ventana de Aviso"),
                              QStringLiteral("Actualizar &Datos")}));
        // isVisibleTo is used because the module itself is never shown in this case, so plain
        // isVisible would be false for every panel.
        QVERIFY(p.module.PanelPendiente->isVisibleTo(&p.module));
        // Only the second flag is true. The count below checks that ShowPanel hides the other six
        // of the seven panels and leaves PanelConfigurar as the single visible one.
        p.module.ShowPanel(false, true, false, false, false, false, false);
        int visible = 0;
        for (QWidget* panel : {p.module.PanelNuevo, p.module.PanelConfigurar,
                               p.module.PanelPendiente, p.module.PanelReporte,
                               p.module.PanelCuentas, p.module.PanelAviso, p.module.PanelFechaCtas})
            visible += panel->isVisibleTo(&p.module) ? 1 : 0;
        QCOMPARE(visible, 1);
        QVERIFY(p.module.PanelConfigurar->isVisibleTo(&p.module));
        // Disabling the menus acts on the menu actions of the bar; enabling them again restores
        // them.
        p.module.EnableMainMenus(false);
        QVERIFY(!p.module.MenuTransacciones->menuAction()->isEnabled());
        QVERIFY(!p.module.MenuSistema->menuAction()->isEnabled());
        p.module.EnableMainMenus(true);
        QVERIFY(p.module.MenuSistema->menuAction()->isEnabled());
        // The side bar: "Cuentas" hidden until receivables or payables are included.
        QCOMPARE(p.module.OutlookBar->groupCount(), 3);
        QVERIFY(!p.module.OutlookBar->isGroupVisible(Tm3TransaccionesPendientesForm::GroupCuentas));
        // A selection in Pendientes must be cleared to -1 when an item in another group is
        // clicked, and the click on the first Transaccion item brings up PanelNuevo.
        p.module.OutlookBar->setSelectedItem(Tm3TransaccionesPendientesForm::GroupPendientes, 0);
        p.module.OutlookBar->clickItem(Tm3TransaccionesPendientesForm::GroupTransaccion, 0);
        QCOMPARE(p.module.OutlookBar->selectedItem(Tm3TransaccionesPendientesForm::GroupPendientes),
                 -1);
        QVERIFY(p.module.PanelNuevo->isVisibleTo(&p.module));
    }

    void timerSettings() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        // The values are in milliseconds: 24 hours gives 86,400,000 and 2 hours gives 7,200,000.
        // As the checks show, the two flags leave both timers stopped and SoundOff set.
        p.module.ApplyTimerSettings(qint64(24) * 3600000, 2 * 3600000, false, true);
        QCOMPARE(p.module.TimerBusqueda->interval(), 86400000);
        QCOMPARE(p.module.NoticeWaitMs, 7200000);
        QVERIFY(!p.module.TimerEspera->isActive());
        QVERIFY(!p.module.TimerBusqueda->isActive());
        QVERIFY(p.module.SoundOff);
        // Only the reload interval and the dismissal wait come from the settings; the one-second
        // notice check keeps its interval.
        QCOMPARE(p.module.TimerEspera->interval(), 1000); // not changed by the settings
    }

    void helpOpensTopicTen() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        // The fake viewer records the URLs it is asked to open instead of opening them.
        FakeHelpViewer help;
        Program p;
        p.module.MenuAyudaClick();
        QCOMPARE(help.opened.size(), 1);
        QCOMPARE(help.opened.first().toLocalFile(),
                 company.path(QStringLiteral("m3Help/Monvela.html")));
        // The topic is chosen by the URL fragment, while the path points at the company's help
        // page. That page must exist on disk, as the last check confirms.
        QCOMPARE(help.opened.first().fragment(), QStringLiteral("tema10"));
        QVERIFY(QFile::exists(company.path(QStringLiteral("m3Help/Monvela.html"))));
    }

    void trayCloseAsksFirst() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        // The first answer is No: the close prompt is shown once and the program keeps running.
        // With Yes, the same click requests termination.
        boxes.answerNo();
        p.tray.Cerrar1Click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Desea cerrar Monvela?")});
        QVERIFY(!application::terminateRequested());
        boxes.answerYes();
        p.tray.Cerrar1Click();
        QVERIFY(application::terminateRequested());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
