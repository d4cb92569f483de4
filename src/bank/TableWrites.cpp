/*
 * Carries out each write of the pending transactions and installments inside one
 * data::Transaction, committing only on the paths that reach commit. Guarded UPDATE and DELETE
 * statements return an affected-row count, and a count other than 1 shows that another copy
 * changed or removed the row since it was read. readInstallment rereads a row inside the
 * transaction. renewInside extends a fixed series and is shared by WriteRenewal and WritePayment.
 * New rows go through data::Table so that their engine-assigned keys can be read back after post.
 */
#include "bank/TableWrites.h"

#include "bank/Schedule.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/Transaction.h"

#include <optional>

namespace bank {

namespace {

using data::Param;

// The trailing space lets each caller append its own WHERE clause. The list holds no description,
// beneficiary or bank column.
const QString InstallmentColumns = QStringLiteral(
    "SELECT FGP_AUTOINCKEY, FGP_KEYTRANSACCION, FGP_GIRO, FGP_FECHAGIRO, FGP_HORAGIRO, "
    "FGP_MONTOGIRO, FGP_STATUS, FGP_FECHAPAGADO, FGP_PERIODOFIJO, FGP_TIPOTRANS "
    "FROM m3GirosPendientes ");

// One row of a result, read as a table's current row is.
struct ResultRow {
    const data::RowSet& rows;
    int row;
    // Gives ReadInstallmentFields the same fieldByName call it makes on a table's current row. The
    // reference to `rows` must not outlive that RowSet.
    const data::Field& fieldByName(const QString& name) const { return rows.at(row, name); }
};

// The installment `key` as it stands in the transaction; false when it is gone.
bool readInstallment(data::Transaction& tx, qint32 key, TGirosReg& into) {
    const data::RowSet rows =
        tx.select(InstallmentColumns + QStringLiteral("WHERE FGP_AUTOINCKEY = :Key"),
                  {Param::integer(QStringLiteral("Key"), key)});
    if (rows.isEmpty())
        return false;
    ResultRow source{rows, 0};
    ReadInstallmentFields(into, source, true);
    return true;
}

// The renewal inside a transaction, from the installment as read in it.
Renewal renewInside(data::Transaction& tx, const QString& folder, const TGirosReg& row,
                    const TGirosReg& texts, core::TDateTime today) {
    Renewal result;
    result.outcome = WriteOutcome::Changed;
    // A row without a valid code yields Changed and writes nothing.
    if (row.PeriodoFijo == 0 || !IsPeriodCode(row.PeriodoFijo))
        return result;
    // The claim: only the copy whose statement still finds the code renews.
    const int claimed =
        tx.execute(QStringLiteral("UPDATE m3GirosPendientes SET FGP_PERIODOFIJO = 0 WHERE "
                                  "FGP_AUTOINCKEY = :Key AND FGP_PERIODOFIJO = :Code"),
                   {Param::integer(QStringLiteral("Key"), row.AutoIncKey),
                    Param::integer(QStringLiteral("Code"), row.PeriodoFijo)});
    // When the count is not 1, another copy cleared the code first, so this one reports Changed
    // and writes no installments.
    if (claimed != 1)
        return result;

    // The series' first installment is the lowest FGP_GIRO, with ties broken by key. Month
    // renewals count from its date.
    const data::RowSet first = tx.select(
        QStringLiteral("SELECT FGP_FECHAGIRO FROM m3GirosPendientes WHERE FGP_KEYTRANSACCION = "
                       ":Trans ORDER BY FGP_GIRO, FGP_AUTOINCKEY LIMIT 1"),
        {Param::integer(QStringLiteral("Trans"), row.KeyTransaccion)});
    const core::TDateTime firstDate =
        first.isEmpty() ? row.FechaGiro : first.at(0, fields::FGP_FECHAGIRO).asDateTime();
    const std::vector<core::TDateTime> dates =
        RenewalDates(firstDate, row.FechaGiro, row.PeriodoFijo, today);

    const int counted =
        tx.execute(QStringLiteral("UPDATE m3TransPendientes SET FTP_NROGIROS = FTP_NROGIROS + "
                                  ":Count WHERE FTP_AUTOINCKEY = :Trans"),
                   {Param::integer(QStringLiteral("Count"), qint64(dates.size())),
                    Param::integer(QStringLiteral("Trans"), row.KeyTransaccion)});
    // The transaction row is gone. The result is Missing with transactionMissing set, before any
    // installment is inserted.
    if (counted != 1) {
        result.outcome = WriteOutcome::Missing;
        result.transactionMissing = true;
        return result;
    }

    data::Table giros;
    giros.setDatabaseName(folder);
    giros.setTableName(data::schema::GirosPendientes);
    giros.open(tx);
    for (size_t i = 0; i < dates.size(); ++i) {
        auto g = std::make_shared<TGirosReg>();
        // The texts come from `texts` because the columns read into `row` hold none of them.
        g->Descripcion = texts.Descripcion;
        g->Beneficiario = texts.Beneficiario;
        g->Banco = texts.Banco;
        // Numbering continues from the renewed row, so Giro 5 with three dates gives 6, 7 and 8.
        g->Giro = row.Giro + qint32(i) + 1;
        g->MontoGiro = row.MontoGiro;
        g->FechaGiro = dates[i];
        g->HoraGiro = row.HoraGiro;
        g->TipoTrans = row.TipoTrans;
        // Only the newest installment carries the code, so the next renewal starts from it. The
        // claim has already cleared the code on the renewed row.
        g->PeriodoFijo = i + 1 == dates.size() ? row.PeriodoFijo : 0;
        g->KeyTransaccion = row.KeyTransaccion;
        giros.insert();
        giros.fieldByName(fields::FGP_PERIODOFIJO).setAsInteger(g->PeriodoFijo);
        giros.fieldByName(fields::FGP_KEYTRANSACCION).setAsInteger(g->KeyTransaccion);
        giros.fieldByName(fields::FGP_GIRO).setAsInteger(g->Giro);
        giros.fieldByName(fields::FGP_TIPOTRANS).setAsInteger(g->TipoTrans);
        giros.fieldByName(fields::FGP_MONTOGIRO).setAsCurrency(g->MontoGiro);
        giros.fieldByName(fields::FGP_HORAGIRO).setAsDateTime(g->HoraGiro);
        giros.fieldByName(fields::FGP_STATUS).setAsBoolean(false);
        giros.fieldByName(fields::FGP_FECHAGIRO).setAsDateTime(g->FechaGiro);
        giros.post();
        g->AutoIncKey = qint32(giros.fieldByName(fields::FGP_AUTOINCKEY).asInteger());
        result.written.push_back(std::move(g));
    }
    result.outcome = WriteOutcome::Done;
    return result;
}

} // namespace

Renewal WriteRenewal(const QString& folder, const TGirosReg& r, core::TDateTime today) {
    data::Transaction tx(folder);
    TGirosReg row;
    if (!readInstallment(tx, r.AutoIncKey, row))
        return {};
    // `row` is the installment as it stands inside this transaction; `r` supplies only the texts.
    Renewal result = renewInside(tx, folder, row, r, today);
    // Only a Done renewal commits. Otherwise the records built in memory are dropped, so the
    // caller sees none.
    if (result.outcome == WriteOutcome::Done)
        tx.commit();
    else
        result.written.clear();
    return result;
}

Payment WritePayment(const QString& folder, qint32 key, core::TDateTime today) {
    data::Transaction tx(folder);
    Payment result;
    TGirosReg row;
    if (!readInstallment(tx, key, row))
        return result;
    result.row = row;
    result.outcome = WriteOutcome::Changed;
    // An installment that is already paid yields Changed before any write.
    if (row.Status)
        return result;
    const int paid = tx.execute(
        QStringLiteral("UPDATE m3GirosPendientes SET FGP_STATUS = :Paid, FGP_FECHAPAGADO = "
                       ":Today WHERE FGP_AUTOINCKEY = :Key AND NOT (FGP_STATUS)"),
        {Param::boolean(QStringLiteral("Paid"), true), Param::date(QStringLiteral("Today"), today),
         Param::integer(QStringLiteral("Key"), key)});
    // Another copy paid it between the read and this UPDATE. The result is Changed, and nothing is
    // committed.
    if (paid != 1)
        return result;
    if (row.PeriodoFijo != 0) {
        // The renewal's outcome goes back in result.renewal. A failed renewal does not stop the
        // payment from committing.
        result.renewal = renewInside(tx, folder, row, row, today);
        if (result.renewal.outcome != WriteOutcome::Done)
            result.renewal.written.clear();
    }
    // The row is reread so the caller sees the paid status, the payment date and any code the
    // claim cleared.
    readInstallment(tx, key, result.row);
    tx.commit();
    result.outcome = WriteOutcome::Done;
    return result;
}

Deletion WriteInstallmentDeletion(const QString& folder, qint32 key) {
    data::Transaction tx(folder);
    Deletion result;
    // RETURNING reads the amount and the transaction in the same statement that deletes. An empty
    // result means the installment was already gone: Missing.
    const data::RowSet gone =
        tx.select(QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_AUTOINCKEY = :Key "
                                 "RETURNING FGP_MONTOGIRO, FGP_KEYTRANSACCION"),
                  {Param::integer(QStringLiteral("Key"), key)});
    if (gone.isEmpty())
        return result;
    result.amount = gone.at(0, fields::FGP_MONTOGIRO).asCurrency();
    const qint64 trans = gone.at(0, fields::FGP_KEYTRANSACCION).asInteger();

    // The rest of the transaction numbered from 1 in their order.
    const data::RowSet rest =
        tx.select(QStringLiteral("SELECT FGP_AUTOINCKEY, FGP_GIRO FROM m3GirosPendientes WHERE "
                                 "FGP_KEYTRANSACCION = :Trans ORDER BY FGP_GIRO, FGP_AUTOINCKEY"),
                  {Param::integer(QStringLiteral("Trans"), trans)});
    // Only rows whose number differs are rewritten. After 3 is deleted from 1, 2, 3, 4, 5, row 4
    // becomes 3 and row 5 becomes 4.
    for (int k = 0; k < rest.size(); ++k) {
        if (rest.at(k, fields::FGP_GIRO).asInteger() == k + 1)
            continue;
        tx.execute(QStringLiteral("UPDATE m3GirosPendientes SET FGP_GIRO = :Giro WHERE "
                                  "FGP_AUTOINCKEY = :Key"),
                   {Param::integer(QStringLiteral("Giro"), k + 1),
                    Param::integer(QStringLiteral("Key"),
                                   rest.at(k, fields::FGP_AUTOINCKEY).asInteger())});
    }

    // The amount in ten-thousandths, so that the total stays exact, and never
    // below zero (the installments of a fixed series each carry the whole
    // amount of the transaction). Rounded as a decimal: a server rounds no
    // floating-point number to places.
    const int followed =
        tx.execute(QStringLiteral("UPDATE m3TransPendientes SET FTP_NROGIROS = FTP_NROGIROS - 1, "
                                  "FTP_MONTO = CASE WHEN FTP_MONTO > :Amount THEN "
                                  "ROUND(CAST(FTP_MONTO - :Amount AS NUMERIC), 4) ELSE 0 END "
                                  "WHERE FTP_AUTOINCKEY = :Trans"),
                   {Param::floating(QStringLiteral("Amount"), result.amount.toDouble()),
                    Param::integer(QStringLiteral("Trans"), trans)});
    // The deletion and renumbering commit even when the transaction row was gone.
    result.transactionMissing = followed != 1;
    tx.commit();
    result.outcome = WriteOutcome::Done;
    return result;
}

WriteOutcome WriteInstallmentChange(const QString& folder, const TGirosReg& seen,
                                    core::TDateTime date, core::Currency amount) {
    data::Transaction tx(folder);
    // The WHERE clause matches only while the row is unpaid with the date and amount that were
    // read. Any other copy's change leaves the count at 0.
    const int changed = tx.execute(
        QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = :Date, FGP_MONTOGIRO = "
                       ":Amount WHERE FGP_AUTOINCKEY = :Key AND NOT (FGP_STATUS) AND "
                       "FGP_FECHAGIRO = :SeenDate AND FGP_MONTOGIRO = :SeenAmount"),
        {Param::date(QStringLiteral("Date"), date),
         Param::currency(QStringLiteral("Amount"), amount),
         Param::integer(QStringLiteral("Key"), seen.AutoIncKey),
         Param::dateTime(QStringLiteral("SeenDate"), seen.FechaGiro),
         Param::currency(QStringLiteral("SeenAmount"), seen.MontoGiro)});
    if (changed == 1) {
        tx.commit();
        return WriteOutcome::Done;
    }
    // Nothing was changed. A reread tells Changed, when the row is still there, from Missing.
    TGirosReg now;
    return readInstallment(tx, seen.AutoIncKey, now) ? WriteOutcome::Changed
                                                     : WriteOutcome::Missing;
}

qint32 WriteNewTransaction(const QString& folder, const TTransReg& t, int periodCode,
                           const std::function<void(int)>& progress, QString* failedTable) {
    // Each step first names its table, so a throw anywhere in that step leaves `failedTable`
    // naming it. The name is cleared after the commit.
    const auto failing = [&](const QString& table) {
        if (failedTable)
            *failedTable = table;
    };
    failing(data::schema::TransPendientes);
    std::optional<data::Transaction> begun;
    try {
        // The optional lets the constructor's throw be caught here and rethrown while the
        // transaction is still used below. The error's own table, when it names one, wins.
        begun.emplace(folder);
    } catch (const data::EngineError& e) {
        if (!e.table().isEmpty())
            failing(e.table());
        throw;
    }
    data::Transaction& tx = *begun;
    data::Table trans;
    trans.setDatabaseName(folder);
    trans.setTableName(data::schema::TransPendientes);
    trans.open(tx);
    const int count = int(t.Giros.size());
    trans.insert();
    trans.fieldByName(fields::FTP_NROCUENTA).setAsString(t.NroCuenta);
    trans.fieldByName(fields::FTP_BANCO).setAsString(t.Banco);
    trans.fieldByName(fields::FTP_BENEFICIARIO).setAsString(t.Beneficiario);
    trans.fieldByName(fields::FTP_DESCRIPCION).setAsString(t.Descripcion);
    trans.fieldByName(fields::FTP_MONTO).setAsFloat(t.Monto.toDouble());
    trans.fieldByName(fields::FTP_NROGIROS).setAsInteger(count);
    trans.post();
    // The key assigned on post ties every installment to the transaction.
    const qint32 key = qint32(trans.fieldByName(fields::FTP_AUTOINCKEY).asInteger());

    failing(data::schema::GirosPendientes);
    data::Table giros;
    giros.setDatabaseName(folder);
    giros.setTableName(data::schema::GirosPendientes);
    giros.open(tx);
    for (int k = 0; k < count; ++k) {
        const TGirosReg& g = *t.Giros[size_t(k)];
        giros.insert();
        // The period code goes only on the last installment, which is where a renewal later
        // starts.
        giros.fieldByName(fields::FGP_PERIODOFIJO).setAsInteger(k == count - 1 ? periodCode : 0);
        giros.fieldByName(fields::FGP_KEYTRANSACCION).setAsInteger(key);
        giros.fieldByName(fields::FGP_GIRO).setAsInteger(g.Giro);
        giros.fieldByName(fields::FGP_TIPOTRANS).setAsInteger(g.TipoTrans);
        giros.fieldByName(fields::FGP_MONTOGIRO).setAsCurrency(g.MontoGiro);
        giros.fieldByName(fields::FGP_FECHAGIRO).setAsDateTime(g.FechaGiro);
        giros.fieldByName(fields::FGP_HORAGIRO).setAsDateTime(g.HoraGiro);
        giros.fieldByName(fields::FGP_STATUS).setAsBoolean(false);
        giros.post();
        if (progress)
            progress((k + 1) * 100 / qMax(1, count));
    }
    tx.commit();
    failing(QString());
    return key;
}

WriteOutcome WriteTransactionDeletion(const QString& folder, qint32 key) {
    data::Transaction tx(folder);
    const int deleted =
        tx.execute(QStringLiteral("DELETE FROM m3TransPendientes WHERE FTP_AUTOINCKEY = :Key"),
                   {Param::integer(QStringLiteral("Key"), key)});
    // Its installments go too, also those a transaction deleted elsewhere left behind.
    tx.execute(QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_KEYTRANSACCION = :Key"),
               {Param::integer(QStringLiteral("Key"), key)});
    tx.commit();
    return deleted == 1 ? WriteOutcome::Done : WriteOutcome::Missing;
}

} // namespace bank
