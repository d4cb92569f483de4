/*
 * Builds a throwaway company for a test in a temporary folder and points the process at it. The
 * working folder becomes current and the XDG data and runtime variables point inside the temporary
 * folder; the destructor puts all three back. When MONVELA_TEST_ENGINE is "server", the tables
 * live in a schema of their own on a PostgreSQL test server, dropped with the fixture; otherwise
 * they are SQLite .dat files in the data folder. exec, refuseWrites, removeTable and the sql
 * helpers accept the same request in both cases and produce the SQL or path the engine in use
 * needs.
 */
#include "support/CompanyFixture.h"

#include "Company.h"

#include "data/Engine.h"
#include "data/EngineError.h"
#include "data/Table.h"
#include "data/TableFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTime>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

CompanyFixture::CompanyFixture(Kind kind, core::TDateTime today, const QString& workName)
    : m_workName(workName) {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // The old values are saved before anything is overridden, so the destructor can restore them.
    m_previousCurrent = QDir::currentPath();
    m_previousData = qgetenv("XDG_DATA_HOME");
    m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    QDir(m_dir.path()).mkpath(QStringLiteral(".user/data"));
    QDir(m_dir.path()).mkpath(QStringLiteral(".user/runtime"));
    // The runtime folder is made owner-only, as the XDG rules ask of a runtime directory.
    QFile::setPermissions(m_dir.filePath(QStringLiteral(".user/runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".user/data"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath(QStringLiteral(".user/runtime"))));
    const QString work = m_dir.filePath(m_workName);
    if (onServer()) {
        static int made = 0;
        // Process id plus a per-process counter keeps schema names apart across fixtures and test
        // processes, for example c4211_1 then c4211_2.
        m_schema = QStringLiteral("c%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        // The search_path option makes every connection through this string see only this
        // company's schema.
        m_server = serverConnection() + QStringLiteral(" options='-c search_path=") + m_schema +
                   QLatin1Char('\'');
    }
    if (kind == Kind::Demo)
        company::createDemo(work, today, m_server);
    else if (kind == Kind::Empty)
        company::create(work, m_server);
    else
        QDir().mkpath(work);
    // The folder becomes current only after the company exists in it.
    QDir::setCurrent(work);
}

bool CompanyFixture::onServer() {
    return qgetenv("MONVELA_TEST_ENGINE") == "server";
}

QString CompanyFixture::serverConnection() {
    QFile file(QFile::decodeName(qgetenv("MONVELA_TEST_SERVER_FILE")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the test server's connection is not known: run the tests "
                                 "through ctest (server/start makes the cluster)");
    // trimmed drops the file's final newline from the connection string.
    return QString::fromUtf8(file.readAll()).trimmed();
}

CompanyFixture::~CompanyFixture() {
    if (!m_schema.isEmpty()) {
        // The company goes with the fixture; so do the connections to it.
        data::closeServerConnections();
        QProcess::execute(QStringLiteral("psql"),
                          {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                           serverConnection(), QStringLiteral("-c"),
                           QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF "
                                          "EXISTS %1 CASCADE")
                               .arg(m_schema)});
    }
    QDir::setCurrent(m_previousCurrent);
    // qgetenv gives a null array for an unset variable, so unset is restored as unset and an empty
    // value as empty.
    if (m_previousData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_previousData);
    if (m_previousRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
}

QString CompanyFixture::workFolder() const {
    return m_dir.filePath(m_workName) + QLatin1Char('/');
}

QString CompanyFixture::dataFolder() const {
    // On the server the connection string stands in the place of the data folder.
    if (!m_server.isEmpty())
        return m_server;
    return workFolder() + company::DataFolderName + QLatin1Char('/');
}

QString CompanyFixture::filesFolder() const {
    if (!m_server.isEmpty())
        return workFolder() + m_schema + QLatin1Char('/');
    return dataFolder();
}

void CompanyFixture::refuseWrites(const QString& table, const QString& event,
                                  const QString& condition) const {
    if (m_server.isEmpty()) {
        // One trigger in the table's own file aborts the chosen event; with the event "UPDATE" and
        // no condition, every update of that table fails with 'refused'.
        exec(table + QStringLiteral(".dat"),
             QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 %3 BEGIN SELECT "
                            "RAISE(ABORT, 'refused'); END")
                 .arg(event, table,
                      condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition));
        return;
    }
    // PostgreSQL needs a trigger function; names and the condition are lowercased to match the
    // folding of unquoted identifiers, and the condition goes in parentheses as WHEN requires.
    exec(table, QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE "
                               "plpgsql AS 'BEGIN RAISE EXCEPTION ''refused''; END'"));
    exec(table,
         QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW %3 EXECUTE "
                        "FUNCTION refuse()")
             .arg(event.toLower(), table.toLower(),
                  condition.isEmpty() ? QString()
                                      : QStringLiteral("WHEN (%1)").arg(condition.toLower())));
}

void CompanyFixture::allowWrites(const QString& table) const {
    if (m_server.isEmpty())
        exec(table + QStringLiteral(".dat"), QStringLiteral("DROP TRIGGER refuse"));
    else
        exec(table, QStringLiteral("DROP TRIGGER refuse ON ") + table.toLower());
}

bool CompanyFixture::removeTable(const QString& table) const {
    if (m_server.isEmpty())
        return QFile::remove(dataFolder() + table + QStringLiteral(".dat"));
    // Returns false, as QFile::remove does, when there is no table to remove.
    if (!hasTable(table))
        return false;
    data::TableFileWriter::executeOn(m_server, QStringLiteral("DROP TABLE ") + table);
    data::closeServerConnections(); // what they know of the tables is old now
    return true;
}

bool CompanyFixture::hasTable(const QString& table) const {
    if (m_server.isEmpty())
        return QFile::exists(dataFolder() + table + QStringLiteral(".dat"));
    try {
        // Building a writer throws EngineError for a table that does not exist, so success alone
        // answers the question.
        data::TableFileWriter probe(m_server, table);
        return true;
    } catch (const data::EngineError&) {
        return false;
    }
}

// Reads FE_DIRDATOS through the current folder; when the table cannot be read or the text is not a
// server location, the default data folder is used.
QString CompanyFixture::currentFilesFolder() {
    const QString work = QDir::currentPath() + QLatin1Char('/');
    try {
        data::Table companies;
        companies.setTableName(QStringLiteral("sempresas"));
        companies.open();
        const QString stored = companies.fieldByName(QStringLiteral("FE_DIRDATOS")).asString();
        if (data::isServerLocation(stored))
            return work + data::serverCompanyName(stored) + QLatin1Char('/');
    } catch (const data::EngineError&) {
    }
    return work + company::DataFolderName + QLatin1Char('/');
}

QString CompanyFixture::sqlDate(double day) const {
    if (m_server.isEmpty())
        return QString::number(day, 'g', 17);
    return QStringLiteral("DATE '%1'").arg(core::dt::toDate(day).toString(Qt::ISODate));
}

QString CompanyFixture::sqlAmount(qint64 tenThousandths) const {
    if (m_server.isEmpty())
        return QString::number(tenThousandths);
    const quint64 magnitude =
        tenThousandths < 0 ? quint64(-(tenThousandths + 1)) + 1 : quint64(tenThousandths);
    return QStringLiteral("%1%2.%3")
        .arg(tenThousandths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

QString CompanyFixture::sqlTime(double fraction) const {
    if (m_server.isEmpty())
        return QString::number(fraction, 'g', 17);
    // Only the fraction of the day counts; 0.5 gives 43200000 ms, TIME '12:00:00.000', and a
    // fraction that rounds to a whole day wraps to midnight.
    const qint64 ms = qRound64((fraction - std::floor(fraction)) * 86400000.0);
    return QStringLiteral("TIME '%1'")
        .arg(QTime::fromMSecsSinceStartOfDay(int(ms % 86400000))
                 .toString(QStringLiteral("HH:mm:ss.zzz")));
}

QString CompanyFixture::path(const QString& relative) const {
    return workFolder() + relative;
}

QString CompanyFixture::userDataFolder() const {
    return m_dir.filePath(QStringLiteral(".user/data"));
}

void CompanyFixture::exec(const QString& tableFile, const QString& sql) const {
    // "../sempresas.dat" leaves the data folder for the working folder's own
    // files, which stay files on the server too.
    const bool outside = tableFile.startsWith(QStringLiteral("../"));
    if (!m_server.isEmpty() && !outside) {
        data::TableFileWriter::executeOn(m_server, sql);
        return;
    }
    // The handle is closed even when opening fails, since SQLite may still allocate one.
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(filesFolder() + tableFile);
    // The database file is created when it does not exist yet.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The error text is copied before it is freed, so it can be thrown after the database is
    // closed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message);
}
