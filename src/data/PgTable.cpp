/*
 * Opens a table of the company on the PostgreSQL server as a cursor with search, range, insert,
 * edit, post and delete, behaving like the table files. The columns and key come from the
 * connection. useIndex picks the order, and orderBy and rangeCondition turn that order and range
 * into SQL. The cursor then either walks the key in batches (fetchAfter, advance) or keeps the
 * ordered list of visible keys or rows (ensureRows) and reads keyed rows on demand into a cache
 * (fetchFrom, showRow). A move first leaves insert or edit state through browseMode.
 */
#include "data/EngineError.h"
#include "data/Pg.h"
#include "data/PgTransaction.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "data/Values.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <optional>

namespace data::pg {

namespace {

// Rows read at a time while the cursor walks a table with a key.
constexpr int Batch = 256;

// A table of the company's database. The visible rows are those of the
// range, in the order of the index (text in byte order, as the table files
// sort it), then by the key. A table with a key (the module's own two) walks
// its primary index by key a batch of rows at a time, with nothing built (a
// large table stays cheap to open, search and post into); a named index or a
// range keeps the keys of the visible rows and reads the rows in batches as
// the cursor walks. A table without a key (the suite's, read-only) is read
// whole.
class PgTable final : public TableEngine {
public:
    PgTable(Connection& connection, const QString& table, const QString& indexName)
        : c(connection), display(sqlite::baseTableName(table)), name(display.toLower()) {
        const std::vector<Column>* columns = c.columns(name);
        if (!columns)
            throw EngineError(QStringLiteral("La tabla \"%1\" no existe en la base de datos "
                                             "\"%2\".")
                                  .arg(display, c.shownLocation()));
        cols = *columns;
        for (const Column& col : cols)
            fieldsOfRow.emplace_back(col.name, col.kind);
        const QString keyName = c.keyColumn(name);
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].name == keyName)
                keyCol = int(i);
        // keyCol stays -1 when the table has no single-column key; such a table, like any table
        // not of the module, refuses writes.
        readOnly = !schema::isModuleTable(name) || keyCol < 0;
        quoted = sqlite::quoteIdentifier(name);
        QStringList list;
        for (const Column& col : cols)
            list << sqlite::quoteIdentifier(col.name);
        columnList = list.join(QStringLiteral(", "));
        // useIndex must come before firstRow, because orderBy, rangeCondition and walks read index
        // and primary.
        useIndex(indexName);
        firstRow();
    }

    bool isReadOnly() const override { return readOnly; }

    void setIndexName(const QString& indexName) override {
        browseMode();
        useIndex(indexName);
        ranged = false;
        rangeFrom = rangeTo = QVariant();
        reloadKeepingRow();
    }

    // Only the leading fields of the index need values: with a two-field index, one value searches
    // on the first field alone. Without a key the rows in memory are scanned with same; with a
    // key, the server returns the first matching key in the current order within the range, and
    // the cursor is put on it.
    bool findKey(const QVariantList& values) override {
        browseMode();
        if (values.isEmpty() || size_t(values.size()) > index.size())
            throw EngineError(QStringLiteral("La búsqueda en la tabla \"%1\" lleva %2 valores y "
                                             "el índice tiene %3 campos.")
                                  .arg(display)
                                  .arg(values.size())
                                  .arg(qsizetype(index.size())));
        std::vector<QVariant> wanted;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const Column& col = cols[size_t(index[i])];
            wanted.push_back(values::toStored(col.kind, values[i], col.name));
        }
        if (keyCol < 0) {
            ensureRows();
            for (size_t r = 0; r < rows.size(); ++r) {
                bool match = true;
                for (size_t i = 0; i < wanted.size() && match; ++i)
                    match = same(rows[r][size_t(index[int(i)])], wanted[i]);
                if (match) {
                    moveTo(r);
                    return true;
                }
            }
            return false;
        }
        QStringList conditions;
        Params params;
        rangeCondition(conditions, params);
        for (size_t i = 0; i < wanted.size(); ++i) {
            const Column& col = cols[size_t(index[int(i)])];
            // A null value is matched with IS NULL, since "= NULL" holds for no row in SQL.
            if (wanted[i].isNull()) {
                conditions << sqlite::quoteIdentifier(col.name) + QStringLiteral(" IS NULL");
            } else {
                const QString p = QStringLiteral("k%1").arg(i);
                conditions << sqlite::quoteIdentifier(col.name) + QStringLiteral(" = :") + p;
                params.push_back(param(p, col.kind, wanted[i]));
            }
        }
        const Result r =
            c.exec(QStringLiteral("SELECT ") + keyName() + QStringLiteral(" FROM ") + quoted +
                       QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                       orderBy() + QStringLiteral(" LIMIT 1"),
                   params, lead());
        if (r.rows() == 0)
            return false;
        locate(r.stored(0, 0, FieldKind::Integer).toLongLong());
        return true;
    }

    // The range bounds the first field of the current index, inclusive at both ends. Setting one
    // ends any walk by key, as walks() needs no range, and the visible keys are read again.
    void setRange(const QVariant& from, const QVariant& to) override {
        browseMode();
        const Column& col = cols[size_t(index.front())];
        rangeFrom = values::toStored(col.kind, from, col.name);
        rangeTo = values::toStored(col.kind, to, col.name);
        ranged = true;
        loaded = false;
        firstRow();
    }

    void cancelRange() override {
        browseMode();
        if (!ranged)
            return;
        ranged = false;
        rangeFrom = rangeTo = QVariant();
        reloadKeepingRow();
    }

    void first() override {
        browseMode();
        loaded = false; // a walk reads the rows as they are now, others' writes too
        firstRow();
    }

    void next() override {
        browseMode();
        // At the last row atEof is set, but the cursor position and the fields stay as they were.
        if (atEof)
            return;
        if (walks()) {
            if (!advance())
                atEof = true;
        } else if (pos + 1 < count()) {
            moveTo(pos + 1);
        } else {
            atEof = true;
        }
    }

    bool eof() const override { return atEof; }

    int recordCount() override {
        // While walking there is no range, so the count is that of the whole table on the server;
        // otherwise it is the number of visible rows.
        if (walks()) {
            const Result r = c.exec(QStringLiteral("SELECT COUNT(*) FROM ") + quoted, {}, lead());
            return int(r.stored(0, 0, FieldKind::Integer).toLongLong());
        }
        ensureRows();
        return int(count());
    }

    void insert() override {
        requireWritable();
        browseMode();
        state = State::Insert;
        // Fields are nulled and unmodified so that post sends only those the caller sets; the rest
        // take the server's defaults.
        for (Field& f : fieldsOfRow) {
            f.setStoredValue(QVariant());
            f.setModified(false);
            f.setWritable(true);
        }
    }

    void edit() override {
        requireWritable();
        // A second edit while inserting or editing does nothing.
        if (state != State::Browse)
            return;
        if (!onRow())
            throw EngineError(QStringLiteral("La tabla \"%1\" no tiene un registro actual que "
                                             "modificar.")
                                  .arg(display));
        // The row is read again before editing, so the buffer starts from its present values and a
        // row deleted by others fails here.
        if (!loadRow(currentKey))
            throw EngineError(
                QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(display));
        state = State::Edit;
        for (Field& f : fieldsOfRow)
            f.setWritable(true);
    }

    void post() override {
        if (state == State::Browse)
            throw EngineError(
                QStringLiteral("La tabla \"%1\" no está en modo de inserción o edición.")
                    .arg(display));
        QStringList names, values;
        Params params;
        // Only modified fields are written, each as parameter vN with N its column number, e.g. v3
        // for the fourth column.
        for (size_t i = 0; i < fieldsOfRow.size(); ++i) {
            if (!fieldsOfRow[i].isModified())
                continue;
            const QString p = QStringLiteral("v%1").arg(i);
            names << sqlite::quoteIdentifier(cols[i].name);
            values << QLatin1Char(':') + p;
            params.push_back(param(p, cols[i].kind, fieldsOfRow[i].storedValue()));
        }
        if (state == State::Insert) {
            // RETURNING gives the new row's key; loaded is cleared so the reloaded visible list
            // holds the new row when locate looks for it.
            const QString sql = names.isEmpty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2")
                                          .arg(quoted, keyName())
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                          .arg(quoted, names.join(QStringLiteral(", ")),
                                               values.join(QStringLiteral(", ")), keyName());
            const Result r = c.exec(sql, params, lead());
            const qint64 key = r.stored(0, 0, FieldKind::Integer).toLongLong();
            leaveEdit();
            loaded = false;
            locate(key);
            return;
        }
        // An edit that changed nothing writes nothing and just leaves edit state.
        if (names.isEmpty()) {
            cancel();
            return;
        }
        QStringList assignments;
        for (qsizetype i = 0; i < names.size(); ++i)
            assignments << names[i] + QStringLiteral(" = ") + values[i];
        params.push_back(Param::integer(QStringLiteral("cur"), currentKey));
        const Result r = c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :cur")
                                    .arg(quoted, assignments.join(QStringLiteral(", ")), keyName()),
                                params, lead());
        // No row changed means the key no longer exists on the server.
        if (r.changed() == 0)
            throw EngineError(
                QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(display));
        qint64 key = currentKey;
        bool reordered = false;
        // The order must be read again when the key or a field of the current index changed: with
        // an index on a name field, renaming a row moves it, so loaded is cleared and locate finds
        // its new position.
        for (size_t i = 0; i < fieldsOfRow.size(); ++i) {
            if (!fieldsOfRow[i].isModified())
                continue;
            if (int(i) == keyCol) {
                key = fieldsOfRow[i].asInteger();
                reordered = true;
            }
            if (std::find(index.begin(), index.end(), int(i)) != index.end())
                reordered = true;
        }
        leaveEdit();
        if (reordered)
            loaded = false;
        // The cached copy is stale after the update; showing the row reads it again.
        cache.remove(currentKey);
        locate(key);
    }

    void cancel() override {
        // The fields go back to the current row, or to empty fields when there is none, as after
        // an insert into an empty table.
        if (state == State::Browse)
            return;
        leaveEdit();
        if (onRow())
            showRow();
        else
            clearFields();
    }

    void remove() override {
        requireWritable();
        // Removing during an insert drops the new buffer; during an edit the changes are dropped,
        // not posted, before the row is deleted.
        if (state == State::Insert) {
            cancel();
            return;
        }
        if (state == State::Edit)
            leaveEdit();
        if (!onRow())
            throw EngineError(QStringLiteral("La tabla \"%1\" no tiene un registro actual que "
                                             "eliminar.")
                                  .arg(display));
        const Result r =
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :cur").arg(quoted, keyName()),
                   {Param::integer(QStringLiteral("cur"), currentKey)}, lead());
        if (r.changed() == 0)
            throw EngineError(
                QStringLiteral("El registro de la tabla \"%1\" ya no existe.").arg(display));
        cache.remove(currentKey);
        if (walks()) {
            // While walking, the cursor goes to the next row read ahead or, failing that, to the
            // next key above the deleted one.
            if (!advance())
                noRow();
            return;
        }
        // Dropping the deleted key makes pos name the row that followed it; when it was the last,
        // the cursor ends at eof with empty fields.
        if (pos < keys.size() && keys[pos] == currentKey)
            keys.erase(keys.begin() + std::ptrdiff_t(pos));
        if (pos < keys.size())
            moveTo(pos);
        else
            noRow();
    }

    std::vector<Field>& fields() override { return fieldsOfRow; }

private:
    enum class State { Browse, Insert, Edit };

    QString lead() const { return QStringLiteral("Error en la tabla \"%1\"").arg(display); }
    QString keyName() const { return sqlite::quoteIdentifier(cols[size_t(keyCol)].name); }

    static Param param(const QString& name, FieldKind kind, const QVariant& stored) {
        return Param::stored(name, kind, stored);
    }

    // Matches a searched value with a stored one for a table without key: null equals only null,
    // text compares as text when either side is text, anything else as a number, so 1 and 1.0
    // match.
    static bool same(const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return a.toString() == b.toString();
        return a.toDouble() == b.toDouble();
    }

    void requireWritable() const {
        if (readOnly)
            throw EngineError(QStringLiteral("La tabla \"%1\" es de solo lectura.").arg(display));
    }

    // Maps the index's column names to positions in cols, skipping names that match no column. An
    // empty index name means the order by key, or no field at all for a table without one.
    void useIndex(const QString& indexName) {
        std::vector<int> columns;
        if (!indexName.trimmed().isEmpty()) {
            const QStringList names = c.indexColumns(name, indexName.trimmed());
            if (names.isEmpty())
                throw EngineError(QStringLiteral("El índice \"%1\" no existe en la tabla \"%2\".")
                                      .arg(indexName, display));
            for (const QString& n : names) {
                for (size_t i = 0; i < cols.size(); ++i)
                    if (cols[i].name == n)
                        columns.push_back(int(i));
            }
        } else if (keyCol >= 0) {
            columns.push_back(keyCol);
        }
        index = columns.empty() ? std::vector<int>{} : columns;
        if (index.empty())
            index.push_back(0); // a range or search on the row order uses the first field
        // primary is true when no index was named; orderBy and walks read it.
        primary = indexName.trimmed().isEmpty();
    }

    // Order for the current index: its fields, text ones under the C collation for byte order,
    // then the key as a tie-breaker. In the primary order a keyed table sorts by key alone, and a
    // table without key by ctid alone, the row's physical position.
    QString orderBy() const {
        QStringList order;
        if (!primary || keyCol < 0) {
            for (int i : index) {
                if (primary && keyCol < 0)
                    break;
                QString term = sqlite::quoteIdentifier(cols[size_t(i)].name);
                if (cols[size_t(i)].kind == FieldKind::String)
                    term += QStringLiteral(" COLLATE \"C\"");
                order << term;
            }
        }
        order << (keyCol >= 0 ? keyName() : QStringLiteral("ctid"));
        return QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }

    // A range from "A" to "C" on a text field adds field COLLATE "C" >= :rf and field COLLATE "C"
    // <= :rt; a null end leaves that side open, and two null ends select rows where the field is
    // null.
    void rangeCondition(QStringList& conditions, Params& params) const {
        if (!ranged)
            return;
        const Column& col = cols[size_t(index.front())];
        const QString column = sqlite::quoteIdentifier(col.name);
        if (rangeFrom.isNull() && rangeTo.isNull()) {
            conditions << column + QStringLiteral(" IS NULL");
            return;
        }
        const QString collate =
            col.kind == FieldKind::String ? QStringLiteral(" COLLATE \"C\"") : QString();
        if (!rangeFrom.isNull()) {
            conditions << column + collate + QStringLiteral(" >= :rf");
            params.push_back(param(QStringLiteral("rf"), col.kind, rangeFrom));
        }
        if (!rangeTo.isNull()) {
            conditions << column + collate + QStringLiteral(" <= :rt");
            params.push_back(param(QStringLiteral("rt"), col.kind, rangeTo));
        }
    }

    QString where(Params& params) const {
        QStringList conditions;
        rangeCondition(conditions, params);
        return conditions.isEmpty()
                   ? QString()
                   : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }

    // The visible rows (their keys, or the rows themselves), read once until
    // something changes them.
    void ensureRows() {
        if (loaded)
            return;
        Params params;
        const QString filter = where(params);
        keys.clear();
        rows.clear();
        // The cache is emptied with the keys, so rows read before a reload are read again, others'
        // writes included.
        cache.clear();
        // A keyed table keeps only its keys here and reads rows later through fetchFrom; a table
        // without key keeps every row, since it cannot find one again by key.
        if (keyCol >= 0) {
            const Result r = c.exec(QStringLiteral("SELECT ") + keyName() +
                                        QStringLiteral(" FROM ") + quoted + filter + orderBy(),
                                    params, lead());
            keys.reserve(size_t(r.rows()));
            for (int i = 0; i < r.rows(); ++i)
                keys.push_back(r.stored(i, 0, FieldKind::Integer).toLongLong());
        } else {
            const Result r = c.exec(QStringLiteral("SELECT ") + columnList +
                                        QStringLiteral(" FROM ") + quoted + filter + orderBy(),
                                    params, lead());
            rows.reserve(size_t(r.rows()));
            for (int i = 0; i < r.rows(); ++i) {
                std::vector<QVariant> row;
                for (int k = 0; k < r.columns(); ++k)
                    row.push_back(r.stored(i, k, cols[size_t(k)].kind));
                rows.push_back(std::move(row));
            }
        }
        loaded = true;
    }

    size_t count() const { return keyCol >= 0 ? keys.size() : rows.size(); }
    // Walking by key needs a key, the primary order and no range; in every other case the cursor
    // works on the list built by ensureRows.
    bool walks() const { return keyCol >= 0 && primary && !ranged; }

    // The rows after `after` (all from the start without it) by key, a batch.
    void fetchAfter(std::optional<qint64> after) {
        // The batch replaces what was read ahead: at most Batch rows, i.e. 256, with keys above
        // `after`.
        ahead.clear();
        Params params;
        QString filter;
        if (after) {
            filter = QStringLiteral(" WHERE ") + keyName() + QStringLiteral(" > :cur");
            params.push_back(Param::integer(QStringLiteral("cur"), *after));
        }
        const Result r = c.exec(QStringLiteral("SELECT ") + columnList + QStringLiteral(" FROM ") +
                                    quoted + filter + QStringLiteral(" ORDER BY ") + keyName() +
                                    QStringLiteral(" LIMIT %1").arg(Batch),
                                params, lead());
        for (int i = 0; i < r.rows(); ++i) {
            std::vector<QVariant> row;
            for (int k = 0; k < r.columns(); ++k)
                row.push_back(r.stored(i, k, cols[size_t(k)].kind));
            ahead.push_back(std::move(row));
        }
    }

    // The next row by key, walking the primary index.
    bool advance() {
        if (ahead.empty())
            fetchAfter(hasRow || atEof ? std::optional<qint64>(currentKey) : std::nullopt);
        if (ahead.empty())
            return false;
        std::vector<QVariant> row = std::move(ahead.front());
        ahead.pop_front();
        currentKey = row[size_t(keyCol)].toLongLong();
        hasRow = true;
        atEof = false;
        setFields(row);
        return true;
    }
    bool onRow() const { return hasRow; }

    // Reads the rows of the keys from `from` on, a batch at a time.
    void fetchFrom(size_t from) {
        // Keys already cached are skipped, so at most Batch unread keys from `from` on are named.
        QStringList list;
        for (size_t i = from; i < keys.size() && list.size() < Batch; ++i)
            if (!cache.contains(keys[i]))
                list << QString::number(keys[i]);
        if (list.isEmpty())
            return;
        // The keys travel as one text parameter such as {5,8,13}, cast to a bigint array on the
        // server.
        const Result r =
            c.exec(QStringLiteral("SELECT ") + columnList + QStringLiteral(" FROM ") + quoted +
                       QStringLiteral(" WHERE ") + keyName() +
                       QStringLiteral(" = ANY(CAST(:keys AS bigint[]))"),
                   {Param::text(QStringLiteral("keys"),
                                QLatin1Char('{') + list.join(QLatin1Char(',')) + QLatin1Char('}'))},
                   lead());
        for (int i = 0; i < r.rows(); ++i) {
            std::vector<QVariant> row;
            for (int k = 0; k < r.columns(); ++k)
                row.push_back(r.stored(i, k, cols[size_t(k)].kind));
            cache.insert(row[size_t(keyCol)].toLongLong(), std::move(row));
        }
    }

    // Reads one row by key into the cache and the fields; false, with the fields untouched, when
    // the key is gone.
    bool loadRow(qint64 key) {
        const Result r =
            c.exec(QStringLiteral("SELECT ") + columnList + QStringLiteral(" FROM ") + quoted +
                       QStringLiteral(" WHERE ") + keyName() + QStringLiteral(" = :cur"),
                   {Param::integer(QStringLiteral("cur"), key)}, lead());
        if (r.rows() == 0)
            return false;
        std::vector<QVariant> row;
        for (int k = 0; k < r.columns(); ++k)
            row.push_back(r.stored(0, k, cols[size_t(k)].kind));
        cache.insert(key, row);
        setFields(row);
        return true;
    }

    void setFields(const std::vector<QVariant>& row) {
        for (size_t i = 0; i < fieldsOfRow.size(); ++i) {
            // A shorter row, or none, leaves the remaining fields null; every field ends
            // unmodified.
            fieldsOfRow[i].setStoredValue(i < row.size() ? row[i] : QVariant());
            fieldsOfRow[i].setModified(false);
        }
    }

    void clearFields() { setFields({}); }

    void showRow() {
        if (keyCol < 0) {
            setFields(rows[pos]);
            return;
        }
        // A cache miss reads a batch from the current position on, so stepping forward row by row
        // costs one query per Batch rows.
        if (!cache.contains(currentKey))
            fetchFrom(pos);
        const auto it = cache.constFind(currentKey);
        if (it == cache.constEnd())
            clearFields(); // gone meanwhile: reads as empty until the cursor moves
        else
            setFields(it.value());
    }

    // at must be below count(); a keyed table takes its key from keys, one without key shows
    // rows[at] directly.
    void moveTo(size_t at) {
        pos = at;
        hasRow = true;
        atEof = false;
        if (keyCol >= 0)
            currentKey = keys[at];
        showRow();
    }

    void noRow() {
        // currentKey is kept, so a walk at eof can still go on above it.
        hasRow = false;
        atEof = true;
        clearFields();
    }

    void firstRow() {
        // A walk reads the first batch from the lowest key; otherwise the visible list is loaded
        // if needed and the cursor goes to its first entry, or to eof when it is empty.
        if (walks()) {
            fetchAfter(std::nullopt);
            if (!advance())
                noRow();
            return;
        }
        ensureRows();
        if (count() > 0)
            moveTo(0);
        else
            noRow();
    }

    // After the order or the rows changed: the same row if it is still to
    // be seen, else the first.
    void reloadKeepingRow() {
        const bool had = hasRow;
        const qint64 key = currentKey;
        loaded = false;
        // A keyed table finds its row again by key; a table without key keeps the position,
        // clamped to eof when the list got shorter.
        if (had && keyCol >= 0)
            locate(key);
        else if (!had)
            firstRow();
        else {
            ensureRows();
            if (pos >= count())
                noRow();
            else
                moveTo(pos);
        }
    }

    // Puts the cursor on the row of `key`, which may lie outside the range
    // (an edit moved it): its fields are shown, and next goes on from where
    // it would stand.
    void locate(qint64 key) {
        if (walks()) {
            // Read-ahead rows belong to the old position; dropping them makes the next advance
            // fetch the keys above `key`.
            ahead.clear();
            currentKey = key;
            hasRow = true;
            atEof = false;
            if (!loadRow(key))
                clearFields();
            return;
        }
        ensureRows();
        const auto it = std::find(keys.begin(), keys.end(), key);
        if (it != keys.end()) {
            moveTo(size_t(it - keys.begin()));
            return;
        }
        // For a key outside the visible list, pos is set past its end, so next sets eof instead of
        // moving to a visible row.
        currentKey = key;
        hasRow = true;
        atEof = false;
        pos = keys.size();
        loadRow(key);
    }

    void leaveEdit() {
        state = State::Browse;
        for (Field& f : fieldsOfRow)
            f.setWritable(false);
    }

    // A cursor move leaves insert or edit state as the table files do: a
    // changed buffer is posted, an unchanged one dropped.
    void browseMode() {
        // Every move, search and range change calls this first; when post throws, the table stays
        // in insert or edit state.
        if (state == State::Browse)
            return;
        const bool changed = std::any_of(fieldsOfRow.begin(), fieldsOfRow.end(),
                                         [](const Field& f) { return f.isModified(); });
        if (changed)
            post();
        else
            cancel();
    }

    Connection& c;
    QString display;
    QString name;
    QString quoted;
    QString columnList;
    std::vector<Column> cols;
    std::vector<Field> fieldsOfRow;
    // Position of the key column in cols, -1 without one.
    int keyCol = -1;
    bool readOnly = true;

    std::vector<int> index; // columns of the current index
    // True while no index is named, so the order is by key or by ctid.
    bool primary = true;
    bool ranged = false;
    QVariant rangeFrom, rangeTo;

    State state = State::Browse;
    // Whether keys or rows match the current index and range; clearing it makes ensureRows read
    // them again.
    bool loaded = false;
    std::vector<qint64> keys;                   // a table with a key
    QHash<qint64, std::vector<QVariant>> cache; // rows read, by key
    std::vector<std::vector<QVariant>> rows;    // a table without one
    std::deque<std::vector<QVariant>> ahead;    // the next rows by key, while walking
    // Position in keys or rows; not used while walking.
    size_t pos = 0;
    bool hasRow = false;
    bool atEof = true;
    // Key of the row under the cursor, also kept at eof so a walk can go on from there.
    qint64 currentKey = 0;
};

} // namespace

// Opens the table on a given connection; openTable uses the process's connection for the location.
std::unique_ptr<TableEngine> openTableOn(Connection& connection, const QString& table,
                                         const QString& indexName) {
    return std::make_unique<PgTable>(connection, table, indexName);
}

std::unique_ptr<TableEngine> openTable(const QString& location, const QString& table,
                                       const QString& indexName) {
    return openTableOn(Connection::of(location), table, indexName);
}

} // namespace data::pg
