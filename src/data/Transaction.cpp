#include "data/Transaction.h"

#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "data/Table.h"
#include "data/TransactionImpl.h"

#include <QDir>
#include <QHash>
#include <algorithm>

namespace data {

// ------------------------------------------------------------------ Param

Param::Param(const QString& name, FieldKind kind, const QVariant& stored)
    : m_name(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name), m_kind(kind),
      m_stored(stored) {}

namespace {

template <typename Set> QVariant stored(FieldKind kind, Set set) {
    Field f(QStringLiteral("param"), kind);
    f.setWritable(true);
    set(f);
    return f.storedValue();
}

} // namespace

Param Param::integer(const QString& name, qint64 value) {
    return {name, FieldKind::Integer, QVariant(value)};
}

Param Param::floating(const QString& name, double value) {
    return {name, FieldKind::Float, QVariant(value)};
}

Param Param::currency(const QString& name, core::Currency value) {
    return {name, FieldKind::Currency,
            stored(FieldKind::Currency, [&](Field& f) { f.setAsCurrency(value); })};
}

Param Param::date(const QString& name, core::TDateTime value) {
    return {name, FieldKind::Date,
            stored(FieldKind::Date, [&](Field& f) { f.setAsDateTime(core::dt::datePart(value)); })};
}

Param Param::dateTime(const QString& name, core::TDateTime value) {
    return {name, FieldKind::Timestamp,
            stored(FieldKind::Timestamp, [&](Field& f) { f.setAsDateTime(value); })};
}

Param Param::boolean(const QString& name, bool value) {
    return {name, FieldKind::Boolean,
            stored(FieldKind::Boolean, [&](Field& f) { f.setAsBoolean(value); })};
}

Param Param::text(const QString& name, const QString& value) {
    return {name, FieldKind::String, QVariant(value)};
}

// ----------------------------------------------------------------- RowSet

const Field& RowSet::at(int row, const QString& column) const {
    if (row < 0 || row >= size())
        throw EngineError(QStringLiteral("El resultado no tiene la fila %1.").arg(row));
    const std::vector<Field>& fields = m_rows[size_t(row)];
    for (size_t i = fields.size(); i-- > 0;) {
        if (fields[i].name().compare(column, Qt::CaseInsensitive) == 0)
            return fields[i];
    }
    throw EngineError(QStringLiteral("El campo \"%1\" no existe en el resultado.").arg(column));
}

// ------------------------------------------------------------ Transaction

namespace {

const QString Lead = QStringLiteral("Error en la transacción");

// The module's tables in the order their files are locked: the same order in
// which a query attaches them (by name), so that a writer committing and a
// reader starting never wait for each other the wrong way round.
QStringList lockOrder() {
    QStringList tables = schema::moduleTables();
    std::sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return tables;
}

} // namespace

void Transaction::Impl::begin(const QString& folder) {
    const QStringList tables = lockOrder();
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i];
        try {
            attach(folder, table, i);
        } catch (const EngineError& e) {
            throw EngineError(e.text(), table);
        }
    }
    // A file that cannot be written is reported in the order the tables are
    // written: the transactions before their installments.
    for (const QString& table : schema::moduleTables()) {
        if (sqlite3_db_readonly(db.handle(), schemaOf(table).toUtf8().constData()) == 1)
            throw EngineError(QStringLiteral("No se pudo abrir la tabla \"%1\": attempt to write "
                                             "a readonly database")
                                  .arg(table),
                              table);
    }
    // Both files are held for writing from here on (a copy that writes waits).
    db.exec(QStringLiteral("BEGIN IMMEDIATE"), Lead);
    active = true;
}

void Transaction::Impl::attach(const QString& folder, const QString& table, int order) {
    const QString path = sqlite::findTableFile(folder, table);
    if (path.isEmpty())
        sqlite::raiseMissingTable(folder, table);
    const QString openLead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(table);
    QString alias = QStringLiteral("main");
    if (order == 0) {
        db.open(path, SQLITE_OPEN_READWRITE, openLead);
    } else {
        alias = QStringLiteral("t%1").arg(order);
        sqlite::Statement attach(
            db.handle(), QStringLiteral("ATTACH DATABASE ?1 AS ") + sqlite::quoteIdentifier(alias),
            openLead);
        attach.bind(1, path);
        attach.step();
    }
    const QString stored = sqlite::storedTableName(db.handle(), alias, table, openLead);
    if (stored.isEmpty())
        throw EngineError(QStringLiteral("El archivo \"%1\" no contiene la tabla \"%2\".")
                              .arg(QDir::toNativeSeparators(path), table));
    schemas.insert(table.toLower(), alias);
    sqlite::Statement columns(
        db.handle(),
        QStringLiteral("PRAGMA %1.table_info(%2)")
            .arg(sqlite::quoteIdentifier(alias), sqlite::quoteIdentifier(stored)),
        openLead);
    while (columns.step())
        declaredTypes.insert(columns.text(1).toLower(), columns.text(2));
}

QString Transaction::Impl::schemaOf(const QString& table) const {
    return schemas.value(sqlite::baseTableName(table).toLower());
}

void Transaction::Impl::adopt(Table* table) {
    if (std::find(tables.begin(), tables.end(), table) == tables.end())
        tables.push_back(table);
}

void Transaction::Impl::release(Table* table) {
    std::erase(tables, table);
}

void Transaction::Impl::closeTables() {
    // Closing a table releases it, which changes the list.
    const std::vector<Table*> open = tables;
    for (Table* t : open)
        t->close();
    tables.clear();
}

sqlite::Statement Transaction::Impl::prepare(const QString& sql, const Params& params) {
    if (!active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    QString rest;
    sqlite::Statement s(db.handle(), sql, Lead, false, &rest);
    if (!s.isValid())
        throw EngineError(QStringLiteral("La instrucción está vacía."));
    if (!std::all_of(rest.begin(), rest.end(),
                     [](QChar c) { return c == QLatin1Char(';') || c.isSpace(); }))
        throw EngineError(QStringLiteral("La consulta lleva más de una instrucción."));
    sqlite3_stmt* h = s.handle();
    const int count = sqlite3_bind_parameter_count(h);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(h, i);
        if (!raw)
            throw EngineError(QStringLiteral("La instrucción lleva parámetros sin nombre."));
        const QString name = QString::fromUtf8(raw + 1);
        const auto it = std::find_if(params.begin(), params.end(), [&](const Param& p) {
            return p.name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == params.end())
            throw EngineError(QStringLiteral("Falta el parámetro \"%1\".").arg(name));
        s.bind(i, it->storedValue());
    }
    return s;
}

FieldKind Transaction::Impl::kindOf(sqlite3_stmt* s, int column) const {
    return sqlite::columnKind(s, column, declaredTypes, true);
}

Transaction::Transaction(const QString& folder) : d(std::make_unique<Impl>()) {
    try {
        d->begin(folder);
    } catch (...) {
        d->active = false;
        d->db.close();
        throw;
    }
}

Transaction::~Transaction() {
    d->closeTables();
    if (d->active)
        sqlite3_exec(d->db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    d->active = false;
    d->db.close();
}

int Transaction::execute(const QString& sql, const Params& params) {
    sqlite::Statement s = d->prepare(sql, params);
    while (s.step()) {
    }
    return sqlite3_changes(d->db.handle());
}

RowSet Transaction::select(const QString& sql, const Params& params) {
    sqlite::Statement s = d->prepare(sql, params);
    RowSet rows;
    sqlite3_stmt* h = s.handle();
    while (s.step()) {
        if (rows.m_columns.empty()) {
            const int count = sqlite3_column_count(h);
            for (int i = 0; i < count; ++i)
                rows.m_columns.emplace_back(QString::fromUtf8(sqlite3_column_name(h, i)),
                                            d->kindOf(h, i));
        }
        std::vector<Field> row = rows.m_columns;
        for (size_t i = 0; i < row.size(); ++i)
            row[i].setStoredValue(sqlite::columnValue(h, int(i)));
        rows.m_rows.push_back(std::move(row));
    }
    return rows;
}

void Transaction::commit() {
    if (!d->active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    d->closeTables();
    d->db.exec(QStringLiteral("COMMIT"), Lead);
    d->active = false;
}

bool Transaction::isActive() const {
    return d->active;
}

} // namespace data
