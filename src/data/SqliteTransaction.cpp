/*
 * Runs one SQLite transaction over all of the module's table files in a folder, on a single
 * connection. The constructor calls begin, which opens the first file in lock order as main and
 * attaches each later one under an alias. It records each table's schema and its columns' declared
 * types, then takes the write lock; any failure closes the connection and rethrows. Every
 * statement goes through prepare, which accepts one statement with named parameters only. Cursors
 * opened through openTable are tracked so that commit and the destructor close them before ending
 * the transaction.
 */
#include "data/SqliteTransaction.h"

#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Table.h"

#include <QDir>
#include <algorithm>

namespace data::sqlite {

// openTable calls this with the cursor that will own the engine, and registers that cursor only
// after it returns.
std::unique_ptr<TableEngine> openTableIn(SqliteTransaction& transaction, const QString& table,
                                         const QString& indexName, Table* owner);

namespace {

// Error prefix for BEGIN, COMMIT and statement preparation, where no single table is at fault.
const QString Lead = QStringLiteral("Error en la transacción");

// The module's tables in the order their files are locked: the same order in
// which a query attaches them (by name), so that a writer committing and a
// reader starting never wait for each other the wrong way round.
QStringList lockOrder() {
    QStringList tables = schema::moduleTables();
    // Compares without letter case, so "m3GirosPendientes" sorts before "m3TransPendientes"
    // however either is spelled.
    std::sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return tables;
}

} // namespace

void SqliteTransaction::begin(const QString& folder) {
    const QStringList tables = lockOrder();
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i];
        try {
            attach(folder, table, i);
        } catch (const EngineError& e) {
            // Rethrows with the table name, so the caller learns which file could not be attached.
            throw EngineError(e.text(), table);
        }
    }
    // A file that cannot be written is reported in the order the tables are
    // written: the transactions before their installments.
    for (const QString& table : schema::moduleTables()) {
        // sqlite3_db_readonly gives 1 for a schema opened read-only, 0 for a writable one and -1
        // for an unknown name; only 1 stops the transaction, before any lock is taken.
        if (sqlite3_db_readonly(m_db.handle(), schemaOf(table).toUtf8().constData()) == 1)
            throw EngineError(QStringLiteral("No se pudo abrir la tabla \"%1\": attempt to write "
                                             "a readonly database")
                                  .arg(table),
                              table);
    }
    // Both files are held for writing from here on (a copy that writes waits).
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"), Lead);
    // Set only once BEGIN IMMEDIATE has succeeded. While it is false, prepare, commit and
    // openTable refuse to run and the destructor skips ROLLBACK.
    m_active = true;
}

// Order 0 opens the file as the connection's main database, and each later order attaches its file
// as "t<order>", so order 1 becomes schema t1. Declared types are keyed by column name alone, so a
// column name found in two files keeps the later file's type.
void SqliteTransaction::attach(const QString& folder, const QString& table, int order) {
    const QString path = findTableFile(folder, table);
    if (path.isEmpty())
        raiseMissingTable(folder, table);
    const QString openLead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(table);
    QString alias = QStringLiteral("main");
    if (order == 0) {
        m_db.open(path, SQLITE_OPEN_READWRITE, openLead);
    } else {
        alias = QStringLiteral("t%1").arg(order);
        // The path is bound as a parameter, but a schema name cannot be, so the alias is quoted
        // into the text.
        Statement attach(m_db.handle(),
                         QStringLiteral("ATTACH DATABASE ?1 AS ") + quoteIdentifier(alias),
                         openLead);
        attach.bind(1, path);
        attach.step();
    }
    const QString stored = storedTableName(m_db.handle(), alias, table, openLead);
    if (stored.isEmpty())
        throw EngineError(QStringLiteral("El archivo \"%1\" no contiene la tabla \"%2\".")
                              .arg(QDir::toNativeSeparators(path), table));
    m_schemas.insert(table.toLower(), alias);
    Statement columns(m_db.handle(),
                      QStringLiteral("PRAGMA %1.table_info(%2)")
                          .arg(quoteIdentifier(alias), quoteIdentifier(stored)),
                      openLead);
    // Each table_info row describes one column: field 1 is its name, field 2 its declared type.
    while (columns.step())
        m_declaredTypes.insert(columns.text(1).toLower(), columns.text(2));
}

QString SqliteTransaction::schemaOf(const QString& table) const {
    return m_schemas.value(baseTableName(table).toLower());
}

void SqliteTransaction::release(Table* table) {
    std::erase(m_tables, table);
}

void SqliteTransaction::closeTables() {
    // Closing a table releases it, which changes the list.
    const std::vector<Table*> open = m_tables;
    for (Table* t : open)
        t->close();
    m_tables.clear();
}

// The text SQLite left unparsed may hold only semicolons and whitespace, so "DELETE FROM x;"
// passes and "DELETE FROM x; DELETE FROM y" is refused. An invalid statement means the text held
// no SQL at all.
Statement SqliteTransaction::prepare(const QString& sql, const Params& params) {
    if (!m_active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    QString rest;
    Statement s(m_db.handle(), sql, Lead, false, &rest);
    if (!s.isValid())
        throw EngineError(QStringLiteral("La instrucción está vacía."));
    if (!std::all_of(rest.begin(), rest.end(),
                     [](QChar c) { return c == QLatin1Char(';') || c.isSpace(); }))
        throw EngineError(QStringLiteral("La consulta lleva más de una instrucción."));
    sqlite3_stmt* h = s.handle();
    const int count = sqlite3_bind_parameter_count(h);
    for (int i = 1; i <= count; ++i) {
        // An anonymous "?" has no name and is rejected. A name such as ":Key" loses its
        // one-character prefix and matches a Param "key" regardless of case; the first match wins.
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

// A constructor that throws gets no destructor call, so the half-opened connection is closed here.
SqliteTransaction::SqliteTransaction(const QString& folder) : m_folder(folder) {
    try {
        begin(folder);
    } catch (...) {
        m_active = false;
        m_db.close();
        throw;
    }
}

SqliteTransaction::~SqliteTransaction() {
    // Cursors are closed first, then any uncommitted work is rolled back with its result ignored,
    // since a destructor cannot throw.
    closeTables();
    if (m_active)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_active = false;
    m_db.close();
}

int SqliteTransaction::execute(const QString& sql, const Params& params) {
    Statement s = prepare(sql, params);
    while (s.step()) {
    }
    return sqlite3_changes(m_db.handle());
}

RowSet SqliteTransaction::select(const QString& sql, const Params& params) {
    Statement s = prepare(sql, params);
    RowSet rows;
    std::vector<Field>& columns = RowSetBuilder::columns(rows);
    sqlite3_stmt* h = s.handle();
    while (s.step()) {
        // Columns are described from the first row, so a query that returns no rows gives a RowSet
        // without columns.
        if (columns.empty()) {
            const int count = sqlite3_column_count(h);
            for (int i = 0; i < count; ++i)
                columns.emplace_back(QString::fromUtf8(sqlite3_column_name(h, i)),
                                     columnKind(h, i, m_declaredTypes, true));
        }
        std::vector<Field> row = columns;
        for (size_t i = 0; i < row.size(); ++i)
            row[i].setStoredValue(columnValue(h, int(i)));
        RowSetBuilder::rows(rows).push_back(std::move(row));
    }
    return rows;
}

void SqliteTransaction::commit() {
    if (!m_active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    closeTables();
    // m_active turns false only after COMMIT succeeds, so after a failed commit the destructor
    // still rolls back.
    m_db.exec(QStringLiteral("COMMIT"), Lead);
    m_active = false;
}

std::unique_ptr<TableEngine> SqliteTransaction::openTable(const QString& table,
                                                          const QString& indexName, Table* owner) {
    if (!m_active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    std::unique_ptr<TableEngine> engine = openTableIn(*this, table, indexName, owner);
    // A cursor reopened on the transaction is listed once, so closeTables closes it once.
    if (std::find(m_tables.begin(), m_tables.end(), owner) == m_tables.end())
        m_tables.push_back(owner);
    return engine;
}

std::unique_ptr<TransactionEngine> beginTransaction(const QString& folder) {
    return std::make_unique<SqliteTransaction>(folder);
}

} // namespace data::sqlite
