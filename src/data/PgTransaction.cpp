/*
 * Wraps one transaction on the server connection for a location. The constructor refuses to start
 * when that connection is already in a transaction, checks that both module tables can be read,
 * and only then begins. execute and select run statements only while the transaction is active.
 * openTable hands out table cursors on the same connection and records each owning Table, so that
 * commit and the destructor close those tables before ending the transaction. The destructor rolls
 * back any transaction that was never committed.
 */
#include "data/PgTransaction.h"

#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "data/Table.h"

#include <algorithm>

namespace data::pg {

namespace {
const QString Lead = QStringLiteral("Error en la transacción");
} // namespace

PgTransaction::PgTransaction(const QString& location) : m_connection(Connection::of(location)) {
    // Nesting is refused rather than joining a transaction that something else began on the same
    // connection.
    if (m_connection.inTransaction())
        throw EngineError(Lead + QStringLiteral(": ya hay una transacción en curso."));
    for (const QString& table : schema::moduleTables()) {
        // A table held by another program (its columns cannot be read within
        // the busy time-out) is named, as a missing one is.
        const std::vector<Column>* columns = nullptr;
        try {
            columns = m_connection.columns(table);
        } catch (const EngineError& e) {
            // Rethrown with the table's name added, keeping the original text and cause.
            throw EngineError(e.text(), table, e.cause());
        }
        // A null column list means the table was not found.
        if (!columns)
            throw EngineError(QStringLiteral("La tabla \"%1\" no existe en la base de datos "
                                             "\"%2\".")
                                  .arg(table, m_connection.shownLocation()),
                              table);
    }
    // BEGIN comes only after every check passes, so a failed check leaves nothing to roll back.
    m_connection.begin();
    m_active = true;
}

PgTransaction::~PgTransaction() {
    // Open cursors are closed before the rollback.
    closeTables();
    if (m_active)
        m_connection.rollback();
    m_active = false;
}

void PgTransaction::requireActive() const {
    // Both conditions are needed: m_active is cleared by commit, and the connection can stop being
    // in a transaction while m_active is still set.
    if (!m_active || !m_connection.inTransaction())
        throw EngineError(QStringLiteral("La transacción ya terminó."));
}

int PgTransaction::execute(const QString& sql, const Params& params) {
    requireActive();
    return m_connection.exec(sql, params, Lead).changed();
}

RowSet PgTransaction::select(const QString& sql, const Params& params) {
    requireActive();
    const Result r = m_connection.exec(sql, params, Lead);
    RowSet rows;
    // Each row copies the column template and then fills in its values. For example, two columns
    // and three rows give three vectors of two Fields each.
    std::vector<Field>& columns = RowSetBuilder::columns(rows);
    for (int c = 0; c < r.columns(); ++c)
        columns.emplace_back(r.name(c), kindOfType(r.type(c)));
    for (int i = 0; i < r.rows(); ++i) {
        std::vector<Field> row = columns;
        for (size_t c = 0; c < row.size(); ++c)
            row[c].setStoredValue(r.stored(i, int(c), row[c].kind()));
        RowSetBuilder::rows(rows).push_back(std::move(row));
    }
    if (r.rows() == 0)
        columns.clear(); // as the table files answer: no rows, no columns
    return rows;
}

void PgTransaction::commit() {
    if (!m_active)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    closeTables();
    // m_active is cleared before the COMMIT, so if commit throws, the destructor will not issue a
    // rollback.
    m_active = false;
    m_connection.commit();
}

std::unique_ptr<TableEngine> PgTransaction::openTable(const QString& table,
                                                      const QString& indexName, Table* owner) {
    requireActive();
    if (!schema::isModuleTable(table))
        throw EngineError(QStringLiteral("La tabla \"%1\" no forma parte de la transacción.")
                              .arg(sqlite::baseTableName(table)));
    std::unique_ptr<TableEngine> engine = openTableOn(m_connection, table, indexName);
    // An owner is recorded once, however many cursors it opens.
    if (std::find(m_tables.begin(), m_tables.end(), owner) == m_tables.end())
        m_tables.push_back(owner);
    return engine;
}

void PgTransaction::release(Table* owner) {
    std::erase(m_tables, owner);
}

void PgTransaction::closeTables() {
    // The loop runs over a copy, so a close that calls release and erases from m_tables cannot
    // disturb the iteration.
    const std::vector<Table*> open = m_tables;
    for (Table* t : open)
        t->close();
    m_tables.clear();
}

std::unique_ptr<TransactionEngine> beginTransaction(const QString& location) {
    return std::make_unique<PgTransaction>(location);
}

} // namespace data::pg
