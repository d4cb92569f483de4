#pragma once

// A transaction on the company's database: BEGIN on the process's connection
// to it, the module's statements, COMMIT; a row another copy holds is waited
// for up to the busy time-out. Private to the data layer.

#include "data/Engines.h"
#include "data/Pg.h"

#include <vector>

namespace data::pg {

// A table cursor on the connection (inside its transaction when one is open).
std::unique_ptr<TableEngine> openTableOn(Connection& connection, const QString& table,
                                         const QString& indexName);

class PgTransaction final : public TransactionEngine {
public:
    explicit PgTransaction(const QString& location);
    ~PgTransaction() override;

    int execute(const QString& sql, const Params& params) override;
    RowSet select(const QString& sql, const Params& params) override;
    void commit() override;
    bool isActive() const override { return m_active && m_connection.inTransaction(); }
    std::unique_ptr<TableEngine> openTable(const QString& table, const QString& indexName,
                                           Table* owner) override;
    void release(Table* owner) override;

private:
    void requireActive() const;
    void closeTables();

    Connection& m_connection;
    bool m_active = false;
    std::vector<Table*> m_tables;
};

} // namespace data::pg
