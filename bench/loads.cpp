// bench_loads COMPANY... [--runs N]: the loads of start-up and of the reload,
// LoadDueInstallments and LoadOpenDocuments for receivables and payables, on
// generated companies (table files, a server, or both side by side), each
// against its engine's shell running the same statement with its output
// thrown away: the sqlite3 shell on the same files, psql on the same server.

#include "BenchSupport.h"

#include "accounts/OpenDocuments.h"
#include "bank/DueInstallments.h"
#include "data/Query.h"
#include "platform/Clock.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>

namespace {

// One load to measure: `table` is the table whose row count gives the company's size in the
// report, `tables` are the statement's tables, whose .dat files the shell is given, `load` fills a
// list owned by main and returns how many records it holds, and `release` empties that list so
// that each run starts from nothing.
struct Case {
    QString name;
    QString kind; // "installments", "documents"
    QString table;
    QStringList tables; // the statement's tables
    QString sql;
    std::function<size_t(data::Query&, int days)> load; // into a list emptied by `release`
    std::function<void()> release;
};

// An asked count above zero wins; otherwise bigger loads get fewer runs: 1 500 rows give 15, 50
// 000 give 7 and 300 000 give 3. A `--runs` of 0, or one that is not a number, gives 0 and so the
// automatic count.
int runsFor(qint64 rows, int asked) {
    if (asked > 0)
        return asked;
    return rows <= 2000 ? 15 : rows <= 20000 ? 11 : rows <= 200000 ? 7 : 3;
}

// Ours over the shell, once in CPU and once in wall time; a shell with no positive time (the -1 of
// a missing shell) reads n/a instead of being divided by. For example, 30 ms of CPU against 20 ms
// prints the ratio of 1.5.
QString ratios(const bench::Timing& ours, const bench::Timing& floor) {
    if (floor.cpu <= 0 || floor.wall <= 0)
        return QStringLiteral("n/a");
    return bench::ratio(ours.cpu / floor.cpu) + QStringLiteral(" CPU, ") +
           bench::ratio(ours.wall / floor.wall) + QStringLiteral(" wall");
}

// One load on one company: ours, the client library alone and the shell in
// turn, so that the three see the same machine (others may be using it).
void measureLoad(Case& c, const bench::Company& company, int askedRuns) {
    // The same look-ahead goes to the load and, as today plus days, to the statement's Fecha, so
    // both cut the rows at the same date.
    const int days = company.daysAhead;
    const qint64 size = company.count(c.table);
    QStringList files;
    for (const QString& t : c.tables)
        files << company.data + t + QStringLiteral(".dat");
    const bench::Statement statement{
        c.sql, files, {{QStringLiteral("Fecha"), platform::Clock::instance().today() + days}}};

    data::Query query;
    query.setDatabaseName(company.data);
    // Its count also sets the number of runs and is checked against the engine's below; the
    // release after it lets the first timed run start from an empty list.
    const size_t rows = c.load(query, days); // warms the caches, opens the connection
    c.release();
    const int runs = runsFor(qint64(rows), askedRuns);
    // Only the load is inside the measure; the release after each run is timed on its own.
    auto ours = [&] { return bench::measureOn(company, [&] { c.load(query, days); }); };
    // The records are released outside the timed part: the reload empties
    // its lists before it loads them again.
    std::vector<double> frees;
    std::vector<bench::Timing> oursRuns, engineRuns, floorRuns;
    qint64 engineRows = 0;
    // An untimed run whose only use is the engine's row count, compared with ours in the second
    // row.
    bench::engineRun(statement, company, &engineRows);
    // The shell may be unavailable; then only ours and the engine are timed, and the shell's
    // columns fall back below.
    const std::unique_ptr<bench::Floor> floor = bench::floorFor(statement, company);
    // Each run takes ours, its release, the engine and the shell in turn, so a busy moment of the
    // machine touches all of them alike.
    for (int i = 0; i < runs; ++i) {
        oursRuns.push_back(ours());
        frees.push_back(bench::timeMs(c.release));
        engineRuns.push_back(bench::engineRun(statement, company));
        if (floor->available())
            floorRuns.push_back(floor->run());
    }
    const bench::Timing mine = bench::median(oursRuns);
    const bench::Timing engine = bench::median(engineRuns);
    const bench::Timing shell =
        floor->available() ? bench::median(floorRuns) : bench::Timing{-1, -1, 0};
    const QString sizeText = QStringLiteral("%1 %2 → %3 rows")
                                 .arg(bench::count(size), c.kind, bench::count(qint64(rows)));
    const double r = shell.cpu > 0 ? mine.cpu / shell.cpu : 0;
    // Only a table of exactly 100 000 rows gets a pass or fail against 1.5 times the shell's CPU;
    // larger tables just say which side of 1.5× they fall on, and smaller ones name the target's
    // size. For example, 36 ms against 25 ms gives 1.44, within.
    QString verdict = QStringLiteral("(target at 100 000)");
    if (size == 100000)
        verdict = QStringLiteral("%1 (≤ 1.5×)").arg(bench::verdict(r <= 1.5));
    else if (size > 100000)
        verdict = r <= 1.5 ? QStringLiteral("within 1.5×") : QStringLiteral("over 1.5×");
    bench::row(c.name + QStringLiteral(", ") + company.engine(), sizeText, bench::ms(mine),
               QStringLiteral("%1: %2").arg(floor->name(), bench::ms(shell)), ratios(mine, shell),
               verdict);
    // The engine alone against the shell; its last column stays empty while the engine's row count
    // equals ours, and otherwise shows the engine's count.
    bench::row(
        QStringLiteral("  the same statement, %1, no column read").arg(bench::engineName(company)),
        sizeText, bench::ms(engine), QString(), shell.cpu > 0 ? ratios(engine, shell) : QString(),
        engineRows == qint64(rows)
            ? QString()
            : QStringLiteral("rows differ: %1").arg(bench::count(engineRows)));
    bench::row(QStringLiteral("  releasing the records"), sizeText, bench::ms(bench::median(frees)),
               QString(), QString(), QString());
}

} // namespace

int main(int argc, char** argv) {
    bench::usePlatform();
    bench::UserFolders folders;
    QApplication app(argc, argv);
    bench::useProgramFormats();
    const QStringList args = app.arguments().mid(1);
    const qsizetype option = args.indexOf(QStringLiteral("--runs"));
    // --runs takes the argument after it; without the option the count is 0, the automatic one.
    const int askedRuns = option >= 0 ? args.value(option + 1).toInt() : 0;
    try {
        // Messages the loads try to show are recorded instead and listed on stderr at the end.
        RecordingMessageBox boxes;
        const std::vector<bench::Company> companies = bench::companies(args);
        if (companies.empty()) {
            QTextStream(stderr) << "Uso: bench_loads EMPRESA... [--runs N]\n";
            return 2;
        }
        // The lists the loads fill, alive for all the cases; both documents cases share one list,
        // and each empties it in its release.
        bank::TGirosList giros;
        accounts::TCuentasList documents;
        std::vector<Case> cases;
        cases.push_back({QStringLiteral("`LoadDueInstallments`"),
                         QStringLiteral("installments"),
                         QStringLiteral("m3GirosPendientes"),
                         {QStringLiteral("m3GirosPendientes"), QStringLiteral("m3TransPendientes")},
                         bank::DueInstallmentsSql(),
                         [&](data::Query& q, int days) {
                             return bank::LoadDueInstallments(q, giros, days, nullptr).size();
                         },
                         [&] { giros.clear(); }});
        cases.push_back(
            {QStringLiteral("`LoadOpenDocuments` receivables"),
             QStringLiteral("documents"),
             QStringLiteral("SCuentasxCobrar"),
             {QStringLiteral("SCuentasxCobrar"), QStringLiteral("Sclientes")},
             accounts::OpenDocumentsStatement(accounts::OpenReceivablesHead(),
                                              QStringLiteral("FCC"), QStringLiteral("FC"),
                                              accounts::ReceivablesOwnType),
             [&](data::Query& q, int days) {
                 return accounts::LoadOpenReceivables(q, nullptr, days, documents).size();
             },
             [&] { documents.clear(); }});
        cases.push_back(
            {QStringLiteral("`LoadOpenDocuments` payables"),
             QStringLiteral("documents"),
             QStringLiteral("SCuentasxPagar"),
             {QStringLiteral("SCuentasxPagar"), QStringLiteral("SProveedor")},
             accounts::OpenDocumentsStatement(accounts::OpenPayablesHead(), QStringLiteral("FCP"),
                                              QStringLiteral("FP"), accounts::PayablesOwnType),
             [&](data::Query& q, int days) {
                 return accounts::LoadOpenPayables(q, nullptr, days, documents).size();
             },
             [&] { documents.clear(); }});

        const qint64 installments = companies.front().count(QStringLiteral("m3GirosPendientes"));
        const qint64 receivables = companies.front().count(QStringLiteral("SCuentasxCobrar"));
        QStringList engines;
        for (const bench::Company& company : companies)
            engines << company.engine();
        bench::header(QStringLiteral("Loads, %1 installments and %2 documents of each kind (%3)")
                          .arg(bench::count(installments), bench::count(receivables),
                               engines.join(QStringLiteral(", "))));
        // Each case runs on every company before the next case, so the rows of one load on files
        // and on a server follow each other.
        for (Case& c : cases)
            for (const bench::Company& company : companies)
                measureLoad(c, company, askedRuns);
        if (!boxes.calls.isEmpty())
            QTextStream(stderr) << "messages shown: " << boxes.texts().join(QStringLiteral("; "))
                                << "\n";
    } catch (const std::exception& e) {
        QTextStream(stderr) << "bench_loads: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
