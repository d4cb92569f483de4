/*
 * Holds the rules that turn one kind of open document (receivables or payables) into the SQL text
 * of a browse, the error text of a failed one, the debit and credit totals of the rows read, and
 * the six text slots a page's state is kept in. The two DocumentKind records are the shared input:
 * BrowseStatement builds on BrowseHead, DocumentTotals::Add sorts each row's balance by the kind's
 * type codes, and WriteBrowseMemory and ReadBrowseMemory store and restore that state through the
 * locale's decimal separator.
 */
#include "accounts/BrowseRules.h"

#include "accounts/OpenDocuments.h"
#include "bank/Records.h"
#include "core/Formats.h"

namespace accounts {

// Built on the first call and returned by reference, so the record lives for the rest of the
// program; PayableDocuments holds the same fields for suppliers, with the two single type codes in
// swapped places.
const DocumentKind& ReceivableDocuments() {
    static const DocumentKind kind{true,
                                   QStringLiteral("FCC"),
                                   QStringLiteral("FC"),
                                   ReceivablesOwnType,
                                   QStringLiteral("2"),
                                   QStringLiteral("5"),
                                   QStringLiteral("Cobrar."),
                                   QStringLiteral("Cliente"),
                                   ReceivablesSelect,
                                   ReceivablesFrom};
    return kind;
}

const DocumentKind& PayableDocuments() {
    static const DocumentKind kind{false,
                                   QStringLiteral("FCP"),
                                   QStringLiteral("FP"),
                                   PayablesOwnType,
                                   QStringLiteral("5"),
                                   QStringLiteral("2"),
                                   QStringLiteral("Pagar."),
                                   QStringLiteral("Proveedor"),
                                   PayablesSelect,
                                   PayablesFrom};
    return kind;
}

// A from date alone searches onward, and any other given date searches between both bind values.
// For example, (true, false) gives FromOnward, (false, true) and (true, true) give Between, and
// (false, false) gives None.
DateCondition BrowseDateCondition(bool hasFromDate, bool hasToDate) {
    if (hasFromDate && !hasToDate)
        return DateCondition::FromOnward;
    if (hasFromDate || hasToDate)
        return DateCondition::Between;
    return DateCondition::None;
}

// The party condition binds the kind's party parameter and is added only for one party; for every
// party the head is the select and from text alone.
QString BrowseHead(const DocumentKind& kind, BrowseMode mode) {
    QString head = kind.select + kind.from;
    if (mode == BrowseMode::OneParty)
        head += QStringLiteral(" AND (") + kind.partyPrefix + QStringLiteral("_DESCRIPCION = :") +
                kind.partyParameter + QStringLiteral(") ");
    return head;
}

// Clauses are appended in a fixed order: head, due-date test, type test, then ordering. Each test
// begins with " AND", so the head's text must end where a further condition may follow.
QString BrowseStatement(const DocumentKind& kind, BrowseMode mode, DateCondition dates,
                        int typeIndex) {
    const QString& d = kind.documentPrefix;
    QString sql = BrowseHead(kind, mode);
    if (dates == DateCondition::FromOnward)
        sql += QStringLiteral(" AND (") + d + QStringLiteral("_FECHAVENCIMIENTO >= :FechaDesde) ");
    else if (dates == DateCondition::Between)
        sql += QStringLiteral(" AND (") + d +
               QStringLiteral("_FECHAVENCIMIENTO BETWEEN :FechaDesde and :FechaHasta) ");

    auto one = [&d](const QString& code) {
        return QStringLiteral(" AND (") + d + QStringLiteral("_TIPOTRANSACCION = ") + code +
               QStringLiteral(")");
    };
    // The named entries pick one type code each (Facturas 1, NotasDebito 2, NotasCredito 5, Giros
    // 3), Pendientes picks the kind's own type, and any other index, including -1, takes all five
    // codes.
    switch (typeIndex) {
    case Facturas:
        sql += one(QStringLiteral("1"));
        break;
    case NotasDebito:
        sql += one(QStringLiteral("2"));
        break;
    case NotasCredito:
        sql += one(QStringLiteral("5"));
        break;
    case Pendientes:
        sql += one(kind.ownType);
        break;
    case Giros:
        sql += one(QStringLiteral("3"));
        break;
    default: // "Todas", and no entry at all
        sql += QStringLiteral(" AND ") + d +
               QStringLiteral("_TIPOTRANSACCION IN (1 , 2 , 3 , 5 , ") + kind.ownType +
               QStringLiteral(")");
        break;
    }

    // One party's rows come by due date alone; every party's rows are grouped by party description
    // under the "es" collation, then by due date.
    if (mode == BrowseMode::OneParty)
        sql += QStringLiteral(" ORDER BY ") + d + QStringLiteral("_FECHAVENCIMIENTO ASC");
    else
        sql += QStringLiteral(" ORDER BY ") + kind.partyPrefix +
               QStringLiteral("_DESCRIPCION COLLATE es, ") + d +
               QStringLiteral("_FECHAVENCIMIENTO ASC");
    return sql;
}

QString BrowseError(const DocumentKind& kind) {
    return QStringLiteral("Error de Consulta al obtener datos de la Tabla SCuentasx") +
           kind.tableEnd;
}

// Debit and Credit swap the same two sums by kind: for receivables, debit is what is owed; for
// payables, what is owed shows as credit.
core::Currency DocumentTotals::Debit(const DocumentKind& kind) const {
    return kind.receivables ? OwedTotal : ReducingTotal;
}

core::Currency DocumentTotals::Credit(const DocumentKind& kind) const {
    return kind.receivables ? ReducingTotal : OwedTotal;
}

// Types 1, 3 and the kind's owed extra code add to OwedTotal; the reducing code and the own type
// add to ReducingTotal. Any other type leaves both totals unchanged.
void DocumentTotals::Add(const DocumentKind& kind, int type, core::Currency balance) {
    if (type == 1 || type == 3 || type == kind.owedExtraType.toInt())
        OwedTotal += balance;
    else if (type == kind.reducingType.toInt() || type == kind.ownType.toInt())
        ReducingTotal += balance;
}

// Each '.' in the currency text becomes the current decimal separator, and SlotAmount turns it
// back before parsing, so saved slots read back under the same formats.
QString SlotAmountText(core::Currency amount) {
    QString text = bank::CurrencyText(amount);
    text.replace(QLatin1Char('.'), core::Formats::current().decimalSeparator);
    return text;
}

core::Currency SlotAmount(const QString& text) {
    QString plain = text;
    plain.replace(core::Formats::current().decimalSeparator, QLatin1Char('.'));
    return bank::CurrencyFromText(plain);
}

// The state takes six slots from firstSlot: type index, owed, reducing, balance, from date, to
// date. With a negative start or fewer slots than that, nothing is written.
void WriteBrowseMemory(QStringList& memory, int firstSlot, const BrowseMemory& saved) {
    if (firstSlot < 0 || memory.size() < firstSlot + 6)
        return;
    memory[firstSlot] = QString::number(saved.typeIndex);
    memory[firstSlot + 1] = SlotAmountText(saved.totals.OwedTotal);
    memory[firstSlot + 2] = SlotAmountText(saved.totals.ReducingTotal);
    memory[firstSlot + 3] = SlotAmountText(saved.totals.DocumentBalance());
    memory[firstSlot + 4] = core::formatShortDate(saved.from);
    memory[firstSlot + 5] = core::formatShortDate(saved.to);
}

// An empty first slot means no saved state. Slot +3 is not read back, so the totals come from
// slots +1 and +2 alone. A non-numeric index falls back to 0, and dates that do not parse become
// 0.
std::optional<BrowseMemory> ReadBrowseMemory(const QStringList& memory, int firstSlot) {
    if (firstSlot < 0 || memory.value(firstSlot).isEmpty())
        return std::nullopt;
    BrowseMemory saved;
    bool ok = false;
    const int index = memory.value(firstSlot).toInt(&ok);
    saved.typeIndex = ok ? index : 0;
    saved.totals.OwedTotal = SlotAmount(memory.value(firstSlot + 1));
    saved.totals.ReducingTotal = SlotAmount(memory.value(firstSlot + 2));
    saved.from = core::parseShortDate(memory.value(firstSlot + 4)).value_or(0);
    saved.to = core::parseShortDate(memory.value(firstSlot + 5)).value_or(0);
    return saved;
}

} // namespace accounts
