/*
 * Writes rows straight into one table: a table file through the writer's own SQLite connection, or
 * a table on a server. The constructor reads the table's columns and kinds, plus the key column on
 * a server. insert converts each value by its column's kind and returns the new key or rowid. On a
 * table file, begin and commit wrap the writes in a plain transaction, and each distinct column
 * set gets a cached prepared INSERT. On a server, begin makes insert buffer rows as COPY text,
 * with keys drawn in batches from the identity. The buffer is sent before any other statement, on
 * a column change, at 4 MiB, and at commit.
 */
#include "data/TableFileWriter.h"

#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Field.h"
#include "data/Pg.h"
#include "data/Sqlite.h"
#include "data/Transaction.h"
#include "data/Values.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace data {

struct TableFileWriter::Impl {
    // On a server: the connection, and the table's key (RETURNING it).
    pg::Connection* server = nullptr;
    QString key;
    // Between begin() and commit() on a server the rows go in COPYs of many
    // rows (a round trip a row would make a large company slow to write),
    // each with a key taken beforehand from the table's identity. The
    // transaction is this writer's own, or the one already open on the
    // connection (another writer's, a company being built), which its owner ends.
    bool buffering = false;
    bool ownsTransaction = false;
    // A COPY carries a single column list, so a row with a different set of columns starts a new
    // COPY.
    QStringList bufferedColumns;
    QByteArray bufferedRows;
    // Keys drawn from the identity and not yet given, in ascending order; they are taken from the
    // front.
    std::deque<qint64> freeKeys;
    qint64 givenKey = 0; // the highest key a buffered row brought itself

    QString path;
    QString storedName;
    sqlite::Connection db;
    struct Column {
        QString name;
        FieldKind kind;
    };
    std::vector<Column> columns;
    // Prepared INSERTs keyed by their SQL text, one for each distinct set of columns, reused on
    // later calls.
    std::map<QString, std::unique_ptr<sqlite::Statement>> inserts;
    // True between begin and commit; the destructor rolls back only while it is set.
    bool inTransaction = false;

    QString lead() const {
        return QStringLiteral("Error al escribir la tabla \"%1\"").arg(storedName);
    }

    void flush() {
        if (bufferedRows.isEmpty())
            return;
        // The buffer is emptied before the COPY is sent, so a failed COPY is not sent again by a
        // later flush.
        const QByteArray rows = std::exchange(bufferedRows, QByteArray());
        server->copyRows(storedName, bufferedColumns, rows, lead());
        if (givenKey > 0)
            keepIdentityPast(std::exchange(givenKey, 0));
    }

    // A row that brings its own key leaves the identity behind it, so the
    // next key given is higher, as the table files give it; a key below the
    // last one given changes nothing.
    void keepIdentityPast(qint64 given) {
        // GREATEST never lowers the sequence. With last value 50 and a given key 30 it stays at
        // 50; with 80 it becomes 80, and the next nextval gives 81 under the default increment.
        // COALESCE covers a sequence not used yet, whose last value is null.
        server->exec(QStringLiteral("SELECT setval(s, GREATEST(:Given, "
                                    "COALESCE(pg_sequence_last_value(s), 0))) FROM (SELECT "
                                    "CAST(pg_get_serial_sequence(:Table, :Key) AS regclass) "
                                    "AS s) AS identity"),
                     {Param::text(QStringLiteral("Table"), sqlite::quoteIdentifier(storedName)),
                      Param::text(QStringLiteral("Key"), key),
                      Param::integer(QStringLiteral("Given"), given)},
                     lead());
    }

    qint64 takeKey() {
        if (freeKeys.empty()) {
            // Without this flush, keys that buffered rows brought themselves would not yet be past
            // the identity, and freshly drawn keys could repeat them.
            flush(); // the identity past the keys rows brought, first
            // One round trip draws 1000 keys, and ORDER BY keeps the deque ascending.
            const pg::Result r = server->exec(
                QStringLiteral("SELECT nextval(pg_get_serial_sequence(:Table, :Key)) FROM "
                               "generate_series(1, 1000) ORDER BY 1"),
                {Param::text(QStringLiteral("Table"), sqlite::quoteIdentifier(storedName)),
                 Param::text(QStringLiteral("Key"), key)},
                lead());
            for (int i = 0; i < r.rows(); ++i)
                freeKeys.push_back(r.stored(i, 0, FieldKind::Integer).toLongLong());
            if (freeKeys.empty())
                throw EngineError(lead() + QStringLiteral(": la tabla no da claves."));
        }
        const qint64 k = freeKeys.front();
        freeKeys.pop_front();
        return k;
    }

    qint64 bufferRow(const QVariantMap& values) {
        QStringList names;
        QByteArray row;
        qint64 rowKey = 0;
        // A table without a key column needs no key, and 0 is returned.
        bool haveKey = key.isEmpty();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const Column& c = column(it.key());
            // The QVariantMap is walked in sorted key order, so rows with the same field names
            // produce the same column list and share a COPY.
            const QVariant stored = values::toStored(c.kind, it.value(), c.name);
            if (!names.isEmpty())
                row += '\t';
            pg::appendCopyValue(row, c.kind, stored);
            names << c.name.toLower();
            if (!key.isEmpty() && c.name.compare(key, Qt::CaseInsensitive) == 0) {
                haveKey = true;
                // With keys 5, 6 and 7 drawn, a row bringing 6 drops 5 and 6, and the next
                // generated key is 7.
                rowKey = stored.toLongLong();
                givenKey = std::max(givenKey, rowKey);
                // Keys taken beforehand up to this one are not given after it.
                while (!freeKeys.empty() && freeKeys.front() <= rowKey)
                    freeKeys.pop_front();
            }
        }
        if (!haveKey) {
            // A generated key goes last: with key "Id" and values Fecha and Monto, the columns are
            // fecha, monto, Id.
            rowKey = takeKey();
            if (!names.isEmpty())
                row += '\t';
            row += QByteArray::number(rowKey);
            names << key;
        }
        if (names != bufferedColumns) {
            flush();
            bufferedColumns = names;
        }
        bufferedRows += row;
        bufferedRows += '\n';
        // 4 << 20 bytes is 4 MiB, so a long run of rows is sent in pieces rather than held in
        // memory.
        if (bufferedRows.size() >= (4 << 20))
            flush();
        return rowKey;
    }

    const Column& column(const QString& name) const {
        // Names match regardless of case, and an unknown field raises before any part of the row
        // is written.
        for (const Column& c : columns) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        throw EngineError(
            QStringLiteral("El campo \"%1\" no existe en la tabla \"%2\".").arg(name, storedName));
    }
};

// On a server, the columns and key come from the connection and nothing is opened. Otherwise the
// folder's file is opened for writing, and table_info gives each column's declared type.
TableFileWriter::TableFileWriter(const QString& folder, const QString& table)
    : d(std::make_unique<Impl>()) {
    const QString base = sqlite::baseTableName(table);
    if (isServerLocation(folder)) {
        d->server = &pg::Connection::of(folder);
        const std::vector<pg::Column>* columns = d->server->columns(base);
        if (!columns)
            throw EngineError(QStringLiteral("La tabla \"%1\" no existe en la base de datos "
                                             "\"%2\".")
                                  .arg(base, d->server->shownLocation()));
        d->path = folder;
        // Stored in lower case, this name quotes the table in every INSERT, COPY and identity
        // query.
        d->storedName = base.toLower();
        for (const pg::Column& c : *columns)
            d->columns.push_back({c.name, c.kind});
        d->key = d->server->keyColumn(base);
        return;
    }
    d->path = sqlite::findTableFile(folder, table);
    if (d->path.isEmpty())
        sqlite::raiseMissingTable(folder, table);
    const QString lead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(base);
    d->db.open(d->path, SQLITE_OPEN_READWRITE, lead);
    d->storedName = sqlite::storedTableName(d->db.handle(), QStringLiteral("main"), base, lead);
    if (d->storedName.isEmpty())
        throw EngineError(QStringLiteral("El archivo \"%1\" no contiene la tabla \"%2\".")
                              .arg(QDir::toNativeSeparators(d->path), base));
    sqlite::Statement s(
        d->db.handle(),
        QStringLiteral("PRAGMA table_info(%1)").arg(sqlite::quoteIdentifier(d->storedName)), lead);
    while (s.step())
        d->columns.push_back({s.text(1), kindFromDeclaredType(s.text(2))});
}

TableFileWriter::~TableFileWriter() {
    // The prepared INSERTs are finalized before any ROLLBACK on the connection.
    d->inserts.clear();
    if (d->server) {
        // Rows never sent are dropped with the transaction they belong to.
        if (d->inTransaction && d->ownsTransaction)
            d->server->rollback();
        return;
    }
    if (d->inTransaction)
        sqlite3_exec(d->db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

qint64 TableFileWriter::insert(const QVariantMap& values) {
    // An empty row, or any row outside begin/commit, goes as its own INSERT. The buffer is flushed
    // first so that rows reach the table in the order given.
    if (d->server && d->buffering && !values.isEmpty())
        return d->bufferRow(values);
    if (d->server) {
        d->flush();
        QStringList names, params;
        Params bound;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const Impl::Column& c = d->column(it.key());
            // Parameters are named v0, v1, and so on in the order of the values.
            const QString p = QStringLiteral("v%1").arg(bound.size());
            bound.push_back(Param::stored(p, c.kind, values::toStored(c.kind, it.value(), c.name)));
            names << sqlite::quoteIdentifier(c.name.toLower());
            params << QLatin1Char(':') + p;
        }
        const QString table = sqlite::quoteIdentifier(d->storedName);
        QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, names.join(QStringLiteral(", ")),
                                                 params.join(QStringLiteral(", ")));
        if (!d->key.isEmpty())
            sql += QStringLiteral(" RETURNING ") + sqlite::quoteIdentifier(d->key);
        const pg::Result r = d->server->exec(sql, bound, d->lead());
        const qint64 key = d->key.isEmpty() ? 0 : r.stored(0, 0, FieldKind::Integer).toLongLong();
        // The identity is moved only when the row brought its own key; a key from RETURNING was
        // already given by the sequence.
        for (auto it = values.cbegin(); it != values.cend() && key > 0; ++it) {
            if (it.key().compare(d->key, Qt::CaseInsensitive) == 0) {
                d->keepIdentityPast(key);
                break;
            }
        }
        return key;
    }
    std::vector<QVariant> stored;
    QStringList names, params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Impl::Column& c = d->column(it.key());
        stored.push_back(values::toStored(c.kind, it.value(), c.name));
        names << sqlite::quoteIdentifier(c.name);
        params << QStringLiteral("?%1").arg(stored.size());
    }
    const QString table = sqlite::quoteIdentifier(d->storedName);
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, names.join(QStringLiteral(", ")),
                                                   params.join(QStringLiteral(", ")));
    auto found = d->inserts.find(sql);
    if (found == d->inserts.end())
        found = d->inserts
                    .emplace(sql, std::make_unique<sqlite::Statement>(d->db.handle(), sql,
                                                                      d->lead(), true))
                    .first;
    sqlite::Statement& s = *found->second;
    sqlite::Statement::Scope scope(s);
    for (size_t i = 0; i < stored.size(); ++i)
        s.bind(int(i) + 1, stored[i]);
    s.step();
    // This is the rowid of the row just inserted on this connection, which is the key when the
    // table has an INTEGER PRIMARY KEY.
    return sqlite3_last_insert_rowid(d->db.handle());
}

void TableFileWriter::execute(const QString& sql) {
    if (d->server) {
        // Flushing first lets the statement see every row inserted before it.
        d->flush();
        d->server->run(pg::prepare(sql).text, d->lead());
        return;
    }
    d->db.exec(sql, d->lead());
}

void TableFileWriter::executeOn(const QString& location, const QString& sql) {
    if (!isServerLocation(location))
        throw EngineError(QStringLiteral("\"%1\" no es una empresa en un servidor.").arg(location));
    pg::Connection::of(location).run(pg::prepare(sql).text,
                                     QStringLiteral("Error en la base de datos"));
}

void TableFileWriter::begin() {
    if (d->server) {
        // A transaction already open on the connection is joined but left to its owner: neither
        // commit nor the destructor ends it.
        d->ownsTransaction = !d->server->inTransaction();
        if (d->ownsTransaction)
            d->server->begin();
        d->buffering = true;
    } else {
        d->db.exec(QStringLiteral("BEGIN"), d->lead());
    }
    d->inTransaction = true;
}

void TableFileWriter::commit() {
    if (d->server) {
        d->flush();
        d->buffering = false;
        d->inTransaction = false;
        if (d->ownsTransaction)
            d->server->commit();
        return;
    }
    // inTransaction stays true if COMMIT fails, so the destructor still rolls back.
    d->db.exec(QStringLiteral("COMMIT"), d->lead());
    d->inTransaction = false;
}

QString TableFileWriter::path() const {
    return d->path;
}

QString TableFileWriter::tableName() const {
    return d->storedName;
}

} // namespace data
