/*
 * Runs the module's report page. It builds the page's controls on the module's report panel, turns
 * the page's choices into a ReportContext and the due-range panel's values into an AgingSetup, and
 * creates one report form per run. Preview and print go through startRun, and export goes through
 * ExportReport; both reach RunReport, which builds the section queries and then previews, prints
 * or passes the report to Exporter. The lists' pop-up menus go through PrintListReport, which sets
 * the page's boxes to the list's kind and previews a report whose query the caller builds. Each
 * path frees the report afterwards and enables the windows again, even after an exception, since
 * guardedHandler catches it.
 */
#include "reports/ReportPage.h"

#include "accounts/DueRangesPanel.h"
#include "bank/InstallmentMaintenance.h"
#include "bank/NewTransactionPage.h"
#include "bank/PendingPage.h"
#include "bank/Records.h"
#include "controls/Layouts.h"
#include "controls/LookupCombo.h"
#include "controls/Shape.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "controls/TitleStrip.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/MessageBoxService.h"
#include "reports/ExportPanel.h"
#include "reports/TReporteTransaccionesPendientes.h"
#include "reports/engine/PreviewDialog.h"
#include "reports/engine/Print.h"
#include "reports/export/ExportFormat.h"
#include "shell/SettingsPage.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ui_PanelReporte.h"

namespace reports {

namespace {

const QString NoSectionText = QStringLiteral("Seleccione una operación a incluir en el reporte!");
const QString NoDataText = QStringLiteral("Archivo sin información.");
const QString NoSelectionText = QStringLiteral("Seleccione un ítem antes de imprimir!");
const QString CannotSaveText = QStringLiteral("El archivo no puede ser grabado.");

// A radio group of the designs: its buttons carry their item index.
QButtonGroup* radioGroup(QGroupBox* box, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(box);
    // Ids are given from 0 in the order listed. For {RBAmbas, RBPagadas, RBPorPagar} the ids are
    // 0, 1 and 2, so index 2 is RBPorPagar.
    int index = 0;
    for (QRadioButton* button : buttons)
        group->addButton(button, index++);
    return group;
}

void setGroupIndex(QButtonGroup* group, int index) {
    // An id outside the group leaves the checked button as it is.
    if (QAbstractButton* b = group->button(index))
        b->setChecked(true);
}

// An exception from the work is shown in a message box instead of reaching the event loop.
// Exceptions that are not std::exception are shown with an empty text, and what() is read as local
// 8-bit text.
template <class Work> void guardedHandler(QWidget* parent, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        platform::showException(parent, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        platform::showException(parent, QString());
    }
}

} // namespace

// The page is a QObject child of the form, which deletes it. The default runner shows the preview
// modally through exec. build runs here so that every field is set before any slot can fire.
ReportPage::ReportPage(shell::Tm3TransaccionesPendientesForm& form)
    : QObject(&form), m_form(form), m_ui(std::make_unique<Ui::PanelReporte>()) {
    m_previewRunner = [](engine::PreviewDialog& dialog) { dialog.exec(); };
    build();
}

ReportPage::~ReportPage() = default;

void ReportPage::build() {
    Ui::PanelReporte& ui = *m_ui;
    // The page's designer form is set up inside the form's existing PanelReporte. Some of its
    // widgets are stored on the form instead of the page because code outside the page reaches
    // them there.
    ui.setupUi(m_form.PanelReporte);
    LTituloReporte = ui.LTituloReporte;
    LFechaInicial = ui.LFechaInicial;
    LFechaFinal = ui.LFechaFinal;
    m_form.NorvaDateInicial = ui.NorvaDateInicial;
    m_form.NorvaDateFinal = ui.NorvaDateFinal;

    RadioGroupReporte = ui.RadioGroupReporte;
    RBAmbas = ui.RBAmbas;
    RBPagadas = ui.RBPagadas;
    RBPorPagar = ui.RBPorPagar;
    m_conditions = radioGroup(RadioGroupReporte, {RBAmbas, RBPagadas, RBPorPagar});
    // Any click on a condition goes to RadioGroupReporteClick, which puts index 2 back while the
    // due-date report is on.
    connect(m_conditions, &QButtonGroup::idClicked, this, &ReportPage::RadioGroupReporteClick);

    GBIncluir = ui.GBIncluir;
    CheckBTransP = ui.CheckBTransP;
    // The section boxes of the receivables and payables, which the inclusion
    // of the settings enables.
    m_form.CheckBCtsxCobrar = ui.CheckBCtsxCobrar;
    m_form.CheckBCtsxPagar = ui.CheckBCtsxPagar;
    CBActivarVencimiento = ui.CBActivarVencimiento;
    connect(CBActivarVencimiento, &QCheckBox::clicked, this,
            &ReportPage::CBActivarVencimientoClick);

    m_form.PageControlReporte = ui.PageControlReporte;
    m_form.TabFiltros = ui.TabFiltros;
    m_form.TabCtasxCobrar = ui.TabCtasxCobrar;
    m_form.TabCtasxPagar = ui.TabCtasxPagar;
    m_form.PageControlReporte->setCurrentIndex(0);
    // Room for every tab, also for those the settings hide now.
    m_form.PageControlReporte->setMinimumSize(m_form.PageControlReporte->minimumSize().expandedTo(
        m_form.PageControlReporte->minimumSizeHint()));
    buildFilters();
    buildAccountsTab();

    BExportar019 = ui.BExportar019;
    BAvanzado025 = ui.BAvanzado025;
    BImpresora004 = ui.BImpresora004;
    BPreliminar003 = ui.BPreliminar003;
    connect(BExportar019, &QPushButton::clicked, this, &ReportPage::BExportar019Click);
    connect(BAvanzado025, &QPushButton::clicked, this, &ReportPage::BAvanzado025Click);
    // The export layer is a child of the form's work area, so it covers that area and is deleted
    // with it. It gets the page so that Aceptar can call ExportReport.
    PanelExportar = new ExportPanel(m_form, *this, m_form.WorkArea());
    connect(BImpresora004, &QPushButton::clicked, this, &ReportPage::BImpresora004Click);
    connect(BPreliminar003, &QPushButton::clicked, this, &ReportPage::BPreliminar003Click);

    // The lists' pop-up menus print through the page.
    if (m_form.Maintenance)
        connect(m_form.Maintenance->Imprimir1, &QAction::triggered, this,
                &ReportPage::ImprimirClick);
    if (m_form.Pending && !m_form.Pending->PopupBanco->actions().isEmpty())
        connect(m_form.Pending->PopupBanco->actions().first(), &QAction::triggered, this,
                &ReportPage::Imprimir1Click);
}

void ReportPage::buildFilters() {
    const Ui::PanelReporte& ui = *m_ui;
    LBanco = ui.LBanco;
    SSombraBanco2 = ui.SSombraBanco2;
    LBeneficiario = ui.LBeneficiario;
    SSombraBene = ui.SSombraBene;
    LTipo = ui.LTipo;
    ComboBoxTipo = ui.ComboBoxTipo;
    CheckBoxActivarfiltros = ui.CheckBoxActivarfiltros;
}

void ReportPage::buildAccountsTab() {
    const Ui::PanelReporte& ui = *m_ui;
    RGActivoxCobrar = ui.RGActivoxCobrar;
    m_activoCobrar =
        radioGroup(RGActivoxCobrar, {ui.RBSixCobrar, ui.RBNoxCobrar, ui.RBTodosxCobrar});
    GBTransCobrar = ui.GBTransCobrar;
    CheckBCobrarFact = ui.CheckBCobrarFact;
    CheckBCobrarGiro = ui.CheckBCobrarGiro;
    CheckBCobrarND = ui.CheckBCobrarND;
    CheckBCobrarNC = ui.CheckBCobrarNC;
    CheckBCobrarNP = ui.CheckBCobrarNP;
    RGActivoxPagar = ui.RGActivoxPagar;
    m_activoPagar = radioGroup(RGActivoxPagar, {ui.RBSixPagar, ui.RBNoxPagar, ui.RBTodosxPagar});
    GBTransPagar = ui.GBTransPagar;
    CheckBPagarFact = ui.CheckBPagarFact;
    CheckBPagarGiro = ui.CheckBPagarGiro;
    CheckBPagarND = ui.CheckBPagarND;
    CheckBPagarNC = ui.CheckBPagarNC;
    CheckBPagarNP = ui.CheckBPagarNP;
}

int ReportPage::RadioGroupReporteIndex() const {
    return m_conditions->checkedId();
}

void ReportPage::SetRadioGroupReporteIndex(int index) {
    setGroupIndex(m_conditions, index);
}

int ReportPage::RGActivoxCobrarIndex() const {
    return m_activoCobrar->checkedId();
}

void ReportPage::SetRGActivoxCobrarIndex(int index) {
    setGroupIndex(m_activoCobrar, index);
}

int ReportPage::RGActivoxPagarIndex() const {
    return m_activoPagar->checkedId();
}

void ReportPage::SetRGActivoxPagarIndex(int index) {
    setGroupIndex(m_activoPagar, index);
}

void ReportPage::SetPreviewRunner(PreviewRunner runner) {
    // An empty runner brings back the default modal exec, so m_previewRunner is never empty when
    // preview calls it.
    m_previewRunner = runner ? std::move(runner)
                             : PreviewRunner([](engine::PreviewDialog& dialog) { dialog.exec(); });
}

// A Tag property, when set, wins. Otherwise the tag is the position of the list's object name, so
// "NorvaListFechaCtas" gives 2 and an unknown name or a null list gives -1. The values match the
// cases of ImprimirClick.
int ReportPage::ListTag(const controls::TNorvaList* list) {
    if (!list)
        return -1;
    const QVariant tag = list->property("Tag");
    if (tag.isValid())
        return tag.toInt();
    static const QStringList names{
        QStringLiteral("NorvaListFecha"), QStringLiteral("NorvaListPendientesBanco"),
        QStringLiteral("NorvaListFechaCtas"), QStringLiteral("NorvaListCtasxCobrar"),
        QStringLiteral("NorvaListCtasxPagar")};
    return int(names.indexOf(list->objectName()));
}

// ---------------------------------------------------------------- the page

void ReportPage::ShowReportPage() {
    // Open drop-downs are closed before the shared bank selector is moved into this page.
    for (controls::LookupCombo* selector : {m_form.CBanco, m_form.CClientes, m_form.CProveedores})
        if (selector->isDroppedDown())
            selector->closeUp(true);
    m_form.EFechaDesde->hide();
    m_form.EFechaHasta->hide();
    if (bank::PendingPage* pending = m_form.Pending) {
        pending->BBuscar006->hide();
        pending->SCBStatus->hide();
        pending->CBStatus->hide();
    }
    m_form.ShowPanel(false, false, false, true, false, false, false);

    controls::LookupCombo* bank = m_form.CBanco;
    // The bank selector is shared with other pages, so it is placed into the filters tab's grid
    // again, enabled and raised each time the page shows.
    controls::PutInCell(m_ui->TabFiltrosLayout, bank, 1, 0, 1, 2);
    bank->setEnabled(true);
    bank->show();
    bank->raise();
    // The bank the page shows is the bank the report uses: the one the
    // selector shows, or, when it shows none (the new-transaction page empties
    // it), the one last chosen on the bank page.
    if (!bank->selectByDisplayText(bank->displayText()))
        bank->selectByDisplayText(m_form.ViewMemory.value(0));
    // The beneficiary selector belongs to the new-transaction page and is moved here only when
    // that page exists.
    if (m_form.NewTransaction) {
        QWidget* beneficiary = m_form.NewTransaction->CBeneficiarios;
        controls::PutInCell(m_ui->TabFiltrosLayout, beneficiary, 3, 0, 1, 3);
        beneficiary->show();
        beneficiary->raise();
    }
    m_form.ClearRecordCount();
}

void ReportPage::RadioGroupReporteClick() {
    // While the due-date report is on, the condition stays at index 2 (RBPorPagar), and a click on
    // another condition is undone.
    if (CBActivarVencimiento->isChecked())
        SetRadioGroupReporteIndex(2);
}

void ReportPage::CBActivarVencimientoClick() {
    SetRadioGroupReporteIndex(2);
}

void ReportPage::BAvanzado025Click() {
    if (m_form.PanelTiempoVencimiento)
        m_form.PanelTiempoVencimiento->BAvanzado025Click();
}

// A copy of the page's choices at the moment of the call; a report made from it does not see later
// changes to the page. Without a settings panel, headings are not highlighted.
ReportContext ReportPage::CurrentContext() const {
    ReportContext c;
    c.parent = &m_form;
    c.workFolder = m_form.WorkFolder;
    c.dataFolder = m_form.DataFolder;
    c.companyName = m_form.CompanyName;
    c.companyLine3 = m_form.CompanyLine3;
    c.companyLine4 = m_form.CompanyLine4;
    c.highlightHeadings = m_form.PanelConfig && m_form.PanelConfig->CEmcabezado->isChecked();
    ReportChoices& s = c.choices;
    s.CheckBTransP = CheckBTransP->isChecked();
    s.CheckBCtsxCobrar = m_form.CheckBCtsxCobrar->isChecked();
    s.CheckBCtsxPagar = m_form.CheckBCtsxPagar->isChecked();
    s.dateFrom = m_form.NorvaDateInicial->Date();
    s.dateTo = m_form.NorvaDateFinal->Date();
    // The receivables and payables choices list the status index first, then the five document
    // boxes in the same order: invoice, Giro, debit note, credit note and NP.
    s.receivables = AccountsChoices{RGActivoxCobrarIndex(),        CheckBCobrarFact->isChecked(),
                                    CheckBCobrarGiro->isChecked(), CheckBCobrarND->isChecked(),
                                    CheckBCobrarNC->isChecked(),   CheckBCobrarNP->isChecked()};
    s.payables = AccountsChoices{RGActivoxPagarIndex(),        CheckBPagarFact->isChecked(),
                                 CheckBPagarGiro->isChecked(), CheckBPagarND->isChecked(),
                                 CheckBPagarNC->isChecked(),   CheckBPagarNP->isChecked()};
    return c;
}

AgingSetup ReportPage::CurrentAging() const {
    AgingSetup setup;
    // Without a due-range panel the setup keeps its defaults. With one, its texts are replaced by
    // the seven EVencen edits' texts in order.
    if (const accounts::DueRangesPanel* p = m_form.PanelTiempoVencimiento) {
        setup.analysis = p->Analysis();
        setup.bounds = p->Bounds();
        setup.texts.clear();
        for (const controls::TNorvaNumberEdit* e :
             {p->EVencen1, p->EVencen2, p->EVencen3, p->EVencen4, p->EVencen5, p->EVencen6,
              p->EVencen7})
            setup.texts << e->text();
    }
    return setup;
}

// Disables the whole form and the notice window, which covers more than the export panel's own set
// of controls.
void ReportPage::setWindowsEnabled(bool enabled) {
    m_form.setEnabled(enabled);
    if (QWidget* notice = m_form.noticeWindow())
        notice->setEnabled(enabled);
}

TransactionsReportForm& ReportPage::createReport(bool dueDate) {
    // Only one report exists at a time. The typed pointer of the kind created is set, and the
    // other stays null after freeReport.
    freeReport();
    if (dueDate) {
        auto report = std::make_unique<TReporteTransVencimiento>(CurrentContext(),
                                                                 [this] { return CurrentAging(); });
        ReporteTransVencimiento = report.get();
        m_report = std::move(report);
    } else {
        auto report = std::make_unique<TReporteTransaccionesPendientes>(CurrentContext());
        ReporteTransaccionesPendientes = report.get();
        m_report = std::move(report);
    }
    return *m_report;
}

void ReportPage::freeReport() {
    m_report.reset();
    ReporteTransaccionesPendientes = nullptr;
    ReporteTransVencimiento = nullptr;
}

void ReportPage::preview(TransactionsReportForm& report) {
    engine::PageStore store;
    // A pass cancelled by the user or by a failure shows nothing.
    if (!report.Prepare(store))
        return;
    // The page count is taken before the store is moved into the dialog and is passed to
    // printReport when printing from the preview.
    const int pages = int(store.pages.size());
    engine::PreviewDialog dialog(
        std::move(store),
        [&report, pages](QWidget* parent) {
            QString error;
            if (engine::printReport(report.report(), pages, parent, &error) ==
                engine::PrintResult::Failed)
                platform::showError(parent, error);
        },
        &m_form);
    dialog.setWindowTitle(report.report().title);
    m_previewRunner(dialog);
}

void ReportPage::BPreliminar003Click() {
    startRun(BPreliminar003);
}

void ReportPage::BImpresora004Click() {
    startRun(BImpresora004);
}

void ReportPage::BExportar019Click() {
    PanelExportar->BExportar019Click();
}

ReportPage::ExportOutcome ReportPage::ExportReport(bool dueDate, exporting::ExportFormat format,
                                                   const QString& path) {
    // A failure of the saved-report format shows a warning and leaves NotWritten, so the panel
    // closes. A failure of any other format shows the error and returns Failed, so the panel stays
    // open.
    const bool savedReport = format == exporting::ExportFormat::Pravix;
    ExportOutcome outcome = ExportOutcome::NotWritten;
    // Exporter is replaced for this run alone and restored after it. RunReport calls the lambda
    // within this call, so the locals it captures by reference still exist.
    const ExportHandler previous = Exporter;
    Exporter = [&](TransactionsReportForm& report) {
        // A run that finds nothing writes no file, as it shows nothing.
        if (!ReportHasData) {
            platform::showInformation(&m_form, NoDataText);
            return;
        }
        engine::PageStore store;
        bool prepared = false;
        try {
            // An exception from Prepare is dropped for the saved report, which leaves prepared
            // false and leads to the warning below. For other formats it is rethrown to
            // guardedHandler, which shows it while the outcome stays NotWritten.
            prepared = report.Prepare(store);
        } catch (...) {
            if (!savedReport)
                throw;
        }
        // A pass cancelled or failed leaves no file: the old one, if any, stays.
        if (!prepared) {
            if (savedReport)
                platform::showWarning(&m_form, CannotSaveText);
            return;
        }
        QString error;
        if (exporting::exportStore(format, store, path, &error)) {
            outcome = ExportOutcome::Written;
        } else if (savedReport) {
            platform::showWarning(&m_form, CannotSaveText);
        } else {
            platform::showError(&m_form, error);
            outcome = ExportOutcome::Failed;
        }
    };
    // With exporting set, RunReport hands the report to Exporter and neither previews nor prints.
    guardedHandler(&m_form, [&] { RunReport(dueDate, nullptr, true); });
    Exporter = previous;
    freeReport();
    return outcome;
}

void ReportPage::startRun(QObject* sender) {
    // At least one of the three section boxes must be checked, or nothing runs.
    ReportHasData = false;
    if (!CheckBTransP->isChecked() && !m_form.CheckBCtsxCobrar->isChecked() &&
        !m_form.CheckBCtsxPagar->isChecked()) {
        platform::showInformation(&m_form, NoSectionText);
        return;
    }
    setWindowsEnabled(false);
    guardedHandler(&m_form, [&] { RunReport(CBActivarVencimiento->isChecked(), sender, false); });
    // Reached after an exception too, since guardedHandler catches it, so the report is freed and
    // the windows are enabled again in every case.
    freeReport();
    setWindowsEnabled(true);
}

// Builds the sections in order: bank, then receivables, then payables. A later section is built
// only when the earlier ones found nothing; for example, if the bank query finds rows, receivables
// are not built even when checked. Receivables and payables share Query2.
void ReportPage::RunReport(bool dueDate, QObject* sender, bool exporting) {
    TransactionsReportForm& report = createReport(dueDate);
    ReportRun& run = report.Run;
    // A run from the page starts from the page's choices alone: its statements
    // from their first row, and nothing an earlier run found.
    run.RerunBankQuery = false;
    run.RerunAccountsQuery = false;
    ReportHasData = false;
    run.ReportHasData = false;
    if (CheckBTransP->isChecked()) {
        // Takes the condition index, the type combo's index, the chosen bank, the date range and
        // the beneficiary text (empty without a new-transaction page), with the filters box and no
        // transaction key.
        ReportHasData = report.BuildBankReportQuery(
            RadioGroupReporteIndex(), ComboBoxTipo->currentIndex(), m_form.CBanco->lookupValue(),
            m_form.NorvaDateInicial->Date(), m_form.NorvaDateFinal->Date(),
            m_form.NewTransaction ? m_form.NewTransaction->CBeneficiarios->text() : QString(),
            CheckBoxActivarfiltros->isChecked(), QString());
        run.ReportHasData = ReportHasData;
    }
    if (m_form.CheckBCtsxCobrar->isChecked() && !ReportHasData) {
        ReportHasData = BuildReceivablesReportQuery(run, report.Query2);
        run.ReportHasData = ReportHasData;
    }
    if (m_form.CheckBCtsxPagar->isChecked() && !ReportHasData) {
        ReportHasData = BuildPayablesReportQuery(run, report.Query2);
        run.ReportHasData = ReportHasData;
    }

    // The export path skips the no-data check here; Exporter performs its own check.
    if (exporting) {
        if (Exporter)
            Exporter(report);
        return;
    }
    if (!ReportHasData) {
        platform::showInformation(&m_form, NoDataText);
        return;
    }
    // The print button prints straight to the printer; any other sender, including null, goes to
    // the preview.
    if (sender == BImpresora004) {
        QString error;
        if (engine::printReport(report.report(), 0, &m_form, &error) == engine::PrintResult::Failed)
            platform::showError(&m_form, error);
        return;
    }
    preview(report);
}

// ------------------------------------------------------------ list printing

void ReportPage::PrintListReport(bool dueDate, bool bank, bool receivables, bool payables,
                                 const std::function<void(TransactionsReportForm&)>& buildQuery) {
    // The page's boxes are changed to match the list and stay that way after the print. With the
    // due-date report, the condition is set to index 2 as well.
    CheckBTransP->setChecked(bank);
    m_form.CheckBCtsxCobrar->setChecked(receivables);
    m_form.CheckBCtsxPagar->setChecked(payables);
    CBActivarVencimiento->setChecked(dueDate);
    if (dueDate)
        SetRadioGroupReporteIndex(2);
    setWindowsEnabled(false);
    guardedHandler(&m_form, [&] {
        TransactionsReportForm& report = createReport(dueDate);
        // The preview is shown even when building the query throws, then the exception goes on to
        // guardedHandler. No ReportHasData check is made here.
        try {
            buildQuery(report);
        } catch (...) {
            preview(report);
            throw;
        }
        preview(report);
    });
    freeReport();
    setWindowsEnabled(true);
}

void ReportPage::ImprimirClick() {
    controls::TNorvaList* list = m_form.Maintenance ? m_form.Maintenance->PopupList() : nullptr;
    // A placeholder item counts as no selection.
    if (!list || list->ItemIndex() < 0 || list->IsPlaceholder()) {
        platform::showInformation(&m_form, NoSelectionText);
        return;
    }
    const shell::Tm3TransaccionesPendientesForm& f = m_form;
    switch (ListTag(list)) {
    case 0:
        // The bank list passes the pending page's status index and its date edits, with no bank
        // and no beneficiary, and the filters off.
        PrintListReport(false, true, false, false, [&f](TransactionsReportForm& r) {
            r.BuildBankReportQuery(f.Pending->CBStatus->currentIndex(), 3, QString(),
                                   f.EFechaDesde->Date(), f.EFechaHasta->Date(), QString(), false,
                                   QString());
        });
        break;
    case 1: {
        // The date range runs from the first to the last installment in the list. A missing record
        // gives 0, meaning no date. The selected transaction's key and beneficiary limit the
        // report to that transaction.
        const auto* firstGiro = list->RecordAs<bank::TGirosReg>(0);
        const auto* lastGiro = list->RecordAs<bank::TGirosReg>(list->Count() - 1);
        const bank::TTransReg* t = f.Pending ? f.Pending->SelectedTransaction() : nullptr;
        const core::TDateTime from = firstGiro ? firstGiro->FechaGiro : 0;
        const core::TDateTime to = lastGiro ? lastGiro->FechaGiro : 0;
        const QString beneficiary = t ? t->Beneficiario : QString();
        const QString key = t ? QString::number(t->Key) : QString();
        PrintListReport(false, true, false, false, [&](TransactionsReportForm& r) {
            r.BuildBankReportQuery(3, 3, f.CBanco->lookupValue(), from, to, beneficiary, true, key);
        });
        break;
    }
    case 2: {
        // CheckCobrar decides between receivables and payables. The status comes from the radio
        // group of the matching tab.
        const bool receivables = f.CheckCobrar->isChecked();
        const int status = receivables ? RGActivoxCobrarIndex() : RGActivoxPagarIndex();
        PrintListReport(false, false, receivables, !receivables, [&](TransactionsReportForm& r) {
            if (receivables)
                r.BuildAccountsReportQuery(status, true, true, f.EFechaDesdeCts->Date(),
                                           f.EFechaHastaCts->Date(), true, true, true,
                                           ReceivablesReportHead(), ReceivablesPrefix,
                                           CustomerPrefix, QStringLiteral("7"), QString());
            else
                r.BuildAccountsReportQuery(status, true, true, f.EFechaDesdeCts->Date(),
                                           f.EFechaHastaCts->Date(), true, true, true,
                                           PayablesReportHead(), PayablesPrefix, SupplierPrefix,
                                           QStringLiteral("8"), QString());
        });
        break;
    }
    case 3:
        // Receivables of the customer the selector shows, with status 2 and the accounts date
        // edits.
        PrintListReport(false, false, true, false, [&f](TransactionsReportForm& r) {
            r.BuildAccountsReportQuery(2, true, true, f.EDesdeCtas->Date(), f.EHastaCtas->Date(),
                                       true, true, true, ReceivablesReportHead(), ReceivablesPrefix,
                                       CustomerPrefix, QStringLiteral("7"),
                                       f.CClientes->displayText());
        });
        break;
    case 4:
        // Payables of the supplier the selector shows, with the same status and dates as the
        // receivables list.
        PrintListReport(false, false, false, true, [&f](TransactionsReportForm& r) {
            r.BuildAccountsReportQuery(2, true, true, f.EDesdeCtas->Date(), f.EHastaCtas->Date(),
                                       true, true, true, PayablesReportHead(), PayablesPrefix,
                                       SupplierPrefix, QStringLiteral("8"),
                                       f.CProveedores->displayText());
        });
        break;
    // A list with an unknown tag prints nothing and shows no message.
    default:
        break;
    }
}

void ReportPage::Imprimir1Click() {
    // Prints the transaction selected on the pending page, over all dates (0 means no date) and
    // with the filters on.
    const bank::TTransReg* t = m_form.Pending ? m_form.Pending->SelectedTransaction() : nullptr;
    if (!t) {
        platform::showInformation(&m_form, NoSelectionText);
        return;
    }
    const QString beneficiary = t->Beneficiario;
    const QString key = QString::number(t->Key);
    PrintListReport(false, true, false, false, [&](TransactionsReportForm& r) {
        r.BuildBankReportQuery(3, 3, m_form.CBanco->lookupValue(), 0, 0, beneficiary, true, key);
    });
}

} // namespace reports
