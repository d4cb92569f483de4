#pragma once

#include "data/Field.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

class Table;
class TransactionEngine;
struct RowSetBuilder;

// A value for a named parameter of a statement (":Key" or "Key"), held as the
// column it is compared with or written to stores it.
class Param {
public:
    static Param integer(const QString& name, qint64 value);
    static Param floating(const QString& name, double value);
    static Param currency(const QString& name, core::Currency value);
    static Param date(const QString& name, core::TDateTime value); // the time is dropped
    static Param dateTime(const QString& name, core::TDateTime value);
    static Param boolean(const QString& name, bool value);
    static Param text(const QString& name, const QString& value);
    // A value already in a column's stored form (see Field::storedValue).
    static Param stored(const QString& name, FieldKind kind, const QVariant& stored);

    const QString& name() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    const QVariant& storedValue() const { return m_stored; }

private:
    Param(const QString& name, FieldKind kind, const QVariant& stored);
    QString m_name;
    FieldKind m_kind;
    QVariant m_stored;
};

using Params = std::vector<Param>;

// The rows a statement gave back, read into memory.
class RowSet {
public:
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // The column of the row by name (EngineError when there is no such column
    // or row); the last of two like-named columns answers.
    const Field& at(int row, const QString& column) const;

private:
    friend struct RowSetBuilder;
    std::vector<Field> m_columns; // name and kind of each column
    std::vector<std::vector<Field>> m_rows;
};

// One unit of writing on the module's two tables of a company
// (m3TransPendientes and m3GirosPendientes), in its folder of table files or
// its database on a server: what is done through it is kept
// together by commit(), and none of it when it ends without commit (an error
// thrown, an early return). It begins at once and holds both tables for
// writing, so another copy of the program that writes waits for it, up to the
// engine's busy time-out, and never sees it half done; readers see the tables
// as they were until the commit. It is meant to be short: never show a message
// or ask a question while one is open.
//
// Its statements name the tables without a folder; the conditional ones
// ("UPDATE ... WHERE key = :Key AND FGP_PERIODOFIJO <> 0") say by the number
// of rows changed whether another copy got there first.
class Transaction {
public:
    // EngineError when a table is missing or stays busy past the time-out.
    explicit Transaction(const QString& location);
    ~Transaction(); // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // A statement that writes (INSERT, UPDATE, DELETE); gives the number of
    // rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // A statement that gives rows: a SELECT, or a write with RETURNING.
    RowSet select(const QString& sql, const Params& params = {});

    // Keeps everything done; the tables opened on the transaction are closed.
    // EngineError when it cannot be kept (then nothing of it is kept).
    void commit();
    bool isActive() const;

    // The engine's side, for the table cursors opened on the transaction.
    TransactionEngine& engine() { return *d; }

private:
    std::unique_ptr<TransactionEngine> d;
};

} // namespace data
