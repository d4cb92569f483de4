// bench_startup COMPANY... [--runs N]: start to resident. Each run is a new
// process that starts as main does (the application, the formats, the four
// long-lived objects, FormCreate: the tray icon shown and the three pending
// lists loaded) and says "resident" once its event loop runs; the time is
// taken from starting the process to that line. The child also tells its own
// share, its peak resident memory and the sizes of the lists. With several
// companies (table files and a server) the runs take them in turn.

#include "BenchSupport.h"

#include "controls/Fonts.h"
#include "core/Formats.h"
#include "data/Engine.h"
#include "shell/AppIcon.h"
#include "shell/Application.h"
#include "shell/Translations.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

namespace {

// Runs in the child process. It starts the application as main does, times two parts, and prints
// one "resident" line once the event loop runs, then quits. The parent reads the line by position:
// 0 is "resident", 1 is ms since main, 2 the application part, 3 FormCreate, 4 and 5 peak and
// current resident KB, 6 to 8 the list sizes, 9 the message count, 10 the tray flag, 11 CPU ms and
// 12 the server's CPU ms.
int child(int argc, char** argv, QElapsedTimer& sinceMain) {
    bench::usePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Monvela"));
    QApplication::setWindowIcon(shell::appIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    core::Formats::setCurrent(core::Formats::fromSystem());
    controls::installFontSubstitutions();
    shell::installSpanishTranslations(app);
    // This part runs from main's first line through the application, icon, formats, fonts and
    // translations.
    const double appMs = double(sinceMain.nsecsElapsed()) / 1e6;
    // Declared before the form objects, so it is alive during FormCreate. Its count of messages
    // shown goes out in field 9.
    RecordingMessageBox boxes;

    shell::TMenuDataModule menuDataModule;
    // notice and tray come before module, which keeps their addresses, and are destroyed after it.
    shell::TAvisoTransaccionesPendientesForm notice;
    shell::Tm3TrayIconTransaccionesPenForm tray;
    shell::Tm3TransaccionesPendientesForm module(&notice, &tray);
    const double formCreate = bench::timeMs([&] { module.FormCreate(); });
    // A start-up that asks to end prints "ended" with the messages shown and returns 1. The parent
    // sees no "resident" line and fails with that line.
    if (shell::application::terminateRequested()) {
        QTextStream(stdout) << "ended " << boxes.texts().join(QStringLiteral("; ")) << "\n";
        return 1;
    }
    // A zero-delay timer fires only once exec is handling events, so field 1 runs up to the loop
    // itself.
    QTimer::singleShot(0, &app, [&] {
        QTextStream(stdout) << "resident " << double(sinceMain.nsecsElapsed()) / 1e6 << ' ' << appMs
                            << ' ' << formCreate << ' ' << bench::peakRssKb() << ' '
                            << bench::currentRssKb() << ' ' << module.DueInstallments.size() << ' '
                            << module.OpenReceivables.size() << ' ' << module.OpenPayables.size()
                            << ' ' << boxes.calls.size() << ' ' << (tray.isIconShown() ? 1 : 0)
                            << ' ' << bench::cpuMs() << ' '
                            << (data::isServerLocation(module.DataFolder)
                                    ? bench::processCpuMs(
                                          bench::ServerProcess(module.DataFolder).pid)
                                    : 0.0)
                            << "\n";
        app.quit();
    });
    const int code = QApplication::exec();
    // The module's timers are stopped once the loop has returned, before the objects go out of
    // scope.
    module.TimerEspera->stop();
    module.TimerBusqueda->stop();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // The timer is started first, so the child's times count from entry to main.
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The child mode is chosen only by "--child" as the first argument.
    if (argc >= 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, sinceMain);

    bench::usePlatform();
    bench::UserFolders folders;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const qsizetype option = args.indexOf(QStringLiteral("--runs"));
    // Without --runs there are 7 measured runs. The value after the option is read with toInt.
    const int runs = option >= 0 ? args.value(option + 1).toInt() : 7;
    try {
        const std::vector<bench::Company> companies = bench::companies(args);
        if (companies.empty()) {
            QTextStream(stderr) << "Uso: bench_startup EMPRESA... [--runs N]\n";
            return 2;
        }
        // Lists of per-run values feed the medians, peak and resident keep the maximum over runs,
        // and lists keeps the last run's description.
        struct Figures {
            std::vector<double> wall, inside, appPart, createPart, cpu, server;
            long peak = 0, resident = 0;
            QString lists;
        };
        std::vector<Figures> figures(companies.size());
        // The first run of each only fills the system's and the server's caches.
        for (int i = 0; i <= runs; ++i) {
            for (size_t k = 0; k < companies.size(); ++k) {
                const bench::Company& company = companies[k];
                Figures& out = figures[k];
                QProcess p;
                // The child gets no company argument; it is started in the company's working
                // folder.
                p.setWorkingDirectory(company.work);
                // The child's stderr goes to this console, and its stdout is read here.
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                QElapsedTimer t;
                t.start();
                // The wall time includes creating the process.
                p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
                QByteArray line;
                // Output is read until a newline arrives, giving up after 120 s without any. The
                // wall time is taken once the line is in hand, not when the child exits.
                while (!line.contains('\n') && p.waitForReadyRead(120000))
                    line += p.readAllStandardOutput();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                p.waitForFinished(60000);
                // The line splits on spaces into the 13 fields the child prints, so "resident"
                // plus 12 numbers.
                const QList<QByteArray> f = line.trimmed().split(' ');
                if (f.value(0) != "resident" || f.size() < 13)
                    throw std::runtime_error("the child did not become resident: " +
                                             line.toStdString());
                // Any message box during start-up fails the whole bench.
                if (f[9].toInt() != 0)
                    throw std::runtime_error("the start-up showed a message");
                if (i == 0)
                    continue;
                // Its server process, from its connection to the event loop.
                if (company.onServer)
                    out.server.push_back(f[12].toDouble());
                out.wall.push_back(ms);
                out.inside.push_back(f[1].toDouble());
                out.appPart.push_back(f[2].toDouble());
                out.createPart.push_back(f[3].toDouble());
                out.cpu.push_back(f[11].toDouble());
                // Memory keeps the largest figure over the runs, not a median.
                out.peak = std::max(out.peak, f[4].toLong());
                out.resident = std::max(out.resident, f[5].toLong());
                out.lists =
                    QStringLiteral("%1 installments, %2 receivables, %3 payables; tray icon %4")
                        .arg(bench::count(f[6].toLongLong()), bench::count(f[7].toLongLong()),
                             bench::count(f[8].toLongLong()),
                             f[10] == "1" ? QStringLiteral("shown") : QStringLiteral("not shown"));
            }
        }
        // The header shows only the first company's list sizes.
        bench::header(QStringLiteral("Start to resident (%1 runs; lists loaded: %2)")
                          .arg(runs)
                          .arg(figures.front().lists));
        for (size_t k = 0; k < companies.size(); ++k) {
            const bench::Company& company = companies[k];
            const Figures& out = figures[k];
            const qint64 installments = company.count(QStringLiteral("m3GirosPendientes"));
            const qint64 documents = company.count(QStringLiteral("SCuentasxCobrar"));
            const QString size = QStringLiteral("%1 installments, %2 documents of each kind")
                                     .arg(bench::count(installments), bench::count(documents));
            const QString on = QStringLiteral(", ") + company.engine();
            const double w = bench::median(out.wall);
            // The pass or fail verdict applies only at 100 000 installments or more. Smaller
            // companies show the target note instead.
            const bool atTarget = installments >= 100000;
            bench::row(QStringLiteral("Start to resident, process start to the event loop") + on,
                       size, bench::ms(w), QStringLiteral("target 1 000 ms"),
                       bench::ratio(w / 1000.0),
                       atTarget ? bench::verdict(w < 1000) : QStringLiteral("(target at 100 000)"));
            const double c = bench::median(out.cpu);
            bench::row(QStringLiteral("  its CPU time (all threads, user + system)"), size,
                       bench::ms(c), QStringLiteral("target 1 000 ms"), bench::ratio(c / 1000.0),
                       atTarget ? bench::verdict(c < 1000) : QString());
            if (!out.server.empty())
                bench::row(
                    QStringLiteral("  the CPU time of its server process (from its connection on)"),
                    size, bench::ms(bench::median(out.server)), QString(), QString(), QString());
            // The three "of which" rows come from the child's own clock, so they leave out the
            // process start and the wait for its line.
            bench::row(QStringLiteral("  of which: main to the event loop"), size,
                       bench::ms(bench::median(out.inside)), QString(), QString(), QString());
            bench::row(QStringLiteral("  of which: the application and the formats"), size,
                       bench::ms(bench::median(out.appPart)), QString(), QString(), QString());
            bench::row(QStringLiteral("  of which: `FormCreate` (the start-up)"), size,
                       bench::ms(bench::median(out.createPart)), QString(), QString(), QString());
            // Memory is reported in KB by the child and shown here as MiB.
            bench::row(QStringLiteral("Peak resident memory at start") + on, size,
                       bench::mib(out.peak), QString(), QString(), QString());
            bench::row(QStringLiteral("Resident memory once resident") + on, size,
                       bench::mib(out.resident), QString(), QString(), QString());
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << "bench_startup: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
