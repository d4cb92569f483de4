/*
 * Loads the open receivables or payables of the suite into a TCuentas list, one record per party
 * name. The head is the select text, the party window columns and the from text.
 * OpenDocumentsStatement wraps that head in an outer query that adds the due-date horizon and the
 * admitted transaction types, keeps only each party's first row and sorts by party name.
 * LoadOpenDocuments runs that statement on the caller's query and reads each row into a record.
 * The receivables and payables wrappers only fix the column prefixes, the head, the kind's own
 * type code and the table name used in the error message.
 */
#include "accounts/OpenDocuments.h"

#include "data/Query.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"

#include <exception>

namespace accounts {

QString OpenReceivablesHead() {
    return ReceivablesSelect + ReceivablesParty + ReceivablesFrom;
}

QString OpenPayablesHead() {
    return PayablesSelect + PayablesParty + PayablesFrom;
}

QString OpenDocumentsError(const QString& tableName) {
    return QStringLiteral("Error de Consulta al obtener datos de la Tabla ") + tableName +
           QStringLiteral(".");
}

QString OpenDocumentsStatement(const QString& head, const QString& documentPrefix,
                               const QString& partyPrefix, const QString& extraType) {
    const QString& d = documentPrefix;
    const QString& p = partyPrefix;
    // With d "FCC", p "FC" and extraType "7" this gives: SELECT *, FCC_PARTYTOTAL AS
    // FCC_SALDODOCUMENTO FROM (head AND (FCC_FECHAVENCIMIENTO <= :Fecha) AND FCC_TIPOTRANSACCION
    // IN (1 , 2 , 3 , 5 , 7)) PARTIES WHERE FCC_PARTYROW = 1 ORDER BY FC_DESCRIPCION COLLATE es.
    // The head already ends inside a WHERE clause, so " AND (" continues that clause.
    return QStringLiteral("SELECT *, ") + d + QStringLiteral("_PARTYTOTAL AS ") + d +
           QStringLiteral("_SALDODOCUMENTO FROM (") + head + QStringLiteral(" AND (") + d +
           QStringLiteral("_FECHAVENCIMIENTO <= :Fecha) AND ") + d +
           QStringLiteral("_TIPOTRANSACCION IN (1 , 2 , 3 , 5 , ") + extraType +
           QStringLiteral(")) PARTIES WHERE ") + d + QStringLiteral("_PARTYROW = 1 ORDER BY ") + p +
           QStringLiteral("_DESCRIPCION COLLATE es");
}

TCuentasList& LoadOpenDocuments(data::Query& query, QWidget* parent, int daysAhead,
                                const QString& documentPrefix, const QString& partyPrefix,
                                const QString& head, const QString& extraType,
                                const QString& tableName, TCuentasList& list,
                                core::LoadStatus* status) {
    const QString& d = documentPrefix;
    const QString& p = partyPrefix;
    // Cleared first, so a reused status reports only this call.
    if (status)
        status->failed = false;
    try {
        // The query is shared, so any earlier statement is closed and its text dropped before this
        // one is added.
        if (query.isOpen())
            query.close();
        query.clearSql();
        query.addSql(OpenDocumentsStatement(head, d, p, extraType));
        // The horizon is today plus daysAhead days; with 0, only documents due today or earlier
        // are read.
        query.setParamDateTime(QStringLiteral("Fecha"),
                               platform::Clock::instance().today() + daysAhead);
        query.open();
        while (!query.eof()) {
            auto record = std::make_shared<TCuentas>();
            record->Numero = query.fieldByName(d + QStringLiteral("_NUMERO")).asString();
            // Only the low byte of the type is kept, to fit the quint8 field.
            record->TipoTransaccion = quint8(
                query.fieldByName(d + QStringLiteral("_TIPOTRANSACCION")).asInteger() & 0xFF);
            record->FechaVencimiento =
                query.fieldByName(d + QStringLiteral("_FECHAVENCIMIENTO")).asDateTime();
            // This column is the outer alias of the party total, so the record carries the sum of
            // all the party's open documents, not the first document's own balance.
            record->SaldoDocumento =
                query.fieldByName(d + QStringLiteral("_SALDODOCUMENTO")).asCurrency();
            record->Descripcion = query.fieldByName(p + QStringLiteral("_DESCRIPCION")).asString();
            // Records are appended, so records already in the list stay and come before these.
            list.push_back(std::move(record));
            query.next();
        }
        query.clearSql();
        query.close();
    } catch (const std::exception&) {
        // A statement stopped half-way would keep the suite's tables locked
        // against its own writes until the next use of the query.
        query.close();
        if (status)
            status->failed = true;
        // A null status always shows the message; a status shows it only when it is not quiet.
        if (!status || !status->quiet)
            platform::showError(parent, OpenDocumentsError(tableName));
    }
    // The same list that was passed in is returned, including any records read before a failure.
    return list;
}

TCuentasList& LoadOpenReceivables(data::Query& query, QWidget* parent, int daysAhead,
                                  TCuentasList& list, core::LoadStatus* status) {
    return LoadOpenDocuments(query, parent, daysAhead, QStringLiteral("FCC"), QStringLiteral("FC"),
                             OpenReceivablesHead(), ReceivablesOwnType, ReceivablesTable, list,
                             status);
}

TCuentasList& LoadOpenPayables(data::Query& query, QWidget* parent, int daysAhead,
                               TCuentasList& list, core::LoadStatus* status) {
    return LoadOpenDocuments(query, parent, daysAhead, QStringLiteral("FCP"), QStringLiteral("FP"),
                             OpenPayablesHead(), PayablesOwnType, PayablesTable, list, status);
}

} // namespace accounts
