#pragma once

// A transaction over the module's two table files of a folder: one connection
// that opens one file and attaches the other, BEGIN IMMEDIATE, and SQLite's
// atomic commit over both. Private to the data layer.

#include "data/Engines.h"
#include "data/Sqlite.h"

#include <QHash>
#include <vector>

namespace data::sqlite {

class SqliteTransaction final : public TransactionEngine {
public:
    explicit SqliteTransaction(const QString& folder);
    ~SqliteTransaction() override;

    int execute(const QString& sql, const Params& params) override;
    RowSet select(const QString& sql, const Params& params) override;
    void commit() override;
    bool isActive() const override { return m_active; }
    std::unique_ptr<TableEngine> openTable(const QString& table, const QString& indexName,
                                           Table* owner) override;
    void release(Table* owner) override;

    sqlite3* handle() const { return m_db.handle(); }
    const QString& folder() const { return m_folder; }
    // The schema ("main", "t1") of a module table, "" for any other table.
    QString schemaOf(const QString& table) const;

private:
    void begin(const QString& folder);
    void attach(const QString& folder, const QString& table, int order);
    void closeTables();
    Statement prepare(const QString& sql, const Params& params);

    QString m_folder;
    Connection m_db;
    bool m_active = false;
    QHash<QString, QString> m_schemas;       // lower-case table name -> schema of its file
    QHash<QString, QString> m_declaredTypes; // lower-case column name -> declared type
    std::vector<Table*> m_tables;            // the cursors opened on the transaction
};

} // namespace data::sqlite
