#pragma once

#include "accounts/TCuentas.h"
#include "core/LoadStatus.h"

#include <QString>

class QWidget;

namespace data {
class Query;
}

// The open documents that the notice reminds of: the receivables and payables
// of the suite that fall due by the notice horizon, one record per party name.
namespace accounts {

// The SELECT and FROM texts of the document statements, shared with the
// browse of the customer, supplier and date pages and with the reports.
inline const QString ReceivablesSelect = QStringLiteral(
    "SELECT FCC_CODIGO, FCC_NUMERO, FCC_SALDODOCUMENTO, FCC_FECHAEMISION, FCC_FECHAVENCIMIENTO, "
    "FCC_TIPOTRANSACCION, FCC_DESCRIPCIONMOV, FC_DESCRIPCION, FC_TELEFONO, FC_DIRECCION1 ");
inline const QString ReceivablesFrom =
    QStringLiteral("FROM SCuentasxcobrar, SClientes WHERE (FCC_SALDODOCUMENTO > 0) AND "
                   "(FCC_CODIGO = FC_CODIGO) ");
inline const QString PayablesSelect = QStringLiteral(
    "SELECT FCP_CODIGO, FCP_NUMERO, FCP_SALDODOCUMENTO, FCP_FECHAEMISION, FCP_FECHAVENCIMIENTO, "
    "FCP_TIPOTRANSACCION, FCP_DESCRIPCIONMOV, FP_DESCRIPCION, FP_TELEFONO, FP_DIRECCION1 ");
inline const QString PayablesFrom =
    QStringLiteral("FROM SCuentasxpagar, Sproveedor WHERE (FCP_SALDODOCUMENTO > 0) AND "
                   "(FCP_CODIGO = FP_CODIGO) ");

// The party columns of the notice's statements, between the SELECT and the
// FROM texts: the total of the party's open documents, and the place of each
// document among the party's by due date (then number and code). The notice
// keeps the first of each party (its oldest debt, from which the days overdue
// count) and reads the total under the name of the balance column (the last
// of two like-named columns answers). Window functions, which the table files
// and the server answer alike.
inline const QString ReceivablesParty = QStringLiteral(
    ", SUM(FCC_SALDODOCUMENTO) OVER (PARTITION BY FC_DESCRIPCION) AS FCC_PARTYTOTAL, "
    "ROW_NUMBER() OVER (PARTITION BY FC_DESCRIPCION ORDER BY FCC_FECHAVENCIMIENTO, FCC_NUMERO, "
    "FCC_CODIGO) AS FCC_PARTYROW ");
inline const QString PayablesParty = QStringLiteral(
    ", SUM(FCP_SALDODOCUMENTO) OVER (PARTITION BY FP_DESCRIPCION) AS FCP_PARTYTOTAL, "
    "ROW_NUMBER() OVER (PARTITION BY FP_DESCRIPCION ORDER BY FCP_FECHAVENCIMIENTO, FCP_NUMERO, "
    "FCP_CODIGO) AS FCP_PARTYROW ");

// The statement heads of the notice's load (start-up and the reload).
QString OpenReceivablesHead(); // ReceivablesSelect + ReceivablesParty + ReceivablesFrom
QString OpenPayablesHead();    // the same for payables

// The table names of the messages, and the codes that only one kind has:
// 7 (pending credit note) among receivables, 8 (pending debit note) among payables.
inline const QString ReceivablesTable = QStringLiteral("SCuentasxCobrar");
inline const QString PayablesTable = QStringLiteral("SCuentasxPagar");
inline const QString ReceivablesOwnType = QStringLiteral("7");
inline const QString PayablesOwnType = QStringLiteral("8");

// "Error de Consulta al obtener datos de la Tabla " + table + ".".
QString OpenDocumentsError(const QString& tableName);

// The whole statement: the head with the horizon and the admitted types (1,
// 2, 3, 5 and the kind's own code), of which the first document of each party
// is kept, with the party's total as its balance, in the order of the names.
QString OpenDocumentsStatement(const QString& head, const QString& documentPrefix,
                               const QString& partyPrefix, const QString& extraType);

// Appends to `list` one record per party name, in name order: the sum of the
// open balances of the admitted types due on or before today + daysAhead, with
// the number, type and due date of the party's oldest such document. The list
// is not emptied first. The query is the module window's document query; it is
// closed before and after. One guarded unit: on any failure it shows
// OpenDocumentsError(tableName) over `parent`, keeps the records appended so
// far, closes the query (so the suite's tables are not held) and returns.
TCuentasList& LoadOpenDocuments(data::Query& query, QWidget* parent, int daysAhead,
                                const QString& documentPrefix, const QString& partyPrefix,
                                const QString& head, const QString& extraType,
                                const QString& tableName, TCuentasList& list,
                                core::LoadStatus* status = nullptr);

// The two calls of start-up and the reload: "FCC", "FC", the receivables'
// head, "7", "SCuentasxCobrar"; and "FCP", "FP", the payables' head, "8",
// "SCuentasxPagar".
TCuentasList& LoadOpenReceivables(data::Query& query, QWidget* parent, int daysAhead,
                                  TCuentasList& list, core::LoadStatus* status = nullptr);
TCuentasList& LoadOpenPayables(data::Query& query, QWidget* parent, int daysAhead,
                               TCuentasList& list, core::LoadStatus* status = nullptr);

} // namespace accounts
