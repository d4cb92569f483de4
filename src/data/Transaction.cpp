/*
 * Builds the values bound to named parameters of a transaction's statements, looks up a column of
 * a row read into memory, and hands each call of a transaction to an engine chosen once, from its
 * location. Param's factories turn a natural value into the form its column stores by setting it
 * on a throwaway writable Field, so a parameter compares with, and writes, what the column holds.
 * Transaction picks the server engine or the file engine at construction, and each later call goes
 * to that same engine.
 */
#include "data/Transaction.h"

#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "data/Table.h"

#include <QDir>
#include <QHash>
#include <algorithm>

namespace data {

// ------------------------------------------------------------------ Param

Param::Param(const QString& name, FieldKind kind, const QVariant& stored)
    : m_name(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name), m_kind(kind),
      m_stored(stored) {}

namespace {

// Builds a writable Field of the given kind, lets `set` put the natural value in through the
// Field's own setter, and returns the stored form that setter produced, so parameters follow the
// same conversion rules as columns.
template <typename Set> QVariant storedAs(FieldKind kind, Set set) {
    Field f(QStringLiteral("param"), kind);
    f.setWritable(true);
    set(f);
    return f.storedValue();
}

} // namespace

// Integers, doubles and text are bound as given; only the kinds whose stored form differs from the
// natural value go through storedAs.
Param Param::integer(const QString& name, qint64 value) {
    return {name, FieldKind::Integer, QVariant(value)};
}

Param Param::floating(const QString& name, double value) {
    return {name, FieldKind::Float, QVariant(value)};
}

Param Param::currency(const QString& name, core::Currency value) {
    return {name, FieldKind::Currency,
            storedAs(FieldKind::Currency, [&](Field& f) { f.setAsCurrency(value); })};
}

Param Param::date(const QString& name, core::TDateTime value) {
    return {name, FieldKind::Date, storedAs(FieldKind::Date, [&](Field& f) {
                // The time of day is dropped before storing, so the parameter matches a DATE
                // column's value for the same day.
                f.setAsDateTime(core::dt::datePart(value));
            })};
}

Param Param::dateTime(const QString& name, core::TDateTime value) {
    return {name, FieldKind::Timestamp,
            storedAs(FieldKind::Timestamp, [&](Field& f) { f.setAsDateTime(value); })};
}

Param Param::boolean(const QString& name, bool value) {
    return {name, FieldKind::Boolean,
            storedAs(FieldKind::Boolean, [&](Field& f) { f.setAsBoolean(value); })};
}

Param Param::text(const QString& name, const QString& value) {
    return {name, FieldKind::String, QVariant(value)};
}

Param Param::stored(const QString& name, FieldKind kind, const QVariant& stored) {
    return {name, kind, stored};
}

// ----------------------------------------------------------------- RowSet

const Field& RowSet::at(int row, const QString& column) const {
    // Both bounds are checked: a negative row and a row equal to size() both throw.
    if (row < 0 || row >= size())
        throw EngineError(QStringLiteral("El resultado no tiene la fila %1.").arg(row));
    const std::vector<Field>& fields = m_rows[size_t(row)];
    // The row is scanned from its last column back, and names are compared without regard to case,
    // so of two like-named columns the later one answers.
    for (size_t i = fields.size(); i-- > 0;) {
        if (fields[i].name().compare(column, Qt::CaseInsensitive) == 0)
            return fields[i];
    }
    throw EngineError(QStringLiteral("El campo \"%1\" no existe en el resultado.").arg(column));
}

// ------------------------------------------------------------ Transaction

Transaction::Transaction(const QString& location)
    : d(isServerLocation(location) ? pg::beginTransaction(location)
                                   : sqlite::beginTransaction(location)) {}

// Destroying the engine through the unique_ptr is what ends an uncommitted transaction; nothing is
// done here.
Transaction::~Transaction() = default;

int Transaction::execute(const QString& sql, const Params& params) {
    return d->execute(sql, params);
}

RowSet Transaction::select(const QString& sql, const Params& params) {
    return d->select(sql, params);
}

void Transaction::commit() {
    d->commit();
}

bool Transaction::isActive() const {
    return d->isActive();
}

} // namespace data
