#pragma once

// The thin layer over libpq shared by the table cursor, the query and the
// transaction of a company on a PostgreSQL server. Private to the data layer.
//
// One connection per server location and process, opened on first use and
// opened again on the next use after it was lost (a server restarted, a
// network that dropped): the operation under way fails with its message, the
// next one reconnects by itself. Values travel as text in both directions;
// the fields hold them as the table files do (see Field::storedValue).

#include "data/Field.h"
#include "data/Transaction.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace data::pg {

// The column types the engine reads.
namespace oid {
constexpr Oid Bool = 16;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid BpChar = 1042;
constexpr Oid VarChar = 1043;
constexpr Oid Date = 1082;
constexpr Oid Time = 1083;
constexpr Oid Timestamp = 1114;
constexpr Oid TimestampTz = 1184;
constexpr Oid Numeric = 1700;
} // namespace oid

// How the values of a column type are read: integers, floats, numeric as an
// amount, date, time, timestamp, boolean; anything else as text.
FieldKind kindOfType(Oid type);
// A cell's text as the fields store it.
QVariant storedValue(FieldKind kind, const char* text, int length);
// A stored value as the server reads it; a null QByteArray for null.
QByteArray valueText(FieldKind kind, const QVariant& stored);
// Appends a stored value to a row of COPY's text format: escaped, "\\N" for
// null. The caller separates the values by tabs and ends the row with "\n".
void appendCopyValue(QByteArray& row, FieldKind kind, const QVariant& stored);

// A statement as the server takes it: named parameters (":Fecha") become $1,
// $2... in order of first appearance; quoted names are folded to lower case
// (the company's tables and fields are made in lower case, so a name matches
// in any letter case, as in the table files); a quoted path that names a table
// file ("Empre001\SFixed"), or the company's location followed by a table's
// name, is that table of the company.
struct Statement {
    QByteArray text;
    QStringList parameters; // the names, in the order of their numbers
};
Statement prepare(const QString& sql, const QString& location = QString());

// Owns one result.
class Result {
public:
    Result() = default;
    explicit Result(PGresult* r) : m_result(r) {}
    ~Result() { PQclear(m_result); }
    Result(Result&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    Result& operator=(Result&& other) noexcept;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    PGresult* handle() const { return m_result; }
    int rows() const { return m_result ? PQntuples(m_result) : 0; }
    int columns() const { return m_result ? PQnfields(m_result) : 0; }
    QString name(int column) const { return QString::fromUtf8(PQfname(m_result, column)); }
    Oid type(int column) const { return PQftype(m_result, column); }
    bool isNull(int row, int column) const { return PQgetisnull(m_result, row, column) != 0; }
    QVariant stored(int row, int column, FieldKind kind) const;
    int changed() const; // rows written by an INSERT, UPDATE or DELETE

private:
    PGresult* m_result = nullptr;
};

// The values of a result row for the fields of a query, read when wanted.
class ResultSource final : public RowSource {
public:
    const Result* result = nullptr;
    int row = 0;
    std::vector<FieldKind> kinds;
    QVariant storedValue(int column) const override {
        return result->stored(row, column, kinds[size_t(column)]);
    }
};

// A column of a table as the engine reads it.
struct Column {
    QString name; // lower case
    Oid type = 0;
    FieldKind kind = FieldKind::String;
};

class Connection {
public:
    // The connection of the process to the company at `location`.
    static Connection& of(const QString& location);
    // Drops every connection (at the end of the process, and in tests that
    // stop the server).
    static void closeAll();

    // Runs one statement with named parameters. EngineError with `lead` and
    // the server's text on failure.
    Result exec(const QString& sql, const Params& params, const QString& lead);
    // Runs a statement without parameters as it stands.
    Result run(const QByteArray& sql, const QString& lead);

    // Sends rows to a table in one COPY: `rows` in COPY's text format (see
    // appendCopyValue), one line a row, the values in the order of `columns`.
    void copyRows(const QString& table, const QStringList& columns, const QByteArray& rows,
                  const QString& lead);

    void begin();
    void commit();
    void rollback(); // never raises
    bool inTransaction() const { return m_inTransaction; }

    // The columns of a table of the company, "" when there is no such table;
    // read from the server once per connection.
    const std::vector<Column>* columns(const QString& table);
    // The key column of a table (its single-column primary key), or "".
    QString keyColumn(const QString& table);
    // The columns of a named index of the table, in order; empty when it has none.
    QStringList indexColumns(const QString& table, const QString& index);

    // Reads a table's columns and key again at next use (it was just made).
    void forget(const QString& table) {
        m_columns.remove(table.toLower());
        m_keys.remove(table.toLower());
    }

    QString location() const { return m_location; }
    // The location as shown in messages: without a password, should it have one.
    QString shownLocation() const;

private:
    explicit Connection(const QString& location) : m_location(location) {}
    void ensureConnected(const QString& lead);
    [[noreturn]] void fail(const QString& lead, PGresult* result);
    void applyLockTimeout();

    QString m_location;
    PGconn* m_conn = nullptr;
    bool m_inTransaction = false;
    int m_lockTimeoutMs = -1;
    QHash<QString, std::vector<Column>> m_columns;
    QHash<QString, QString> m_keys;
};

} // namespace data::pg
