// bench_pgclient COMPANY: the client library for a company on a server. The
// same rows (every installment with its transaction's description: six
// columns, numbers, a date, an amount, a flag and a text) read into values
// by libpq directly, by the engine built on it (data::Query) and by Qt's
// QPSQL driver (Debian's libqt6sql6-psql), against psql printing them to
// /dev/null. Each takes its turn in every round, so that all see the same
// machine; the CPU time is the client's and its server process's.

#include "BenchSupport.h"

#include "data/Pg.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <libpq-fe.h>

namespace {

// The rows every way reads, ordered by key so each way walks them in the same order.
// data::pg::prepare translates this text once for libpq and QPSQL, while the engine way is given
// it untranslated through addSql.
const QString Rows = QStringLiteral(
    "SELECT FGP_AUTOINCKEY, FGP_KEYTRANSACCION, FGP_FECHAGIRO, FGP_MONTOGIRO, FGP_STATUS, "
    "FTP_DESCRIPCION FROM m3GirosPendientes JOIN m3TransPendientes ON FTP_AUTOINCKEY = "
    "FGP_KEYTRANSACCION ORDER BY FGP_AUTOINCKEY");

// One reader under test: its label, a read that returns how many values it took, the server
// process whose CPU time is added to its own, and one timing per round.
struct Way {
    QString name;
    std::function<qint64()> read; // the values read (rows × columns)
    // Ways share a pid. Both libpq ways use libpqPid and all QPSQL ways use qpsqlPid, while the
    // engine way uses engine.pid.
    qint64 serverPid;             // its connection's server process
    std::vector<bench::Timing> runs;
};

// Keeps the compiler from leaving out a read whose value nobody uses.
volatile qint64 sink = 0;

} // namespace

int main(int argc, char** argv) {
    bench::usePlatform();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Exactly one argument, the company, is accepted. Anything else exits with code 2.
    if (args.size() != 1) {
        QTextStream(stderr) << "Uso: bench_pgclient EMPRESA\n";
        return 2;
    }
    try {
        const bench::Company company(args.at(0));
        // Only a company on a server has a connection string and a server process to measure.
        // Table-file companies are refused before anything connects.
        if (!company.onServer)
            throw std::runtime_error("the company is not on a server");
        // The translated bytes are sent as they are by both libpq ways, and converted back to a
        // QString for QPSQL.
        const QByteArray sql = data::pg::prepare(Rows, company.data).text;

        // libpq on a connection of its own.
        PGconn* conn = PQconnectdb(company.data.toUtf8().constData());
        // PQconnectdb returns a connection object even on failure, so the status decides, and the
        // message is copied into the exception.
        if (PQstatus(conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn));
        // Both settings go in one PQexec, and its result is discarded unchecked. They fix the text
        // form of dates and floats for every read on this connection.
        PQclear(PQexec(conn, "SET DateStyle = ISO, YMD; SET extra_float_digits = 3"));
        // Runs the statement afresh on each call and hands the caller a result it must PQclear.
        // Any status other than rows throws.
        auto libpqResult = [&] {
            PGresult* r = PQexec(conn, sql.constData());
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                throw std::runtime_error(PQresultErrorMessage(r));
            return r;
        };
        // Both libpq ways run on conn, so this one backend carries their server-side CPU time.
        const qint64 libpqPid = PQbackendPID(conn);

        // The engine.
        const bench::ServerProcess engine(company.data);

        // QPSQL: the location's keywords as its connection options.
        const bool haveQpsql = QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"));
        QSqlDatabase db;
        qint64 qpsqlPid = 0;
        if (haveQpsql) {
            // The connection gets the name "bench" rather than the default connection.
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench"));
            // The location string is handed to the driver unchanged as its connect options.
            db.setConnectOptions(company.data);
            if (!db.open())
                throw std::runtime_error(db.lastError().text().toStdString());
            QSqlQuery pid(db);
            // This asks the server for the pid of this connection's own process.
            pid.exec(QStringLiteral("SELECT pg_backend_pid()"));
            pid.next();
            qpsqlPid = pid.value(0).toLongLong();
        }
        // forwardOnly chooses between a forward-only and a scrollable QSqlQuery. With asText, a
        // value counts only when its text is non-empty; otherwise every valid QVariant counts. A
        // NULL or empty text therefore leaves the total short of rows × 6.
        auto qpsqlRead = [&](bool forwardOnly, bool asText) {
            QSqlQuery q(db);
            q.setForwardOnly(forwardOnly);
            if (!q.exec(QString::fromUtf8(sql)))
                throw std::runtime_error(q.lastError().text().toStdString());
            const int columns = q.record().count();
            qint64 n = 0;
            while (q.next()) {
                for (int c = 0; c < columns; ++c) {
                    const QVariant v = q.value(c);
                    if (asText)
                        n += v.toString().size() > 0;
                    else
                        n += v.isValid();
                }
            }
            return n;
        };

        std::vector<Way> ways;
        ways.push_back(
            {QStringLiteral("libpq, every value a QString"),
             [&] {
                 PGresult* r = libpqResult();
                 qint64 n = 0;
                 // The lengths are passed with the values, so each conversion takes the byte count
                 // as given.
                 const int rows = PQntuples(r), columns = PQnfields(r);
                 for (int i = 0; i < rows; ++i)
                     for (int c = 0; c < columns; ++c)
                         n += QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)).size() >
                              0;
                 PQclear(r);
                 return n;
             },
             libpqPid,
             {}});
        ways.push_back({QStringLiteral("libpq, every value as the engine holds it (typed)"),
                        [&] {
                            PGresult* r = libpqResult();
                            qint64 n = 0;
                            const int rows = PQntuples(r), columns = PQnfields(r);
                            // Kinds are resolved once per result from the column type OIDs, not
                            // once per cell.
                            std::vector<data::FieldKind> kinds;
                            for (int c = 0; c < columns; ++c)
                                kinds.push_back(data::pg::kindOfType(PQftype(r, c)));
                            // storedValue turns each cell's text into the value the engine holds,
                            // and each valid one counts.
                            for (int i = 0; i < rows; ++i)
                                for (int c = 0; c < columns; ++c)
                                    n +=
                                        data::pg::storedValue(kinds[size_t(c)], PQgetvalue(r, i, c),
                                                              PQgetlength(r, i, c))
                                            .isValid();
                            PQclear(r);
                            return n;
                        },
                        libpqPid,
                        {}});
        ways.push_back({QStringLiteral("the engine (`data::Query`), every field's value"),
                        [&] {
                            // A new Query on every call, so each round includes its open and
                            // close.
                            data::Query q;
                            q.setDatabaseName(company.data);
                            q.addSql(Rows);
                            q.open();
                            qint64 n = 0;
                            const std::vector<QString> names{QStringLiteral("FGP_AUTOINCKEY"),
                                                             QStringLiteral("FGP_KEYTRANSACCION"),
                                                             QStringLiteral("FGP_FECHAGIRO"),
                                                             QStringLiteral("FGP_MONTOGIRO"),
                                                             QStringLiteral("FGP_STATUS"),
                                                             QStringLiteral("FTP_DESCRIPCION")};
                            // Fields are looked up by name on every row. A zero key, date, amount
                            // or an empty description counts as missing.
                            while (!q.eof()) {
                                n += q.fieldByName(names[0]).asInteger() != 0;
                                n += q.fieldByName(names[1]).asInteger() != 0;
                                n += q.fieldByName(names[2]).asDateTime() != 0;
                                n += q.fieldByName(names[3]).asCurrency().raw() != 0;
                                // The flag is read for its cost and always counts as one, whether
                                // it is true or false.
                                n += q.fieldByName(names[4]).asBoolean() ? 1 : 1;
                                n += q.fieldByName(names[5]).asString().size() > 0;
                                q.next();
                            }
                            q.close();
                            return n;
                        },
                        engine.pid,
                        {}});
        if (haveQpsql) {
            ways.push_back({QStringLiteral("QPSQL, forward only, every value (QVariant)"),
                            [&] { return qpsqlRead(true, false); },
                            qpsqlPid,
                            {}});
            ways.push_back({QStringLiteral("QPSQL, forward only, every value a QString"),
                            [&] { return qpsqlRead(true, true); },
                            qpsqlPid,
                            {}});
            ways.push_back({QStringLiteral("QPSQL, scrollable (whole result), every value"),
                            [&] { return qpsqlRead(false, false); },
                            qpsqlPid,
                            {}});
        }

        const bench::Statement statement{Rows, {}, {}};
        bench::PsqlFloor psql(statement, company.data);
        std::vector<qint64> values(ways.size());
        // Each way runs once before timing, and its count is kept for the check at the end of the
        // report.
        for (size_t w = 0; w < ways.size(); ++w)
            values[w] = ways[w].read(); // warms the caches
        std::vector<bench::Timing> floors;
        // Medians of 7 runs are the fourth-smallest value.
        const int rounds = 7;
        for (int i = 0; i < rounds; ++i) {
            for (Way& way : ways)
                way.runs.push_back(
                    bench::measureOnServer(way.serverPid, [&] { sink = sink + way.read(); }));
            if (psql.available())
                floors.push_back(psql.run());
        }
        // Without psql the floor has a negative wall time, so every ratio below prints "n/a".
        const bench::Timing floor =
            psql.available() ? bench::median(floors) : bench::Timing{-1, -1, 0};
        // The company's own row count is the expected total: each way should return rows × 6.
        const qint64 rows = company.count(QStringLiteral("m3GirosPendientes"));
        bench::header(QStringLiteral("The client library: %1 rows of six columns read into values "
                                     "(%2 rounds)")
                          .arg(bench::count(rows))
                          .arg(rounds));
        const QString size = QStringLiteral("%1 rows").arg(bench::count(rows));
        for (size_t w = 0; w < ways.size(); ++w) {
            const bench::Timing t = bench::median(ways[w].runs);
            bench::row(
                ways[w].name, size, bench::ms(t), QStringLiteral("psql: %1").arg(bench::ms(floor)),
                floor.wall > 0 ? bench::ratio(t.cpu / floor.cpu) + QStringLiteral(" CPU, ") +
                                     bench::ratio(t.wall / floor.wall) + QStringLiteral(" wall")
                               : QStringLiteral("n/a"),
                values[w] == rows * 6 ? QString() : QStringLiteral("%1 values").arg(values[w]));
        }
        if (!haveQpsql)
            bench::row(QStringLiteral("QPSQL"), size, QStringLiteral("n/a"),
                       QStringLiteral("the driver is not installed (libqt6sql6-psql)"), QString(),
                       QString());
        bench::row(QStringLiteral("psql, output unaligned to /dev/null"), size, bench::ms(floor),
                   QString(), QString(), QString());
        PQfinish(conn);
    } catch (const std::exception& e) {
        // Any failure ends with code 1 and its message, whether in connecting, the statement or
        // the driver.
        QTextStream(stderr) << "bench_pgclient: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
