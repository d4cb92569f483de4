#pragma once

// What the benchmarks share: the user's folders pointed at a temporary folder
// (so access markers and locks never touch the real ones), the program's four
// long-lived objects started on an existing company (table files or a
// server), the time of a statement in the sqlite3 shell or in psql (the
// floors), medians, memory and CPU figures, and the rows of the results table.

#include "core/DateTime.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "shell/TMenuDataModule.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Before QApplication: the offscreen platform unless one was chosen.
void usePlatform();
// After QApplication: the formats and fonts the program sets in main.
void useProgramFormats();

// The user's data and runtime folders in a temporary folder, with the access
// marker of this computer, for the benchmark's lifetime.
class UserFolders {
public:
    UserFolders();
    ~UserFolders();
    QString dataHome() const;
    QString runtimeDir() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousData, m_previousRuntime;
};

// A company made by the company tool's generator: the working folder (with
// sempresas.dat) and where its tables are, as the program finds them.
struct Company {
    explicit Company(const QString& workFolder);
    QString work;  // absolute, ends in "/"
    QString data;  // the data folder (absolute, ends in "/"), or the server's connection
    QString files; // its own files (settings): the data folder, or work + its name + "/"
    bool onServer = false;
    int daysAhead = 3;      // from its settings file
    QString engine() const; // "table files" or "server"
    qint64 count(const QString& table, const QString& where = QString()) const;
};
// The companies named on a command line from `first` on, up to an option.
std::vector<Company> companies(const QStringList& args, qsizetype first = 0);

// The program's four long-lived objects, created in the order main creates
// them, started on the company (made the current folder for its lifetime).
struct Program {
    explicit Program(const Company& company);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QString previousFolder;
    shell::TMenuDataModule menus;
    shell::TAvisoTransaccionesPendientesForm notice;
    shell::Tm3TrayIconTransaccionesPenForm tray;
    shell::Tm3TransaccionesPendientesForm module{&notice, &tray};
    double startMs = 0; // the time FormCreate took
};

// Milliseconds of one run of `work`.
double timeMs(const std::function<void()>& work);
// Wall time and the CPU time of this thread (user + system) of one run, ms.
// On a machine that others share the CPU time is the steadier figure: with
// the files in the system's cache a load waits for nothing but the processor.
// On a server the CPU time also holds the server process's (`server`).
struct Timing {
    double wall = 0;
    double cpu = 0;
    double server = 0; // of `cpu`, the server process's
};
Timing measure(const std::function<void()>& work);
// The medians of `runs` runs; `between` runs, untimed, after each.
Timing medianTiming(int runs, const std::function<void()>& work,
                    const std::function<void()>& between = {});
double threadCpuMs();
double childrenCpuMs(); // of the child processes ended and waited for
// The median of `runs` runs of `work` (ms); `between` runs, untimed, after each.
double medianMs(int runs, const std::function<void()>& work,
                const std::function<void()>& between = {});
double median(std::vector<double> values);

// One statement as a user would run it in the engine's own shell, output
// thrown away. `sql` is the program's text; `files` the table files it reads
// (absolute paths), for the sqlite3 shell; `params` its dates (days since
// 30/12/1899), bound as the program binds them.
struct Statement {
    QString sql;
    QStringList files;
    QList<QPair<QString, double>> params;
};

// The floor of a statement: its own cost in a shell, without the shell's
// start: (time of K runs in one shell - time of the shell doing nothing) / K,
// K chosen so that the runs take a few hundred milliseconds. Measures taken in
// turn with ours see the same machine.
class Floor {
public:
    virtual ~Floor() = default;
    virtual bool available() const = 0;
    virtual QString name() const = 0;
    Timing run(); // one measure; negative when the shell is missing
protected:
    void choose(); // after the first run: the idle shell, K
    virtual Timing runs(int repeats) = 0;
    Timing m_idle;
    int m_repeats = 1;
};

// The sqlite3 shell: an in-memory database with the files attached
// read-only (as our query attaches them), the parameters set, the output to
// /dev/null. Its CPU time from the system's account of ended children.
QString sqliteShell(); // "" when no sqlite3 is installed
class ShellFloor final : public Floor {
public:
    explicit ShellFloor(const Statement& statement); // warms the cache, chooses K
    bool available() const override { return !m_shell.isEmpty(); }
    QString name() const override { return QStringLiteral("sqlite3 shell"); }

private:
    Timing runs(int repeats) override;
    const Statement& m_statement;
    QString m_shell;
};

// psql on the company's server, one session for the floor's life (so neither
// its start nor its connection is counted): the statement as the server takes
// it (the parameters written in as the literals the engine sends), output
// unaligned to /dev/null. Its CPU time is psql's and its server process's.
QString psqlProgram(); // "" when psql is not installed
class PsqlFloor final : public Floor {
public:
    PsqlFloor(const Statement& statement, const QString& location); // starts psql
    ~PsqlFloor() override;
    bool available() const override { return !m_psql.isEmpty(); }
    QString name() const override { return QStringLiteral("psql"); }

private:
    Timing runs(int repeats) override;
    QByteArray readLine();
    QString m_psql;
    QByteArray m_text;
    std::unique_ptr<QProcess> m_process;
    qint64 m_backend = 0;
};

// The statement as psql runs it: the server's text with the parameters
// written in as literals.
QByteArray serverStatement(const Statement& statement, const QString& location);

// The floor of a statement on the company's engine.
std::unique_ptr<Floor> floorFor(const Statement& statement, const Company& company);

// The server process of this program's connection to a location.
struct ServerProcess {
    explicit ServerProcess(const QString& location);
    qint64 pid = 0;
};
// The CPU time of a process of this computer so far, from the scheduler's
// account (in nanoseconds; 0 when the process is gone).
double processCpuMs(qint64 pid);
// Runs `work` (a load on a connection whose server process is `serverPid`)
// and adds that process's CPU time.
Timing measureOnServer(qint64 serverPid, const std::function<void()>& work);
// `measure` for a company on table files, `measureOnServer` for one on a server.
Timing measureOn(const Company& company, const std::function<void()>& work);

// The same statement with the engine's client library in this process: the
// SQLite C library prepared, bound and stepped to the end, or libpq receiving
// the whole result; no column read.
Timing engineRun(const Statement& statement, const Company& company, qint64* rows = nullptr);
QString engineName(const Company& company);
// The medians of a list of measures.
Timing median(const std::vector<Timing>& values);

// Memory and CPU of this process: peak and current resident set (KiB), CPU
// time (user + system, ms).
long peakRssKb();
long currentRssKb();
// The heap the program holds (allocated and not freed), KiB: what a leak
// makes grow, unlike the resident set, which also holds freed memory the
// allocator keeps for later.
long heapInUseKb();
// The resident set after the allocator gave back what it can.
long trimmedRssKb();
double cpuMs();

// The results: one table row per figure, in Markdown, flushed at once.
void header(const QString& title);
void row(const QString& what, const QString& size, const QString& value, const QString& reference,
         const QString& ratio, const QString& verdict);
QString ms(double value);    // "12.3 ms", "1 234 ms"
QString ms(const Timing& t); // "12.3 ms CPU, 14.0 ms wall"
QString count(qint64 value); // "100 000"
QString ratio(double value); // "1.23×"
QString mib(long kb);        // "123.4 MiB"
// "met" or "MISSED".
QString verdict(bool met);

} // namespace bench
