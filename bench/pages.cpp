// bench_pages --lists COMPANY...: the date search filling its list with every
//   installment of the company, and the bank list of the company's first bank
//   account (10 000 transactions in scripts/bench), each against the engine's
//   shell (sqlite3 or psql) running a statement that reads the same rows.
// bench_pages --report OUTDIR COMPANY...: the pending transactions report's
//   first pass over every installment of the company, and its export to each
//   format from the pages of that pass.
//
// With several companies (table files and a server) their rows share one table.

#include "BenchSupport.h"

#include "bank/DueInstallments.h"
#include "bank/PendingPage.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "platform/Clock.h"
#include "reports/TReporteTransaccionesPendientes.h"
#include "reports/export/ExportFormat.h"
#include "support/FakeSound.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

namespace {

using Form = shell::Tm3TransaccionesPendientesForm;

// Ours over the shell, in CPU and in wall time; a shell without positive times reads n/a, so
// nothing is divided by zero. 12 ms against 8 ms prints the ratio of 1.5.
QString ratios(const bench::Timing& ours, const bench::Timing& floor) {
    if (floor.cpu <= 0 || floor.wall <= 0)
        return QStringLiteral("n/a");
    return bench::ratio(ours.cpu / floor.cpu) + QStringLiteral(" CPU, ") +
           bench::ratio(ours.wall / floor.wall) + QStringLiteral(" wall");
}

void listsMode(const bench::Company& company) {
    const QString on = QStringLiteral(", ") + company.engine();
    bench::Program p(company);
    // The program's own notice check would run in the middle of a measure.
    p.module.TimerEspera->stop();
    // The reload timer is stopped for the same reason.
    p.module.TimerBusqueda->stop();
    // The module is shown and its events processed, so the paints timed below are of visible
    // widgets.
    p.module.show();
    QCoreApplication::processEvents();
    bank::PendingPage& page = *p.module.Pending;
    const core::TDateTime today = platform::Clock::instance().today();

    // "Fecha": every installment from a year and more ago to a year ahead.
    p.module.OutlookBar->clickItem(Form::GroupPendientes, 1);
    QCoreApplication::processEvents();
    page.CBStatus->setCurrentIndex(0);
    // A window of 801 days around today, the same bounds that the shell's statement gets as
    // FechaDesde and FechaHasta.
    p.module.EFechaDesde->SetDate(today - 400);
    p.module.EFechaHasta->SetDate(today + 400);
    QCoreApplication::processEvents();
    // This first search is not timed; the five measured ones follow it.
    page.BBuscar006Click();
    QCoreApplication::processEvents();
    // The search's select, joined on the transaction key and cut by date, for the shell to run on
    // the same data.
    const bench::Statement searchSql{
        bank::InstallmentSelect +
            QStringLiteral("FROM m3GirosPendientes, m3TransPendientes WHERE (FTP_AUTOINCKEY = "
                           "FGP_KEYTRANSACCION)  AND (FGP_FECHAGIRO BETWEEN :FechaDesde and "
                           ":FechaHasta)  ORDER BY FGP_FECHAGIRO ASC"),
        {company.data + QStringLiteral("m3GirosPendientes.dat"),
         company.data + QStringLiteral("m3TransPendientes.dat")},
        {{QStringLiteral("FechaDesde"), today - 400}, {QStringLiteral("FechaHasta"), today + 400}}};
    // Ours and the shell in turn, so that both see the same machine.
    std::vector<bench::Timing> ours, floors;
    const std::unique_ptr<bench::Floor> searchShell = bench::floorFor(searchSql, company);
    // Five runs, ours and the shell in turn, with their medians below; events are processed after
    // each search, so the list's paint stays outside the next measure.
    for (int i = 0; i < 5; ++i) {
        ours.push_back(bench::measureOn(company, [&] { page.BBuscar006Click(); }));
        QCoreApplication::processEvents();
        floors.push_back(searchShell->run());
    }
    const bench::Timing search = bench::median(ours);
    const bench::Timing searchFloor = bench::median(floors);
    // One more search after the measures leaves a fresh fill whose paint alone is timed next.
    page.BBuscar006Click();
    const double paint = bench::timeMs([] { QCoreApplication::processEvents(); });
    const int rows = page.NorvaListFecha->Count();
    const QString searchSize = QStringLiteral("%1 rows").arg(bench::count(rows));
    bench::row(QStringLiteral("Date search (\"&Buscar\") filling its list") + on, searchSize,
               bench::ms(search),
               QStringLiteral("%1: %2").arg(searchShell->name(), bench::ms(searchFloor)),
               ratios(search, searchFloor), QString());
    bench::row(QStringLiteral("  the list painted after it"), searchSize, bench::ms(paint),
               QString(), QString(), QString());
    // Emptying the date list keeps its rows from staying alive while the bank list is measured.
    page.NorvaListFecha->Clear();

    // "Banco": the first account's transactions.
    p.module.OutlookBar->clickItem(Form::GroupPendientes, 0);
    QCoreApplication::processEvents();
    // The account is looked for by its value among the selector's rows.
    const QString account = QStringLiteral("0102-0000-00-0000000001");
    controls::LookupCombo* bank = p.module.CBanco;
    // The popup is opened first, and then at most 1 000 rows are searched; an account not among
    // them stops the bench with an exception.
    bank->showPopup();
    int choice = -1;
    for (int r = 0; r < 1000 && choice < 0; ++r)
        if (bank->rowValue(r) == account)
            choice = r;
    if (choice < 0)
        throw std::runtime_error("the bank selector does not list the first account");
    // Highlighting the row and pressing Return in its list chooses the account as a user would.
    bank->setHighlightedRow(choice);
    QTest::keyClick(bank->listView(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Every column of the account's transactions, ordered by account and then key; there are no
    // parameters, because the account is in the text.
    const bench::Statement bankSql{
        QStringLiteral("SELECT * FROM m3TransPendientes WHERE FTP_NROCUENTA = '%1' ORDER BY "
                       "FTP_NROCUENTA, FTP_AUTOINCKEY")
            .arg(account),
        {company.data + QStringLiteral("m3TransPendientes.dat")},
        {}};
    // The search's vectors are reused for the bank list.
    ours.clear();
    floors.clear();
    const std::unique_ptr<bench::Floor> bankShell = bench::floorFor(bankSql, company);
    for (int i = 0; i < 5; ++i) {
        // Only the handler of a chosen account is timed, not the selector's popup.
        ours.push_back(bench::measureOn(company, [&] { page.BancoChosen(); }));
        QCoreApplication::processEvents();
        floors.push_back(bankShell->run());
    }
    const bench::Timing list = bench::median(ours);
    const bench::Timing bankFloor = bench::median(floors);
    // Shown against the whole table's count, so the share of one account can be seen.
    const int transactions = page.NorvaListTransPendiente->Count();
    bench::row(QStringLiteral("Bank list of one account") + on,
               QStringLiteral("%1 transactions (of %2)")
                   .arg(bench::count(transactions),
                        bench::count(company.count(QStringLiteral("m3TransPendientes")))),
               bench::ms(list),
               QStringLiteral("%1: %2").arg(bankShell->name(), bench::ms(bankFloor)),
               ratios(list, bankFloor), QString());
}

void reportMode(const bench::Company& company, const QString& outDir) {
    using namespace reports;
    const qint64 installments = company.count(QStringLiteral("m3GirosPendientes"));
    const QString size =
        QStringLiteral("%1 installments, %2").arg(bench::count(installments), company.engine());
    const core::TDateTime today = platform::Clock::instance().today();
    // The context the report runs with: the company's folders, fixed heading lines, and choices
    // that ask for the pending bank transactions only, over the same 801 days as the date search.
    ReportContext c;
    c.workFolder = company.work;
    c.dataFolder = company.data;
    c.companyName = QStringLiteral("Empresa de Prueba, C.A.");
    c.companyLine3 = QStringLiteral("J-00000000-0");
    c.choices.CheckBTransP = true;
    c.choices.CheckBCtsxCobrar = false;
    c.choices.CheckBCtsxPagar = false;
    c.choices.dateFrom = today - 400;
    c.choices.dateTo = today + 400;

    TReporteTransaccionesPendientes report(c);
    bool built = false;
    // Building the statement is timed apart from the pass; false means it found no rows, and this
    // company's report ends with an exception.
    const double build = bench::timeMs([&] {
        built = report.BuildBankReportQuery(0, 0, QString(), today - 400, today + 400, QString(),
                                            false, QString());
    });
    if (!built)
        throw std::runtime_error("the report has no rows");
    engine::PageStore store;
    bool finished = false;
    // The pass fills the page store; every export below is written from these same pages, so its
    // time is the export's alone.
    const double pass = bench::timeMs([&] { finished = report.Prepare(store); });
    if (!finished)
        throw std::runtime_error("the report's pass was cancelled");
    bench::row(QStringLiteral("Report: its first statement"), size, bench::ms(build), QString(),
               QString(), QString());
    bench::row(QStringLiteral("Report: the first pass"),
               QStringLiteral("%1 → %2 pages").arg(size, bench::count(qint64(store.pages.size()))),
               bench::ms(pass), QString(), QString(), QString());
    QDir().mkpath(outDir);
    for (int f = 0; f < exporting::ExportFormatCount; ++f) {
        const auto format = exporting::ExportFormat(f);
        // One file per format, named Reporte plus the format's extension, in the output folder; an
        // export that fails throws its error text, which main shows as this company's failure.
        const QString path =
            QDir(outDir).filePath(QStringLiteral("Reporte") + exporting::extensionOf(format));
        QString error;
        bool ok = false;
        const double t =
            bench::timeMs([&] { ok = exporting::exportStore(format, store, path, &error); });
        if (!ok)
            throw std::runtime_error(error.toStdString());
        // The size is given in whole KiB, rounded down: a 1 500-byte file shows 1.
        bench::row(QStringLiteral("Export \"%1\" (%2), %3")
                       .arg(exporting::captionOf(format), exporting::extensionOf(format),
                            company.engine()),
                   QStringLiteral("%1 pages → %2 KiB")
                       .arg(bench::count(qint64(store.pages.size())),
                            bench::count(QFileInfo(path).size() / 1024)),
                   bench::ms(t), QString(), QString(), QString());
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::usePlatform();
    bench::UserFolders folders;
    QApplication app(argc, argv);
    bench::useProgramFormats();
    const QStringList args = app.arguments().mid(1);
    // The first argument picks the mode; anything other than --lists or --report ends in the usage
    // text with code 2.
    const bool lists = args.value(0) == QLatin1String("--lists");
    const bool report = args.value(0) == QLatin1String("--report");
    try {
        RecordingMessageBox boxes;
        FakeSound sound;
        // The second argument differs by mode: for --report, args[1] is the output folder used
        // below.
        const std::vector<bench::Company> companies = bench::companies(args, lists ? 1 : 2);
        if ((!lists && !report) || companies.empty()) {
            QTextStream(stderr)
                << "Uso: bench_pages --lists EMPRESA... | --report CARPETA EMPRESA...\n";
            return 2;
        }
        // The heading counts the first company's installments.
        const qint64 installments = companies.front().count(QStringLiteral("m3GirosPendientes"));
        if (lists) {
            bench::header(QStringLiteral("The bank pages on %1 installments")
                              .arg(bench::count(installments)));
            for (const bench::Company& company : companies)
                listsMode(company);
        } else {
            bench::header(QStringLiteral("The pending transactions report on %1 installments")
                              .arg(bench::count(installments)));
            // A report that fails on one engine is told, and the other still runs.
            for (const bench::Company& company : companies) {
                // Each company writes to a server or files subfolder of the output folder, so the
                // exports of table files and of a server do not overwrite each other.
                try {
                    reportMode(company, QDir(args.at(1))
                                            .filePath(company.onServer ? QStringLiteral("server")
                                                                       : QStringLiteral("files")));
                } catch (const std::exception& e) {
                    // A failed report becomes a row of its own with the error text, and the loop
                    // goes on to the next company.
                    bench::row(QStringLiteral("Report, ") + company.engine(), QString(),
                               QStringLiteral("failed"), QString::fromStdString(e.what()),
                               QString(), QString());
                }
            }
        }
        // Messages that would have been shown are recorded and listed on stderr.
        if (!boxes.calls.isEmpty())
            QTextStream(stderr) << "messages shown: " << boxes.texts().join(QStringLiteral("; "))
                                << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Anything thrown outside a report ends the bench with code 1.
        QTextStream(stderr) << "bench_pages: " << e.what() << "\n";
        return 1;
    }
}
