/*
 * Builds and opens the SQL statements of a report run: a bank-transaction section and receivables
 * and payables sections. Each condition applied is also written as a line of text for the report's
 * condition label. A ReportRun carries the state these functions share: the dates bound to each
 * statement, the statements built, the first accounts section, the flags that ask a pass to reopen
 * or continue, and the progress window. A run first calls BuildBankReportQuery or a
 * Build*ReportQuery to build and open its statement. Each pass then calls PrepareReportRun, which
 * restores that statement, its dates and the progress window, and OpenNextAccountsSection moves on
 * to the following checked accounts section. Every open goes through OpenReportQuery, which binds
 * the dates kept in the run and reports a failure through ReportRun::Fail.
 */
#include "reports/ReportQueries.h"

#include "accounts/OpenDocuments.h"
#include "data/EngineError.h"
#include "data/Query.h"
#include "platform/MessageBoxService.h"
#include "reports/TNorvaReportesProgressForm.h"
#include "reports/engine/Report.h"

#include <QStringList>

namespace reports {

namespace {

// Each condition line ends with CR LF, so the label shows one condition per line.
const QString LineEnd = QStringLiteral("\r\n");
const QString ProgressCaption = QStringLiteral("Leyendo...");
// Applied only when the progress window is first created; later restarts keep its size.
constexpr int ProgressWidth = 150;

void addConditionLine(ReportRun& run, const QString& line) {
    run.ConditionText += line + LineEnd;
}

// Only the payables prefix gives PayablesTitle; any other prefix, including the receivables one,
// gives ReceivablesTitle.
QString titleOf(const QString& docPrefix) {
    return docPrefix == PayablesPrefix ? PayablesTitle : ReceivablesTitle;
}

// False when the run has no report.
bool running(const ReportRun& run) {
    return run.Report && run.Report->isRunning();
}

} // namespace

// Double quotes are doubled so the name stays one quoted identifier: a"b becomes "a""b". Balance
// rows are matched to transactions by FX_CODIGO = FTP_NROCUENTA.
QString BankBalanceJoin(const QString& balanceTable) {
    QString table = balanceTable;
    table.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("LEFT JOIN \"") + table +
           QStringLiteral("\" ON (FX_CODIGO = FTP_NROCUENTA) ");
}

// For a prefix X this gives " ORDER BY X_CODIGO, X_FECHAVENCIMIENTO, X_NUMERO COLLATE es"; the
// collation applies to the number column only.
QString AccountsOrder(const QString& docPrefix) {
    return QStringLiteral(" ORDER BY ") + docPrefix + QStringLiteral("_CODIGO, ") + docPrefix +
           QStringLiteral("_FECHAVENCIMIENTO, ") + docPrefix + QStringLiteral("_NUMERO COLLATE es");
}

// The conditions later appended to this head each begin with " AND".
QString ReceivablesReportHead() {
    return accounts::ReceivablesSelect + accounts::ReceivablesFrom;
}

QString PayablesReportHead() {
    return accounts::PayablesSelect + accounts::PayablesFrom;
}

// Single quotes are doubled inside the literal: O'Brien becomes 'O''Brien'.
QString QuotedSql(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// ---- ReportRun

ReportRun::ReportRun() = default;

ReportRun::~ReportRun() = default;

// Destroys the progress window if there is one; with none it does nothing.
void ReportRun::FreeProgress() {
    ProgressForm.reset();
}

// The progress window is freed before the error is shown, and a report still running is cancelled,
// so the pass stops after a failed open.
void ReportRun::Fail(const QString& message) {
    FreeProgress();
    platform::showError(Context.parent, message);
    if (Report && Report->isRunning())
        Report->cancel();
}

// The window is created and shown only on the first call. Later calls restart the same window with
// a range of 0 to the row count of the query as it is now open, so a closed query gives an empty
// range.
void ReportRun::RestartProgress(data::Query& query) {
    const bool created = !ProgressForm;
    if (created) {
        ProgressForm = std::make_unique<TNorvaReportesProgressForm>(Context.parent);
        ProgressForm->SetSingleBar(true);
        ProgressForm->resize(ProgressWidth, ProgressForm->height());
    }
    ProgressForm->StartProgress(0, RecordCount(*this, query), false, ProgressCaption, QString(), 1);
    if (created)
        ProgressForm->show();
}

// Without a progress window every step succeeds; otherwise the window's own answer is returned.
bool ReportRun::StepProgress() {
    return !ProgressForm || ProgressForm->StepProgress(1);
}

// ---- statements

QString DateCondition(const ReportRun& run, const QString& column) {
    // Zero means no date. With only a start date the statement uses >=. With any end date it uses
    // BETWEEN, so an end date without a start becomes BETWEEN 0 and that end. With neither date no
    // condition is added.
    if (run.DateFrom != 0 && run.DateTo == 0)
        return QStringLiteral(" AND (") + column + QStringLiteral(" >= :FechaDesde)");
    if (run.DateFrom != 0 || run.DateTo != 0)
        return QStringLiteral(" AND (") + column +
               QStringLiteral(" BETWEEN :FechaDesde and :FechaHasta) ");
    return QString();
}

void BindDates(const ReportRun& run, data::Query& query) {
    // The same two tests as DateCondition, so statement and parameters agree.
    if (run.DateFrom != 0 && run.DateTo == 0) {
        query.setParamDate(QStringLiteral(":FechaDesde"), run.DateFrom);
    } else if (run.DateFrom != 0 || run.DateTo != 0) {
        query.setParamDate(QStringLiteral(":FechaDesde"), run.DateFrom);
        query.setParamDate(QStringLiteral(":FechaHasta"), run.DateTo);
    }
}

// Counts by wrapping the query's statement as a subquery. The same dates are bound, because the
// subquery names the same parameters.
int RecordCount(const ReportRun& run, const data::Query& query) {
    if (!query.isOpen())
        return 0;
    try {
        data::Query count;
        count.setDatabaseName(query.databaseName());
        // A server wants a name for the rows counted.
        count.addSql(QStringLiteral("SELECT COUNT(*) AS RecordCount FROM (") + query.sql() +
                     QStringLiteral(") AS CountedRows"));
        BindDates(run, count);
        count.open();
        // An empty result counts as 0.
        const int rows = count.eof() ? 0 : int(count.field(0).asInteger());
        count.close();
        return rows;
    } catch (const std::exception&) {
        // A failed count gives 0 and an empty progress range rather than failing the run.
        return 0;
    }
}

// Each condition line beyond the first moves the title headings down by 15. An account and a
// beneficiary under active filters give 15 + 15 + 15 = 45.
void ShiftTitleHeadings(ReportRun& run) {
    run.TitleShift += 15;
}

bool BuildBankReportQuery(ReportRun& run, int status, int kind, const QString& account,
                          core::TDateTime from, core::TDateTime to, const QString& beneficiary,
                          bool filters, const QString& transactionKey,
                          engine::ReportLabel* conditionLabel, data::Query& query) {
    // Clears what an earlier run left. The dates are also kept as BankDateFrom and BankDateTo,
    // because building accounts sections overwrites DateFrom and DateTo and PrepareReportRun
    // restores them from these copies.
    run.RerunBankQuery = false;
    run.DateFrom = from;
    run.DateTo = to;
    run.BankDateFrom = from;
    run.BankDateTo = to;
    run.ConditionText.clear();
    run.BankSumSql.clear();
    run.BankDetailSql.clear();
    run.TitleShift = 0;
    QString where = BankWhere;

    where += DateCondition(run, QStringLiteral("FGP_FECHAGIRO"));

    // Status 1 keeps paid rows and 2 unpaid rows; any other value keeps both and adds only the
    // text.
    if (status == 1) {
        where += QStringLiteral(" AND (FGP_STATUS)");
        addConditionLine(run, QStringLiteral("Condiciones: Pagadas"));
    } else if (status == 2) {
        where += QStringLiteral(" AND NOT(FGP_STATUS)");
        addConditionLine(run, QStringLiteral("Condiciones: Por Pagar"));
    } else {
        addConditionLine(run, QStringLiteral("Condiciones: Por Pagar/Pagadas"));
    }

    // Account, beneficiary and type apply only with filters on. The block shifts the headings once
    // even when account and beneficiary are empty.
    if (filters) {
        if (!account.isEmpty()) {
            where +=
                QStringLiteral(" AND (FTP_NROCUENTA = ") + QuotedSql(account) + QStringLiteral(")");
            addConditionLine(run, QStringLiteral("Nro de Cuenta: ") + account);
            ShiftTitleHeadings(run);
        }
        if (!beneficiary.isEmpty()) {
            where += QStringLiteral(" AND (FTP_BENEFICIARIO = ") + QuotedSql(beneficiary) +
                     QStringLiteral(")");
            addConditionLine(run, QStringLiteral("Beneficiario: ") + beneficiary);
            ShiftTitleHeadings(run);
        }
        // Kind 1 selects FGP_TIPOTRANS 0 and kind 2 selects 1; any other kind adds no condition,
        // only its text.
        if (kind == 1) {
            where += QStringLiteral(" AND (FGP_TIPOTRANS = 0)");
            addConditionLine(run, QStringLiteral("Tipo: Cheques"));
        } else if (kind == 2) {
            where += QStringLiteral(" AND (FGP_TIPOTRANS = 1)");
            addConditionLine(run, QStringLiteral("Tipo: Notas de Débito"));
        } else {
            addConditionLine(run, QStringLiteral("Tipo: Cheques/ND"));
        }
        ShiftTitleHeadings(run);
    }

    // The key adds no condition line. " 42 " trims to 42 and is compared as a number; "4a" is
    // compared as text with the key quoted untrimmed.
    if (!transactionKey.isEmpty()) {
        // The key is the program's own number; anything else is compared with
        // the key's digits as text (a server refuses to read it as a number).
        bool isNumber = false;
        const qint64 key = transactionKey.trimmed().toLongLong(&isNumber);
        where += isNumber ? QStringLiteral(" AND (FTP_AUTOINCKEY = ") + QString::number(key) +
                                QStringLiteral(")")
                          : QStringLiteral(" AND (CAST(FTP_AUTOINCKEY AS VARCHAR(20)) = ") +
                                QuotedSql(transactionKey) + QStringLiteral(")");
    }

    // Both statements share the same conditions. The sum statement joins the balance table under
    // the data folder, while the detail statement joins FixedTable alone.
    run.BankSumSql =
        BankSumSelect + BankFrom + BankBalanceJoin(run.Context.dataFolder + FixedTable) + where;
    run.BankDetailSql =
        BankSelect + BankFrom + BankBalanceJoin(FixedTable) + where + BankDetailOrder;

    // The label gets the text before the statement is opened, so it is set even when the open
    // fails.
    if (conditionLabel)
        conditionLabel->text = run.ConditionText;
    // Marked as built before opening; PrepareReportRun takes the bank branch on this flag.
    run.BankQueryBuilt = true;

    query.close();
    query.setDatabaseName(run.Context.dataFolder);
    OpenReportQuery(run, query, run.BankDetailSql);
    // True only when the detail statement opened and has at least one row.
    return query.isOpen() && !query.eof();
}

// Records the prefixes and dates in the run and returns the statement without an ORDER BY; the
// callers append AccountsOrder.
QString AccountsStatement(ReportRun& run, int partyStatus, bool invoices, bool drafts,
                          core::TDateTime from, core::TDateTime to, bool debitNotes,
                          bool creditNotes, bool pendingNotes, const QString& head,
                          const QString& docPrefix, const QString& partyPrefix,
                          const QString& pendingCode, const QString& partyName) {
    run.ConditionText.clear();
    run.AccountsSql.clear();
    run.DocPrefix = docPrefix;
    run.PartyPrefix = partyPrefix;
    run.DateFrom = from;
    run.DateTo = to;
    QString sql = head;

    // The receivables and payables builders pass no party name, so this filter applies only when a
    // caller supplies one.
    if (!partyName.isEmpty())
        sql += QStringLiteral(" AND (") + partyPrefix + QStringLiteral("_DESCRIPCION = ") +
               QuotedSql(partyName) + QStringLiteral(") ");

    sql += DateCondition(run, docPrefix + QStringLiteral("_FECHAVENCIMIENTO"));

    // Party status 0 keeps active parties and 1 inactive ones; any other value adds no filter.
    if (partyStatus == 0)
        sql += QStringLiteral(" AND ") + partyPrefix + QStringLiteral("_STATUS");
    else if (partyStatus == 1)
        sql += QStringLiteral(" AND NOT(") + partyPrefix + QStringLiteral("_STATUS)");

    // Ticking none or all the types selects the full list. Ticking invoices and credit notes only
    // gives "IN (1 , 5 ,  -1)".
    const bool none = !invoices && !drafts && !debitNotes && !creditNotes && !pendingNotes;
    const bool all = invoices && drafts && debitNotes && creditNotes && pendingNotes;
    const QString typeColumn = docPrefix + QStringLiteral("_TIPOTRANSACCION IN (");
    if (none || all) {
        sql += QStringLiteral(" AND ") + typeColumn + QStringLiteral("1 , 2 , 3 , 5 , ") +
               pendingCode + QStringLiteral(")");
    } else {
        sql += QStringLiteral(" AND ") + typeColumn;
        if (invoices)
            sql += QStringLiteral("1 , ");
        if (drafts)
            sql += QStringLiteral("3 , ");
        if (debitNotes)
            sql += QStringLiteral("2 , ");
        if (creditNotes)
            sql += QStringLiteral("5 , ");
        if (pendingNotes)
            sql += pendingCode + QStringLiteral(" , ");
        // -1 matches no document: it only closes the list.
        sql += QStringLiteral(" -1)");
    }

    run.AccountsSql = sql;
    return sql;
}

bool BuildAccountsReportQuery(ReportRun& run, int partyStatus, bool invoices, bool drafts,
                              core::TDateTime from, core::TDateTime to, bool debitNotes,
                              bool creditNotes, bool pendingNotes, const QString& head,
                              const QString& docPrefix, const QString& partyPrefix,
                              const QString& pendingCode, const QString& partyName,
                              data::Query& query) {
    const QString sql =
        AccountsStatement(run, partyStatus, invoices, drafts, from, to, debitNotes, creditNotes,
                          pendingNotes, head, docPrefix, partyPrefix, pendingCode, partyName);

    // A run with a bank section opens its accounts sections itself, after the
    // balance rows.
    const ReportChoices& choices = run.Context.choices;
    // The statement is already built and stored in AccountsSql, but it is not opened here; false
    // is returned with the query untouched.
    if (choices.CheckBTransP && run.ReportHasData)
        return false;

    // Cleared so that PrepareReportRun takes the accounts branch.
    run.BankQueryBuilt = false;
    query.close();
    query.setDatabaseName(run.Context.dataFolder);
    bool opened = false;
    // The query opens only when the checkbox of this prefix's section is ticked; otherwise it
    // stays closed and the result is false.
    if (choices.CheckBCtsxCobrar && docPrefix == ReceivablesPrefix)
        opened = OpenReportQuery(run, query, sql + AccountsOrder(ReceivablesPrefix));
    else if (choices.CheckBCtsxPagar && docPrefix == PayablesPrefix)
        opened = OpenReportQuery(run, query, sql + AccountsOrder(PayablesPrefix));

    // The statement a run begins with is the one every further pass reopens.
    if (opened && !running(run)) {
        // Recorded only when the report is not yet running, so statements built during a pass do
        // not replace the section the run began with.
        run.FirstAccounts.valid = true;
        run.FirstAccounts.sql = sql;
        run.FirstAccounts.docPrefix = docPrefix;
        run.FirstAccounts.partyPrefix = partyPrefix;
        run.FirstAccounts.dateFrom = from;
        run.FirstAccounts.dateTo = to;
    }
    return query.isOpen() && !query.eof();
}

// Dates come from the page's choices, with the customer prefix and no party name.
bool BuildReceivablesReportQuery(ReportRun& run, data::Query& query) {
    const ReportChoices& c = run.Context.choices;
    const AccountsChoices& a = c.receivables;
    return BuildAccountsReportQuery(run, a.partyStatus, a.invoices, a.drafts, c.dateFrom, c.dateTo,
                                    a.debitNotes, a.creditNotes, a.pendingNotes,
                                    ReceivablesReportHead(), ReceivablesPrefix, CustomerPrefix,
                                    accounts::ReceivablesOwnType, QString(), query);
}

// As for receivables, with the supplier prefix and the payables type code.
bool BuildPayablesReportQuery(ReportRun& run, data::Query& query) {
    const ReportChoices& c = run.Context.choices;
    const AccountsChoices& a = c.payables;
    return BuildAccountsReportQuery(run, a.partyStatus, a.invoices, a.drafts, c.dateFrom, c.dateTo,
                                    a.debitNotes, a.creditNotes, a.pendingNotes,
                                    PayablesReportHead(), PayablesPrefix, SupplierPrefix,
                                    accounts::PayablesOwnType, QString(), query);
}

// Checked sections are ordered receivables then payables, and the search starts after afterPrefix.
// An unknown prefix gives index -1, so every checked section is tried: with both checked, "after
// receivables" tries payables only.
bool OpenNextAccountsSection(ReportRun& run, data::Query& query, const QString& afterPrefix) {
    const ReportChoices& c = run.Context.choices;
    QStringList sections;
    if (c.CheckBCtsxCobrar)
        sections << ReceivablesPrefix;
    if (c.CheckBCtsxPagar)
        sections << PayablesPrefix;
    for (qsizetype i = sections.indexOf(afterPrefix) + 1; i < sections.size(); ++i) {
        const bool receivables = sections[i] == ReceivablesPrefix;
        const AccountsChoices& a = receivables ? c.receivables : c.payables;
        const QString sql = AccountsStatement(
            run, a.partyStatus, a.invoices, a.drafts, c.dateFrom, c.dateTo, a.debitNotes,
            a.creditNotes, a.pendingNotes,
            receivables ? ReceivablesReportHead() : PayablesReportHead(), sections[i],
            receivables ? CustomerPrefix : SupplierPrefix,
            receivables ? accounts::ReceivablesOwnType : accounts::PayablesOwnType, QString());
        query.close();
        query.setDatabaseName(run.Context.dataFolder);
        // The failure has already been shown and the report cancelled by OpenReportQuery.
        if (!OpenReportQuery(run, query, sql + AccountsOrder(sections[i])))
            return false;
        if (query.eof())
            continue; // nothing to show: the section is left out
        run.AccountsTitle = titleOf(sections[i]);
        // A section with rows resets the group total and count and asks the report to continue
        // with its parties.
        run.MoreAccountsSections = true;
        run.MoreParties = true;
        run.GroupTotal = core::Currency();
        run.GroupCount = 0;
        return true;
    }
    // No checked section remains with rows: the query is closed.
    query.close();
    return false;
}

// Replaces the statement and binds the dates now held in the run, so the run's dates must be those
// the statement was built with.
bool OpenReportQuery(ReportRun& run, data::Query& query, const QString& statement) {
    try {
        query.close();
        query.clearSql();
        query.addSql(statement);
        BindDates(run, query);
        query.open();
        return true;
    } catch (const std::exception&) {
        // Any std::exception closes the query, shows QueryErrorText and cancels a running report.
        query.close();
        run.Fail(QueryErrorText);
        return false;
    }
}

// Labels stem1 to stem4 with the suffix "TransP" follow the bank section, and those with "Cts"
// follow the accounts section; labels the report lacks are skipped.
void ShowSectionHeadings(engine::Report& report, const QString& stem, bool bank, bool accounts) {
    for (int i = 1; i <= 4; ++i) {
        if (engine::ReportLabel* l =
                report.findLabel(stem + QString::number(i) + QStringLiteral("TransP")))
            l->visible = bank;
        if (engine::ReportLabel* l =
                report.findLabel(stem + QString::number(i) + QStringLiteral("Cts")))
            l->visible = accounts;
    }
}

void PrepareReportRun(ReportRun& run, data::Query& query, engine::Band* titleChild,
                      engine::Band* transactionHeader, const QString& stem, engine::Report& report,
                      engine::Band* totals, engine::Band* transactionSubtotal,
                      engine::Band* installmentRows) {
    const ReportChoices& choices = run.Context.choices;
    // The bank section comes first whenever it is checked and was built. Its statement is reopened
    // only when the run asks for it.
    if (choices.CheckBTransP && run.BankQueryBuilt) {
        // The accounts sections of an earlier pass changed the dates.
        run.DateFrom = run.BankDateFrom;
        run.DateTo = run.BankDateTo;
        if (run.RerunBankQuery) {
            query.close();
            query.setDatabaseName(run.Context.dataFolder);
            OpenReportQuery(run, query, run.BankDetailSql);
        }
        ShowSectionHeadings(report, stem, true, false);
        run.MoreParties = false;
        run.MoreAccountsSections = false;
    } else {
        const ReportRun::FirstSection& first = run.FirstAccounts;
        // Restoring the prefixes, statement and dates makes BindDates match first.sql on a reopen.
        if (first.valid) {
            // The section the run began with, with its own ordering and title,
            // whatever section an earlier pass ended in.
            run.MoreBalances = false;
            run.DocPrefix = first.docPrefix;
            run.PartyPrefix = first.partyPrefix;
            run.AccountsSql = first.sql;
            run.DateFrom = first.dateFrom;
            run.DateTo = first.dateTo;
            if (run.RerunAccountsQuery) {
                query.close();
                query.setDatabaseName(run.Context.dataFolder);
                OpenReportQuery(run, query, first.sql + AccountsOrder(first.docPrefix));
            }
            run.AccountsTitle = titleOf(first.docPrefix);
        } else if (choices.CheckBCtsxCobrar) {
            run.MoreBalances = false;
            if (run.RerunAccountsQuery)
                OpenReportQuery(run, query, run.AccountsSql + AccountsOrder(ReceivablesPrefix));
            run.AccountsTitle = ReceivablesTitle;
        } else if (choices.CheckBCtsxPagar) {
            run.MoreBalances = false;
            if (run.RerunAccountsQuery)
                OpenReportQuery(run, query, run.AccountsSql + AccountsOrder(PayablesPrefix));
            run.AccountsTitle = PayablesTitle;
        }
        // A section without rows (a report of a list) shows no party of its
        // own: its title and a total of 0.
        run.MoreParties = query.isOpen() && !query.eof();
        run.GroupTotal = core::Currency();
        run.GroupCount = 0;
        run.MoreTransactions = false;
        // These bands are disabled at the start of an accounts section; null bands are skipped.
        for (engine::Band* band :
             {titleChild, transactionHeader, installmentRows, transactionSubtotal, totals})
            if (band)
                band->enabled = false;
        ShowSectionHeadings(report, stem, false, true);
    }
    // A cancelled report keeps its progress window as it is.
    if (report.isCancelled())
        return;
    // The window is freed first, so RestartProgress creates it anew, shows it and sizes its range
    // from the query now open.
    run.FreeProgress();
    run.RestartProgress(query);
    run.CurrentAccount.clear();
}

} // namespace reports
