/*
 * Qt Test suite that drives the bank module's report page through the `Page` fixture and checks
 * what the user sees and gets. It covers the page's layout and defaults, the messages when nothing
 * can be run, preview and direct printing, the due-date variant, printing from the pending lists'
 * pop-up menus, and the progress form. Each test builds a `ReportCompany` that supplies the data
 * and `today`, then a `Page`. The `Page` records every preview in `previews`, whether the module
 * was enabled during each preview, and runs `onPreview` while a preview is open. Message boxes go
 * to a `RecordingMessageBox`, and print dialogs to a `ScriptedPrintDialog` that records each
 * showing and writes `outputFile` when confirmed.
 */
#include "accounts/DueRangesPanel.h"
#include "bank/BankPages.h"
#include "bank/NewTransactionPage.h"
#include "controls/Fonts.h"
#include "controls/Shape.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "reports/ReportPage.h"
#include "reports/ReportPageFixture.h"
#include "reports/ScriptedPrintDialog.h"
#include "reports/TNorvaReportesProgressForm.h"
#include "reports/TReporteTransaccionesPendientes.h"
#include "reports/engine/PreviewDialog.h"
#include "shell/SettingsPage.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace banktest;
using reports::ReportPage;
using reports::engine::PageStore;

namespace {

// Exact message texts the page shows; they are compared verbatim, so any change of wording in the
// page must be mirrored here.
const QString NoSection = QStringLiteral("Seleccione una operación a incluir en el reporte!");
const QString NoData = QStringLiteral("Archivo sin información.");
const QString NoSelection = QStringLiteral("Seleccione un ítem antes de imprimir!");

// Flattens every text item of every page of a preview into trimmed strings, in page order, so
// tests can use `contains` whatever the layout; trimming drops padding, which is why the title
// check further down walks the items itself.
QStringList texts(const PageStore& store) {
    QStringList out;
    for (const auto& page : store.pages)
        for (const auto* t : PageStore::texts(page))
            out << t->text.trimmed();
    return out;
}

} // namespace

// Qt Test calls `initTestCase` once, then `init`, one test slot and `cleanup` for each test, in
// declaration order.
class TstReportPage : public QObject {
    Q_OBJECT

    RecordingMessageBox* boxes = nullptr;

private slots:
    // Runs once before any widget is built, so every test formats dates and numbers the same way
    // and lays out text with the same fonts.
    void initTestCase() {
        useSpanishFormats();
        controls::installFontSubstitutions();
    }
    // A fresh recorder per test, so assertions on `boxes` see only the calls made during that
    // test; `cleanup` deletes it.
    void init() { boxes = new RecordingMessageBox; }
    void cleanup() {
        delete boxes;
        boxes = nullptr;
    }

    // The page's controls, places and defaults; the placeholders of the
    // module window are the ones laid out.
    void controlsAndDefaults() {
        ReportCompany c;
        Page p;
        ReportPage& r = p.page;
        QWidget* panel = p.module.PanelReporte;
        QVERIFY(panel->isVisible());
        // Applies pending layouts before any size or position is measured; without it, the
        // geometry checks would read pre-layout values.
        placement::settle(panel);
        QVERIFY(placement::atLeast(panel->size(), QSize(344, 393)));
        QVERIFY(placement::leftOf(p.module.OutlookBar, panel));
        QCOMPARE(r.LTituloReporte->text(), QStringLiteral(" Informes"));
        QCOMPARE(r.LTituloReporte->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(r.LTituloReporte->width(), panel->width());
        QVERIFY(r.LTituloReporte->font().bold());
        QCOMPARE(r.LFechaInicial->text(), QStringLiteral("Fecha Desde:"));
        QCOMPARE(r.LFechaFinal->text(), QStringLiteral("Fecha Hasta:"));
        QVERIFY(placement::above(r.LFechaInicial, r.LFechaFinal));
        QCOMPARE(p.module.NorvaDateInicial->parentWidget(), panel);
        QVERIFY(placement::leftOf(r.LFechaInicial, p.module.NorvaDateInicial));
        QVERIFY(p.module.NorvaDateInicial->width() >= 81);
        QVERIFY(p.module.NorvaDateInicial->isVisible());
        QVERIFY(placement::leftOf(r.LFechaFinal, p.module.NorvaDateFinal));
        QVERIFY(placement::above(p.module.NorvaDateInicial, p.module.NorvaDateFinal));
        // Shown: no lower date, today as the upper one.
        QCOMPARE(p.module.NorvaDateInicial->Date(), 0.0);
        QCOMPARE(p.module.NorvaDateFinal->Date(), c.today);

        QCOMPARE(r.RadioGroupReporte->title(), QStringLiteral("Condiciones"));
        QVERIFY(placement::atLeast(r.RadioGroupReporte->size(), QSize(150, 62)));
        QVERIFY(placement::leftOf(p.module.NorvaDateInicial, r.RadioGroupReporte));
        QCOMPARE(r.RBAmbas->text(), QStringLiteral("Ambas"));
        QCOMPARE(r.RBPagadas->text(), QStringLiteral("Pagadas"));
        QCOMPARE(r.RBPorPagar->text(), QStringLiteral("Por Pagar"));
        // Index 2 is the third button in the order Ambas, Pagadas, Por Pagar, so the default
        // condition is "Por Pagar".
        QCOMPARE(r.RadioGroupReporteIndex(), 2);

        QCOMPARE(r.GBIncluir->title(), QStringLiteral("Incluir"));
        QVERIFY(placement::atLeast(r.GBIncluir->size(), QSize(329, 66)));
        QVERIFY(placement::above(r.RadioGroupReporte, r.GBIncluir));
        QCOMPARE(r.CheckBTransP->text(), QStringLiteral("Transacciones Bancarias"));
        QVERIFY(r.CheckBTransP->isChecked());
        QCOMPARE(p.module.CheckBCtsxCobrar->parentWidget(), r.GBIncluir);
        QVERIFY(placement::leftOf(r.CheckBTransP, p.module.CheckBCtsxCobrar));
        QCOMPARE(p.module.CheckBCtsxCobrar->text(), QStringLiteral("Cuentas por Cobrar"));
        QVERIFY(p.module.CheckBCtsxCobrar->isVisible());
        QVERIFY(p.module.CheckBCtsxCobrar->isEnabled()); // receivables included
        QVERIFY(placement::above(r.CheckBTransP, p.module.CheckBCtsxPagar));
        QVERIFY(!p.module.CheckBCtsxPagar->isEnabled()); // payables not included
        QCOMPARE(r.CBActivarVencimiento->text(), QStringLiteral("Días de Vencimientos"));
        QVERIFY(placement::leftOf(p.module.CheckBCtsxPagar, r.CBActivarVencimiento));
        QVERIFY(placement::above(p.module.CheckBCtsxCobrar, r.CBActivarVencimiento));
        QVERIFY(!r.CBActivarVencimiento->isChecked());

        QTabWidget* tabs = p.module.PageControlReporte;
        QVERIFY(placement::atLeast(tabs->size(), QSize(326, 185)));
        QVERIFY(placement::above(r.GBIncluir, tabs));
        QCOMPARE(tabs->currentWidget(), p.module.TabFiltros);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Transacciones Bancarias  "));
        QStringList kinds;
        for (int i = 0; i < r.ComboBoxTipo->count(); ++i)
            kinds << r.ComboBoxTipo->itemText(i);
        QCOMPARE(kinds, (QStringList{"Cheques/ND", "Cheques", "Notas Débtio"}));
        QCOMPARE(r.ComboBoxTipo->currentIndex(), 0);
        QCOMPARE(r.CheckBoxActivarfiltros->text(), QStringLiteral("Activar Filtros"));
        QVERIFY(placement::leftOf(r.ComboBoxTipo, r.CheckBoxActivarfiltros));
        QVERIFY(!r.CheckBoxActivarfiltros->isChecked());
        // The bank selector and the beneficiary edit sit on their shadows.
        QCOMPARE(p.module.CBanco->parentWidget(), p.module.TabFiltros);
        placement::settle(panel);
        // Each shadow sits 3 pixels right and down of its control; a selector at (10,20) sized
        // 100×21 puts its shadow at (13,23) with the same size.
        QCOMPARE(r.SSombraBanco2->geometry(), p.module.CBanco->geometry().translated(3, 3));
        QVERIFY(placement::above(r.LBanco, p.module.CBanco));
        QWidget* beneficiary = p.module.NewTransaction->CBeneficiarios;
        QCOMPARE(beneficiary->parentWidget(), p.module.TabFiltros);
        QCOMPARE(r.SSombraBene->geometry(), beneficiary->geometry().translated(3, 3));
        QVERIFY(placement::above(r.LBeneficiario, beneficiary));
        QVERIFY(beneficiary->width() >= 285);

        for (QGroupBox* g : {r.RGActivoxCobrar, r.RGActivoxPagar})
            QCOMPARE(g->title(), QStringLiteral("Activo"));
        // Both "Activo" groups also default to their third option.
        QCOMPARE(r.RGActivoxCobrarIndex(), 2);
        QCOMPARE(r.RGActivoxPagarIndex(), 2);
        QCOMPARE(r.CheckBCobrarND->text(), QStringLiteral("Notas de Débitos"));
        QCOMPARE(r.CheckBPagarNP->text(), QStringLiteral("Notas Pendientes"));
        for (QCheckBox* b : {r.CheckBCobrarFact, r.CheckBCobrarGiro, r.CheckBCobrarND,
                             r.CheckBCobrarNC, r.CheckBCobrarNP, r.CheckBPagarFact,
                             r.CheckBPagarGiro, r.CheckBPagarND, r.CheckBPagarNC, r.CheckBPagarNP})
            QVERIFY(b->isChecked());

        // Listed in the expected left-to-right order; the loop checks that each button is below
        // the tabs and right of the one before it.
        const QList<std::pair<QPushButton*, QString>> buttons{{r.BExportar019, "&Exportar"},
                                                              {r.BAvanzado025, "&Avanzado"},
                                                              {r.BImpresora004, "&Impresora"},
                                                              {r.BPreliminar003, "&Preliminar"}};
        // In one row at the bottom, in this order.
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i].first->text(), buttons[i].second);
            QVERIFY(placement::above(tabs, buttons[i].first));
            if (i > 0)
                QVERIFY(placement::leftOf(buttons[i - 1].first, buttons[i].first));
        }
        // Building and showing the page must raise no message box.
        QVERIFY(boxes->calls.isEmpty());
    }

    void nothingToRun_data() {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("receivables");
        QTest::addColumn<double>("from"); // days from today
        QTest::addColumn<QString>("message");
        QTest::newRow("no section") << false << false << -100.0 << NoSection;
        QTest::newRow("no installment in the dates") << true << false << 100.0 << NoData;
    }
    void nothingToRun() {
        QFETCH(bool, bank);
        QFETCH(bool, receivables);
        QFETCH(double, from);
        QFETCH(QString, message);
        ReportCompany c;
        Page p;
        p.page.CheckBTransP->setChecked(bank);
        p.module.CheckBCtsxCobrar->setChecked(receivables);
        // The window is ten days long and starts `from` days from today; for example, from = 100
        // gives today+100 to today+110.
        p.module.NorvaDateInicial->SetDate(c.today + from);
        p.module.NorvaDateFinal->SetDate(c.today + from + 10);
        // Created only so the test can prove that the print dialog never opens when there is
        // nothing to print.
        ScriptedPrintDialog printer;
        p.page.BPreliminar003->click();
        p.page.BImpresora004->click();
        // Both buttons fail the same way, so the recorder holds two copies of the same text.
        QCOMPARE(boxes->texts(), QStringList(2, message));
        QCOMPARE(boxes->calls.first().icon, platform::MessageBoxService::Icon::Information);
        QVERIFY(p.previews.isEmpty());
        QVERIFY(printer.shownWith.isEmpty());
        // After a failed run the windows are enabled again and no report object is left behind.
        QVERIFY(p.module.isEnabled());
        QVERIFY(p.module.noticeWindow()->isEnabled());
        QVERIFY(!p.page.ReporteTransaccionesPendientes);
    }

    // "&Preliminar": the modal preview of the run, the windows disabled for
    // as long as it lasts; printing from it makes a further pass.
    void previewAndPrint() {
        ReportCompany c;
        Page p;
        // Index 0 is "Ambas", which the header prints as "Condiciones: Por Pagar/Pagadas".
        p.page.SetRadioGroupReporteIndex(0);
        p.module.NorvaDateFinal->SetDate(c.today + 30);
        // Highlighted headers make the column titles navy; this is checked below through the "
        // Beneficiario" title.
        p.module.PanelConfig->CEmcabezado->setChecked(true); // "Encabezados resaltados"
        QTemporaryDir dir;
        ScriptedPrintDialog printer;
        printer.outputFile = dir.filePath(QStringLiteral("preview.pdf"));
        // Runs while the modal preview is open: the report object must still exist then, and
        // clicking print there makes the further pass that the print dialog records.
        p.onPreview = [&](reports::engine::PreviewDialog& dialog) {
            QVERIFY(p.page.ReporteTransaccionesPendientes);
            QVERIFY(dialog.printButton());
            dialog.printButton()->click();
        };
        p.page.BPreliminar003->click();
        QCOMPARE(p.previews.size(), 1);
        // One entry per preview; false means the module window was disabled while the preview was
        // shown.
        QCOMPARE(p.enabledDuringPreview, QList<bool>{false});
        const QStringList shown = texts(p.previews.first());
        for (const char* text : {"Alquiler", "Seguro", "Teléfono", "Condiciones: Por Pagar/Pagadas",
                                 "Total Transacciones : 3", "Banco Dos"})
            QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
        // Walks the first page's raw items because the title keeps its leading space; if it
        // appears more than once, the last match decides.
        bool navy = false;
        for (const auto* t : PageStore::texts(p.previews.first().pages.at(0)))
            if (t->text == QStringLiteral(" Beneficiario"))
                navy = t->color == QColor(0, 0, 0x80);
        QVERIFY(navy);
        // Receivables not ticked: no accounts section.
        QVERIFY(!shown.contains(QStringLiteral("Cuentas por Cobrar")));
        // The print dialog opened once from the preview and was given the same number of pages as
        // the preview holds.
        QCOMPARE(printer.shownWith, QList<int>{int(p.previews.first().pages.size())});
        QVERIFY(QFile::exists(printer.outputFile));
        QVERIFY(p.module.isEnabled());
        QVERIFY(p.module.noticeWindow()->isEnabled());
        QVERIFY(!p.page.ReporteTransaccionesPendientes);
        QVERIFY(boxes->calls.isEmpty());
    }

    // "&Impresora": the printer dialog; cancelled, nothing is printed.
    void printer_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printer() {
        QFETCH(bool, confirm);
        ReportCompany c;
        Page p;
        QTemporaryDir dir;
        ScriptedPrintDialog printer;
        printer.confirm = confirm;
        printer.outputFile = dir.filePath(QStringLiteral("printer.pdf"));
        p.page.BImpresora004->click();
        // The dialog opens exactly once in both rows with 0 recorded, and no preview is made; only
        // confirming writes the output file.
        QCOMPARE(printer.shownWith, QList<int>{0});
        QCOMPARE(QFile::exists(printer.outputFile), confirm);
        QVERIFY(p.previews.isEmpty());
        QVERIFY(!p.page.ReporteTransaccionesPendientes);
        QVERIFY(p.module.isEnabled());
        QVERIFY(boxes->calls.isEmpty());
    }

    // Bank and receivables ticked, no installment in the dates: the report
    // starts with the receivables.
    void startsWithReceivables() {
        ReportCompany c;
        Page p;
        p.module.CheckBCtsxCobrar->setChecked(true);
        p.module.NorvaDateInicial->SetDate(c.today + 3);
        p.module.NorvaDateFinal->SetDate(c.today + 10);
        p.page.BPreliminar003->click();
        QCOMPARE(p.previews.size(), 1);
        const QStringList shown = texts(p.previews.first());
        QVERIFY(shown.contains(QStringLiteral("Cuentas por Cobrar")));
        QVERIFY(shown.contains(QStringLiteral("Factura uno")));
        QVERIFY(!shown.contains(QStringLiteral("Banco")));
        QVERIFY(!shown.contains(QStringLiteral("Totales")));
        QVERIFY(boxes->calls.isEmpty());
    }

    // "Días de Vencimientos": "Condiciones" keeps "Por Pagar", and the run is
    // the due-date report with the day ranges of "&Avanzado".
    void dueDateReport() {
        ReportCompany c;
        Page p;
        ReportPage& r = p.page;
        r.SetRadioGroupReporteIndex(0);
        // Ticking forces the condition to index 2, and clicking "Ambas" while it is ticked leaves
        // it at 2; only after unticking does "Ambas" give 0, and ticking again restores 2.
        r.CBActivarVencimiento->click();
        QVERIFY(r.CBActivarVencimiento->isChecked());
        QCOMPARE(r.RadioGroupReporteIndex(), 2);
        r.RBAmbas->click();
        QCOMPARE(r.RadioGroupReporteIndex(), 2);
        r.CBActivarVencimiento->click(); // unticking sets it too
        r.RBAmbas->click();
        QCOMPARE(r.RadioGroupReporteIndex(), 0);
        r.CBActivarVencimiento->click();
        QCOMPARE(r.RadioGroupReporteIndex(), 2);

        // "&Avanzado" opens the day-range panel and disables the report panel until "Aceptar"
        // closes the panel again.
        r.BAvanzado025->click();
        accounts::DueRangesPanel& ranges = *p.module.PanelTiempoVencimiento;
        QVERIFY(ranges.isVisible());
        QVERIFY(!p.module.PanelReporte->isEnabled());
        ranges.SetItemIndex(1); // "Cuentas por Vencer"
        ranges.BAceptar2001->click();
        QVERIFY(p.module.PanelReporte->isEnabled());

        r.BPreliminar003->click();
        QCOMPARE(p.previews.size(), 1);
        const QStringList shown = texts(p.previews.first());
        QVERIFY(shown.contains(QStringLiteral("Por Vencer 1..30")));
        QVERIFY(shown.contains(QStringLiteral("Condiciones: Por Pagar")));
        QVERIFY(!shown.contains(QStringLiteral("Pagado"))); // unpaid installments only
        // The due-date report object is released once its preview is done.
        QVERIFY(!r.ReporteTransVencimiento);
        QVERIFY(boxes->calls.isEmpty());
    }

    // The pop-up menu of the installments of one transaction prints that
    // transaction only, between its first and last installments, with the
    // condition lines of its account, beneficiary and both kinds.
    void printOneTransaction() {
        ReportCompany c;
        Page p;
        // Opens the pending bank page, selects "Banco Dos" and views its first transaction, whose
        // three installments fill the list.
        bank::PendingPage& pending = openBankPage(p.program);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        viewTransaction(pending, 0); // Alquiler
        controls::TNorvaList* list = pending.NorvaListPendientesBanco;
        QCOMPARE(list->Count(), 3);
        // Binds the maintenance pop-up menu to this list before its Imprimir1 action is triggered.
        p.module.Maintenance->PreparePopup(list);
        // -1 means no item is selected: printing then shows NoSelection and makes no preview.
        list->SetItemIndex(-1);
        p.module.Maintenance->Imprimir1->trigger();
        QCOMPARE(boxes->texts(), QStringList{NoSelection});
        QVERIFY(p.previews.isEmpty());

        // Clears the recorded message so the later check for an empty recorder covers only the
        // second attempt.
        boxes->clear();
        list->SetItemIndex(1);
        p.module.Maintenance->Imprimir1->trigger();
        QCOMPARE(p.previews.size(), 1);
        const QStringList shown = texts(p.previews.first());
        QVERIFY(shown.contains(QStringLiteral("Alquiler")));
        QVERIFY(!shown.contains(QStringLiteral("Teléfono")));
        QVERIFY(!shown.contains(QStringLiteral("Seguro")));
        // The condition lines name the account, the beneficiary and both kinds, and the dates run
        // from the first installment (today-20) to the last (today+1).
        for (const QString& line :
             {QStringLiteral("Condiciones: Por Pagar/Pagadas"),
              QStringLiteral("Nro de Cuenta: 0134-002"),
              QStringLiteral("Beneficiario: Inmobiliaria"), QStringLiteral("Tipo: Cheques/ND"),
              QStringLiteral("Total Transacciones : 3"), core::formatShortDate(c.today - 20),
              core::formatShortDate(c.today + 1)})
            QVERIFY2(shown.contains(line), qPrintable(line));
        // A run from the pop-up leaves the page's own section check boxes as they were.
        QVERIFY(p.page.CheckBTransP->isChecked());
        QVERIFY(!p.module.CheckBCtsxCobrar->isChecked());
        QVERIFY(p.module.isEnabled());
        QVERIFY(!p.page.ReporteTransaccionesPendientes);
        QVERIFY(boxes->calls.isEmpty());

        // The transaction list's own "Imprimir": the same transaction, no dates.
        pending.BTAnterior0032->click();
        pending.NorvaListTransPendiente->SetItemIndex(0);
        pending.PopupBanco->actions().first()->trigger();
        QCOMPARE(p.previews.size(), 2);
        const QStringList again = texts(p.previews.last());
        QVERIFY(again.contains(QStringLiteral("Beneficiario: Inmobiliaria")));
        QVERIFY(!again.contains(QStringLiteral("Desde:")));
        QVERIFY(!again.contains(QStringLiteral("Teléfono")));
    }

    // The installments by date print the browse's dates and status.
    void printInstallmentsByDate() {
        ReportCompany c;
        Page p;
        // Searches installments from today-6 to today+30 with the "Por Pagar" status, so the
        // browse's dates and status become the report's conditions.
        bank::PendingPage& pending = openDatePage(p.program);
        p.module.EFechaDesde->SetDate(c.today - 6);
        p.module.EFechaHasta->SetDate(c.today + 30);
        pending.CBStatus->setCurrentIndex(2); // "Por Pagar"
        pending.BBuscar006->click();
        controls::TNorvaList* list = pending.NorvaListFecha;
        QVERIFY(list->Count() > 0);
        list->SetItemIndex(0);
        p.module.Maintenance->PreparePopup(list);
        p.module.Maintenance->Imprimir1->trigger();
        QCOMPARE(p.previews.size(), 1);
        const QStringList shown = texts(p.previews.first());
        QVERIFY(shown.contains(QStringLiteral("Condiciones: Por Pagar")));
        QVERIFY(shown.contains(core::formatShortDate(c.today - 6)));
        QVERIFY(shown.contains(QStringLiteral("Seguro")));
        // The installment dated today-20 lies before the searched window and must not be printed.
        QVERIFY(!shown.contains(core::formatShortDate(c.today - 20))); // before the dates
        QVERIFY(boxes->calls.isEmpty());
    }

    // The progress form: its caption, its size, its cancel by a click.
    void progressForm() {
        reports::TNorvaReportesProgressForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Espere procesando ...."));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        // In single-bar mode the form fixes its own size at 457×47, ignoring the earlier resize to
        // 150 wide, and hides the second bar; two bars make it 100 high.
        form.SetSingleBar(true);
        form.resize(150, form.height());
        form.show();
        QCOMPARE(form.size(), QSize(457, 47));
        QVERIFY(!form.ProgressBar2->isVisible());
        form.SetSingleBar(false);
        QCOMPARE(form.height(), 100);
        QVERIFY(form.ProgressBar2->isVisible());

        // With the third argument false the caption shows a count as "text n/max", and with it
        // true it shows a percentage; an empty question falls back to "Cancelar la impresión ?".
        form.StartProgress(0, 37, false, QStringLiteral("Leyendo..."), QString(), 1);
        QCOMPARE(form.LabelCaption->text(), QStringLiteral("Leyendo... 0/37"));
        QCOMPARE(form.CancelQuestion(), QStringLiteral("Cancelar la impresión ?"));
        // Each step returns true while not cancelled; two steps of 1 bring both the caption and
        // the bar to 2.
        QVERIFY(form.StepProgress(1));
        QVERIFY(form.StepProgress(1));
        QCOMPARE(form.LabelCaption->text(), QStringLiteral("Leyendo... 2/37"));
        QCOMPARE(form.ProgressBar1->value(), 2);

        form.StartProgress(0, 200, true, QStringLiteral("Un texto de más de treinta caracteres"),
                           QStringLiteral("Parar ?"), 1);
        // The text is cut to its first 30 characters: "Un texto de más de treinta car" is exactly
        // 30.
        QCOMPARE(form.ProgressText(), QStringLiteral("Un texto de más de treinta car"));
        QCOMPARE(form.LabelCaption->text(), QStringLiteral("Un texto de más de treinta car 0%"));

        // A click asks; "No" shows the form again and goes on.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10),
                          form.mapToGlobal(QPointF(20, 10)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The click only marks the request; the answer is queued after the click and before the
        // step, and the question "Parar ?" is asked during the step. After "No" the step returns
        // true and the form stays shown.
        QCoreApplication::sendEvent(form.LabelCaption, &press);
        boxes->answerNo();
        QVERIFY(form.StepProgress(1));
        QVERIFY(form.isVisible());
        QCOMPARE(boxes->texts(), QStringList{"Parar ?"});
        QCOMPARE(form.LabelCaption->text(), QStringLiteral("Un texto de más de treinta car 1%"));
        // Other keys are taken and dropped; Escape asks; "Sí" cancels.
        QTest::keyClick(&form, Qt::Key_A);
        QVERIFY(form.StepProgress(1));
        QCOMPARE(boxes->calls.size(), 1);
        QTest::keyClick(&form, Qt::Key_Escape);
        boxes->answerYes();
        // After "Sí" the step returns false, the form reports itself cancelled and hides, and
        // every later step keeps returning false.
        QVERIFY(!form.StepProgress(1));
        QVERIFY(form.Cancelled());
        QVERIFY(!form.isVisible());
        QVERIFY(!form.StepProgress(1));

        // The user cannot close it.
        form.StartProgress(0, 1, false, QString(), QString(), 1);
        QVERIFY(!form.LabelCaption->isVisible());
        form.show();
        form.close();
        QVERIFY(form.isVisible());
    }
};

// Generates `main`, which creates the application and runs the slots; the `.moc` include is needed
// because the Q_OBJECT class is declared in this `.cpp`.
QTEST_MAIN(TstReportPage)
#include "tst_reportpage.moc"
