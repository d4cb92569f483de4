/*
 * Fills the labels and bands of the transactions reports from the company file and the report
 * queries, with one function per band. The running state of a pass lives in ReportRun: the group
 * key, the totals, the More* flags that tell the caller whether another group or section follows,
 * and the error text set through Fail. The functions that read the database catch std::exception,
 * record a text with run.Fail and return false so that the caller can stop the pass.
 * FillDateRange, FillInstallmentRow, FillAccountsTitle and ApplyHeadingStyle catch nothing. The
 * header fillers only read the current row, while FillInstallmentRow and FillBankBalanceRow
 * advance the query themselves.
 */
#include "reports/ReportFillers.h"

#include "core/Formats.h"
#include "data/Query.h"
#include "data/Table.h"
#include "reports/engine/Report.h"

namespace reports {

namespace {

// The height of one date line. Each date left out moves the headings up by this much and shortens
// the band by the same amount.
constexpr qreal DateLineStep = 17;

// The text of a column of the query's current row.
QString field(data::Query& query, const QString& name) {
    return query.fieldByName(name).asString();
}

// A zero amount in the format15 layout with its surrounding spaces removed.
QString zeroAmount() {
    return core::format15(core::Currency()).trimmed();
}

} // namespace

// Only the address comes from the company file; the name and the two lines below it come from the
// run's context. An empty file gives an empty address. On an exception the table is closed,
// CompanyErrorText is recorded and false is returned.
bool FillCompanyHeader(ReportRun& run, data::Table& table, ReportLabel& name, ReportLabel& address,
                       ReportLabel& rif, ReportLabel& nit) {
    try {
        // Closed first so that the table is reopened on sempresas.Dat in the work folder, whatever
        // it was open on before.
        table.close();
        table.setDatabaseName(run.Context.workFolder);
        table.setTableName(QStringLiteral("sempresas.Dat"));
        table.open();
        table.first();
        name.text = run.Context.companyName;
        address.text =
            table.eof() ? QString() : table.fieldByName(QStringLiteral("FE_DIRECCION1")).asString();
        rif.text = run.Context.companyLine3;
        nit.text = run.Context.companyLine4;
        table.close();
        return true;
    } catch (const std::exception&) {
        table.close();
        run.Fail(CompanyErrorText);
        return false;
    }
}

// Moves the date lines, the condition line and the headings up to fill the place of a missing
// date. For example, with a bandHeight of 100 and neither date set, the condition line goes to
// fromTop, the headings move up 34 and the band becomes 66 high. With only DateFrom set, the
// condition line goes to toTop, and the headings and band shift by 17.
void FillDateRange(const ReportRun& run, ReportLabel& fromDate, ReportLabel& fromCaption,
                   ReportLabel& toDate, ReportLabel& toCaption, ReportLabel& condition,
                   const QList<ReportLabel*>& headings, engine::Band& band,
                   const DateRangeLayout& design) {
    qreal toTop = design.toTop;
    qreal conditionTop = design.conditionTop;
    // TitleShift moves only the column headings; the date and condition lines keep the design's
    // positions.
    qreal headingsTop = design.headingsTop + run.TitleShift;
    qreal height = design.bandHeight;

    fromCaption.top = fromDate.top = design.fromTop;
    // A date of 0 means that no date was chosen, and its caption and value are hidden together.
    const bool from = run.DateFrom != 0;
    fromCaption.visible = fromDate.visible = from;
    if (from) {
        fromDate.text = core::formatShortDate(run.DateFrom);
    } else {
        // Without a start date, the end date takes the first line and the condition line moves up
        // to the second.
        toTop = design.fromTop;
        conditionTop = design.toTop;
        headingsTop -= DateLineStep;
        height -= DateLineStep;
    }

    toCaption.top = toDate.top = toTop;
    const bool to = run.DateTo != 0;
    toCaption.visible = toDate.visible = to;
    if (to) {
        toDate.text = core::formatShortDate(run.DateTo);
    } else {
        // The conditions take the place of the last date line printed.
        conditionTop = from ? design.toTop : design.fromTop;
        headingsTop -= DateLineStep;
        height -= DateLineStep;
    }

    condition.top = conditionTop;
    // The condition line always prints, whichever dates are missing.
    condition.visible = true;
    for (ReportLabel* heading : headings)
        heading->top = headingsTop;
    band.height = height;
}

// Reads the current row without advancing, so the installment rows that follow begin on this same
// row. A new group sets MoreRows and starts GroupTotal from zero. At the end of the query the
// labels keep their old text, and MoreTransactions turns false so that no further group prints.
bool FillTransactionHeader(ReportRun& run, data::Query& query, ReportLabel& account,
                           ReportLabel& description, ReportLabel& bank, ReportLabel& beneficiary) {
    try {
        if (!query.eof()) {
            run.GroupKey = field(query, QStringLiteral("FTP_AUTOINCKEY"));
            account.text = field(query, QStringLiteral("FTP_NROCUENTA"));
            description.text = field(query, QStringLiteral("FTP_DESCRIPCION"));
            beneficiary.text = field(query, QStringLiteral("FTP_BENEFICIARIO"));
            bank.text = field(query, QStringLiteral("FTP_BANCO"));
            run.MoreRows = true;
            run.GroupTotal = core::Currency();
        } else {
            run.MoreTransactions = false;
        }
        return true;
    } catch (const std::exception&) {
        run.Fail(TablesErrorText);
        return false;
    }
}

// Each amount goes into the grand and group totals before it is shown. With runningTotal, rows of
// 100 and 50 show 100 and then 150; without it they show 100 and then 50. Types other than 0 and 1
// add only to those two totals and print no kind or status. The query is advanced at the end, so
// the caller must not advance it as well.
void FillInstallmentRow(ReportRun& run, data::Query& query, ReportLabel& date, ReportLabel& amount,
                        bool runningTotal, ReportLabel& installment, ReportLabel& status,
                        ReportLabel& kind) {
    date.text =
        core::formatShortDate(query.fieldByName(QStringLiteral("FGP_FECHAGIRO")).asDateTime());
    run.RowAmount = query.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency();
    run.GrandTotal += run.RowAmount;
    run.GroupTotal += run.RowAmount;
    amount.text = core::format15(runningTotal ? run.GroupTotal : run.RowAmount);

    const bool paid = query.fieldByName(QStringLiteral("FGP_STATUS")).asBoolean();
    const qint64 type = query.fieldByName(QStringLiteral("FGP_TIPOTRANS")).asInteger();
    // Type 0 is counted as a cheque and type 1 as a debit note. Each type keeps its own total,
    // split into paid and unpaid by FGP_STATUS.
    if (type == 0) {
        kind.text = QStringLiteral("Cheque");
        run.ChequeTotal += run.RowAmount;
        (paid ? run.ChequePaid : run.ChequeUnpaid) += run.RowAmount;
    } else if (type == 1) {
        kind.text = QStringLiteral("Nota de Débito");
        run.DebitNoteTotal += run.RowAmount;
        (paid ? run.DebitNotePaid : run.DebitNoteUnpaid) += run.RowAmount;
    } else {
        kind.text.clear();
    }
    if (type == 0 || type == 1)
        status.text = paid ? QStringLiteral("Pagado") : QStringLiteral("Por Pagar");
    else
        status.text.clear();

    // Shows the installment number against the transaction's number of installments, for example
    // "2 - 5".
    installment.text = field(query, QStringLiteral("FGP_GIRO")) + QStringLiteral(" - ") +
                       field(query, QStringLiteral("FTP_NROGIROS"));
    // GroupCount counts the rows printed in the current group.
    ++run.GroupCount;
    query.next();
}

// Prints one line per account. It starts from "-" and zero amounts so that an empty query still
// prints a placeholder line. It reads the account's first row, then skips the account's remaining
// rows, leaving the query on the first row of the next account with AccountChanged set. When the
// query runs out, the bank section ends and the run moves on to the accounts sections.
bool FillBankBalanceRow(ReportRun& run, data::Query& query, ReportLabel& bank, ReportLabel& account,
                        const QString& stem, engine::Report& report,
                        const std::array<engine::Band*, 5>& accountsBands, ReportLabel& toPay,
                        ReportLabel& balance) {
    try {
        run.AccountChanged = false;
        bank.text = QStringLiteral("-");
        account.text = QStringLiteral("-");
        balance.text = zeroAmount();
        toPay.text = zeroAmount();
        if (!query.eof()) {
            bank.text = field(query, QStringLiteral("FTP_BANCO"));
            account.text = field(query, QStringLiteral("FTP_NROCUENTA"));
            balance.text =
                core::format15(query.fieldByName(QStringLiteral("FX_SALDO")).asCurrency());
            // The unpaid group of an account comes before its paid group.
            toPay.text = query.fieldByName(QStringLiteral("FGP_STATUS")).asBoolean()
                             ? zeroAmount()
                             : core::format15(
                                   query.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency());
            run.CurrentAccount = account.text;
            query.next();
            // The skipped rows of the same account add nothing to the line; the next call starts
            // from the row on which this loop stops.
            while (!query.eof()) {
                if (field(query, QStringLiteral("FTP_NROCUENTA")) != run.CurrentAccount) {
                    run.AccountChanged = true;
                    break;
                }
                query.next();
            }
        }
        // Rows are left, so another balance line follows with the bank section still open.
        if (!query.eof())
            return true;

        // The bank section ends here.
        run.MoreBalances = false;
        query.close();
        // The accounts sections are read from the data folder, not the work folder the bank query
        // used.
        query.setDatabaseName(run.Context.dataFolder);
        // The first accounts section with rows follows; without one, the
        // accounts bands print nothing.
        if (OpenNextAccountsSection(run, query, QString())) {
            run.RestartProgress(query);
            ShowSectionHeadings(report, stem, false, false);
        } else {
            // A cancelled report returns false with the flags untouched, so the caller ends the
            // pass rather than printing empty sections.
            if (report.isCancelled())
                return false;
            run.MoreParties = false;
            run.MoreAccountsSections = false;
            // Null entries in the array are skipped, so a design with fewer accounts bands passes
            // null for the ones it lacks.
            for (engine::Band* band : accountsBands)
                if (band)
                    band->enabled = false;
            run.FreeProgress();
        }
        return true;
    } catch (const std::exception&) {
        run.Fail(BalancesErrorText);
        return false;
    }
}

// Uses the same rule as FillDateRange, where 0 means no date, but moves nothing, because the
// accounts title keeps its design positions.
void FillAccountsTitle(const ReportRun& run, ReportLabel& title, ReportLabel& fromDate,
                       ReportLabel& fromCaption, ReportLabel& toCaption, ReportLabel& toDate) {
    title.text = run.AccountsTitle;
    fromCaption.visible = fromDate.visible = run.DateFrom != 0;
    if (run.DateFrom != 0)
        fromDate.text = core::formatShortDate(run.DateFrom);
    toCaption.visible = toDate.visible = run.DateTo != 0;
    if (run.DateTo != 0)
        toDate.text = core::formatShortDate(run.DateTo);
}

// The group key comes from the document table's _CODIGO column (DocPrefix) and the party's details
// from the party table's columns (PartyPrefix). The code label shows that same key. At the end of
// the query MoreParties turns false and the labels keep their text.
bool FillPartyHeader(ReportRun& run, data::Query& query, ReportLabel& code, ReportLabel& name,
                     ReportLabel& address, ReportLabel& telephone) {
    try {
        if (!query.eof()) {
            run.GroupKey = field(query, run.DocPrefix + QStringLiteral("_CODIGO"));
            code.text = run.GroupKey;
            name.text = field(query, run.PartyPrefix + QStringLiteral("_DESCRIPCION"));
            telephone.text = field(query, run.PartyPrefix + QStringLiteral("_TELEFONO"));
            address.text = field(query, run.PartyPrefix + QStringLiteral("_DIRECCION1"));
            run.MoreRows = true;
            run.GroupTotal = core::Currency();
        } else {
            run.MoreParties = false;
        }
        return true;
    } catch (const std::exception&) {
        run.Fail(TablesErrorText);
        return false;
    }
}

// The sign is only ever set to -1 here and never back to 1, so the caller must reset it before
// each row. A debit note is negative in payables and a credit note in receivables, while types 7
// and 8 are negative in both. Any other type gets an empty kind and leaves the sign alone.
bool FillDocumentRow(ReportRun& run, data::Query& query, ReportLabel& kind, ReportLabel& issue,
                     int& sign, ReportLabel& description, ReportLabel& due) {
    try {
        const bool payables = run.DocPrefix == PayablesPrefix;
        switch (query.fieldByName(run.DocPrefix + QStringLiteral("_TIPOTRANSACCION")).asInteger()) {
        case 1:
            kind.text = QStringLiteral("Factura");
            break;
        case 2:
            kind.text = QStringLiteral("Nota de Débito");
            if (payables)
                sign = -1;
            break;
        case 3:
            kind.text = QStringLiteral("Giro");
            break;
        case 5:
            kind.text = QStringLiteral("Nota de Crédito");
            if (!payables)
                sign = -1;
            break;
        case 7:
        case 8:
            kind.text = QStringLiteral("Nota Pendiente");
            sign = -1;
            break;
        default:
            kind.text.clear();
            break;
        }
        // The dates print as the column's text, not through formatShortDate like the bank rows.
        issue.text = field(query, run.DocPrefix + QStringLiteral("_FECHAEMISION"));
        due.text = field(query, run.DocPrefix + QStringLiteral("_FECHAVENCIMIENTO"));
        description.text = field(query, run.DocPrefix + QStringLiteral("_DESCRIPCIONMOV"));
        return true;
    } catch (const std::exception&) {
        run.Fail(RowsErrorText);
        return false;
    }
}

// The payables section opens only when the receivables section has just ended. If the run is on
// payables already, or the payables section has no rows, the parties and accounts sections end and
// the progress display is freed.
void StartPayablesSection(ReportRun& run, data::Query& query, const QString& stem,
                          engine::Report& report) {
    // After the receivables, the payables when the run includes them and they
    // have rows; else the accounts sections end here.
    if (run.DocPrefix != ReceivablesPrefix ||
        !OpenNextAccountsSection(run, query, ReceivablesPrefix)) {
        run.MoreParties = false;
        run.MoreAccountsSections = false;
        run.FreeProgress();
        return;
    }
    run.RestartProgress(query);
    // As in FillBankBalanceRow, the progress display restarts on the new query before the
    // section's headings show.
    ShowSectionHeadings(report, stem, false, true);
}

// Both branches set the same three properties, so one label can be switched to either style as
// often as the setting changes. Highlighted headings are opaque and coloured with no bottom line;
// plain ones are transparent and black with a bottom line.
void ApplyHeadingStyle(const ReportRun& run, ReportLabel& label) {
    if (run.HighlightHeadings) {
        label.transparent = false;
        label.frame &= ~ReportLabel::Bottom;
        label.color = QColor(0x00, 0x00, 0x80);
    } else {
        label.transparent = true;
        label.frame |= ReportLabel::Bottom;
        label.color = Qt::black;
    }
}

} // namespace reports
