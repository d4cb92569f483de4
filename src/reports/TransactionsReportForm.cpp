/*
 * The shared base of two reports: it lays labels out on bands, maps them to spreadsheet columns
 * and wires the band events to one run state (Run) and one query (Query2). The constructor points
 * Run at the report. Each report then lays out its bands, sets the band pointers and calls
 * KeepHeadingsWithRows and WireEvents before any Prepare. During a pass the engine fires the wired
 * events: StartPass resets the totals and flags, the row events end a group by the key of the
 * query's next row, and the totals events format what the rows added up. Exceptions in the
 * report-specific event bodies are caught and reported through Run.Fail instead of leaving the
 * engine callback.
 */
#include "reports/TransactionsReportForm.h"

#include "core/Formats.h"
#include "platform/Clock.h"

#include <stdexcept>

namespace reports {

// Passed to ShowSectionHeadings and FillBankBalanceRow together with m_report, so both reports use
// the same section-headings stem.
const QString TransactionsReportForm::Stem = QStringLiteral("QRLCabecera");

namespace {

// The background and text colours every AddHeading label starts with, before ApplyHeadingStyle
// restyles it at print time.
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Navy(0x00, 0x00, 0x80);
// Where the position of the paper below which a band starts a new page (mm).
constexpr qreal PageBreakMm = 218.0;

} // namespace

// Run.Report is set here so that the run state reaches this object's report. The first page header
// and last page footer flags are turned off for both reports.
TransactionsReportForm::TransactionsReportForm(const ReportContext& context,
                                               const QString& designName)
    : m_report(QStringLiteral("Transacciones Pendientes")), m_designName(designName) {
    Run.Context = context;
    Run.Report = &m_report;
    m_report.printFirstPageHeader = false;
    m_report.printLastPageFooter = false;
}

// The progress form is freed before the query and the company table are closed.
TransactionsReportForm::~TransactionsReportForm() {
    Run.FreeProgress();
    Query2.close();
    TableDatos.close();
}

// A linear lookup by name on every call, made from nearly every event. Inside a guarded event the
// logic_error becomes Run.Fail with that event's message. In unguarded events, such as the title
// or page header, it leaves the engine, and Prepare rethrows it after freeing the progress form.
ReportLabel& TransactionsReportForm::Label(const QString& name) const {
    ReportLabel* label = m_report.findLabel(name);
    if (!label)
        throw std::logic_error(("report without the label " + name).toStdString());
    return *label;
}

// Only the height and weight are set, so the family stays FontSpec's default "Arial". The returned
// reference lets callers adjust the label further.
ReportLabel& TransactionsReportForm::AddText(engine::Band& band, const QString& name,
                                             const QString& text, qreal x, qreal top, qreal width,
                                             int size, bool bold) {
    ReportLabel& label = band.addLabel(name, text, x, top, width);
    label.font.pixelSize = size;
    label.font.bold = bold;
    return label;
}

// The text starts empty and is filled at print time (for example by FillKindTable). `amount` makes
// the spreadsheet write a number. lineAbove draws a top frame, which AddBankTotalsLabels uses for
// the grand-total row.
ReportLabel& TransactionsReportForm::AddAmount(engine::Band& band, const QString& name, qreal x,
                                               qreal top, qreal width, int size, bool lineAbove) {
    ReportLabel& label = AddText(band, name, QString(), x, top, width, size);
    label.align = engine::Align::Right;
    label.amount = true;
    if (lineAbove)
        label.frame = ReportLabel::Top;
    return label;
}

// The label is made opaque so its silver background is drawn. The beforePrint lambda captures
// `this` and reads Run on every print, so the HighlightHeadings value copied in StartPass takes
// effect for each pass.
ReportLabel& TransactionsReportForm::AddHeading(engine::Band& band, const QString& name,
                                                const QString& text, qreal x, qreal top,
                                                qreal width, int size, engine::Align align) {
    ReportLabel& label = AddText(band, name, text, x, top, width, size);
    label.align = align;
    label.transparent = false;
    label.background = Silver;
    label.color = Navy;
    label.cell = engine::CellKind::Heading;
    label.beforePrint = [this](ReportLabel& l) { ApplyHeadingStyle(Run, l); };
    return label;
}

// Any exception, standard or not, is swallowed and replaced by Run.Fail(message), so its own text
// is lost. The function returns normally to the engine callback; the failure is what makes Prepare
// report a cancelled pass.
void TransactionsReportForm::guarded(const QString& message, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception&) {
        Run.Fail(message);
    } catch (...) {
        Run.Fail(message);
    }
}

// The LFiltro label receives the condition lines. Label throws here, unguarded, if the design
// lacks LFiltro.
bool TransactionsReportForm::BuildBankReportQuery(int status, int kind, const QString& account,
                                                  core::TDateTime from, core::TDateTime to,
                                                  const QString& beneficiary, bool filters,
                                                  const QString& transactionKey) {
    return reports::BuildBankReportQuery(Run, status, kind, account, from, to, beneficiary, filters,
                                         transactionKey, &Label(QStringLiteral("LFiltro")), Query2);
}

// Unlike the bank statement, no label is passed to receive the condition lines.
bool TransactionsReportForm::BuildAccountsReportQuery(
    int partyStatus, bool invoices, bool drafts, core::TDateTime from, core::TDateTime to,
    bool debitNotes, bool creditNotes, bool pendingNotes, const QString& head,
    const QString& docPrefix, const QString& partyPrefix, const QString& pendingCode,
    const QString& partyName) {
    return reports::BuildAccountsReportQuery(Run, partyStatus, invoices, drafts, from, to,
                                             debitNotes, creditNotes, pendingNotes, head, docPrefix,
                                             partyPrefix, pendingCode, partyName, Query2);
}

// Without a kind the label keeps the cell kind it already has, e.g. Heading from AddHeading.
void TransactionsReportForm::PlaceColumn(const QString& name, int column,
                                         std::optional<engine::CellKind> kind) {
    ReportLabel& label = Label(name);
    label.column = column;
    if (kind)
        label.cell = *kind;
}

// `place` applies one cell kind to a whole list, or none. Lists placed without a kind keep the
// labels' own kinds, so headings stay Heading and plain labels stay Text. Every name listed must
// exist in both designs, or Label throws and the layout stops.
void TransactionsReportForm::PlaceSharedColumns(int systemColumn) {
    using engine::CellKind;
    const auto place = [this](std::initializer_list<std::pair<const char*, int>> labels,
                              std::optional<CellKind> kind = std::nullopt) {
        for (const auto& [name, column] : labels)
            PlaceColumn(QString::fromLatin1(name), column, kind);
    };
    // Titles, the company's lines and the date lines.
    place({{"LNombreEmpresa", 0},
           {"QRLabelRIF", 0},
           {"LRIFEmpresa", 1},
           {"QRLabelNIT", 2},
           {"LNITEmpresa", 3},
           {"LDireccion", 0},
           {"QRLabelTituloPagina", 0},
           {"QRLabelTituloTransP", 0},
           {"QRLabelBanco", 0},
           {"QRLDesde", 0},
           {"QRLHasta", 0},
           {"LFiltro", 0},
           {"QRLTitulosCts", 0},
           {"QRLDesde1", 0},
           {"QRLHasta1", 0},
           {"QRSysData1", systemColumn},
           {"QRSysData2", systemColumn},
           {"QRSysData3", systemColumn},
           {"QRSysData4", systemColumn}},
          CellKind::Title);
    // The range dates sit beside their "Desde:"/"Hasta:" captions in column 1, as date cells.
    place({{"LFechaIni", 1}, {"LFechaFin", 1}, {"LFechaIni1", 1}, {"LFechaFin1", 1}},
          CellKind::Date);
    // The transactions, their installments and subtotals.
    place({{"QRLCabDescrip", 0},
           {"QRLCabBanco", 1},
           {"QRLCabNroC", 2},
           {"QRLCabBen", 3},
           {"QRLCabecera1TransP", 0},
           {"QRLCabecera2TransP", 1},
           {"QRLCabecera3TransP", 2},
           {"QRLCabecera4TransP", 3},
           {"QRLDescripcion", 0},
           {"QRLBanco", 1},
           {"QRLNroCuenta", 2},
           {"QRLBeneficiario", 3},
           {"QRLabelTipo", 4},
           {"QRLabelFecha", 5},
           {"QRLabelCuota", 6},
           {"QRLabelStatus", 7},
           {"QRLTipo", 4},
           {"QRLCuota", 6},
           {"QRLStatus", 7},
           {"QRLRegistros", 4}});
    // The installment date takes column 5, between its kind in 4 and its installment in 6.
    place({{"QRLFecha", 5}}, CellKind::Date);
    // The totals by kind and status, and the balance rows.
    place({{"QRLabelTotales", 1},     {"QRLabelPagados", 2},
           {"QRLabelPorPagar", 3},    {"QRLabelTotalCheques", 0},
           {"QRLabelTotalND", 0},     {"QRLabelTotalTrans", 0},
           {"QELTotalCheques", 1},    {"QRLTotalChPagados", 2},
           {"QRLTotalChPagar", 3},    {"QRLTotalND", 1},
           {"QRLTotalNDPagados", 2},  {"QRLTotalNDPagar", 3},
           {"QRLTotal2", 1},          {"QRLTotalPagados", 2},
           {"QRLTotalPorPagar", 3},   {"QRLabelBancoSaldo", 0},
           {"QRLabelCuentaSaldo", 1}, {"QRLabelSaldo", 2},
           {"QRLabelPagarSaldo", 3},  {"QRLBanco2", 0},
           {"QRLNroCuenta2", 1},      {"QRLSaldo", 2},
           {"QRLPagarBanco", 3}});
    // The parties, their documents and subtotals, the section's total.
    place({{"QRLabelCodigoCts", 0},    {"QRLabelDescripCts", 1}, {"QRLabelTelefonoCts", 2},
           {"QRLabelDireccionCts", 3}, {"QRLCabecera1Cts", 0},   {"QRLCabecera2Cts", 1},
           {"QRLCabecera3Cts", 2},     {"QRLCabecera4Cts", 3},   {"QRLCodigo", 0},
           {"QRLDescripcion2", 1},     {"QRLTelefono", 2},       {"QRLDireccion", 3},
           {"QRLabelOperacion", 4},    {"QRLabelEmision", 5},    {"QRLabelVencimiento", 6},
           {"QRLabelDescripcion3", 7}, {"QRLOperacion", 4},      {"QRLDescripcion3", 7},
           {"QRLRegistros2", 4},       {"QRLabelTotalCts", 7}});
    place({{"QRLEmision", 5}, {"QRLVencimiento", 6}}, CellKind::Date);
}

// Each pair ties a heading band to the band that follows it.
void TransactionsReportForm::KeepHeadingsWithRows() {
    QRSubDetailCabeceraTransP->keepWith = QRSubDetailDatosTransP;
    TotalsBand->keepWith = QRSubDetailSaldoB;
    QRSubDTituloCts->keepWith = QRSubDCabeceraCts;
    QRSubDCabeceraCts->keepWith = QRSubDDatosCts;
}

// Positions are relative to `left`: the R.I.F. value starts 42 px after its caption and the N.I.T.
// caption 137 px after it. The three system lines at `systemX` step down by 24 px (16, 40, 64).
void TransactionsReportForm::AddCompanyTitleLabels(engine::Band& title, qreal left, qreal systemX) {
    AddText(title, QStringLiteral("LNombreEmpresa"), QString(), left, 16, 560, 16, true);
    AddText(title, QStringLiteral("QRLabelRIF"), QStringLiteral("R.I.F:"), left, 44);
    AddText(title, QStringLiteral("LRIFEmpresa"), QString(), left + 42, 44, 90);
    AddText(title, QStringLiteral("QRLabelNIT"), QStringLiteral("N.I.T:"), left + 137, 44);
    AddText(title, QStringLiteral("LNITEmpresa"), QString(), left + 179, 44, 150);
    AddText(title, QStringLiteral("LDireccion"), QString(), left, 69, 560, 12);
    AddText(title, QStringLiteral("QRSysData1"), QString(), systemX, 16);
    AddText(title, QStringLiteral("QRSysData2"), QString(), systemX, 40);
    AddText(title, QStringLiteral("QRSysData3"), QString(), systemX, 64);
}

// The kind table has three amount columns starting at x 303, about 444 and about 585, each roughly
// 138 px wide. Its rows fall at top+24 (cheques), top+48 (debit notes) and top+72 (the totals,
// framed above). With top = 10 the balance headings sit at 118.
void TransactionsReportForm::AddBankTotalsLabels(engine::Band& totals, qreal top) {
    AddHeading(totals, QStringLiteral("QRLabelTotales"), QStringLiteral(" Totales"), 303, top, 139,
               12);
    AddHeading(totals, QStringLiteral("QRLabelPagados"), QStringLiteral(" Pagados"), 443, top, 139,
               12);
    AddHeading(totals, QStringLiteral("QRLabelPorPagar"), QStringLiteral(" Por Pagar"), 583, top,
               138, 12);
    AddText(totals, QStringLiteral("QRLabelTotalCheques"), QStringLiteral("Total Cheques:"), 60,
            top + 24);
    AddText(totals, QStringLiteral("QRLabelTotalND"), QStringLiteral("Total Notas de Débito:"), 60,
            top + 48);
    AddText(totals, QStringLiteral("QRLabelTotalTrans"), QStringLiteral("Total Transacciones"), 60,
            top + 72);
    AddAmount(totals, QStringLiteral("QELTotalCheques"), 303, top + 24, 137);
    AddAmount(totals, QStringLiteral("QRLTotalChPagados"), 444, top + 24, 138);
    AddAmount(totals, QStringLiteral("QRLTotalChPagar"), 585, top + 24, 137);
    AddAmount(totals, QStringLiteral("QRLTotalND"), 303, top + 48, 137);
    AddAmount(totals, QStringLiteral("QRLTotalNDPagados"), 444, top + 48, 138);
    AddAmount(totals, QStringLiteral("QRLTotalNDPagar"), 585, top + 48, 137);
    AddAmount(totals, QStringLiteral("QRLTotal2"), 303, top + 72, 137, 11, true);
    AddAmount(totals, QStringLiteral("QRLTotalPagados"), 444, top + 72, 138, 11, true);
    AddAmount(totals, QStringLiteral("QRLTotalPorPagar"), 585, top + 72, 137, 11, true);
    AddHeading(totals, QStringLiteral("QRLabelBancoSaldo"), QStringLiteral(" Banco"), 58, top + 108,
               193, 12);
    AddHeading(totals, QStringLiteral("QRLabelCuentaSaldo"), QStringLiteral(" Numero de Cuenta"),
               252, top + 108, 220, 12);
    AddHeading(totals, QStringLiteral("QRLabelSaldo"), QStringLiteral(" Saldo"), 473, top + 108,
               125, 12);
    AddHeading(totals, QStringLiteral("QRLabelPagarSaldo"), QStringLiteral(" Por Pagar"), 599,
               top + 108, 125, 12);
}

// Each balance label uses the x and width of its heading in AddBankTotalsLabels (58/193, 252/220,
// 473/125, 599/125), so the rows line up under the headings.
void TransactionsReportForm::AddBalanceRowLabels(engine::Band& row) {
    AddText(row, QStringLiteral("QRLBanco2"), QString(), 58, 3, 193);
    AddText(row, QStringLiteral("QRLNroCuenta2"), QString(), 252, 3, 220);
    AddAmount(row, QStringLiteral("QRLSaldo"), 473, 3, 125);
    AddAmount(row, QStringLiteral("QRLPagarBanco"), 599, 3, 125);
}

// Run.Report is set again on every pass. The progress form is freed on both the normal and the
// exceptional path, and the exception is rethrown. A false result from run is a cancelled pass.
bool TransactionsReportForm::Prepare(engine::PageStore& store) {
    Run.Report = &m_report;
    bool done = false;
    try {
        done = m_report.run(store);
    } catch (...) {
        Run.FreeProgress();
        throw;
    }
    Run.FreeProgress();
    return done;
}

// Every label text, total and flag a previous pass changed is reset here, so every further pass
// starts from the same state as the first.
void TransactionsReportForm::StartPass() {
    ReportRun& r = Run;
    r.HighlightHeadings = r.Context.highlightHeadings;
    // The company table is closed before its table name is set.
    TableDatos.close();
    TableDatos.setTableName(QStringLiteral("sempresas.Dat"));
    Label(QStringLiteral("QRLDesde")).text = QStringLiteral("Desde:");
    Label(QStringLiteral("QRLHasta")).text = QStringLiteral("Hasta:");
    // The row labels are emptied so no text of the last row of an earlier pass shows before the
    // first row is filled.
    for (const char* name : {"QRLFecha", "QRLTipo", "QRLCuota", "QRLBanco", "QRLDescripcion",
                             "QRLBeneficiario", "QRLStatus", "QRLNroCuenta"})
        Label(QString::fromLatin1(name)).text.clear();
    Label(QStringLiteral("QRLMonto")).text = core::format15(core::Currency()).trimmed();
    // All the accumulators go back to zero and GroupKey to empty before the first row is read.
    r.GroupTotal = r.GrandTotal = r.RowAmount = core::Currency();
    r.ChequeTotal = r.DebitNoteTotal = core::Currency();
    r.ChequePaid = r.DebitNotePaid = r.ChequeUnpaid = r.DebitNoteUnpaid = core::Currency();
    r.GroupCount = 0;
    r.GroupKey.clear();
    for (const char* name : {"QRLDesde", "LFechaIni", "QRLHasta", "LFechaFin", "LFiltro"})
        Label(QString::fromLatin1(name)).visible = true;
    // All five needData flags start true; each is cleared by the row events as its data runs out.
    r.MoreRows = r.MoreTransactions = r.MoreParties = r.MoreAccountsSections = r.MoreBalances =
        true;
    // The page breaks are decided again as the pass goes.
    TotalsBand->forceNewPage = false;
    // This flag is set again after each balance row by QRSubDetailSaldoB's afterPrint.
    QRSubDTituloCts->forceNewPage = false;
}

// The query is already on the next row. A different FTP_AUTOINCKEY, or eof, ends the installment
// rows of this transaction, and eof also ends the transactions. For example, with keys 7, 7, 8 the
// cursor sits on 8 after the second row, so MoreRows goes false while MoreTransactions stays true.
void TransactionsReportForm::EndInstallmentGroup() {
    if (Query2.eof() ||
        Query2.fieldByName(QStringLiteral("FTP_AUTOINCKEY")).asString() != Run.GroupKey)
        Run.MoreRows = false;
    if (Query2.eof())
        Run.MoreTransactions = false;
}

// The key field name is built from the run's prefix, e.g. prefix "X" reads "X_CODIGO". Otherwise
// this works as EndInstallmentGroup does, with eof ending the parties.
void TransactionsReportForm::EndDocumentGroup() {
    if (Query2.eof() ||
        Query2.fieldByName(Run.DocPrefix + QStringLiteral("_CODIGO")).asString() != Run.GroupKey)
        Run.MoreRows = false;
    if (Query2.eof())
        Run.MoreParties = false;
}

// A false from Run.StepProgress cancels the engine's pass, and the false is returned so the row
// event can stop its own work.
bool TransactionsReportForm::StepProgress() {
    if (Run.StepProgress())
        return true;
    m_report.cancel();
    return false;
}

// Each accumulator is formatted with format15 untrimmed. The paid and unpaid totals are the sums
// of the cheque and debit-note figures: paid 100 plus 50 shows 150. The grand total comes from
// GrandTotal, not from these sums.
void TransactionsReportForm::FillKindTable() {
    const ReportRun& r = Run;
    const auto set = [this](const char* name, core::Currency value) {
        Label(QString::fromLatin1(name)).text = core::format15(value);
    };
    set("QRLTotal2", r.GrandTotal);
    set("QELTotalCheques", r.ChequeTotal);
    set("QRLTotalND", r.DebitNoteTotal);
    set("QRLTotalChPagados", r.ChequePaid);
    set("QRLTotalChPagar", r.ChequeUnpaid);
    set("QRLTotalNDPagados", r.DebitNotePaid);
    set("QRLTotalNDPagar", r.DebitNoteUnpaid);
    set("QRLTotalPagados", r.ChequePaid + r.DebitNotePaid);
    set("QRLTotalPorPagar", r.ChequeUnpaid + r.DebitNoteUnpaid);
}

// Query2 is reopened on the balance statement (BankSumSql with BankBalanceGrouping appended). If
// opening fails, the section headings are left as they are.
void TransactionsReportForm::OpenBankBalances() {
    if (!OpenReportQuery(Run, Query2, Run.BankSumSql + BankBalanceGrouping))
        return;
    // Pages that begin inside the balance rows carry no column headings.
    ShowSectionHeadings(m_report, Stem, false, false);
}

// The band pointers are dereferenced here, so every band used below must already be set. Every
// lambda captures `this`.
void TransactionsReportForm::WireEvents() {
    m_report.beforePrint = [this](engine::Report&) {
        guarded(TablesErrorText, [this] { QuickRepBeforePrint(); });
    };
    // Both rerun flags are raised at the end of every page.
    m_report.endPage = [this](engine::Report&) {
        Run.RerunBankQuery = true;
        Run.RerunAccountsQuery = true;
    };

    PageHeaderBand1->beforePrint = [this](engine::Band&) {
        Label(QStringLiteral("QRSysData4")).text =
            QStringLiteral("Pág.     ") + QString::number(m_report.pageNumber());
    };

    // m_printedAt is 0 until the first title print and is then kept, so the preview and any later
    // print show the same date and time.
    TitleBand1->beforePrint = [this](engine::Band&) {
        if (m_printedAt == 0)
            m_printedAt = platform::Clock::instance().now();
        Label(QStringLiteral("QRSysData1")).text =
            QStringLiteral("Fecha: ") + core::formatShortDate(m_printedAt);
        Label(QStringLiteral("QRSysData2")).text =
            QStringLiteral("Hora:    ") + core::formatShortTime(m_printedAt);
        Label(QStringLiteral("QRSysData3")).text =
            QStringLiteral("Pág.     ") + QString::number(m_report.pageNumber());
        FillCompanyHeader(Run, TableDatos, Label(QStringLiteral("LNombreEmpresa")),
                          Label(QStringLiteral("LDireccion")), Label(QStringLiteral("LRIFEmpresa")),
                          Label(QStringLiteral("LNITEmpresa")));
    };

    // The range labels, the four transaction column headings and the band go to FillDateRange with
    // the report's own TitleLayout.
    ChildBandTituloTransP->beforePrint = [this](engine::Band& band) {
        FillDateRange(Run, Label(QStringLiteral("LFechaIni")), Label(QStringLiteral("QRLDesde")),
                      Label(QStringLiteral("LFechaFin")), Label(QStringLiteral("QRLHasta")),
                      Label(QStringLiteral("LFiltro")),
                      {&Label(QStringLiteral("QRLCabDescrip")),
                       &Label(QStringLiteral("QRLCabBanco")), &Label(QStringLiteral("QRLCabNroC")),
                       &Label(QStringLiteral("QRLCabBen"))},
                      band, TitleLayout());
    };

    // The transaction header prints while MoreTransactions holds; EndInstallmentGroup clears it at
    // the end of the query.
    QRSubDetailCabeceraTransP->needData = [this] { return Run.MoreTransactions; };
    QRSubDetailCabeceraTransP->beforePrint = [this](engine::Band&) {
        FillTransactionHeader(Run, Query2, Label(QStringLiteral("QRLNroCuenta")),
                              Label(QStringLiteral("QRLDescripcion")),
                              Label(QStringLiteral("QRLBanco")),
                              Label(QStringLiteral("QRLBeneficiario")));
    };

    // MoreRows drives both this band and QRSubDDatosCts. StartPass sets it true, and
    // EndInstallmentGroup or EndDocumentGroup clears it.
    QRSubDetailDatosTransP->needData = [this] { return Run.MoreRows; };
    QRSubDetailDatosTransP->beforePrint = [this](engine::Band&) {
        guarded(InstallmentRowError(), [this] { InstallmentRowBeforePrint(); });
    };

    // Only beforePrint is guarded; an exception from the after-print handler reaches the engine.
    QRSubDetailTotalTransP->beforePrint = [this](engine::Band&) {
        guarded(TablesErrorText, [this] { TransactionSubtotalBeforePrint(); });
    };
    QRSubDetailTotalTransP->afterPrint = [this](engine::Band&) { TransactionSubtotalAfterPrint(); };

    TotalsBand->beforePrint = [this](engine::Band&) {
        guarded(TablesErrorText, [this] { TotalsBeforePrint(); });
    };

    // The balance filler gets the accounts-section bands and the Stem, besides the row's four
    // labels.
    QRSubDetailSaldoB->needData = [this] { return Run.MoreBalances; };
    QRSubDetailSaldoB->beforePrint = [this](engine::Band&) {
        FillBankBalanceRow(
            Run, Query2, Label(QStringLiteral("QRLBanco2")), Label(QStringLiteral("QRLNroCuenta2")),
            Stem, m_report,
            {QRSubDTituloCts, QRSubDCabeceraCts, QRSubDDatosCts, QRSubDSubtotalCts, QRSubDtotalCts},
            Label(QStringLiteral("QRLPagarBanco")), Label(QStringLiteral("QRLSaldo")));
    };
    // After each balance row, a print position beyond 218 mm makes the next accounts section title
    // start a new page. A row ending at 220 mm gives a break; one ending at 200 mm does not.
    QRSubDetailSaldoB->afterPrint = [this](engine::Band&) {
        QRSubDTituloCts->forceNewPage = m_report.printPositionMm() > PageBreakMm;
    };

    // The section title, party header and document rows are chained by keepWith and controlled by
    // MoreAccountsSections, MoreParties and MoreRows.
    QRSubDTituloCts->needData = [this] { return Run.MoreAccountsSections; };
    QRSubDTituloCts->beforePrint = [this](engine::Band&) {
        FillAccountsTitle(Run, Label(QStringLiteral("QRLTitulosCts")),
                          Label(QStringLiteral("LFechaIni1")), Label(QStringLiteral("QRLDesde1")),
                          Label(QStringLiteral("QRLHasta1")), Label(QStringLiteral("LFechaFin1")));
    };

    QRSubDCabeceraCts->needData = [this] { return Run.MoreParties; };
    QRSubDCabeceraCts->beforePrint = [this](engine::Band&) {
        FillPartyHeader(Run, Query2, Label(QStringLiteral("QRLCodigo")),
                        Label(QStringLiteral("QRLDescripcion2")),
                        Label(QStringLiteral("QRLDireccion")),
                        Label(QStringLiteral("QRLTelefono")));
    };

    // Row failures use DocumentRowError, which each report may override; the subtotal and total
    // events use TablesErrorText.
    QRSubDDatosCts->needData = [this] { return Run.MoreRows; };
    QRSubDDatosCts->beforePrint = [this](engine::Band&) {
        guarded(DocumentRowError(), [this] { DocumentRowBeforePrint(); });
    };

    QRSubDSubtotalCts->beforePrint = [this](engine::Band&) {
        guarded(TablesErrorText, [this] { PartySubtotalBeforePrint(); });
    };

    QRSubDtotalCts->beforePrint = [this](engine::Band&) {
        guarded(TablesErrorText, [this] { SectionTotalBeforePrint(); });
    };
}

} // namespace reports
