/*
 * Checks that the shell's windows give every caption the room it needs and keep their fixed sizes.
 * A Program fixture pins the clock, builds a demo company and starts the module form with its
 * notice and tray forms. useFormats and useFonts switch the number separators and font families
 * before a start, and cleanup sets the program's fonts and the es_ES formats again after each
 * test. The data-driven test walks the module through its pages, fills totals with the widest
 * values through widestValues, and gathers every cut text reported by textroom::CutTexts into one
 * list that is checked at the end. The other tests check the status bar panels and the minimum and
 * fixed sizes of the windows.
 */
#include "accounts/AccountPages.h"
#include "accounts/DueRangesPanel.h"
#include "bank/InstallmentMaintenance.h"
#include "bank/NewTransactionPage.h"
#include "bank/PendingPage.h"
#include "controls/Fonts.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/RowTexts.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "core/Formats.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "notice/Tm3AvisoTiempoForm.h"
#include "platform/AccessMarker.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "reports/ExportPanel.h"
#include "reports/ReportPage.h"
#include "reports/TNorvaReportesProgressForm.h"
#include "shell/Application.h"
#include "shell/Settings.h"
#include "shell/SettingsPage.h"
#include "shell/TMenuDataModule.h"
#include "shell/TNorvaAboutForm.h"
#include "shell/Tm3AccesoTransaccionesForm.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"
#include "support/CompanyFixture.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"
#include "support/TextRoom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using Form = shell::Tm3TransaccionesPendientesForm;

namespace {

const QString Widest = QStringLiteral("widest");

// Only the name "C" gets a point for decimals and a comma for thousands; any other name, es_ES
// included, gets the reverse. The date separator is '/' in both cases. Formats::setCurrent makes
// the change global, so it lasts until the next call.
void useFormats(const QString& locale) {
    core::Formats f;
    f.dateSeparator = QLatin1Char('/');
    if (locale == QLatin1String("C")) {
        f.decimalSeparator = QLatin1Char('.');
        f.thousandSeparator = QLatin1Char(',');
    } else {
        f.decimalSeparator = QLatin1Char(',');
        f.thousandSeparator = QLatin1Char('.');
    }
    core::Formats::setCurrent(f);
}

// The fonts a desktop may give the windows: the metric-compatible ones the
// program asks for, or, where they are missing, the desktop's own default.
void useFonts(const QString& fonts) {
    // Any value other than "default" installs the program's substitutions, which is how cleanup's
    // "program" puts them back. Removing the substitutions of the three listed families lets the
    // desktop's default font take their place.
    if (fonts == QLatin1String("default")) {
        for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Arial"})
            QFont::removeSubstitutions(QString::fromLatin1(family));
    } else {
        controls::installFontSubstitutions();
    }
}

// Members are built in declaration order. The clock is pinned and the demo company exists before
// any form is made. The notice and the tray exist before the module that is given their addresses.
struct Program {
    SetClock clock{2026, 5, 10, 9, 0};
    CompanyFixture company{CompanyFixture::Kind::Demo, core::dt::encodeDate(2026, 5, 10)};
    shell::TMenuDataModule menus;
    shell::TAvisoTransaccionesPendientesForm notice;
    shell::Tm3TrayIconTransaccionesPenForm tray;
    std::unique_ptr<Form> module;

    // Clears any earlier terminate request and creates the access marker for this computer's name.
    // It then builds, creates and shows the module as the active window. Processing events lets
    // the show take effect before any test reads geometry.
    Program() {
        shell::application::resetTerminate();
        platform::accessmarker::create(platform::paths::accessMarker(platform::computerName()));
        module = std::make_unique<Form>(&notice, &tray);
        module->FormCreate();
        module->show();
        module->activateWindow();
        QCoreApplication::processEvents();
    }
    // The module goes first, while the notice and tray whose addresses it holds are still alive.
    ~Program() { module.reset(); }

    // Sizes and cut texts are read only after placement has settled the layout and the queued
    // events have run.
    void settle() {
        placement::settle(module.get());
        QCoreApplication::processEvents();
    }
};

// The largest value every total shows, and the longest count.
void widestValues(Form& m) {
    // format15 renders the widest amount that the controls supply. The same text goes into each of
    // the nine total labels, which are found by object name.
    const QString amount = core::format15(controls::WidestAmount());
    for (const char* total : {"LPorPagar", "LTotal", "LVencidos", "LMontoDebito", "LMontoCredito",
                              "LSaldo", "LFechaDebitoCts", "LFechaCreditoCts", "LSaldoCts"})
        m.findChild<QLabel*>(QLatin1String(total))->setText(amount);
    // Seven digits, the longest record count the pages are measured with.
    m.SetRecordCount(9999999);
}

} // namespace

class TstForms : public QObject {
    Q_OBJECT
private slots:
    // Each data row runs with its own fonts and formats, and this restores the defaults so that no
    // row's choice carries into the next test.
    void cleanup() {
        useFonts(QStringLiteral("program"));
        useFormats(QStringLiteral("es_ES"));
    }

    // The check itself: a caption squeezed into less room than it needs is
    // reported, one with its room is not.
    void aCutTextIsFound() {
        QWidget window;
        auto* squeezed = new QLabel(QStringLiteral("Registros: 4698"), &window);
        squeezed->setObjectName(QStringLiteral("squeezed"));
        // The squeezed label gets 10 pixels less than its size hint and the roomy one exactly its
        // hint, so only the first must be reported. Its entry starts with the object name followed
        // by the quoted text.
        squeezed->setGeometry(0, 0, squeezed->sizeHint().width() - 10, 20);
        auto* roomy = new QLabel(QStringLiteral("Registros: 15"), &window);
        roomy->setObjectName(QStringLiteral("roomy"));
        roomy->setGeometry(0, 30, roomy->sizeHint().width(), 20);
        window.show();
        const QStringList cut = textroom::CutTexts(&window);
        QCOMPARE(cut.size(), 1);
        QVERIFY(cut.first().startsWith(QStringLiteral("squeezed: \"Registros: 4698\"")));
    }

    // Every page of the module window, its floating panels, the notice and
    // the dialogs, with the widest values they show, in both formats and with
    // both kinds of fonts: every text has its room.
    void everyTextHasItsRoom_data() {
        // Four rows: es_ES and C, each with the program's fonts and with the desktop's default
        // fonts.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fonts");
        for (const char* locale : {"es_ES", "C"})
            for (const char* fonts : {"program", "default"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 fonts").arg(locale, fonts)))
                    << QString::fromLatin1(locale) << QString::fromLatin1(fonts);
    }
    void everyTextHasItsRoom() {
        QFETCH(QString, locale);
        QFETCH(QString, fonts);
        useFormats(locale);
        useFonts(fonts);
        RecordingMessageBox boxes;
        Program p;
        Form& m = *p.module;
        QStringList cut;
        // The module window keeps one size whatever it shows: each page keeps
        // room for the widest values it shows.
        p.settle();
        // The size after the first settle is the reference that every later view is compared with.
        const QSize fixed = m.size();
        // Each view is settled and activated before its cut texts are gathered. Every entry is
        // prefixed with the view's name, so the final message tells where a text was cut. A module
        // size that differs from the reference is reported as a separate entry.
        auto look = [&](const QString& view, QWidget* window) {
            p.settle();
            window->activateWindow();
            for (const QString& text : textroom::CutTexts(window))
                cut << view + QStringLiteral(": ") + text;
            if (m.size() != fixed)
                cut << view + QStringLiteral(": the module window changed its size");
        };
        // Makes the group active and clicks every item whose caption matches. A caption that is
        // not in the group clicks nothing and leaves the current page showing.
        auto side = [&](int group, const QString& caption) {
            controls::OutlookBar* bar = m.OutlookBar;
            for (int item = 0; item < bar->itemCount(group); ++item)
                if (bar->itemCaption(group, item) == caption) {
                    bar->setActiveGroup(group);
                    bar->clickItem(group, item);
                }
        };

        // The bank pages: a bank's transactions, one's installments, the date search.
        side(Form::GroupPendientes, QStringLiteral("Banco"));
        // Opening the bank list, highlighting its first row and pressing Return picks the first
        // bank the way a user would.
        m.CBanco->showPopup();
        m.CBanco->setHighlightedRow(0);
        QTest::keyClick(m.CBanco->listView(), Qt::Key_Return);
        look(QStringLiteral("bank"), &m);
        // Selects the first pending transaction and opens its installments. The totals get the
        // widest values only after the page has opened.
        m.Pending->NorvaListTransPendiente->SetItemIndex(0);
        m.Pending->BVer008Click();
        widestValues(m);
        look(QStringLiteral("installments"), &m);
        // Prepares the maintenance popup for the installments list, selects the first installment
        // and starts editing it. The amount has 13 integer digits and two decimals, the same
        // amount the new-transaction page is given below.
        m.Maintenance->PreparePopup(m.Pending->NorvaListPendientesBanco);
        m.Pending->NorvaListPendientesBanco->SetItemIndex(0);
        m.Maintenance->Modificar1->trigger();
        m.Maintenance->EMontoPagar->SetInitText(9999999999999.99);
        look(QStringLiteral("installment editing"), &m);
        // Cancelling the edit and going back returns to the pending page before the date search is
        // opened.
        m.Maintenance->BCancelar3002->click();
        m.Pending->BTAnterior0032Click();
        side(Form::GroupPendientes, QStringLiteral("Fecha"));
        m.Pending->BBuscar006Click();
        widestValues(m);
        look(QStringLiteral("date search"), &m);
        side(Form::GroupPendientes, QStringLiteral("Detalle"));
        // The detail amount gets the widest amount with the surrounding spaces trimmed off.
        m.Maintenance->LDetalleMonto->setText(core::format15(controls::WidestAmount()).trimmed());
        look(QStringLiteral("detail"), &m);

        // A new transaction: its two pages.
        side(Form::GroupTransaccion, QStringLiteral("Nuevo"));
        bank::NewTransactionPage& nuevo = *m.NewTransaction;
        // The first page is measured with the widest amount and a four-digit installment count.
        // Two installments, a bank, a beneficiary, a description and the third period are then
        // filled in, so that Next can open the schedule page.
        nuevo.EMonto->SetInitText(9999999999999.99);
        nuevo.EGiros->SetInitText(9999);
        look(QStringLiteral("new transaction"), &m);
        nuevo.EGiros->SetInitText(2);
        m.CBanco->showPopup();
        m.CBanco->setHighlightedRow(0);
        QTest::keyClick(m.CBanco->listView(), Qt::Key_Return);
        nuevo.CBeneficiarios->setText(QStringLiteral("Seguros"));
        nuevo.EDescripcion->setText(QStringLiteral("Seguro del local"));
        nuevo.CBPeriodos->setCurrentIndex(2);
        nuevo.BSiguiente0033->click();
        look(QStringLiteral("schedule"), &m);
        nuevo.BVolver0032->click();

        // The settings, both tabs.
        side(Form::GroupTransaccion, QStringLiteral("Configurar"));
        look(QStringLiteral("settings"), &m);
        // The second tab holds the accounts settings, and the first tab is selected again
        // afterwards.
        m.PanelConfig->PageControlConfig->setCurrentIndex(1);
        look(QStringLiteral("settings, accounts"), &m);
        m.PanelConfig->PageControlConfig->setCurrentIndex(0);

        // Receivables, payables and documents by date.
        side(Form::GroupCuentas, QStringLiteral("Por Cobrar"));
        // Each account page gets the widest totals and record count after it opens and before it
        // is looked at.
        widestValues(m);
        look(QStringLiteral("receivables"), &m);
        side(Form::GroupCuentas, QStringLiteral("Por Pagar"));
        widestValues(m);
        look(QStringLiteral("payables"), &m);
        side(Form::GroupCuentas, QStringLiteral("Fecha"));
        widestValues(m);
        look(QStringLiteral("documents by date"), &m);

        // The report page, its three tabs and its two panels.
        side(Form::GroupPendientes, QStringLiteral("Informes"));
        // Every tab of the report page is looked at in turn, by index, and then the first tab is
        // selected again.
        for (int tab = 0; tab < m.PageControlReporte->count(); ++tab) {
            m.PageControlReporte->setCurrentIndex(tab);
            look(QStringLiteral("reports, tab %1").arg(tab), &m);
        }
        m.PageControlReporte->setCurrentIndex(0);
        // The advanced button opens the day-ranges panel, which its accept button closes. The
        // export button opens the export panel, which its cancel button closes.
        m.Reports->BAvanzado025->click();
        look(QStringLiteral("day ranges"), &m);
        m.PanelTiempoVencimiento->BAceptar2001->click();
        m.Reports->BExportar019->click();
        look(QStringLiteral("export"), &m);
        m.Reports->PanelExportar->BBCancelar3002->click();

        // The notice with the longest count and total of its title.
        m.TimerEsperaTimer();
        p.notice.show();
        p.notice.LTitulo->setText(QStringLiteral("     Oper.: 9999 - Total: ") +
                                  core::format10(controls::WidestAmount()));
        look(QStringLiteral("notice"), &p.notice);
        // Both buttons are enabled before the summary is built, so they are measured in their
        // enabled state.
        for (QPushButton* b :
             {p.notice.fcButtonGroup1fcImageBtn2, p.notice.fcButtonGroup1fcImageBtn1})
            b->setEnabled(true);
        p.notice.ShowNoticeList(false, false, false, false);
        p.notice.SetSummaryLabels();
        look(QStringLiteral("notice summary"), &p.notice);
        p.notice.hide();

        // The dialogs.
        notice::Tm3AvisoTiempoForm postpone;
        // A wait of 1440 with unit 1, the longest wait the settings tests read from a file.
        postpone.setWait(1440, 1);
        postpone.show();
        look(QStringLiteral("postpone"), &postpone);
        shell::Tm3AccesoTransaccionesForm access(p.company.dataFolder());
        access.show();
        look(QStringLiteral("access"), &access);
        shell::TNorvaAboutForm about;
        about.show();
        look(QStringLiteral("about"), &about);
        reports::TNorvaReportesProgressForm progress;
        progress.SetSingleBar(true);
        // A range from 0 to 9999999, the same seven digits as the widest record count.
        progress.StartProgress(0, 9999999, false, QStringLiteral("Leyendo..."), QString(), 1);
        progress.show();
        look(QStringLiteral("progress"), &progress);

        // Every cut text from every view is reported together, one per line, in the failure
        // message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The status bar of the module window: the record count keeps its room
    // for a long list, the hint line shows a whole hint and takes the room
    // the other panels leave, and the panels fit the window.
    void statusBarPanelsFit() {
        // The record count text below is compared literally, so the es_ES separators are set here.
        useFormats(QStringLiteral("es_ES"));
        RecordingMessageBox boxes;
        Program p;
        Form& m = *p.module;
        // The first item of the pending group, a record count of 4698 and focus on the bank field
        // give panel 0 a hint and panel 3 the count.
        m.OutlookBar->setActiveGroup(Form::GroupPendientes);
        m.OutlookBar->clickItem(Form::GroupPendientes, 0);
        m.SetRecordCount(4698);
        m.FocusField(m.CBanco);
        p.settle();
        QCOMPARE(m.StatusPanels[0]->text(), QStringLiteral("Indique Banco"));
        QCOMPARE(m.StatusPanels[3]->text(), QStringLiteral("Registros: 4698"));
        QVERIFY2(textroom::CutTexts(m.fcStatusBar1).isEmpty(),
                 qPrintable(textroom::CutTexts(m.fcStatusBar1).join(QLatin1Char('\n'))));
        // Each visible panel must lie inside the status bar, and the widths of the visible panels
        // together must not exceed the bar's width.
        int panels = 0;
        for (QLabel* panel : m.StatusPanels)
            if (panel->isVisible()) {
                QVERIFY(m.fcStatusBar1->rect().contains(panel->geometry()));
                panels += panel->width();
            }
        QVERIFY(panels <= m.fcStatusBar1->width());
        // The hint line is the widest panel: it has what the others leave.
        for (int i = 1; i < 4; ++i)
            QVERIFY(m.StatusPanels[0]->width() >= m.StatusPanels[i]->width());
        // The longest hint of the window fits as well.
        m.FocusField(m.NewTransaction->EGiros);
        m.OutlookBar->clickItem(Form::GroupTransaccion, 0);
        m.FocusField(m.NewTransaction->EGiros);
        p.settle();
        QCOMPARE(m.StatusPanels[0]->text(),
                 QStringLiteral("Indique el numero de cuotas del documento"));
        QVERIFY(textroom::CutTexts(m.fcStatusBar1).isEmpty());
    }

    // The windows of fixed size keep it, at least at their designed sizes,
    // and no page is squeezed below what its layout needs.
    void fixedWindowsKeepTheirSize() {
        RecordingMessageBox boxes;
        Program p;
        Form& m = *p.module;
        // The work area keeps at least 344 by 394. Equal minimum and maximum sizes mean the module
        // window cannot be resized.
        QVERIFY(placement::atLeast(m.WorkArea()->minimumSize(), QSize(344, 394)));
        QCOMPARE(m.minimumSize(), m.maximumSize());
        QCOMPARE(p.notice.minimumSize(), p.notice.maximumSize());
        // The notice is fixed in the same way and is at least 213 by 168.
        QVERIFY(placement::atLeast(p.notice.size(), QSize(213, 168)));
        for (QWidget* page : {m.PanelNuevo, m.PanelConfigurar, m.PanelPendiente, m.PanelReporte,
                              m.PanelCuentas, m.PanelAviso, m.PanelFechaCtas}) {
            // Each page's minimum size hint must fit within the work area's minimum size, so
            // showing any page cannot force the work area to grow.
            const QSize need = page->minimumSizeHint();
            QVERIFY2(placement::atLeast(m.WorkArea()->minimumSize(), need),
                     qPrintable(page->objectName()));
        }
        // Each floating panel must lie inside the rectangle of the work area's minimum size,
        // measured from its origin, and must be no smaller than its own minimum size hint.
        for (QWidget* floating : m.FloatingPanels()) {
            QVERIFY2(QRect(QPoint(), m.WorkArea()->minimumSize()).contains(floating->geometry()),
                     qPrintable(floating->objectName()));
            QVERIFY(placement::atLeast(floating->size(), floating->minimumSizeHint()));
        }
    }
};

QTEST_MAIN(TstForms)
#include "tst_forms.moc"
