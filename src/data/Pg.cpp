/*
 * Connects the data layer to a PostgreSQL server through libpq. It recognises server locations and
 * hides their passwords. It converts between the server's text forms and Field's stored values:
 * integers, amounts in ten-thousandths, and dates as days since 30/12/1899. Connection::of keeps
 * one Connection per normalized location in a process-wide registry, and each operation first
 * calls ensureConnected, which reopens a lost connection and resets its cached columns, keys, lock
 * time-out and transaction flag. exec rewrites the SQL through prepare, sends parameters as text
 * built by valueText, and reads cells back through Result::stored and storedValue; every failure
 * goes through fail, which throws EngineError.
 */
#include "data/Pg.h"

#include "core/DateTime.h"
#include "data/Engine.h"
#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/SqlText.h"
#include "data/Sqlite.h"

#include <QDate>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <poll.h>
#include <utility>

namespace data {

// A location names a server when it is a postgres URI or a libpq keyword string whose first
// keyword is one of those listed: "host=db dbname=co" does, a folder path such as "/data/co" does
// not; leading spaces are allowed on both forms.
bool isServerLocation(const QString& location) {
    static const QRegularExpression keywords(
        QStringLiteral("^\\s*(service|host|hostaddr|dbname|port|user)\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = location.trimmed();
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive) ||
           keywords.match(text).hasMatch();
}

// Folder locations come back unchanged; server locations come back without their password.
QString shownLocation(const QString& location) {
    if (!isServerLocation(location))
        return location;
    QUrl url(location);
    if (url.isValid() && !url.password().isEmpty()) {
        url.setPassword(QString());
        return url.toString();
    }
    // Keyword form: each password value is masked, so "host=h password=s3 user=u" becomes "host=h
    // password=*** user=u".
    static const QRegularExpression password(QStringLiteral("password\\s*=\\s*\\S+"),
                                             QRegularExpression::CaseInsensitiveOption);
    return QString(location).replace(password, QStringLiteral("password=***"));
}

// Picks a display name in this order: the first schema of a search_path given in options, then the
// database, then the service, then a fixed fallback name.
QString serverCompanyName(const QString& location) {
    const QString text = location.trimmed();
    QString options, database, service;
    if (text.contains(QStringLiteral("://"))) {
        const QUrl url(text);
        const QString query = url.query(QUrl::FullyDecoded);
        for (const QString& pair : query.split(QLatin1Char('&'))) {
            // With no '=' the index is -1, so left() returns the whole pair as the key and the
            // value stays empty.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString key = pair.left(eq).trimmed().toLower();
            const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
            if (key == QLatin1String("options"))
                options = value;
            else if (key == QLatin1String("dbname"))
                database = value;
            else if (key == QLatin1String("service"))
                service = value;
        }
        // A URI without dbname in its query takes the database from its path, "/co" giving "co".
        if (database.isEmpty())
            database = url.path().mid(1);
    } else {
        // Each pair is a word, '=' and either a single-quoted value that may hold backslash
        // escapes (group 3, without quotes) or a run of non-spaces (group 2).
        static const QRegularExpression pair(
            QStringLiteral("(\\w+)\\s*=\\s*('((?:[^'\\\\]|\\\\.)*)'|\\S*)"));
        for (auto it = pair.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString key = m.captured(1).toLower();
            // Group 3 is null only when the unquoted form matched, so options='-c
            // search_path=acme' yields -c search_path=acme without the quotes.
            QString value = m.captured(3).isNull() ? m.captured(2) : m.captured(3);
            value.replace(QStringLiteral("\\'"), QStringLiteral("'"));
            if (key == QLatin1String("options"))
                options = value;
            else if (key == QLatin1String("dbname"))
                database = value;
            else if (key == QLatin1String("service"))
                service = value;
        }
    }
    // Takes the first schema, stopping at a space, comma or quote: "-c search_path=acme,public"
    // gives "acme".
    static const QRegularExpression searchPath(
        QStringLiteral("search_path\\s*=\\s*\"?([^\\s,\"]+)"));
    if (const QRegularExpressionMatch m = searchPath.match(options); m.hasMatch())
        return m.captured(1);
    if (!database.isEmpty())
        return database;
    if (!service.isEmpty())
        return service;
    return QStringLiteral("servidor");
}

// Every registered connection is closed, though each stays registered.
void closeServerConnections() {
    pg::Connection::closeAll();
}

} // namespace data

namespace data::pg {

namespace {

// Days from 30/12/1899 (day 0 of the date model) to the Julian day count.
constexpr qint64 JulianOfDayZero = 2415019;

// Performs no checks: callers must already have verified that all count characters are digits.
int digits(const char* p, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

// "YYYY-MM-DD" at p (a year of four digits or more).
std::optional<double> parseDate(const char* p, int length, int* used) {
    // The year is the run of leading digits before the first dash; "2024-03-05 10:00" gives dash 4
    // and uses 10 characters.
    int dash = 0;
    while (dash < length && p[dash] >= '0' && p[dash] <= '9')
        ++dash;
    // Texts such as "infinity" have no leading digits and fail here; dash + 6 > length makes sure
    // "-MM-DD" fits inside the text.
    if (dash < 4 || dash > 6 || dash + 6 > length || p[dash] != '-' || p[dash + 3] != '-')
        return std::nullopt;
    for (int k : {1, 2, 4, 5})
        if (p[dash + k] < '0' || p[dash + k] > '9')
            return std::nullopt;
    // QDate rejects impossible days such as 2023-02-30, which then give nullopt.
    const QDate date(digits(p, dash), digits(p + dash + 1, 2), digits(p + dash + 4, 2));
    if (!date.isValid())
        return std::nullopt;
    *used = dash + 6;
    // 1899-12-30 maps to 0 and 1900-01-01 to 2.
    return double(date.toJulianDay() - JulianOfDayZero);
}

// "HH:MM:SS[.ffffff]" at p, as a fraction of the day.
std::optional<double> parseTime(const char* p, int length) {
    // Fixed positions only: hours, minutes and seconds must be two digits each.
    if (length < 8 || p[2] != ':' || p[5] != ':')
        return std::nullopt;
    for (int k : {0, 1, 3, 4, 6, 7})
        if (p[k] < '0' || p[k] > '9')
            return std::nullopt;
    // "12:30:00" gives 45000 seconds, 0.520833 of a day.
    double seconds = digits(p, 2) * 3600.0 + digits(p + 3, 2) * 60.0 + digits(p + 6, 2);
    // Fractional digits add 0.1, 0.01… seconds each; the scan stops at the first non-digit, so a
    // zone suffix such as "+01" is ignored.
    if (length > 9 && p[8] == '.') {
        double scale = 0.1;
        for (int i = 9; i < length && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10)
            seconds += (p[i] - '0') * scale;
    }
    return seconds / 86400.0;
}

// An exact decimal text ("-1234.56789") in ten-thousandths, the fifth decimal
// rounding half away from zero.
std::optional<qint64> parseAmount(const char* p, int length) {
    // Returns nullopt for anything that is not plain decimal text; the caller then keeps the text
    // as a string.
    int i = 0;
    bool negative = false;
    if (i < length && (p[i] == '-' || p[i] == '+'))
        negative = p[i++] == '-';
    // Beyond this many whole units an amount does not fit in ten-thousandths.
    constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max() / 10000 + 1;
    qint64 units = 0;
    bool any = false;
    for (; i < length && p[i] >= '0' && p[i] <= '9'; ++i) {
        // Checking after each digit keeps units at most MaxUnits before the next multiply, so
        // units * 10 + 9 cannot overflow.
        units = units * 10 + (p[i] - '0');
        if (units > MaxUnits)
            return std::nullopt;
        any = true;
    }
    qint64 fraction = 0;
    int places = 0;
    bool roundUp = false;
    if (i < length && p[i] == '.') {
        for (++i; i < length && p[i] >= '0' && p[i] <= '9'; ++i) {
            any = true;
            // The first four decimals are kept, the fifth only decides rounding, and any later
            // ones are skipped: "1.23455" gives 12345 rounded up to 12346, "1.2" gives 12000.
            if (places < 4) {
                fraction = fraction * 10 + (p[i] - '0');
                ++places;
            } else if (places == 4) {
                roundUp = p[i] >= '5';
                ++places;
            }
        }
    }
    // Rejects texts with no digit at all ("", "-", ".") and texts with anything after the number,
    // such as an exponent or "NaN".
    if (!any || i != length)
        return std::nullopt;
    // Pads short fractions: "0.5" has places 1, so fraction 5 becomes 5000.
    for (int k = std::min(places, 4); k < 4; ++k)
        fraction *= 10;
    // The sign is applied after rounding, which makes it half away from zero: "-1.23455" gives
    // -12346. The 128-bit sum cannot overflow, so the range check below is exact.
    const __int128 raw = __int128(units) * 10000 + fraction + (roundUp ? 1 : 0);
    const __int128 value = negative ? -raw : raw;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(value);
}

// Floor sends a negative value with a time part to the earlier day: -0.25 gives 1899-12-29.
QString dateText(double days) {
    const qint64 whole = qint64(std::floor(days));
    return QDate::fromJulianDay(whole + JulianOfDayZero).toString(Qt::ISODate);
}

// The fraction is always in [0, 1): 0.5 gives 43200000 ms, "12:00:00.000".
QString timeText(double days) {
    double fraction = days - std::floor(days);
    qint64 ms = std::llround(fraction * 86400000.0);
    // Rounding just below midnight would give 24:00:00.000, so it is held at the day's last
    // millisecond.
    if (ms >= 86400000)
        ms = 86399999;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString amountText(qint64 raw) {
    const bool negative = raw < 0;
    // -(raw + 1) + 1 avoids negating the most negative qint64. For example, -12345 gives "-1.2345"
    // and 5 gives "0.0005".
    const quint64 magnitude = negative ? quint64(-(raw + 1)) + 1 : quint64(raw);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// Our connection defaults, which the location may override.
const char* const DefaultKeys[] = {"connect_timeout",  "application_name",    "keepalives",
                                   "keepalives_idle",  "keepalives_interval", "keepalives_count",
                                   "tcp_user_timeout", "client_encoding"};
// Paired by index with DefaultKeys (eight each); both arrays are copied before "dbname" is
// appended in ensureConnected.
const char* const DefaultValues[] = {"5", "monvela", "1", "10", "5", "3", "20000", "UTF8"};

// A location as libpq takes it: without the separator a folder join may
// have left at its end.
QByteArray connectionText(const QString& location) {
    QString text = location.trimmed();
    while (text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\'))) {
        if (text.endsWith(QStringLiteral("://")))
            break;
        text.chop(1);
    }
    return text.toUtf8();
}

// An integer as the server writes one: digits after an optional minus. Up to
// 18 digits, which always fit; nullopt for anything else.
std::optional<qint64> shortInteger(const char* text, int length) {
    // A lone "-" or an empty text fails the i == length test; 19 digits and more are left for the
    // caller's slower parse.
    int i = length > 0 && text[0] == '-' ? 1 : 0;
    if (i == length || length - i > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // Safe to read text[0]: reaching here means length is at least 1.
    return text[0] == '-' ? -value : value;
}

} // namespace

// Maps a column's type oid to how its text is converted; numeric columns become Currency and are
// held as exact ten-thousandths.
FieldKind kindOfType(Oid type) {
    switch (type) {
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
        return FieldKind::Integer;
    case oid::Float4:
    case oid::Float8:
        return FieldKind::Float;
    case oid::Numeric:
        return FieldKind::Currency;
    case oid::Date:
        return FieldKind::Date;
    case oid::Time:
        return FieldKind::Time;
    case oid::Timestamp:
    case oid::TimestampTz:
        return FieldKind::Timestamp;
    case oid::Bool:
        return FieldKind::Boolean;
    default:
        return FieldKind::String;
    }
}

// Converts one non-null cell's text to the stored representation that Field keeps for its kind.
QVariant storedValue(FieldKind kind, const char* text, int length) {
    switch (kind) {
    case FieldKind::Integer: {
        if (const std::optional<qint64> v = shortInteger(text, length))
            return QVariant(*v);
        // Integers too long for shortInteger are parsed again; values out of qint64 range stay as
        // text.
        bool ok = false;
        const qint64 v = QByteArray::fromRawData(text, length).toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldKind::Float:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case FieldKind::Currency:
        if (const std::optional<qint64> raw = parseAmount(text, length))
            return QVariant(*raw);
        return QVariant(QString::fromUtf8(text, length));
    case FieldKind::Date:
    case FieldKind::Timestamp: {
        int used = 0;
        const std::optional<double> day = parseDate(text, length, &used);
        if (!day)
            return QVariant(); // infinity, or a date before the year 1000
        double value = *day;
        // The time starts after the one separator character: in "2024-03-05 12:00:00" used is 10
        // and the time is read from index 11; a plain date has nothing after it.
        if (used + 1 < length)
            if (const std::optional<double> time = parseTime(text + used + 1, length - used - 1))
                value += *time;
        return QVariant(value);
    }
    case FieldKind::Time:
        if (const std::optional<double> time = parseTime(text, length))
            return QVariant(*time);
        return QVariant();
    case FieldKind::Boolean:
        // The server writes booleans as 't' or 'f'.
        return QVariant(qint64(length > 0 && text[0] == 't' ? 1 : 0));
    case FieldKind::String:
        break;
    }
    return QVariant(QString::fromUtf8(text, length));
}

// Returns a null QByteArray for a null value, which exec sends as SQL NULL and appendCopyValue
// writes as \N.
QByteArray valueText(FieldKind kind, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull())
        return QByteArray();
    // Each kind converts only its numeric stored form; anything else, such as text written into a
    // date field, falls through to the generic conversions at the end.
    const bool number =
        stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double;
    switch (kind) {
    case FieldKind::Currency:
        if (stored.typeId() == QMetaType::LongLong)
            return amountText(stored.toLongLong()).toUtf8();
        break;
    case FieldKind::Date:
        if (number)
            return dateText(stored.toDouble()).toUtf8();
        break;
    case FieldKind::Time:
        if (number)
            return timeText(stored.toDouble()).toUtf8();
        break;
    case FieldKind::Timestamp:
        // A timestamp of 0.5 is sent as "1899-12-30 12:00:00.000".
        if (number)
            return (dateText(stored.toDouble()) + QLatin1Char(' ') + timeText(stored.toDouble()))
                .toUtf8();
        break;
    case FieldKind::Boolean:
        if (number)
            return stored.toLongLong() != 0 ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
        break;
    case FieldKind::Float:
        // Seventeen significant digits are enough to give back the same double when parsed.
        if (number)
            return QByteArray::number(stored.toDouble(), 'g', 17);
        break;
    default:
        break;
    }
    if (stored.typeId() == QMetaType::Double)
        return QByteArray::number(stored.toDouble(), 'g', 17);
    if (stored.typeId() == QMetaType::QByteArray)
        return stored.toByteArray();
    return stored.toString().toUtf8();
}

// Appends one value in COPY text format; tab and newline separators between values are not added
// here.
void appendCopyValue(QByteArray& row, FieldKind kind, const QVariant& stored) {
    const QByteArray text = valueText(kind, stored);
    if (text.isNull()) {
        row += "\\N";
        return;
    }
    // Backslash, tab, newline and carriage return are escaped so a value cannot end its column or
    // row early: a\tb is written as a\\tb.
    for (const char c : text) {
        switch (c) {
        case '\\':
            row += "\\\\";
            break;
        case '\t':
            row += "\\t";
            break;
        case '\n':
            row += "\\n";
            break;
        case '\r':
            row += "\\r";
            break;
        default:
            row += c;
        }
    }
}

// Rewrites engine SQL for the server: :name parameters become $1, $2… in order of first use, and
// double-quoted names become lower-case quoted identifiers.
Statement prepare(const QString& sql, const QString& location) {
    Statement out;
    struct Rewrite {
        qsizetype begin, end;
        QString text;
    };
    std::vector<Rewrite> rewrites;
    QString previous; // the word before, upper-case
    for (const sqltext::Token& t : sqltext::tokens(sql)) {
        // previous holds the upper-cased word of the last token, so before is the word just ahead
        // of this one; any non-word token resets it to empty.
        const QString before = std::exchange(
            previous, t.kind == sqltext::Token::Kind::Word ? t.text.toUpper() : QString());
        if (t.kind == sqltext::Token::Kind::Parameter) {
            // Only parameters written with ':' are renumbered; other parameter tokens are left as
            // written.
            if (sql.at(t.begin) != QLatin1Char(':'))
                continue;
            qsizetype number = -1;
            // Names match regardless of case, so ":Id … :id" both become $1 and the server
            // receives the value once.
            for (qsizetype i = 0; i < out.parameters.size(); ++i) {
                if (out.parameters[i].compare(t.text, Qt::CaseInsensitive) == 0)
                    number = i;
            }
            if (number < 0) {
                out.parameters << t.text;
                number = out.parameters.size() - 1;
            }
            rewrites.push_back({t.begin, t.end, QStringLiteral("$%1").arg(number + 1)});
        } else if (t.kind == sqltext::Token::Kind::Quoted && sql.at(t.begin) == QLatin1Char('"') &&
                   before != QLatin1String("COLLATE")) {
            QString name = t.text;
            // A table named by the company's location and its name (as a
            // folder's path names a table file) is that table of the company.
            const QString place = QString::fromUtf8(connectionText(location));
            // Names after a dot are neither stripped nor shortened, only lower-cased.
            if (!t.afterDot && !place.isEmpty() && name.startsWith(place, Qt::CaseInsensitive))
                name = name.mid(place.size());
            if (!t.afterDot && sqltext::namesFile(name))
                name = sqlite::baseTableName(name.replace(QLatin1Char('\\'), QLatin1Char('/')));
            rewrites.push_back({t.begin, t.end, sqlite::quoteIdentifier(name.toLower())});
        }
    }
    QString text = sql;
    // Applied from last to first so each replacement leaves the offsets of the earlier ones valid.
    for (auto it = rewrites.rbegin(); it != rewrites.rend(); ++it)
        text.replace(it->begin, it->end - it->begin, it->text);
    out.text = text.toUtf8();
    return out;
}

// ------------------------------------------------------------------ Result

Result& Result::operator=(Result&& other) noexcept {
    // The current result is freed before another one is taken; moving onto itself does nothing,
    // and other is left null so only this object owns the result.
    if (this != &other) {
        PQclear(m_result);
        m_result = other.m_result;
        other.m_result = nullptr;
    }
    return *this;
}

QVariant Result::stored(int row, int column, FieldKind kind) const {
    // A null reads as an empty text (and a row or column beyond the result as
    // none): only then is it worth asking.
    const char* text = PQgetvalue(m_result, row, column);
    // An out-of-range cell gives a null text and so reads as null.
    if (!text || (text[0] == '\0' && PQgetisnull(m_result, row, column)))
        return QVariant();
    return storedValue(kind, text, PQgetlength(m_result, row, column));
}

int Result::changed() const {
    // PQcmdTuples is empty for commands that report no count, which toInt turns into 0.
    return QByteArray(PQcmdTuples(m_result)).toInt();
}

// -------------------------------------------------------------- Connection

namespace {
std::map<QString, std::unique_ptr<Connection>>& registry() {
    // Created on first use and never emptied, so the unique_ptrs keep each Connection at a fixed
    // address and references from of() stay valid for the life of the process.
    static std::map<QString, std::unique_ptr<Connection>> connections;
    return connections;
}
} // namespace

Connection& Connection::of(const QString& location) {
    // Keys use the normalized text, so "x" and "x/" share one connection.
    const QString key = QString::fromUtf8(connectionText(location));
    auto& all = registry();
    auto it = all.find(key);
    if (it == all.end())
        it = all.emplace(key, std::unique_ptr<Connection>(new Connection(key))).first;
    return *it->second;
}

void Connection::closeAll() {
    // The connections stay known: tables and transactions still open hold
    // them, and open them again at their next use.
    for (auto& [key, c] : registry()) {
        // The same reset as a reconnect in ensureConnected, so the next use opens a fresh
        // connection with new caches.
        if (c->m_conn)
            PQfinish(c->m_conn);
        c->m_conn = nullptr;
        c->m_inTransaction = false;
        c->m_lockTimeoutMs = -1;
        c->m_columns.clear();
        c->m_keys.clear();
    }
}

QString Connection::shownLocation() const {
    return data::shownLocation(m_location);
}

// True when the server closed an idle connection (it restarted, or an
// administrator ended the session): what it said and its end of the socket
// are read before anything is sent, so that a statement goes on a new
// connection instead of failing on the old one, and is never sent twice.
static bool closedByServer(PGconn* conn) {
    // A zero time-out only looks at what has already arrived; at most eight reads are done,
    // stopping early when nothing more is readable or the status turns bad.
    pollfd socket{PQsocket(conn), POLLIN, 0};
    for (int reads = 0; reads < 8 && PQstatus(conn) == CONNECTION_OK; ++reads) {
        if (::poll(&socket, 1, 0) <= 0 || !PQconsumeInput(conn))
            break;
    }
    return PQstatus(conn) != CONNECTION_OK;
}

void Connection::ensureConnected(const QString& lead) {
    // Inside a transaction the idle check is skipped, since a new connection would not carry the
    // open transaction.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK && (m_inTransaction || !closedByServer(m_conn)))
        return;
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_inTransaction = false;
    m_lockTimeoutMs = -1;
    // Cached columns and keys are dropped together with the old session.
    m_columns.clear();
    m_keys.clear();

    const QByteArray text = connectionText(m_location);
    std::vector<const char*> keys(std::begin(DefaultKeys), std::end(DefaultKeys));
    std::vector<const char*> values(std::begin(DefaultValues), std::end(DefaultValues));
    // Appended last and expanded (the final 1), so a URI or keyword string in the location
    // overrides the defaults set before it.
    keys.push_back("dbname");
    values.push_back(text.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString why = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        // The location in the message is the shown one, with any password hidden.
        throw EngineError(lead + QStringLiteral(": no se pudo conectar con el servidor \"%1\": %2")
                                     .arg(shownLocation(), why),
                          QString(), EngineError::Cause::ServerUnreachable);
    }
    m_conn = conn;
    // Dates and times as the engine reads them, whatever the server's settings.
    run("SET DateStyle = ISO, YMD; SET IntervalStyle = postgres; SET extra_float_digits = 3", lead);
}

// Always throws, and it clears the result it is given.
void Connection::fail(const QString& lead, PGresult* result) {
    QString why =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
    if (why.isEmpty())
        why = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    const QByteArray state =
        result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    PQclear(result);
    // A connection lost (the server restarted, the network dropped) is
    // opened again by the next operation.
    EngineError::Cause cause = EngineError::Cause::Other;
    // SQLSTATE class 08 (connection exceptions) and 57P01 (administrator shutdown) mean the
    // session is gone, and so does a bad connection status; the connection is closed and the error
    // is reported as ServerUnreachable.
    if (PQstatus(m_conn) != CONNECTION_OK || state.startsWith("08") || state == "57P01") {
        PQfinish(m_conn);
        m_conn = nullptr;
        m_inTransaction = false;
        cause = EngineError::Cause::ServerUnreachable;
    }
    throw EngineError(lead + QStringLiteral(": ") + why, QString(), cause);
}

void Connection::applyLockTimeout() {
    // A row another copy holds is waited for as a table file is: the busy time-out.
    const int wanted = busyTimeoutMs();
    // The setting is sent only when the busy time-out changed; the -1 left by a reconnect forces
    // it to be sent again.
    if (wanted == m_lockTimeoutMs)
        return;
    // A lock_timeout of 0 would mean waiting without limit, so a time-out of 0 becomes 1 ms.
    run(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(qMax(1, wanted)),
        QStringLiteral("Error en la conexión"));
    m_lockTimeoutMs = wanted;
}

// Runs text without parameters, which may hold several statements separated by semicolons, as
// ensureConnected's settings do.
Result Connection::run(const QByteArray& sql, const QString& lead) {
    ensureConnected(lead);
    PGresult* r = PQexec(m_conn, sql.constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(lead, r);
    return Result(r);
}

Result Connection::exec(const QString& sql, const Params& params, const QString& lead) {
    ensureConnected(lead);
    applyLockTimeout();
    const Statement s = prepare(sql, m_location);
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(size_t(s.parameters.size()));
    // Each name in prepare's list must have a parameter of the same name, ignoring case; a missing
    // one throws before anything is sent.
    for (const QString& name : s.parameters) {
        const auto it = std::find_if(params.begin(), params.end(), [&](const Param& p) {
            return p.name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == params.end())
            throw EngineError(QStringLiteral("Falta el parámetro \"%1\".").arg(name));
        texts.push_back(valueText(it->kind(), it->storedValue()));
    }
    // Pointers are taken only once texts is complete; a null text is passed as nullptr, which the
    // server reads as NULL.
    for (const QByteArray& t : texts)
        values.push_back(t.isNull() ? nullptr : t.constData());
    // Types are left to the server to infer, and all values go as text.
    PGresult* r = PQexecParams(m_conn, s.text.constData(), int(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        static const bool debug = !qEnvironmentVariableIsEmpty("MONVELA_DEBUG_ENGINE");
        if (debug)
            qWarning("engine statement: %s", s.text.constData());
        fail(lead, r);
    }
    return Result(r);
}

// rows must already be in COPY text format, as appendCopyValue writes it, with each row ended by a
// newline.
void Connection::copyRows(const QString& table, const QStringList& columns, const QByteArray& rows,
                          const QString& lead) {
    ensureConnected(lead);
    QStringList quoted;
    for (const QString& c : columns)
        quoted << sqlite::quoteIdentifier(c.toLower());
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN")
            .arg(sqlite::quoteIdentifier(table.toLower()), quoted.join(QStringLiteral(", ")))
            .toUtf8();
    PGresult* start = PQexec(m_conn, sql.constData());
    if (PQresultStatus(start) != PGRES_COPY_IN)
        fail(lead, start);
    PQclear(start);
    // Sent a slice at a time; the server answers once at the end.
    constexpr qsizetype Slice = 1 << 20;
    bool sent = true;
    for (qsizetype at = 0; sent && at < rows.size(); at += Slice)
        sent = PQputCopyData(m_conn, rows.constData() + at,
                             int(std::min(Slice, rows.size() - at))) == 1;
    // If a slice failed, the copy is ended with an error message so the server discards it instead
    // of keeping part of it.
    if (PQputCopyEnd(m_conn, sent ? nullptr : "not sent") != 1)
        fail(lead, nullptr);
    PGresult* end = PQgetResult(m_conn);
    // Any further results are drained so the connection is ready for the next command.
    while (PGresult* more = PQgetResult(m_conn))
        PQclear(more);
    if (PQresultStatus(end) != PGRES_COMMAND_OK)
        fail(lead, end);
    PQclear(end);
}

void Connection::begin() {
    const QString lead = QStringLiteral("Error en la transacción");
    ensureConnected(lead);
    applyLockTimeout();
    run("BEGIN", lead);
    // The flag is set only after BEGIN succeeded.
    m_inTransaction = true;
}

void Connection::commit() {
    const QString lead = QStringLiteral("Error en la transacción");
    // If the connection was lost since begin(), the reconnect cleared the flag and the transaction
    // is gone, so this reports the server as unreachable.
    if (!m_conn || !m_inTransaction)
        throw EngineError(lead + QStringLiteral(": la conexión con el servidor se perdió."),
                          QString(), EngineError::Cause::ServerUnreachable);
    // Cleared before sending, so a failed COMMIT does not leave the connection marked as in a
    // transaction.
    m_inTransaction = false;
    PGresult* r = PQexec(m_conn, "COMMIT");
    // A transaction that failed part-way answers COMMIT with ROLLBACK.
    if (PQresultStatus(r) != PGRES_COMMAND_OK || qstrcmp(PQcmdStatus(r), "COMMIT") != 0)
        fail(lead, r);
    PQclear(r);
}

// Never throws: a lost connection simply drops the flag, and the ROLLBACK result is discarded.
void Connection::rollback() {
    if (m_conn && m_inTransaction && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    m_inTransaction = false;
}

// Cached per lower-case base table name; a missing table gives nullptr and is not cached, so a
// table created later is found. The pointer is invalidated when a reconnect or closeAll clears the
// cache.
const std::vector<Column>* Connection::columns(const QString& table) {
    const QString name = sqlite::baseTableName(table).toLower();
    if (const auto it = m_columns.constFind(name); it != m_columns.constEnd())
        return &it.value();
    const QString lead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(name);
    const Result exists = exec(QStringLiteral("SELECT to_regclass(:Name) IS NOT NULL"),
                               {Param::text(QStringLiteral("Name"), name)}, lead);
    if (exists.stored(0, 0, FieldKind::Boolean).toLongLong() == 0)
        return nullptr;
    // LIMIT 0 returns the column names and type oids without any rows.
    const Result shape =
        run(QByteArrayLiteral("SELECT * FROM ") + sqlite::quoteIdentifier(name).toUtf8() +
                QByteArrayLiteral(" LIMIT 0"),
            lead);
    std::vector<Column> columns;
    for (int i = 0; i < shape.columns(); ++i)
        columns.push_back({shape.name(i), shape.type(i), kindOfType(shape.type(i))});
    return &m_columns.insert(name, std::move(columns)).value();
}

QString Connection::keyColumn(const QString& table) {
    const QString name = sqlite::baseTableName(table).toLower();
    if (const auto it = m_keys.constFind(name); it != m_keys.constEnd())
        return it.value();
    const Result r = exec(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a "
                                         "ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                                         "WHERE i.indrelid = to_regclass(:Name) AND "
                                         "i.indisprimary"),
                          {Param::text(QStringLiteral("Name"), name)},
                          QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(name));
    // Only a single-column primary key is used; no key or a composite key gives an empty name,
    // which is cached as well.
    const QString key = r.rows() == 1 ? r.stored(0, 0, FieldKind::String).toString() : QString();
    m_keys.insert(name, key);
    return key;
}

// Not cached. Columns come in the index's own order through WITH ORDINALITY, the index name is
// compared ignoring case, and an unknown index gives an empty list.
QStringList Connection::indexColumns(const QString& table, const QString& index) {
    const QString name = sqlite::baseTableName(table).toLower();
    const Result r = exec(
        QStringLiteral("SELECT a.attname FROM pg_index x JOIN pg_class c ON c.oid = "
                       "x.indexrelid CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS "
                       "k(attnum, ord) JOIN pg_attribute a ON a.attrelid = x.indrelid AND "
                       "a.attnum = k.attnum WHERE x.indrelid = to_regclass(:Name) AND "
                       "lower(c.relname) = lower(:Index) ORDER BY k.ord"),
        {Param::text(QStringLiteral("Name"), name), Param::text(QStringLiteral("Index"), index)},
        QStringLiteral("Error en la tabla \"%1\"").arg(name));
    QStringList columns;
    for (int i = 0; i < r.rows(); ++i)
        columns << r.stored(i, 0, FieldKind::String).toString();
    return columns;
}

} // namespace data::pg
