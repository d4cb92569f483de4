/*
 * Supports the benchmarks by pointing the XDG data and runtime folders at a temporary folder,
 * opening a company folder and starting the program's long-lived objects in it, and timing work by
 * wall time and CPU time. A floor is the cost of running the same statement in an outside sqlite3
 * shell or in a psql session kept running, minus that tool's idle cost, divided by a repeat count.
 * A Floor subclass's constructor warms the cache with runs(1) and then calls choose(); run()
 * relies on the m_idle and m_repeats that choose() set. Engine runs execute the statement in this
 * process through the SQLite C library or libpq, and results go to stdout as Markdown table rows.
 */
#include "BenchSupport.h"

#include "controls/Fonts.h"
#include "core/Formats.h"
#include "data/Collation.h"
#include "data/Engine.h"
#include "data/Pg.h"
#include "data/Query.h"
#include "data/Table.h"
#include "platform/AccessMarker.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/Application.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>
#include <malloc.h>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

void usePlatform() {
    // qEnvironmentVariableIsEmpty is true both when the variable is unset and when it is set but
    // empty, so either case gets the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void useProgramFormats() {
    core::Formats::setCurrent(core::Formats::fromSystem());
    controls::installFontSubstitutions();
}

// Throws before the environment is touched if the temporary folder could not be made; the previous
// values are saved so the destructor can put them back.
UserFolders::UserFolders() {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_previousData = qgetenv("XDG_DATA_HOME");
    m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    // Owner-only access (0700), which the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir()));
    platform::accessmarker::create(platform::paths::accessMarker(platform::computerName()));
}

// A null saved value means the variable was unset before, so it is unset again rather than set to
// an empty value. QTemporaryDir removes the folders afterwards, when m_dir is destroyed.
UserFolders::~UserFolders() {
    if (m_previousData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_previousData);
    if (m_previousRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
}

QString UserFolders::dataHome() const {
    return m_dir.filePath(QStringLiteral("data"));
}

QString UserFolders::runtimeDir() const {
    return m_dir.filePath(QStringLiteral("runtime"));
}

// Throws unless the folder holds a sempresas.dat file. FE_DIRDATOS decides the layout: for a
// server location, data is the connection text and files is a subfolder of work; otherwise, with
// work "/c/" and stored "datos", data and files are both "/c/datos/". daysAhead keeps its default
// unless the settings file can be read.
Company::Company(const QString& workFolder) {
    const QFileInfo info(workFolder);
    if (!QFileInfo(QDir(workFolder).filePath(QStringLiteral("sempresas.dat"))).isFile())
        throw std::runtime_error(
            QStringLiteral("%1 is no company folder").arg(workFolder).toStdString());
    work = info.absoluteFilePath() + QLatin1Char('/');
    // Where its tables are, as the start-up reads it.
    data::Table empresas;
    empresas.setDatabaseName(work);
    empresas.setTableName(QStringLiteral("sempresas.dat"));
    empresas.open();
    const QString stored = empresas.fieldByName(QStringLiteral("FE_DIRDATOS")).asString().trimmed();
    empresas.close();
    onServer = data::isServerLocation(stored);
    if (onServer) {
        data = stored;
        files = work + data::serverCompanyName(stored) + QLatin1Char('/');
    } else {
        data = work + stored + QLatin1Char('/');
        files = data;
    }
    if (const auto s = shell::readSettingsFile(files + QStringLiteral("FileConfig.txt")))
        daysAhead = s->daysAhead;
}

QString Company::engine() const {
    return onServer ? QStringLiteral("server") : QStringLiteral("table files");
}

// table and where are pasted into the SQL as text, not bound. For example, count("X", "A=1") runs
// "SELECT COUNT(*) AS N FROM X WHERE A=1", and an empty where adds no WHERE clause.
qint64 Company::count(const QString& table, const QString& where) const {
    data::Query q;
    q.setDatabaseName(data);
    q.addSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table +
             (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    q.open();
    const qint64 n = q.fieldByName(QStringLiteral("N")).asInteger();
    q.close();
    return n;
}

// Takes arguments from index first up to the first one that starts with "--". With {prog, /a, /b,
// --seconds, 80} and first 1, the result is /a and /b. Each Company constructor throws on a folder
// that is not a company folder.
std::vector<Company> companies(const QStringList& args, qsizetype first) {
    std::vector<Company> out;
    for (qsizetype i = first; i < args.size() && !args[i].startsWith(QLatin1String("--")); ++i)
        out.emplace_back(args[i]);
    return out;
}

// Sets the current folder before FormCreate and clears any earlier terminate request, so that only
// a request made during this start-up causes the throw.
Program::Program(const Company& company) {
    previousFolder = QDir::currentPath();
    QDir::setCurrent(company.work);
    shell::application::resetTerminate();
    startMs = timeMs([this] { module.FormCreate(); });
    if (shell::application::terminateRequested())
        throw std::runtime_error("the start-up asked to end");
}

Program::~Program() {
    // Stops the module's and the notice's timers, then restores the folder that was current before
    // the program started.
    module.TimerEspera->stop();
    module.TimerBusqueda->stop();
    notice.Timer2->stop();
    QDir::setCurrent(previousFolder);
}

double timeMs(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Counts only the calling thread's CPU time, so work done on other threads is not included.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Covers only children that have ended and been waited for, with user and system time added
// together.
double childrenCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// server is left at its default of 0; measureOnServer fills it in.
Timing measure(const std::function<void()>& work) {
    QElapsedTimer t;
    const double cpu = threadCpuMs();
    t.start();
    work();
    return {double(t.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

// Each field's median is taken separately, so the result's wall and cpu figures can come from
// different runs.
Timing medianTiming(int runs, const std::function<void()>& work,
                    const std::function<void()>& between) {
    std::vector<Timing> v;
    for (int i = 0; i < runs; ++i) {
        v.push_back(measure(work));
        if (between)
            between();
    }
    return median(v);
}

// values is taken by value and sorted. {3,1,2} gives 2, {4,1,3,2} gives 2.5, and an empty list
// gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianMs(int runs, const std::function<void()>& work, const std::function<void()>& between) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(timeMs(work));
        if (between)
            between();
    }
    return median(times);
}

QString sqliteShell() {
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

// When psql is not on PATH, the version folders are sorted by number, so "16" comes after "9", and
// tried from the highest down. A name that is not a number counts as 0 and is tried last. Returns
// an empty string when none is found.
QString psqlProgram() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!found.isEmpty())
        return found;
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString psql = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(*it);
        if (QFileInfo(psql).isExecutable())
            return psql;
    }
    return QString();
}

namespace {

// Percent-encodes everything except '/', so "/d/a b.db" becomes "file:/d/a%20b.db?mode=ro", which
// opens the file read-only.
QString fileUri(const QString& path) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
           QStringLiteral("?mode=ro");
}

QString literal(double value) {
    // Six fixed decimals: 2.5 becomes "2.500000".
    return QString::number(value, 'f', 6);
}

// The statement as the shell can run it: the shell knows no Spanish order,
// so it orders by the bytes.
QString forTheShell(QString sql) {
    return sql.remove(QStringLiteral(" COLLATE ") + data::SpanishCollation);
}

// A child process fed `input`, its output read; wall time and the CPU time of
// ended children (the child's, once waited for).
struct ChildRun {
    Timing timing;
    QByteArray output;
};

// Children's CPU time is read before the start, and waitForFinished reaps this child, so the
// difference covers it. The input is written whole and the channel closed, so the child sees end
// of input. Stderr is passed through and stdout is kept. Throws on a failed start, a run longer
// than 600 000 ms (ten minutes), a crash, or a non-zero exit.
ChildRun runChild(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpu = childrenCpuMs();
    QElapsedTimer t;
    t.start();
    process.start(program, args);
    if (!process.waitForStarted())
        throw std::runtime_error(QFileInfo(program).fileName().toStdString() + " does not start");
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(QFileInfo(program).fileName().toStdString() + " failed");
    ChildRun r;
    r.timing = {double(t.nsecsElapsed()) / 1e6, childrenCpuMs() - cpu};
    r.output = process.readAllStandardOutput();
    return r;
}

} // namespace

// Returns {-1, -1}, which ms() prints as "n/a", when the tool is missing. Otherwise, 200 repeats
// taking 350 ms against a 50 ms idle run give 1.5 ms per run. Results are clamped at 0, and
// m_repeats is at least 1.
Timing Floor::run() {
    if (!available())
        return {-1, -1};
    const Timing t = runs(m_repeats);
    return {std::max(0.0, (t.wall - m_idle.wall) / m_repeats),
            std::max(0.0, (t.cpu - m_idle.cpu) / m_repeats),
            std::max(0.0, (t.server - m_idle.server) / m_repeats)};
}

// The idle cost is the median of 7 runs with nothing to do, and a single run's cost over that is
// at least 0.01 ms. K = 300 / once, clamped to 1..200: once = 2 ms gives 150, once = 0.5 ms gives
// 200, and once = 500 ms gives 1.
void Floor::choose() {
    std::vector<Timing> idle;
    for (int i = 0; i < 7; ++i)
        idle.push_back(runs(0));
    m_idle = median(idle);
    const double once = std::max(0.01, runs(1).wall - m_idle.wall);
    m_repeats = std::clamp(int(300.0 / once), 1, 200);
}

ShellFloor::ShellFloor(const Statement& statement)
    : m_statement(statement), m_shell(sqliteShell()) {
    // With no sqlite3, choose() is skipped and available() is false, so run() never uses m_idle.
    if (m_shell.isEmpty())
        return;
    runs(1); // the files into the system's cache
    choose();
}

// One sqlite3 shell on :memory: running `repeats` times the statement with its
// files attached.
Timing ShellFloor::runs(int repeats) {
    const Statement& s = m_statement;
    QString script = QStringLiteral(".output /dev/null\n");
    // Parameters are set once, before the repeats; for example ("d", 1.5) becomes ".parameter set
    // :d 1.500000".
    for (const auto& p : s.params)
        script += QStringLiteral(".parameter set :%1 %2\n").arg(p.first, literal(p.second));
    // Every repeat attaches its files as t0, t1, … and detaches them again, so attaching is
    // counted in each run. With 0 repeats the script holds only the setup and .quit, which makes
    // it the idle shell.
    for (int r = 0; r < repeats; ++r) {
        for (qsizetype i = 0; i < s.files.size(); ++i)
            script += QStringLiteral("ATTACH '%1' AS t%2;\n").arg(fileUri(s.files[i])).arg(i);
        script += forTheShell(s.sql) + QStringLiteral(";\n");
        for (qsizetype i = 0; i < s.files.size(); ++i)
            script += QStringLiteral("DETACH t%1;\n").arg(i);
    }
    script += QStringLiteral(".quit\n");
    return runChild(m_shell, {QStringLiteral(":memory:")}, script.toUtf8()).timing;
}

// data::pg::prepare supplies the text with $n placeholders and the parameter names in order. Each
// name is matched case-insensitively to a value and throws when none matches. The value goes
// through Param::dateTime and valueText and is then inlined as a literal with its single quotes
// doubled.
QByteArray serverStatement(const Statement& statement, const QString& location) {
    const data::pg::Statement s = data::pg::prepare(statement.sql, location);
    QByteArray text = s.text;
    // From the highest number down, so that $1 does not take the front of $12.
    for (qsizetype i = s.parameters.size(); i >= 1; --i) {
        const auto it =
            std::find_if(statement.params.begin(), statement.params.end(), [&](const auto& p) {
                return p.first.compare(s.parameters[i - 1], Qt::CaseInsensitive) == 0;
            });
        if (it == statement.params.end())
            throw std::runtime_error("a parameter of the statement has no value");
        const data::Param p = data::Param::dateTime(it->first, it->second);
        QByteArray value = data::pg::valueText(p.kind(), p.storedValue());
        value.replace('\'', "''");
        text.replace('$' + QByteArray::number(i), '\'' + value + '\'');
    }
    return text;
}

PsqlFloor::PsqlFloor(const Statement& statement, const QString& location)
    : m_psql(psqlProgram()), m_text(serverStatement(statement, location)) {
    if (m_psql.isEmpty())
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(m_psql, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                              QStringLiteral("-t"), QStringLiteral("-v"),
                              QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), location});
    if (!m_process->waitForStarted())
        throw std::runtime_error("psql does not start");
    m_process->write("SELECT pg_backend_pid();\n");
    // The backend's process id is read first, so that runs() can read the server's CPU time from
    // /proc.
    m_backend = readLine().toLongLong();
    runs(1); // the tables into the server's cache
    choose();
}

PsqlFloor::~PsqlFloor() {
    if (!m_process)
        return;
    // Asks psql to quit, then kills it if it has not ended after 10 s.
    m_process->write("\\q\n");
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(10000))
        m_process->kill();
}

QByteArray PsqlFloor::readLine() {
    // Loops until a whole line is buffered. Throws if psql has stopped running or sends nothing
    // for ten minutes.
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || !m_process->waitForReadyRead(600000))
            throw std::runtime_error("psql failed");
    }
    return m_process->readLine().trimmed();
}

// `repeats` runs of the statement in the psql that is running, its output to
// /dev/null, then a line back that says they are done. The CPU time is psql's
// and its server process's, from the scheduler's account while both run.
Timing PsqlFloor::runs(int repeats) {
    QByteArray script = "\\o /dev/null\n";
    for (int r = 0; r < repeats; ++r)
        script += m_text + ";\n";
    // "\o" sends output to stdout again, so with -A -t the 'done' row comes back as the bare line
    // "done", which marks the end of the batch.
    script += "\\o\nSELECT 'done';\n";
    const qint64 client = m_process->processId();
    const double clientBefore = processCpuMs(client);
    const double serverBefore = processCpuMs(m_backend);
    QElapsedTimer t;
    t.start();
    m_process->write(script);
    if (readLine() != "done")
        throw std::runtime_error("psql failed");
    const double wall = double(t.nsecsElapsed()) / 1e6;
    const double server = processCpuMs(m_backend) - serverBefore;
    // cpu counts both psql and its backend; server is reported on its own as well.
    return {wall, processCpuMs(client) - clientBefore + server, server};
}

std::unique_ptr<Floor> floorFor(const Statement& statement, const Company& company) {
    // For a server company, data holds the connection text that psql receives with -d.
    if (company.onServer)
        return std::make_unique<PsqlFloor>(statement, company.data);
    return std::make_unique<ShellFloor>(statement);
}

// The process id of the backend serving a connection opened through data::Query for this location.
ServerProcess::ServerProcess(const QString& location) {
    data::Query q;
    q.setDatabaseName(location);
    q.addSql(QStringLiteral("SELECT pg_backend_pid() AS P"));
    q.open();
    pid = q.fieldByName(QStringLiteral("P")).asInteger();
    q.close();
}

double processCpuMs(qint64 pid) {
    // The scheduler's account of the time on a processor, in nanoseconds
    // (the figures of /proc/PID/stat count 10 ms ticks).
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    // The first field of schedstat is nanoseconds on a processor, so "123456789 …" gives
    // 123.456789 ms. Returns 0 when the file cannot be opened.
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
}

Timing measureOnServer(qint64 serverPid, const std::function<void()>& work) {
    // The server's CPU time is read around the whole measure and added to cpu, so cpu covers both
    // processes.
    const double before = processCpuMs(serverPid);
    Timing t = measure(work);
    t.server = processCpuMs(serverPid) - before;
    t.cpu += t.server;
    return t;
}

Timing measureOn(const Company& company, const std::function<void()>& work) {
    if (!company.onServer)
        return measure(work);
    // Each call builds a ServerProcess, which runs its query before the measure begins.
    return measureOnServer(ServerProcess(company.data).pid, work);
}

Timing median(const std::vector<Timing>& values) {
    std::vector<double> wall, cpu, server;
    for (const Timing& t : values) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
        server.push_back(t.server);
    }
    return {median(wall), median(cpu), median(server)};
}

namespace {

Timing sqliteRun(const Statement& s, qint64* rows) {
    // Opening, attaching, preparing, stepping and closing all happen inside the measure, so
    // attaching is counted as it is in the shell floor. Registering the collations lets COLLATE
    // clauses run here as written, unlike in the shell.
    return measure([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_URI, nullptr);
        data::registerCollations(db);
        for (qsizetype i = 0; i < s.files.size(); ++i) {
            const QByteArray sql =
                QStringLiteral("ATTACH '%1' AS t%2").arg(fileUri(s.files[i])).arg(i).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = s.sql.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db);
            sqlite3_close(db);
            throw std::runtime_error(error);
        }
        // Each parameter is bound by its name with ":" in front; rows are counted without reading
        // any column.
        for (const auto& p : s.params)
            sqlite3_bind_double(
                st,
                sqlite3_bind_parameter_index(st, (QLatin1Char(':') + p.first).toUtf8().constData()),
                p.second);
        qint64 count = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++count;
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (rows)
            *rows = count;
    });
}

// A libpq connection of its own to each location, kept for the process.
PGconn* libpqConnection(const QString& location) {
    // The map is keyed by location. Each new connection is set once to ISO dates and
    // extra_float_digits 3, so values come back as text in a fixed format.
    static std::map<QString, PGconn*> connections;
    PGconn*& conn = connections[location];
    if (!conn) {
        conn = PQconnectdb(location.toUtf8().constData());
        if (PQstatus(conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn));
        PQclear(PQexec(conn, "SET DateStyle = ISO, YMD; SET extra_float_digits = 3"));
    }
    return conn;
}

Timing libpqRun(const Statement& s, const QString& location, qint64* rows) {
    PGconn* conn = libpqConnection(location);
    const data::pg::Statement text = data::pg::prepare(s.sql, location);
    std::vector<QByteArray> values;
    // Values are gathered in the order of the prepared statement's parameter names and sent as
    // text; matching is case-insensitive.
    for (const QString& name : text.parameters) {
        for (const auto& p : s.params) {
            if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
                const data::Param param = data::Param::dateTime(p.first, p.second);
                values.push_back(data::pg::valueText(param.kind(), param.storedValue()));
            }
        }
    }
    std::vector<const char*> pointers;
    for (const QByteArray& v : values)
        pointers.push_back(v.constData());
    // Only the PQexecParams call is timed; preparing the text and the values happens beforehand.
    // The server's CPU time comes from this connection's backend process id.
    return measureOnServer(PQbackendPID(conn), [&] {
        PGresult* r = PQexecParams(conn, text.text.constData(), int(pointers.size()), nullptr,
                                   pointers.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string error = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(error);
        }
        if (rows)
            *rows = PQntuples(r);
        PQclear(r);
    });
}

} // namespace

Timing engineRun(const Statement& s, const Company& company, qint64* rows) {
    return company.onServer ? libpqRun(s, company.data, rows) : sqliteRun(s, rows);
}

QString engineName(const Company& company) {
    return company.onServer ? QStringLiteral("libpq") : QStringLiteral("C library");
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux, ru_maxrss is in KiB.
    return u.ru_maxrss;
}

long currentRssKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    // The second field of statm is resident pages; 1000 pages with a 4096-byte page size give 4000
    // KiB.
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long heapInUseKb() {
    // uordblks is memory allocated in the heap, and hblkhd is memory in blocks mapped on their
    // own.
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

long trimmedRssKb() {
    // malloc_trim(0) gives free heap memory back to the system before the resident set is read.
    malloc_trim(0);
    return currentRssKb();
}

double cpuMs() {
    // Process-wide: all threads, user and system time.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

void header(const QString& title) {
    QTextStream out(stdout);
    // Six columns; the right-aligned ones hold the figures.
    out << "\n### " << title << "\n\n"
        << "| What | Size | Ours | Floor / target | Ratio | |\n"
        << "|---|---:|---:|---:|---:|---|\n";
    out.flush();
}

void row(const QString& what, const QString& size, const QString& value, const QString& reference,
         const QString& ratioText, const QString& verdictText) {
    QTextStream out(stdout);
    out << "| " << what << " | " << size << " | " << value << " | " << reference << " | "
        << ratioText << " | " << verdictText << " |\n";
    out.flush();
}

// Negative values print "n/a". Below 10 the value gets two decimals and below 1000 one, and above
// that it is rounded and grouped: 1234.6 gives "1 235 ms".
QString ms(double value) {
    if (value < 0)
        return QStringLiteral("n/a");
    if (value < 10)
        return QStringLiteral("%1 ms").arg(value, 0, 'f', 2);
    if (value < 1000)
        return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
    return QStringLiteral("%1 ms").arg(count(qRound64(value)));
}

QString ms(const Timing& t) {
    // The server part is shown only when a server CPU time was measured.
    if (t.server > 0)
        return ms(t.cpu) + QStringLiteral(" CPU (server ") + ms(t.server) + QStringLiteral("), ") +
               ms(t.wall) + QStringLiteral(" wall");
    return ms(t.cpu) + QStringLiteral(" CPU, ") + ms(t.wall) + QStringLiteral(" wall");
}

QString count(qint64 value) {
    // Spaces are inserted every three digits from the right: 1234567 gives "1 234 567", and the
    // sign is put back in front afterwards.
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString ratio(double value) {
    return QStringLiteral("%1×").arg(value, 0, 'f', 2);
}

QString mib(long kb) {
    return QStringLiteral("%1 MiB").arg(double(kb) / 1024.0, 0, 'f', 1);
}

QString verdict(bool met) {
    // The Markdown bold makes a missed target stand out in the table.
    return met ? QStringLiteral("met") : QStringLiteral("**MISSED**");
}

} // namespace bench
