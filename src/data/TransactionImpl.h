#pragma once

// The inside of a transaction, shared with the table cursor that opens on it.
// Private to the data layer.

#include "data/Sqlite.h"
#include "data/Transaction.h"

#include <QHash>
#include <vector>

namespace data {

struct Transaction::Impl {
    sqlite::Connection db;
    bool active = false;
    QHash<QString, QString> schemas;       // lower-case table name -> schema of its file
    QHash<QString, QString> declaredTypes; // lower-case column name -> declared type
    std::vector<Table*> tables;            // the cursors opened on the transaction

    void begin(const QString& folder);
    // Opens (order 0) or attaches the file of a module table.
    void attach(const QString& folder, const QString& table, int order);
    // The schema ("main", "t1") of a module table, "" for any other table.
    QString schemaOf(const QString& table) const;
    void adopt(Table* table);
    void release(Table* table);
    void closeTables();
    sqlite::Statement prepare(const QString& sql, const Params& params);
    FieldKind kindOf(sqlite3_stmt* s, int column) const;
};

} // namespace data
