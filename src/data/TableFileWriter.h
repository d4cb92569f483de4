#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

namespace data {

// Writes rows straight into an existing table file "X.dat" of a folder (or the
// table of a company on a server), whatever the table. For the company tool and test fixtures only:
// the module reads the suite's tables through Table and Query, which open them read-only, and
// writes its own tables through Table.
class TableFileWriter {
public:
    // Opens "<table>.dat" (matched without regard to letter case) read-write.
    // EngineError when the file or the table is missing; nothing is created.
    TableFileWriter(const QString& folder, const QString& table);
    ~TableFileWriter(); // rolls back a transaction left open
    TableFileWriter(const TableFileWriter&) = delete;
    TableFileWriter& operator=(const TableFileWriter&) = delete;

    // Inserts one row and returns its rowid (the auto-increment key where the
    // table has one). Values are natural and converted by the column's type:
    // text; integers; a double for FLOAT, and for CURRENCY as an amount (stored
    // as ten-thousandths); QDate, QTime, QDateTime or a day count for DATE, TIME
    // and TIMESTAMP; bool for BOOLEAN. Columns left out stay null.
    qint64 insert(const QVariantMap& values);

    // Runs statements that return no rows, for bulk generation.
    void execute(const QString& sql);
    // Runs statements on the company of a folder (any of its tables' files
    // gives the connection) or of a server, whatever the table: for the
    // company tool's work on a server and test fixtures.
    static void executeOn(const QString& location, const QString& sql);

    // Groups the writes between them into one transaction, for bulk writing.
    // On a server the rows inserted meanwhile are sent many at a time (a
    // failure may then show at a later insert or at commit), and a
    // transaction already open on the company's connection is joined
    // instead: its owner ends it.
    void begin();
    void commit();

    QString path() const;
    QString tableName() const; // as stored in the file

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace data
