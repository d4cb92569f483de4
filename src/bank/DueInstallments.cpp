/*
 * Loads the unpaid installments due up to a horizon, each joined with its pending transaction,
 * into a TGirosList. DueInstallmentsSql appends the from, filter and order texts to the shared
 * column list. LoadDueInstallments runs that statement on the caller's query, fills each record's
 * installment fields through ReadInstallmentFields and then adds the transaction's description,
 * bank and beneficiary.
 */
#include "bank/DueInstallments.h"

#include "data/EngineError.h"
#include "data/Query.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"

namespace bank {

const QString InstallmentSelect = QStringLiteral(
    "SELECT FGP_AUTOINCKEY, FGP_FECHAPAGADO, FGP_TIPOTRANS, FGP_FECHAGIRO, FGP_GIRO, "
    "FGP_MONTOGIRO, FGP_STATUS, FGP_HORAGIRO, FGP_KEYTRANSACCION, FGP_PERIODOFIJO, "
    "FTP_AUTOINCKEY, FTP_DESCRIPCION, FTP_BANCO, FTP_BENEFICIARIO ");

QString DueInstallmentsSql() {
    // NOT(FGP_STATUS) keeps only unpaid installments, and the key condition pairs each one with
    // its transaction. Installments due on the same date are ordered by their time of day.
    return InstallmentSelect +
           QStringLiteral(
               "FROM m3GirosPendientes, m3TransPendientes WHERE (FGP_FECHAGIRO <= "
               ":Fecha) AND NOT(FGP_STATUS) AND (FTP_AUTOINCKEY = FGP_KEYTRANSACCION) ") +
           QStringLiteral(" ORDER BY FGP_FECHAGIRO, FGP_HORAGIRO ASC");
}

TGirosList& LoadDueInstallments(data::Query& query, TGirosList& list, int daysAhead,
                                QWidget* parent, core::LoadStatus* status) {
    // Reset first, so a reused status describes this call only.
    if (status)
        status->failed = false;
    try {
        query.close();
        query.clearSql();
        query.addSql(DueInstallmentsSql());
        // The day count is added as a double to the date-time of today; a daysAhead of 3 reads
        // everything due up to three days from now.
        query.setParamDateTime(QStringLiteral("Fecha"),
                               platform::Clock::instance().today() + double(daysAhead));
        query.open();
        while (!query.eof()) {
            auto giro = std::make_shared<TGirosReg>();
            ReadInstallmentFields(*giro, query, false);
            giro->Descripcion = query.fieldByName(fields::FTP_DESCRIPCION).asString();
            giro->Banco = query.fieldByName(fields::FTP_BANCO).asString();
            giro->Beneficiario = query.fieldByName(fields::FTP_BENEFICIARIO).asString();
            list.push_back(std::move(giro));
            query.next();
        }
    } catch (const std::exception&) {
        if (status)
            status->failed = true;
        if (!status || !status->quiet)
            platform::showError(
                parent, QStringLiteral(
                            "Error de Consulta al obtener datos de la Tabla m3GirosPendientes."));
    }
    // This sits after the try block, so the query is closed both after a full read and after an
    // error.
    query.close();
    return list;
}

} // namespace bank
