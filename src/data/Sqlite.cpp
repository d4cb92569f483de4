/*
 * Wraps the SQLite C calls the data layer uses: connections and prepared statements that own their
 * handles and turn failing return codes into an EngineError carrying a lead text and SQLite's
 * message, conversions between column or bound values and QVariant, and the lookup of table files
 * in a folder without regard to letter case. A process-wide busy timeout is read each time a
 * connection or recovery opening is made, so a change reaches only later openings.
 */
#include "data/Sqlite.h"

#include "core/DiskNames.h"
#include "data/Collation.h"
#include "data/Engine.h"
#include "data/EngineError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace data {

namespace {
int busyTimeout = 5000;
} // namespace

int busyTimeoutMs() {
    return busyTimeout;
}

void setBusyTimeoutMs(int ms) {
    // Negative values are stored as 0, which turns SQLite's waiting off.
    busyTimeout = ms < 0 ? 0 : ms;
}

} // namespace data

namespace data::sqlite {

namespace {

QString engineText(sqlite3* db) {
    if (!db)
        return QStringLiteral("sin conexión");
    return QString::fromUtf8(sqlite3_errmsg(db));
}

EngineError failure(const QString& lead, const QString& engine) {
    // An empty lead leaves the engine's text alone, with no ": " before it.
    if (lead.isEmpty())
        return EngineError(engine);
    return EngineError(lead + QStringLiteral(": ") + engine);
}

} // namespace

void raise(const QString& lead, sqlite3* db) {
    throw failure(lead, engineText(db));
}

// ---------------------------------------------------------------------------

void Connection::open(const QString& filename, int flags, const QString& errorLead) {
    // Any earlier connection is closed first, so a failed open leaves the object closed.
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(filename.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // With a handle, sqlite3_errmsg gives the reason; without one, only the code's generic
        // text is available. The handle is closed before throwing.
        const QString text = db ? engineText(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw failure(errorLead, text);
    }
    sqlite3_busy_timeout(db, data::busyTimeoutMs());
    // Collations are registered before the handle is stored, so an open connection always has
    // them.
    registerCollations(db);
    m_db = db;
}

void Connection::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Connection::exec(const QString& sql, const QString& errorLead) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message from sqlite3_exec is copied and then freed; without one, the connection's
        // last error is used.
        const QString text = message ? QString::fromUtf8(message) : engineText(m_db);
        sqlite3_free(message);
        throw failure(errorLead, text);
    }
}

// ---------------------------------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql, const QString& errorLead, bool persistent,
                     QString* rest)
    : m_errorLead(errorLead) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt, &tail);
    // The rest is set before the result is checked: for "SELECT 1; SELECT 2" it is " SELECT 2",
    // and a null tail gives "".
    if (rest)
        *rest = tail ? QString::fromUtf8(tail) : QString();
    if (rc != SQLITE_OK) {
        const QString text = engineText(db);
        // On failure the half-made statement is finalized and m_stmt cleared before throwing, so
        // the object never holds a failed handle.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw failure(errorLead, text);
    }
}

Statement::~Statement() {
    finalize();
}

Statement::Statement(Statement&& other) noexcept
    : m_stmt(other.m_stmt), m_errorLead(std::move(other.m_errorLead)) {
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Move assignment finalizes its own statement before taking the other's, which is left
        // empty.
        finalize();
        m_stmt = other.m_stmt;
        m_errorLead = std::move(other.m_errorLead);
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::finalize() {
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

void Statement::bind(int index, const QVariant& value) {
    if (bindValue(m_stmt, index, value) != SQLITE_OK)
        raise(m_errorLead, sqlite3_db_handle(m_stmt));
}

void Statement::bindInt64(int index, qint64 value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        raise(m_errorLead, sqlite3_db_handle(m_stmt));
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString text = engineText(sqlite3_db_handle(m_stmt));
    // The statement is reset before the throw, so it drops its locks and can be stepped again.
    sqlite3_reset(m_stmt);
    throw failure(m_errorLead, text);
}

void Statement::reset() {
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

QVariant Statement::value(int column) const {
    return columnValue(m_stmt, column);
}

QString Statement::text(int column) const {
    // A SQL NULL gives a null pointer and a null QString; the byte count reads exactly the stored
    // length.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

// ---------------------------------------------------------------------------

QVariant columnValue(sqlite3_stmt* stmt, int column) {
    // Chooses by the storage type of the value in the current row, not by the column's declared
    // type.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone when this
        // returns.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        // Every other type, QString included, is bound as the UTF-8 of its toString() text.
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

FieldKind columnKind(sqlite3_stmt* stmt, int column, const QHash<QString, QString>& declaredTypes,
                     bool onRow) {
    // Only a result column taken straight from a table has a declared type; an expression or alias
    // falls to the lookup by its lower-cased name, then to the row's value.
    if (const char* declared = sqlite3_column_decltype(stmt, column))
        return kindFromDeclaredType(QString::fromUtf8(declared));
    const auto it =
        declaredTypes.constFind(QString::fromUtf8(sqlite3_column_name(stmt, column)).toLower());
    if (it != declaredTypes.constEnd())
        return kindFromDeclaredType(it.value());
    if (onRow) {
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return FieldKind::Integer;
        case SQLITE_FLOAT:
            return FieldKind::Float;
        default:
            break;
        }
    }
    return FieldKind::String;
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void recoverHotJournal(const QString& absolutePath) {
    // A missing journal reports size 0, so only a non-empty journal causes an opening.
    if (QFileInfo(absolutePath + QStringLiteral("-journal")).size() <= 0)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(absolutePath).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, data::busyTimeoutMs());
        // Any read makes SQLite roll back the hot journal; the result is ignored.
        sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // Closes the handle whether or not the opening succeeded; closing a null handle does nothing.
    sqlite3_close(db);
}

QString readOnlyUri(const QString& absolutePath) {
    // Everything but "/" is percent-encoded so that "?", "#" or "%" in a path cannot end or change
    // the URI: "/a b/x.dat" gives "file:/a%20b/x.dat?mode=ro".
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(absolutePath, QByteArrayLiteral("/"))) +
           QStringLiteral("?mode=ro");
}

QString baseTableName(const QString& name) {
    QString base = name.trimmed();
    // The later of either separator wins: "Empre001\SFixed.DAT" gives "SFixed".
    const qsizetype cut =
        qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        base = base.mid(cut + 1);
    if (base.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        base.chop(4);
    return base;
}

QString resolveFolder(const QString& folder) {
    QString path = folder.trimmed();
    // Backslashes become slashes before the path is made absolute against the working folder.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(
        QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
    if (QFileInfo(path).isDir())
        return path;
    // Some name differs in letter case or ends in blanks, or is missing.
    return QDir::cleanPath(core::disknames::diskSpelling(path));
}

QString findTableFile(const QString& folder, const QString& table) {
    const QString dir = resolveFolder(folder);
    const QString wanted = baseTableName(table) + QStringLiteral(".dat");
    // A name that is only a folder or ".dat" leaves no base and finds no file.
    if (baseTableName(table).isEmpty())
        return QString();
    const QString exact = QDir(dir).filePath(wanted);
    // The exact spelling is tried first, which avoids listing the folder.
    if (QFileInfo(exact).isFile())
        return exact;
    // Hidden files are listed too; the first case-insensitive match in the listing's order is
    // returned.
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir(dir).filePath(file);
    }
    return QString();
}

void raiseMissingTable(const QString& folder, const QString& table) {
    const QString base = baseTableName(table);
    const QString shown = folder.isEmpty() ? QDir::currentPath() : folder;
    const QString refused = core::disknames::unreachable(
        QDir(resolveFolder(folder)).filePath(base + QStringLiteral(".dat")));
    // A non-empty reason from unreachable means the folder or file could not be reached, which is
    // reported instead of absence.
    if (!refused.isEmpty())
        throw EngineError(
            QStringLiteral("No se pudo abrir la tabla \"%1\" de la carpeta \"%2\": %3")
                .arg(base, shown, refused));
    throw EngineError(
        QStringLiteral("La tabla \"%1\" no existe en la carpeta \"%2\".").arg(base, shown));
}

QString storedTableName(sqlite3* db, const QString& schemaName, const QString& table,
                        const QString& errorLead) {
    // The schema is quoted, so main or any attached name works; COLLATE NOCASE lets "sfixed" find
    // "SFixed" and return the stored spelling.
    Statement s(db,
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                               "name = ?1 COLLATE NOCASE")
                    .arg(quoteIdentifier(schemaName)),
                errorLead);
    s.bind(1, table);
    // Only the first matching row is read.
    return s.step() ? s.text(0) : QString();
}

} // namespace data::sqlite
