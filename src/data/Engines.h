#pragma once

// The two engines behind the table cursor, the query and the transaction: the
// SQLite table files of a company folder, and a PostgreSQL database for a
// company on a server. The public classes hold what is set before opening and
// hand the work to an engine chosen by the location they are given. Private
// to the data layer.

#include "data/Engine.h"
#include "data/Field.h"
#include "data/Transaction.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace data {

class Table;

// A cursor over one open table (see Table for what each operation does).
class TableEngine {
public:
    virtual ~TableEngine() = default;
    virtual bool isReadOnly() const = 0;
    // Raises, keeping the current index, when the table has no such index.
    virtual void setIndexName(const QString& name) = 0;
    virtual bool findKey(const QVariantList& values) = 0;
    virtual void setRange(const QVariant& from, const QVariant& to) = 0;
    virtual void cancelRange() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() = 0;
    virtual void insert() = 0;
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;
    virtual void remove() = 0;
    virtual std::vector<Field>& fields() = 0;
};

// One statement's result, walked row by row.
class QueryEngine {
public:
    virtual ~QueryEngine() = default;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual std::vector<Field>& fields() = 0;
};

class TransactionEngine {
public:
    virtual ~TransactionEngine() = default;
    virtual int execute(const QString& sql, const Params& params) = 0;
    virtual RowSet select(const QString& sql, const Params& params) = 0;
    virtual void commit() = 0;
    virtual bool isActive() const = 0;
    // A cursor on one of the module's tables inside the transaction; `owner`
    // is closed by the transaction when it ends.
    virtual std::unique_ptr<TableEngine> openTable(const QString& table, const QString& indexName,
                                                   Table* owner) = 0;
    // The table no longer needs closing at the end.
    virtual void release(Table* owner) = 0;
};

namespace sqlite {
std::unique_ptr<TableEngine> openTable(const QString& folder, const QString& table,
                                       const QString& indexName);
std::unique_ptr<QueryEngine> openQuery(const QString& folder, const QString& sql,
                                       const Params& params);
std::unique_ptr<TransactionEngine> beginTransaction(const QString& folder);
} // namespace sqlite

namespace pg {
std::unique_ptr<TableEngine> openTable(const QString& location, const QString& table,
                                       const QString& indexName);
std::unique_ptr<QueryEngine> openQuery(const QString& location, const QString& sql,
                                       const Params& params);
std::unique_ptr<TransactionEngine> beginTransaction(const QString& location);
} // namespace pg

// A result row set for RowSet's friends: the engines fill it.
struct RowSetBuilder {
    static std::vector<Field>& columns(RowSet& rows) { return rows.m_columns; }
    static std::vector<std::vector<Field>>& rows(RowSet& set) { return set.m_rows; }
};

} // namespace data
