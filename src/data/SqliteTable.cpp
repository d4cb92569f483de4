/*
 * Provides a table cursor over one table of a SQLite file, opened either on its own connection or
 * on a transaction's connection under that file's schema name. openFile turns the table's column
 * list into fields, records a single INTEGER primary key as the rowid column, picks the ordering
 * index and moves to the first row; the other methods rely on the fields, quotedName and orderBy
 * it sets. Cursor moves, searches, range and index changes first call browseMode, which posts a
 * modified insert or edit buffer and drops an unchanged one. Prepared statements are cached by
 * their SQL text, and the key set is dropped whenever a write or a range change may alter the
 * visible order.
 */
#include "data/Engines.h"
#include "data/Table.h"

#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "data/Values.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

namespace data::sqlite {

namespace {

// One key column of the current ordering; the primary order has a single rowid entry. Its kind
// decides how findKey and setRange convert search values into stored ones.
struct IndexColumn {
    QString name; // "rowid" for the row order
    QString collation;
    bool descending = false;
    bool rowid = false;
    // Left as Integer for rowid entries, whose values are integers.
    FieldKind kind = FieldKind::Integer;

    // The column with the index's collation, for comparisons and ordering.
    QString expression() const {
        // The rowid has no collation of its own, so it is compared as it stands.
        if (rowid)
            return QStringLiteral("rowid");
        // For a named index, useIndex puts BINARY here when index_xinfo reports no collation, so
        // the COLLATE clause always names one.
        return quoteIdentifier(name) + QStringLiteral(" COLLATE ") + quoteIdentifier(collation);
    }
};

// Binds by name, so one helper serves statements that lack the parameter: a name absent from the
// SQL gives index 0 and is skipped. For example, bindRange on a condition with only ":rf" binds
// nothing for ":rt".
void bindNamed(Statement& s, const char* name, const QVariant& value) {
    const int index = sqlite3_bind_parameter_index(s.handle(), name);
    if (index > 0)
        s.bind(index, value);
}

} // namespace

// The cursor is the rowid of the current row. The primary index without a
// range walks the table by rowid with indexed look-ups (nothing is built, so a
// large table stays cheap to search and to post into). A named index, or any
// range, keeps the rowids of the visible rows in index order (the key set),
// built on first need with one SELECT and rebuilt only when a write may have
// changed the order; the current row's place in it is found when needed.
class SqliteTable final : public TableEngine {
public:
    // Browse reads rows; Insert holds a blank buffer and Edit a copy of the current row, until
    // post or cancel returns to Browse.
    enum class State { Browse, Insert, Edit };

    // Without a transaction the table opens its own connection on the file; with one it shares the
    // transaction's connection and hands owner back to it when closed.
    SqliteTable(const QString& folder_, const QString& table, const QString& index,
                SqliteTransaction* transaction_ = nullptr, Table* owner_ = nullptr)
        : folder(folder_), tableName(table), indexName(index), transaction(transaction_),
          owner(owner_) {
        // A failure here throws after openFile's closeFile has undone any partial setup.
        openFile();
    }
    ~SqliteTable() override { closeFile(); }

    bool isReadOnly() const override { return engineReadOnly(); }
    void setIndexName(const QString& name) override;
    bool findKey(const QVariantList& values) override;
    void setRange(const QVariant& from, const QVariant& to) override;
    void cancelRange() override;
    void first() override {
        requireOpen();
        browseMode();
        // A walk reads the rows as they are now, others' writes too.
        if (!walksByRowid())
            invalidateKeys();
        // firstRow uses a LIMIT 1 query, so the key set is rebuilt only when a later move needs
        // it.
        firstRow();
    }
    // browseMode runs first, so a changed buffer is posted before the cursor leaves the row.
    void next() override {
        requireOpen();
        browseMode();
        nextRow();
    }
    // A closed table reports eof, so a loop on it ends instead of hitting requireOpen.
    bool eof() const override { return !opened || atEof; }
    int recordCount() override;
    void insert() override;
    void edit() override;
    void post() override { postRow(); }
    // Does nothing on a closed table, so it can be called during cleanup without throwing.
    void cancel() override {
        if (opened)
            cancelRow();
    }
    void remove() override;
    std::vector<Field>& fields() override { return rowFields; }

    QString folder;
    QString tableName;
    QString indexName;

    Connection db;
    // Opened on a transaction: its connection, and the schema of this table's file in it.
    SqliteTransaction* transaction = nullptr;
    // "main" on the table's own connection; the file's schema on the transaction's connection, set
    // by openFile.
    QString schemaName = QStringLiteral("main");
    bool opened = false;
    QString storedName; // the table's name inside the file
    // Schema-qualified, so every FROM, INSERT, UPDATE and DELETE reaches the right file on a
    // shared connection.
    QString quotedName;
    // Set in openFile: true unless schema::isModuleTable accepts the table.
    bool readOnly = true;
    // Only a table whose primary key is exactly one column declared INTEGER gets one; posting a
    // change to that column changes the row's rowid.
    int keyColumn = -1; // the auto-increment key (the rowid), -1 when the table has none
    std::vector<Field> rowFields;
    // Handed to the transaction's release when the table closes.
    Table* owner = nullptr;

    std::vector<IndexColumn> index; // columns of the current index
    // True only for the rowid order, which walksByRowid needs together with no range.
    bool primary = true;
    // A named index's order always ends with rowid, so rows with equal keys still have a fixed
    // order.
    QString orderBy;
    // Both bounds are stored values; both null means a range over rows whose first index field is
    // null.
    bool ranged = false;
    QVariant rangeFrom, rangeTo;

    State state = State::Browse;
    bool hasRow = false; // the cursor is on a row (also at eof after the last one)
    // Meaningful only while hasRow is set.
    qint64 rowid = 0;
    bool atEof = true;

    bool keysValid = false;
    std::vector<qint64> keys;
    // True while pos and onKey describe the current rowid; moveTo clears it, and nextRow and
    // remove set it again because they know the place.
    bool located = false;
    size_t pos = 0;     // in keys: the current row, or the row that follows it
    bool onKey = false; // keys[pos] is the current row

    // Cleared only by closeFile; the map keeps each Statement behind a unique_ptr, so
    // loadStatement and nextStatement stay valid between calls.
    std::map<QString, std::unique_ptr<Statement>> statements;
    QString columnList; // every field, for reading a row
    // Cached pointers into statements, so the hot row reads skip rebuilding their SQL text.
    Statement* loadStatement = nullptr;
    Statement* nextStatement = nullptr;

    // -----------------------------------------------------------------------

    sqlite3* handle() const { return transaction ? transaction->handle() : db.handle(); }
    QString schemaPrefix() const { return quoteIdentifier(schemaName) + QLatin1Char('.'); }

    QString displayName() const { return baseTableName(tableName); }
    QString lead() const { return QStringLiteral("Error en la tabla \"%1\"").arg(displayName()); }
    // The rowid walk is used only for the primary order without a range; every other case goes
    // through the key set.
    bool walksByRowid() const { return primary && !ranged; }

    void requireOpen() const {
        if (!opened)
            throw EngineError(
                QStringLiteral("La tabla \"%1\" no está abierta.").arg(displayName()));
    }

    // The flag from openFile, or SQLite reporting the table's schema as read-only on the
    // connection in use, makes the table read-only.
    bool engineReadOnly() const {
        return readOnly || sqlite3_db_readonly(handle(), schemaName.toUtf8().constData()) == 1;
    }

    void requireWritable() const {
        requireOpen();
        if (engineReadOnly())
            throw EngineError(
                QStringLiteral("La tabla \"%1\" es de solo lectura.").arg(displayName()));
    }

    // The same SQL text returns the same prepared statement, so each user wraps its use in
    // Statement::Scope before it is used again.
    Statement& statement(const QString& sql) {
        auto it = statements.find(sql);
        if (it == statements.end())
            it = statements.emplace(sql, std::make_unique<Statement>(handle(), sql, lead(), true))
                     .first;
        return *it->second;
    }

    QString from() const { return QStringLiteral(" FROM ") + quotedName; }

    // The range as a condition on the first index field (":rf", ":rt"), or "".
    QString rangeCondition() const {
        if (!ranged)
            return QString();
        const QString column = index.front().expression();
        // For example, from = 10 and to = null gives only the ">= :rf" part; both null selects the
        // null keys, since no comparison matches a null.
        if (rangeFrom.isNull() && rangeTo.isNull())
            return column + QStringLiteral(" IS NULL");
        QStringList parts;
        if (!rangeFrom.isNull())
            parts << column + QStringLiteral(" >= :rf");
        if (!rangeTo.isNull())
            parts << column + QStringLiteral(" <= :rt");
        return parts.join(QStringLiteral(" AND "));
    }

    // Both bounds are bound every time; bindNamed skips the one the condition does not use.
    void bindRange(Statement& s) const {
        bindNamed(s, ":rf", rangeFrom);
        bindNamed(s, ":rt", rangeTo);
    }

    void setWritable(bool writable) {
        for (Field& f : rowFields)
            f.setWritable(writable);
    }

    // Nulls and clears the modified flags, so an insert starts blank and postRow sends only what
    // was set afterwards.
    void clearFields() {
        for (Field& f : rowFields) {
            f.setStoredValue(QVariant());
            f.setModified(false);
        }
    }

    // Fields from the statement's columns, starting at `offset`.
    void readRow(const Statement& s, int offset) {
        // The row's columns follow columnList from offset on: 0 for loadRow, 1 after the rowid in
        // nextByRowid.
        for (size_t i = 0; i < rowFields.size(); ++i) {
            rowFields[i].setStoredValue(s.value(offset + int(i)));
            rowFields[i].setModified(false);
        }
    }

    // Reads the row at rowid; when it no longer exists the fields are cleared and false is
    // returned, which edit turns into an error.
    bool loadRow() {
        if (!loadStatement)
            loadStatement = &statement(QStringLiteral("SELECT ") + columnList + from() +
                                       QStringLiteral(" WHERE rowid = :cur"));
        Statement& s = *loadStatement;
        Statement::Scope scope(s);
        bindNamed(s, ":cur", rowid);
        if (!s.step()) {
            clearFields();
            return false;
        }
        readRow(s, 0);
        return true;
    }

    // The new row's place in the key set is unknown, so located is cleared.
    void moveTo(qint64 id) {
        hasRow = true;
        rowid = id;
        atEof = false;
        located = false;
        loadRow();
    }

    // Past the end with no row, unlike an ordinary eof, where the cursor stays on the last row.
    void noRow() {
        hasRow = false;
        atEof = true;
        located = false;
        clearFields();
    }

    void invalidateKeys() {
        keysValid = false;
        located = false;
        keys.clear();
    }

    // One uncached SELECT of the visible rowids in orderBy order, filtered by the range; it runs
    // again only after invalidateKeys.
    void ensureKeys() {
        if (keysValid)
            return;
        keys.clear();
        QString sql = QStringLiteral("SELECT rowid") + from();
        const QString condition = rangeCondition();
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        sql += QStringLiteral(" ORDER BY ") + orderBy;
        Statement s(handle(), sql, lead());
        bindRange(s);
        while (s.step())
            keys.push_back(s.int64(0));
        keysValid = true;
        located = false;
    }

    // Finds the current row's place in the key set.
    void locate() {
        ensureKeys();
        if (located)
            return;
        located = true;
        onKey = false;
        pos = 0;
        // With no current row the place is the start of the key set.
        if (!hasRow)
            return;
        // A linear search; the key set has no other index by rowid.
        const auto it = std::find(keys.begin(), keys.end(), rowid);
        if (it != keys.end()) {
            pos = size_t(it - keys.begin());
            onKey = true;
            return;
        }
        // The current row is outside the range (an edit moved it out): its
        // place is where it would stand among the visible rows.
        pos = keys.size();
        if (!ranged)
            return;
        // Reads the visible rows plus the current one in the same order and counts those before
        // it. For keys {4, 9, 12} with row 7 now sorting between 4 and 9, before ends at 1, so pos
        // is 1 and onKey is false.
        Statement s(handle(),
                    QStringLiteral("SELECT rowid") + from() + QStringLiteral(" WHERE (") +
                        rangeCondition() + QStringLiteral(") OR rowid = :cur ORDER BY ") + orderBy,
                    lead());
        bindRange(s);
        bindNamed(s, ":cur", rowid);
        size_t before = 0;
        while (s.step()) {
            if (s.int64(0) == rowid) {
                pos = before;
                return;
            }
            ++before;
        }
    }

    // The first visible row, found without building the key set.
    void firstRow() {
        QString sql = QStringLiteral("SELECT rowid") + from();
        const QString condition = rangeCondition();
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        // Cached, so repeated first() calls reuse one prepared statement per range condition.
        Statement& s =
            statement(sql + QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" LIMIT 1"));
        Statement::Scope scope(s);
        bindRange(s);
        if (s.step())
            moveTo(s.int64(0));
        else
            noRow();
    }

    // Moves to the row after the current one by rowid, reading it with the
    // same statement; false when there is none.
    bool nextByRowid() {
        // "rowid > :cur" needs only the value, so it also finds the row after one that was just
        // deleted.
        if (!nextStatement)
            nextStatement =
                &statement(QStringLiteral("SELECT rowid, ") + columnList + from() +
                           QStringLiteral(" WHERE rowid > :cur ORDER BY rowid LIMIT 1"));
        Statement& s = *nextStatement;
        Statement::Scope scope(s);
        bindNamed(s, ":cur", rowid);
        if (!s.step())
            return false;
        hasRow = true;
        rowid = s.int64(0);
        atEof = false;
        located = false;
        readRow(s, 1);
        return true;
    }

    // With no current row there is nothing to follow, so the cursor stays at eof.
    void nextRow() {
        if (!hasRow) {
            atEof = true;
            return;
        }
        if (walksByRowid()) {
            if (!nextByRowid())
                atEof = true;
            return;
        }
        locate();
        // When onKey is false, pos is the row the current one would precede. For example, pos 1
        // with onKey false moves to keys[1], not keys[2].
        const size_t n = onKey ? pos + 1 : pos;
        if (n < keys.size()) {
            // moveTo clears located; the three lines after it restore the place, which is already
            // known.
            moveTo(keys[n]);
            pos = n;
            onKey = true;
            located = true;
        } else {
            // hasRow stays set, so the cursor remains on the last row.
            atEof = true;
        }
    }

    // Leaves insert or edit state the way the cursor moves do: a changed
    // buffer is posted, an unchanged one dropped.
    void browseMode();
    void postRow();
    // An edit reloads the stored row, dropping the buffer; an insert returns to the row that was
    // current before it, or to empty fields.
    void cancelRow() {
        if (state == State::Browse)
            return;
        state = State::Browse;
        setWritable(false);
        if (hasRow)
            loadRow();
        else
            clearFields();
    }

    // An empty or blank name selects the rowid order.
    void useIndex(const QString& name) {
        if (name.trimmed().isEmpty()) {
            IndexColumn rowidColumn;
            rowidColumn.name = QStringLiteral("rowid");
            rowidColumn.rowid = true;
            index = {rowidColumn};
            primary = true;
            orderBy = QStringLiteral("rowid");
            return;
        }
        QString found;
        {
            // Column 1 of index_list is the index name; the match ignores case, and found keeps
            // the stored spelling for index_xinfo.
            Statement s(handle(),
                        QStringLiteral("PRAGMA %1index_list(%2)")
                            .arg(schemaPrefix(), quoteIdentifier(storedName)),
                        lead());
            while (s.step()) {
                const QString candidate = s.text(1);
                if (candidate.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                    found = candidate;
                    break;
                }
            }
        }
        if (found.isEmpty())
            throw EngineError(QStringLiteral("El índice \"%1\" no existe en la tabla \"%2\".")
                                  .arg(name, displayName()));
        std::vector<IndexColumn> columns;
        Statement s(
            handle(),
            QStringLiteral("PRAGMA %1index_xinfo(%2)").arg(schemaPrefix(), quoteIdentifier(found)),
            lead());
        // index_xinfo columns: 1 is the table column id, 3 the descending flag, 4 the collation, 5
        // whether it is a key column.
        while (s.step()) {
            if (s.int64(5) == 0) // not a key column
                continue;
            const qint64 cid = s.int64(1);
            IndexColumn c;
            c.descending = s.int64(3) != 0;
            c.collation = s.text(4).isEmpty() ? QStringLiteral("BINARY") : s.text(4);
            if (cid == -1) {
                c.rowid = true;
                c.name = QStringLiteral("rowid");
            } else if (cid < 0 || cid >= qint64(rowFields.size())) {
                throw EngineError(
                    QStringLiteral("El índice \"%1\" de la tabla \"%2\" no es de campos.")
                        .arg(found, displayName()));
            } else {
                c.name = rowFields[size_t(cid)].name();
                c.kind = rowFields[size_t(cid)].kind();
            }
            columns.push_back(c);
        }
        // For example, an index on name DESC with NOCASE gives the name column with its collation
        // and DESC, followed by rowid.
        QStringList order;
        for (const IndexColumn& c : columns)
            order << c.expression() + (c.descending ? QStringLiteral(" DESC") : QString());
        order << QStringLiteral("rowid");
        // The members change only after every check has passed, so a throw leaves the previous
        // index in place, which setIndexName relies on.
        index = std::move(columns);
        primary = false;
        orderBy = order.join(QStringLiteral(", "));
    }

    void openFile();
    // The cached statements are finalized before the connection closes, since SQLite will not
    // close a connection with prepared statements still open.
    void closeFile() {
        state = State::Browse;
        loadStatement = nextStatement = nullptr;
        statements.clear();
        db.close();
        if (transaction) {
            transaction->release(owner);
            transaction = nullptr;
        }
        opened = false;
        rowFields.clear();
        index.clear();
        ranged = false;
        rangeFrom = rangeTo = QVariant();
        invalidateKeys();
        hasRow = false;
        atEof = true;
        keyColumn = -1;
    }

    // The field name match ignores case.
    Field* find(const QString& name) {
        for (Field& f : rowFields) {
            if (f.name().compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        }
        return nullptr;
    }
};

void SqliteTable::openFile() {
    const QString base = displayName();
    if (base.isEmpty())
        throw EngineError(QStringLiteral("No se indicó el nombre de la tabla."));
    const QString path = findTableFile(folder, tableName);
    if (path.isEmpty())
        raiseMissingTable(folder, tableName);
    // Decided from the table name before any file is opened; it also picks the own connection's
    // open mode.
    readOnly = !schema::isModuleTable(base);
    // Set before the try so that a throw goes through closeFile, which sets it back to false.
    opened = true;
    try {
        const QString openLead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(base);
        if (transaction) {
            schemaName = transaction->schemaOf(base);
            // The transaction must already hold this table's file under a schema.
            if (schemaName.isEmpty())
                throw EngineError(
                    QStringLiteral("La tabla \"%1\" no forma parte de la transacción.").arg(base));
        } else {
            schemaName = QStringLiteral("main");
            db.open(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, openLead);
        }
        storedName = storedTableName(handle(), schemaName, base, openLead);
        if (storedName.isEmpty())
            throw EngineError(QStringLiteral("El archivo \"%1\" no contiene la tabla \"%2\".")
                                  .arg(QDir::toNativeSeparators(path), base));
        quotedName = schemaPrefix() + quoteIdentifier(storedName);

        // Column 5 of table_info is the position in the primary key, above 0 for key columns. Only
        // a one-column key declared exactly INTEGER counts, since SQLite makes only that a rowid
        // alias; PRIMARY KEY(a, b) gives keys = 2 and no key column.
        int keys = 0;
        int integerKey = -1;
        {
            Statement s(handle(),
                        QStringLiteral("PRAGMA %1table_info(%2)")
                            .arg(schemaPrefix(), quoteIdentifier(storedName)),
                        openLead);
            while (s.step()) {
                const QString name = s.text(1);
                const QString type = s.text(2);
                rowFields.emplace_back(name, kindFromDeclaredType(type));
                if (s.int64(5) > 0) {
                    ++keys;
                    if (type.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        integerKey = int(rowFields.size()) - 1;
                }
            }
        }
        keyColumn = keys == 1 ? integerKey : -1;
        QStringList columns;
        for (const Field& f : rowFields)
            columns << quoteIdentifier(f.name());
        columnList = columns.join(QStringLiteral(", "));
        // Needs rowFields, because index columns are mapped to fields by column id.
        useIndex(indexName);
        firstRow();
    } catch (...) {
        closeFile();
        throw;
    }
}

void SqliteTable::browseMode() {
    if (state == State::Browse)
        return;
    const bool changed = std::any_of(rowFields.begin(), rowFields.end(),
                                     [](const Field& f) { return f.isModified(); });
    if (changed)
        postRow();
    else
        cancelRow();
}

void SqliteTable::postRow() {
    requireOpen();
    if (state == State::Browse)
        throw EngineError(QStringLiteral("La tabla \"%1\" no está en modo de inserción o edición.")
                              .arg(displayName()));
    std::vector<size_t> changed;
    for (size_t i = 0; i < rowFields.size(); ++i) {
        if (rowFields[i].isModified())
            changed.push_back(i);
    }

    // Only modified fields are listed, so the others take their declared defaults; with none,
    // DEFAULT VALUES is used. Parameters are named after the field index, so field 3 is ":v3" and
    // the cached SQL depends only on which fields changed.
    if (state == State::Insert) {
        QStringList columns, values;
        for (size_t i : changed) {
            columns << quoteIdentifier(rowFields[i].name());
            values << QStringLiteral(":v%1").arg(i);
        }
        const QString sql =
            changed.empty()
                ? QStringLiteral("INSERT INTO ") + quotedName + QStringLiteral(" DEFAULT VALUES")
                : QStringLiteral("INSERT INTO ") + quotedName + QStringLiteral(" (") +
                      columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      values.join(QStringLiteral(", ")) + QLatin1Char(')');
        Statement& s = statement(sql);
        Statement::Scope scope(s);
        for (size_t i : changed)
            bindNamed(s, QStringLiteral(":v%1").arg(i).toLatin1().constData(),
                      rowFields[i].storedValue());
        s.step();
        // The rowid of the row just inserted on this connection, which becomes the current row.
        const qint64 id = sqlite3_last_insert_rowid(handle());
        state = State::Browse;
        setWritable(false);
        // The rowid walk needs no key set; for any other order the new row may sit anywhere in it.
        if (!walksByRowid())
            invalidateKeys();
        moveTo(id);
        return;
    }

    // Edit
    if (changed.empty()) {
        cancelRow();
        return;
    }
    QStringList assignments;
    for (size_t i : changed)
        assignments << quoteIdentifier(rowFields[i].name()) + QStringLiteral(" = :v%1").arg(i);
    Statement& s =
        statement(QStringLiteral("UPDATE ") + quotedName + QStringLiteral(" SET ") +
                  assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = :cur"));
    {
        Statement::Scope scope(s);
        for (size_t i : changed)
            bindNamed(s, QStringLiteral(":v%1").arg(i).toLatin1().constData(),
                      rowFields[i].storedValue());
        bindNamed(s, ":cur", rowid);
        s.step();
    }
    // No row changed means the row is gone; the error leaves Edit state and the buffer in place.
    if (sqlite3_changes(handle()) == 0)
        throw EngineError(
            QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(displayName()));

    // A changed key column moves the row to a new rowid; a changed index column may move it in the
    // order.
    bool reordered = false;
    qint64 newRowid = rowid;
    for (size_t i : changed) {
        if (int(i) == keyColumn) {
            newRowid = rowFields[i].asInteger();
            reordered = true;
        }
        for (const IndexColumn& c : index) {
            if (!c.rowid && c.name == rowFields[i].name())
                reordered = true;
        }
    }
    state = State::Browse;
    setWritable(false);
    // The row is reloaded under its possibly new rowid, so the fields show what SQLite stored.
    rowid = newRowid;
    loadRow();
    if (reordered && !walksByRowid())
        invalidateKeys();
}

void SqliteTable::setIndexName(const QString& name) {
    browseMode();
    useIndex(name); // raises, keeping the current index, when there is no such index
    indexName = name;
    ranged = false;
    rangeFrom = rangeTo = QVariant();
    invalidateKeys();
    // The current row stays current under the new order and eof is cleared, so next continues from
    // it; only with no row does the cursor go to the first.
    if (hasRow)
        atEof = false;
    else
        firstRow();
}

// The values match the leading index columns, so fewer values than columns searches by prefix.
// With an index on (city, name), {"Lima"} finds the first Lima row in index order, within the
// range.
bool SqliteTable::findKey(const QVariantList& values) {
    requireOpen();
    browseMode();
    if (values.isEmpty() || size_t(values.size()) > index.size())
        throw EngineError(QStringLiteral("La búsqueda en la tabla \"%1\" lleva %2 valores y el "
                                         "índice tiene %3 campos.")
                              .arg(displayName())
                              .arg(values.size())
                              .arg(index.size()));
    QStringList conditions;
    const QString range = rangeCondition();
    if (!range.isEmpty())
        conditions << range;
    std::vector<QVariant> stored;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const IndexColumn& c = index[size_t(i)];
        stored.push_back(values::toStored(c.kind, values[i], c.name));
        // A null value is tested with IS NULL because "= NULL" never matches; the SQL text
        // therefore differs per null pattern, and each pattern has its own cached statement.
        if (stored.back().isNull())
            conditions << c.expression() + QStringLiteral(" IS NULL");
        else
            conditions << c.expression() + QStringLiteral(" = :k%1").arg(i);
    }
    Statement& s = statement(QStringLiteral("SELECT rowid") + from() + QStringLiteral(" WHERE ") +
                             conditions.join(QStringLiteral(" AND ")) +
                             QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" LIMIT 1"));
    qint64 id = 0;
    {
        Statement::Scope scope(s);
        bindRange(s);
        for (size_t i = 0; i < stored.size(); ++i)
            bindNamed(s, QStringLiteral(":k%1").arg(i).toLatin1().constData(), stored[i]);
        // Returns false with the cursor unchanged when nothing matches.
        if (!s.step())
            return false;
        id = s.int64(0);
    }
    moveTo(id);
    return true;
}

void SqliteTable::setRange(const QVariant& from, const QVariant& to) {
    requireOpen();
    browseMode();
    // The range always applies to the first index field, which is the rowid under the primary
    // order.
    const IndexColumn& c = index.front();
    const QVariant lower = values::toStored(c.kind, from, c.name);
    const QVariant upper = values::toStored(c.kind, to, c.name);
    ranged = true;
    rangeFrom = lower;
    rangeTo = upper;
    invalidateKeys();
    firstRow();
}

void SqliteTable::cancelRange() {
    requireOpen();
    browseMode();
    if (!ranged)
        return;
    ranged = false;
    rangeFrom = rangeTo = QVariant();
    invalidateKeys();
    // The current row stays current once the range is lifted; only with no row does the cursor go
    // to the first.
    if (hasRow)
        atEof = false;
    else
        firstRow();
}

int SqliteTable::recordCount() {
    requireOpen();
    // A valid key set already holds the visible rows, so no query is needed.
    if (keysValid)
        return int(keys.size());
    QString sql = QStringLiteral("SELECT COUNT(*)") + from();
    const QString condition = rangeCondition();
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    Statement& s = statement(sql);
    Statement::Scope scope(s);
    bindRange(s);
    return s.step() ? int(s.int64(0)) : 0;
}

// A pending buffer is posted first; hasRow and rowid stay as they were, so cancel returns to that
// row.
void SqliteTable::insert() {
    requireWritable();
    browseMode();
    state = State::Insert;
    clearFields();
    setWritable(true);
}

void SqliteTable::edit() {
    requireWritable();
    if (state != State::Browse)
        return;
    if (!hasRow)
        throw EngineError(QStringLiteral("La tabla \"%1\" no tiene un registro actual que "
                                         "modificar.")
                              .arg(displayName()));
    // The row is reloaded so the buffer starts from the stored values; a row deleted meanwhile is
    // reported.
    if (!loadRow())
        throw EngineError(
            QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(displayName()));
    state = State::Edit;
    setWritable(true);
}

void SqliteTable::remove() {
    requireWritable();
    // Removing during an insert drops the unsaved buffer and deletes nothing.
    if (state == State::Insert) {
        cancelRow();
        return;
    }
    if (state == State::Edit) {
        state = State::Browse;
        setWritable(false);
    }
    if (!hasRow)
        throw EngineError(QStringLiteral("La tabla \"%1\" no tiene un registro actual que "
                                         "eliminar.")
                              .arg(displayName()));
    // The place is found before the delete, since afterwards the row is no longer in the table for
    // a rebuilt key set to find.
    if (!walksByRowid())
        locate();
    {
        Statement& s =
            statement(QStringLiteral("DELETE") + from() + QStringLiteral(" WHERE rowid = :cur"));
        Statement::Scope scope(s);
        bindNamed(s, ":cur", rowid);
        s.step();
    }
    if (sqlite3_changes(handle()) == 0)
        throw EngineError(
            QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(displayName()));

    // The deleted rowid still serves as the lower bound for the next row.
    if (walksByRowid()) {
        if (!nextByRowid())
            noRow();
        return;
    }
    size_t n = pos;
    if (onKey)
        keys.erase(keys.begin() + std::ptrdiff_t(n));
    if (n < keys.size()) {
        moveTo(keys[n]);
        pos = n;
        onKey = true;
        located = true;
    } else {
        noRow();
    }
}

// ---------------------------------------------------------------------------

std::unique_ptr<TableEngine> openTable(const QString& folder, const QString& table,
                                       const QString& indexName) {
    // Opens the table on its own connection.
    return std::make_unique<SqliteTable>(folder, table, indexName);
}

std::unique_ptr<TableEngine> openTableIn(SqliteTransaction& transaction, const QString& table,
                                         const QString& indexName, Table* owner) {
    // Opens the table on the transaction's connection, looking the file up in the transaction's
    // folder.
    return std::make_unique<SqliteTable>(transaction.folder(), table, indexName, &transaction,
                                         owner);
}

} // namespace data::sqlite
