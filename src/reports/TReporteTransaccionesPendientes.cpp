/*
 * Builds and fills the printed report of pending bank transactions followed by account sections,
 * with a single amount per row and no aging split. The constructor lays out the bands and wires
 * their events, and QuickRepBeforePrint clears the section total and hands the bands to
 * PrepareReportRun. From there, each installment or document row adds to Run's group total and
 * count, and each subtotal band prints the group and resets its count. Each accounts section's
 * total band prints SectionTotal and opens the next section through StartPayablesSection. After
 * every transaction subtotal, the current print position decides whether the bank totals band
 * starts on a new page.
 */
#include "reports/TReporteTransaccionesPendientes.h"

#include "core/Formats.h"

namespace reports {

namespace {

// Print position, in millimetres, past which TransactionSubtotalAfterPrint moves the bank totals
// band onto a new page.
constexpr qreal PageBreakMm = 218.0;

} // namespace

TReporteTransaccionesPendientes::TReporteTransaccionesPendientes(const ReportContext& context)
    : TransactionsReportForm(context, QStringLiteral("ReporteTransaccionesPendientes")) {
    m_report.marginsMm = QMarginsF(10, 10, 10, 10);
    m_report.font.pixelSize = 13;
    layOut();
    WireEvents();
}

TReporteTransaccionesPendientes::~TReporteTransaccionesPendientes() = default;

void TReporteTransaccionesPendientes::layOut() {
    using engine::Align;
    engine::Report& r = m_report;

    // Top of every page but the first.
    PageHeaderBand1 = &r.addPageHeader(QStringLiteral("PageHeaderBand1"), 68);
    AddText(*PageHeaderBand1, QStringLiteral("QRLabelTituloPagina"),
            QStringLiteral("Transacciones Pendientes"), 15, 10, 0, 16, true);
    // The page-header text starts empty and carries no fixed text in the layout.
    AddText(*PageHeaderBand1, QStringLiteral("QRSysData4"), QString(), 633, 10);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera1TransP"),
               QStringLiteral(" Descripción"), 16, 50, 153);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera2TransP"), QStringLiteral(" Banco"),
               171, 50, 174);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera3TransP"),
               QStringLiteral(" Nro. de Cuenta"), 347, 50, 166);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera4TransP"),
               QStringLiteral(" Beneficiario"), 515, 50, 206);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera1Cts"), QStringLiteral(" Código"), 16,
               50, 57);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera2Cts"), QStringLiteral(" Descripción"),
               74, 50, 189);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera3Cts"), QStringLiteral("Teléfono"), 264,
               50, 138);
    AddHeading(*PageHeaderBand1, QStringLiteral("QRLCabecera4Cts"), QStringLiteral(" Dirección"),
               403, 50, 318);

    // Once, at the top of the first page.
    TitleBand1 = &r.addTitle(QStringLiteral("TitleBand1"), 87);
    AddCompanyTitleLabels(*TitleBand1, 15, 583);

    // The bank section's title, after the title band.
    ChildBandTituloTransP = &r.addChild(*TitleBand1, QStringLiteral("ChildBandTituloTransP"), 104);
    engine::Band& child = *ChildBandTituloTransP;
    AddText(child, QStringLiteral("QRLabelTituloTransP"),
            QStringLiteral("Transacciones Pendientes"), 15, 8, 0, 16, true);
    AddText(child, QStringLiteral("QRLabelBanco"), QStringLiteral("Banco"), 15, 32, 0, 16, true);
    AddText(child, QStringLiteral("QRLDesde"), QStringLiteral("Desde:"), 15, 53, 0, 13);
    AddText(child, QStringLiteral("LFechaIni"), QString(), 68, 53, 0, 13);
    AddText(child, QStringLiteral("QRLHasta"), QStringLiteral("Hasta:"), 15, 71, 0, 13);
    AddText(child, QStringLiteral("LFechaFin"), QString(), 68, 71, 0, 13);
    AddText(child, QStringLiteral("LFiltro"), QString(), 15, 87, 500, 13);
    AddHeading(child, QStringLiteral("QRLCabDescrip"), QStringLiteral(" Descripción"), 17, 107,
               153);
    AddHeading(child, QStringLiteral("QRLCabBanco"), QStringLiteral(" Banco"), 171, 107, 175);
    AddHeading(child, QStringLiteral("QRLCabNroC"), QStringLiteral(" Nro. de Cuenta"), 347, 107,
               167);
    AddHeading(child, QStringLiteral("QRLCabBen"), QStringLiteral(" Beneficiario"), 515, 107, 206);

    // A transaction: its header, its installments and its subtotal.
    QRSubDetailCabeceraTransP = &r.addSubDetail(QStringLiteral("QRSubDetailCabeceraTransP"), 35);
    engine::Band& header = *QRSubDetailCabeceraTransP;
    AddText(header, QStringLiteral("QRLDescripcion"), QString(), 18, 2, 151);
    AddText(header, QStringLiteral("QRLBanco"), QString(), 171, 2, 173);
    AddText(header, QStringLiteral("QRLNroCuenta"), QString(), 346, 2, 167);
    AddText(header, QStringLiteral("QRLBeneficiario"), QString(), 514, 2, 206);
    AddHeading(header, QStringLiteral("QRLabelTipo"), QStringLiteral(" Tipo"), 17, 18, 117);
    AddHeading(header, QStringLiteral("QRLabelFecha"), QStringLiteral(" Fecha"), 135, 18, 117);
    AddHeading(header, QStringLiteral("QRLabelCuota"), QStringLiteral(" Cuota"), 253, 18, 120);
    // The status heading is centred and passes size 11, like the subtotal and total amounts below.
    AddHeading(header, QStringLiteral("QRLabelStatus"), QStringLiteral("Status"), 374, 18, 127, 11,
               Align::Center);
    AddHeading(header, QStringLiteral("QRLabelMonto"), QStringLiteral(" Monto"), 502, 18, 219);

    QRSubDetailDatosTransP =
        &r.addSubDetail(QStringLiteral("QRSubDetailDatosTransP"), 19, QRSubDetailCabeceraTransP);
    engine::Band& rows = *QRSubDetailDatosTransP;
    AddText(rows, QStringLiteral("QRLTipo"), QString(), 19, 3, 113);
    AddText(rows, QStringLiteral("QRLFecha"), QString(), 137, 3, 109);
    AddText(rows, QStringLiteral("QRLCuota"), QString(), 258, 3, 110);
    AddText(rows, QStringLiteral("QRLStatus"), QString(), 373, 3, 122).align = Align::Center;
    AddAmount(rows, QStringLiteral("QRLMonto"), 500, 3, 222);

    QRSubDetailTotalTransP =
        &r.addSubDetail(QStringLiteral("QRSubDetailTotalTransP"), 34, QRSubDetailCabeceraTransP);
    AddText(*QRSubDetailTotalTransP, QStringLiteral("QRLRegistros"), QString(), 19, 8, 250);
    // The subtotal amount passes size 11 and is ruled above, unlike the data row amounts.
    AddAmount(*QRSubDetailTotalTransP, QStringLiteral("QRLSubTotal"), 541, 8, 182, 11, true);

    // The totals of the bank section, once, and the balance rows.
    TotalsBand = &r.addSubDetail(QStringLiteral("QRSubDetailTotal"), 144);
    engine::Band& totals = *TotalsBand;
    AddBankTotalsLabels(totals, 19);

    QRSubDetailSaldoB = &r.addSubDetail(QStringLiteral("QRSubDetailSaldoB"), 19, TotalsBand);
    AddBalanceRowLabels(*QRSubDetailSaldoB);

    // An accounts section: its title, each party with its documents and
    // subtotal, and the section's total.
    QRSubDTituloCts = &r.addSubDetail(QStringLiteral("QRSubDTituloCts"), 94);
    engine::Band& title = *QRSubDTituloCts;
    AddText(title, QStringLiteral("QRLTitulosCts"), QString(), 15, 15, 0, 16, true);
    AddText(title, QStringLiteral("QRLDesde1"), QStringLiteral("Desde:"), 15, 38, 0, 13);
    AddText(title, QStringLiteral("LFechaIni1"), QString(), 68, 38, 0, 13);
    AddText(title, QStringLiteral("QRLHasta1"), QStringLiteral("Hasta:"), 15, 56, 0, 13);
    AddText(title, QStringLiteral("LFechaFin1"), QString(), 68, 56, 0, 13);
    AddHeading(title, QStringLiteral("QRLabelCodigoCts"), QStringLiteral(" Código"), 16, 78, 57);
    AddHeading(title, QStringLiteral("QRLabelDescripCts"), QStringLiteral(" Descripción"), 74, 78,
               189);
    AddHeading(title, QStringLiteral("QRLabelTelefonoCts"), QStringLiteral("Teléfono"), 264, 78,
               138);
    AddHeading(title, QStringLiteral("QRLabelDireccionCts"), QStringLiteral(" Dirección"), 403, 78,
               318);

    QRSubDCabeceraCts = &r.addSubDetail(QStringLiteral("QRSubDCabeceraCts"), 34, QRSubDTituloCts);
    engine::Band& party = *QRSubDCabeceraCts;
    AddText(party, QStringLiteral("QRLCodigo"), QString(), 16, 1, 57);
    AddText(party, QStringLiteral("QRLDescripcion2"), QString(), 75, 1, 188);
    AddText(party, QStringLiteral("QRLTelefono"), QString(), 264, 1, 138);
    AddText(party, QStringLiteral("QRLDireccion"), QString(), 403, 1, 318);
    AddHeading(party, QStringLiteral("QRLabelOperacion"), QStringLiteral(" Operación"), 16, 17,
               114);
    AddHeading(party, QStringLiteral("QRLabelEmision"), QStringLiteral(" Emisión"), 131, 17, 95);
    AddHeading(party, QStringLiteral("QRLabelVencimiento"), QStringLiteral(" Vencimiento"), 227, 17,
               95);
    AddHeading(party, QStringLiteral("QRLabelDescripcion3"), QStringLiteral(" Descripción"), 323,
               17, 255);
    AddHeading(party, QStringLiteral("QRLabelMonto2"), QStringLiteral(" Monto"), 579, 17, 142);

    QRSubDDatosCts = &r.addSubDetail(QStringLiteral("QRSubDDatosCts"), 19, QRSubDCabeceraCts);
    engine::Band& docs = *QRSubDDatosCts;
    AddText(docs, QStringLiteral("QRLOperacion"), QString(), 19, 3, 108);
    AddText(docs, QStringLiteral("QRLEmision"), QString(), 132, 3, 92);
    AddText(docs, QStringLiteral("QRLVencimiento"), QString(), 227, 3, 92);
    AddText(docs, QStringLiteral("QRLDescripcion3"), QString(), 322, 3, 254);
    AddAmount(docs, QStringLiteral("QRLMonto2"), 579, 3, 142);

    QRSubDSubtotalCts = &r.addSubDetail(QStringLiteral("QRSubDSubtotalCts"), 29, QRSubDCabeceraCts);
    AddText(*QRSubDSubtotalCts, QStringLiteral("QRLRegistros2"), QString(), 19, 6, 250);
    // The party subtotal sits at x 583 with width 138, the same position as the section total
    // below, so the two line up.
    AddAmount(*QRSubDSubtotalCts, QStringLiteral("QRLSubTotal2"), 583, 6, 138, 11, true);

    QRSubDtotalCts = &r.addSubDetail(QStringLiteral("QRSubDtotalCts"), 40, QRSubDTituloCts);
    AddText(*QRSubDtotalCts, QStringLiteral("QRLabelTotalCts"), QStringLiteral("Total"), 469, 10,
            100)
        .align = Align::Right;
    AddAmount(*QRSubDtotalCts, QStringLiteral("QRLTotalCts"), 583, 10, 138, 11, true);

    // Bottom of every page but the last.
    QRBand1 = &r.addPageFooter(QStringLiteral("QRBand1"), 21);

    // The amounts in the spreadsheet: column 8, beside the texts of their rows.
    PlaceSharedColumns(8);
    // Every amount, subtotal and total label goes to spreadsheet column 8, the same column given
    // to PlaceSharedColumns.
    for (const char* name : {"QRLabelMonto", "QRLMonto", "QRLSubTotal", "QRLabelMonto2",
                             "QRLMonto2", "QRLSubTotal2", "QRLTotalCts"})
        PlaceColumn(QString::fromLatin1(name), 8);
    KeepHeadingsWithRows();
}

DateRangeLayout TReporteTransaccionesPendientes::TitleLayout() const {
    // The first three values match the y of the Desde and Hasta rows (53, 71) and of the filter
    // (87) in ChildBandTituloTransP. The last two match that band's headings (107) and its height
    // (104).
    return DateRangeLayout{53, 71, 87, 107, 104};
}

// Only SectionTotal is reset directly here, before PrepareReportRun starts the pass with this
// report's bands.
void TReporteTransaccionesPendientes::QuickRepBeforePrint() {
    StartPass();
    SectionTotal = core::Currency();
    PrepareReportRun(Run, Query2, ChildBandTituloTransP, QRSubDetailCabeceraTransP, Stem, m_report,
                     TotalsBand, QRSubDetailTotalTransP, QRSubDetailDatosTransP);
}

void TReporteTransaccionesPendientes::InstallmentRowBeforePrint() {
    // At the end of Query2 nothing is written to the row, and only progress and group closing run.
    if (!Query2.eof())
        FillInstallmentRow(Run, Query2, Label(QStringLiteral("QRLFecha")),
                           Label(QStringLiteral("QRLMonto")), false,
                           Label(QStringLiteral("QRLCuota")), Label(QStringLiteral("QRLStatus")),
                           Label(QStringLiteral("QRLTipo")));
    // When StepProgress returns false, EndInstallmentGroup is skipped for this row.
    if (!StepProgress())
        return;
    EndInstallmentGroup();
}

void TReporteTransaccionesPendientes::TransactionSubtotalBeforePrint() {
    Label(QStringLiteral("QRLSubTotal")).text = core::format15(Run.GroupTotal);
    Label(QStringLiteral("QRLRegistros")).text =
        QStringLiteral("Total Transacciones : ") + QString::number(Run.GroupCount);
    // Only the count is reset here; the group total is left as it is.
    Run.GroupCount = 0;
}

void TReporteTransaccionesPendientes::TransactionSubtotalAfterPrint() {
    // Below 218 mm from the top of the paper the totals start on a new page.
    TotalsBand->forceNewPage = m_report.printPositionMm() > PageBreakMm;
}

void TReporteTransaccionesPendientes::TotalsBeforePrint() {
    Label(QStringLiteral("QRLBanco2")).text.clear();
    Label(QStringLiteral("QRLNroCuenta2")).text.clear();
    Label(QStringLiteral("QRLSaldo")).text.clear();
    // QRLPagarBanco shows a formatted zero with its padding trimmed, whereas the aging report
    // leaves this label blank.
    Label(QStringLiteral("QRLPagarBanco")).text = core::format15(core::Currency()).trimmed();
    FillKindTable();
    OpenBankBalances();
}

void TReporteTransaccionesPendientes::DocumentRowBeforePrint() {
    // The section headings are set before the end-of-query test, so they are set even when no
    // document row is filled.
    ShowSectionHeadings(m_report, Stem, false, true);
    if (!Query2.eof()) {
        int sign = 1;
        // When FillDocumentRow fails the handler returns at once. The balance is then not added,
        // Query2 does not advance, and progress and group closing are skipped.
        if (!FillDocumentRow(Run, Query2, Label(QStringLiteral("QRLOperacion")),
                             Label(QStringLiteral("QRLEmision")), sign,
                             Label(QStringLiteral("QRLDescripcion3")),
                             Label(QStringLiteral("QRLVencimiento"))))
            return;
        core::Currency amount =
            Query2.fieldByName(Run.DocPrefix + QStringLiteral("_SALDODOCUMENTO")).asCurrency();
        // A negative sign from FillDocumentRow reverses the balance, so 150 prints and sums as
        // -150.
        if (sign < 0)
            amount = -amount;
        // Unlike the aging report, this cell shows the document's own balance, not the running
        // total.
        Label(QStringLiteral("QRLMonto2")).text = core::format15(amount);
        Run.GroupTotal += amount;
        ++Run.GroupCount;
        Query2.next();
    }
    if (!StepProgress())
        return;
    EndDocumentGroup();
}

void TReporteTransaccionesPendientes::PartySubtotalBeforePrint() {
    Label(QStringLiteral("QRLSubTotal2")).text = core::format15(Run.GroupTotal);
    Label(QStringLiteral("QRLRegistros2")).text =
        QStringLiteral("Total Transacciones : ") + QString::number(Run.GroupCount);
    // Each party's total is added into SectionTotal, which SectionTotalBeforePrint prints and then
    // clears.
    SectionTotal += Run.GroupTotal;
    Run.GroupCount = 0;
}

void TReporteTransaccionesPendientes::SectionTotalBeforePrint() {
    Label(QStringLiteral("QRLTotalCts")).text = core::format15(SectionTotal);
    SectionTotal = core::Currency();
    // SectionTotal is cleared before StartPayablesSection, so the next accounts section's total
    // starts from zero.
    StartPayablesSection(Run, Query2, Stem, m_report);
}

} // namespace reports
