#pragma once

#include <QString>
#include <QStringList>

// The company tool's work on a company on a PostgreSQL server: making it
// whole or not at all, copying a company of table files into it, and the
// rights of the role the program works under. Not used by the program.
namespace data {

// What copying a table file to the server did.
struct CopiedTable {
    QString table;
    qint64 rows = 0;
    // Text fields made wider on the server than the file declares them,
    // because the file holds longer texts ("FTP_BENEFICIARIO varchar(95)").
    QStringList widened;
};

// A company made on a server in one transaction: its schema and the collation
// "es" (made when missing), its tables, and the rows of a folder's table files
// with their keys. Nothing of it stays on the server unless commit() is
// reached. Meanwhile every use of the location in this process (queries,
// table writers) works inside the same transaction and sees what is made.
class ServerCompanyBuild {
public:
    // EngineError when the server cannot be reached or the connection is
    // already in a transaction.
    explicit ServerCompanyBuild(const QString& location);
    ~ServerCompanyBuild(); // rolls back unless committed
    ServerCompanyBuild(const ServerCompanyBuild&) = delete;
    ServerCompanyBuild& operator=(const ServerCompanyBuild&) = delete;

    // Makes one of the company's tables, empty. EngineError when it exists.
    void createTable(const QString& table);

    // Makes the table as the file "<table>.dat" of the folder declares it (its
    // fields, their types, its named indexes) and copies every row in the
    // file's order, each value as the program reads it, keys included. The
    // table's identity goes on after the highest key the file ever gave, so
    // a key of a deleted row is not given again. EngineError when the file is
    // missing, a value cannot be read as its field's type, or the table exists.
    CopiedTable copyTableFile(const QString& folder, const QString& table);

    void commit();

private:
    void rollback();

    QString m_location;
    QStringList m_made;
    bool m_open = false;
};

// An amount in ten-thousandths as the server writes a numeric(19,4):
// "12345.6789", "-0.0050".
QString amountText(qint64 tenThousandths);

// Lets `role` work the company under least privilege: use of its schema,
// reading the suite's tables, reading and writing the module's two (their
// identity columns need nothing more); every other right on the schema's
// tables and sequences is taken from it, and it may not create objects in
// the schema. One transaction. EngineError when the role does not exist, or
// owns the company's tables or is a superuser (its rights cannot be limited).
void grantModuleAccess(const QString& location, const QString& role);

} // namespace data
