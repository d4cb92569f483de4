// Runs on both engines.
#include "controls/Fonts.h"
#include "core/DateTime.h"
#include "core/Formats.h"
#include "reports/ExportReaders.h"
#include "reports/ScriptedPrintDialog.h"
#include "reports/StoreLines.h"
#include "reports/TNorvaReportesProgressForm.h"
#include "reports/TReporteTransVencimiento.h"
#include "reports/TReporteTransaccionesPendientes.h"
#include "reports/engine/Print.h"
#include "support/CompanyFixture.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>

using namespace reports;
using engine::PageStore;
using engine::StoredPage;
using engine::TextOp;

using exportreaders::pdfText;

namespace {

// Encodes a calendar date as a TDateTime. The tests subtract whole numbers from the result as
// days: for example, day(2024, 5, 31) - 40 is the date they expect to see printed forty days
// earlier.
core::TDateTime day(int y, int m, int d) {
    return core::dt::encodeDate(y, m, d);
}

// A text as an SQL string, for the rows the tests write.
QString sqlText(const QString& text) {
    // Doubles every single quote and wraps the result in quotes, so "O'Brien" becomes 'O''Brien'
    // inside the INSERT statements. The beneficiary name then reaches the report intact.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

qint64 money(double value) {
    // Converts a decimal amount to the raw integer currency scale of four implied decimals. For
    // example, 1234.5 becomes 12345000. llround absorbs binary error, so 987.65 yields exactly
    // 9876500.
    return qint64(std::llround(value * 10000));
}

QString amount(double value) {
    // Formats an amount the way the report prints it. The result is trimmed because the line
    // helpers compare texts with their blanks stripped.
    return core::format15(core::Currency::fromRaw(money(value))).trimmed();
}

// A company folder whose rows the tests write as the suite would.
struct Company {
    // Each Company starts from an empty fixture, so a test sees only the rows it writes itself.
    CompanyFixture fixture{CompanyFixture::Kind::Empty};
    // Keys handed to transactions in order 1, 2, 3, and so on. The installments link to a
    // transaction by this key.
    int nextTransaction = 1;

    // Gives the company table an address so that the header's address line reads "Av. Principal
    // 1". The path reaches the company table one folder above the data tables.
    Company() {
        fixture.exec(QStringLiteral("../sempresas.dat"),
                     QStringLiteral("UPDATE sempresas SET FE_DIRECCION1 = 'Av. Principal 1'"));
    }

    void exec(const QString& table, const QString& sql) const {
        // Table names are passed without extension; the fixture addresses the file as name plus
        // ".dat".
        fixture.exec(table + QStringLiteral(".dat"), sql);
    }
    void account(const QString& code, double balance) const {
        // One balance row per bank account. The bank section's balance table prints these rows
        // ordered by account code, not in the order they were written.
        exec(QStringLiteral("SFixed"), QStringLiteral("INSERT INTO SFixed VALUES ('%1', %2)")
                                           .arg(code, fixture.sqlAmount(money(balance))));
    }
    // Writes a pending transaction with an amount of 0 and `count` as its number of installments.
    // bankSection expects the Cuota column to print "n - count", for example "2 - 3". Returns the
    // key the installments must use.
    int transaction(const QString& account, const QString& bank, const QString& beneficiary,
                    const QString& description, int count) {
        // The key is taken before the increment, so a Company's first transaction gets key 1.
        const int key = nextTransaction++;
        exec(QStringLiteral("m3TransPendientes"),
             QStringLiteral("INSERT INTO m3TransPendientes (FTP_AUTOINCKEY, FTP_NROCUENTA, "
                            "FTP_BANCO, FTP_BENEFICIARIO, FTP_DESCRIPCION, FTP_MONTO, "
                            "FTP_NROGIROS) VALUES (%1, %2, %3, %4, %5, 0, %6)")
                 .arg(key)
                 .arg(sqlText(account), sqlText(bank), sqlText(beneficiary), sqlText(description))
                 .arg(count));
        return key;
    }
    void installment(int transaction, int number, core::TDateTime date, double value,
                     bool paid = false, int kind = 0) const {
        // Writes one installment at a fixed time of day. `paid` becomes the TRUE/FALSE status. In
        // bankSection, `kind` 0 prints as "Cheque" and 1 as "Nota de Débito", and each is totalled
        // in its own row of the totals table.
        exec(QStringLiteral("m3GirosPendientes"),
             QStringLiteral("INSERT INTO m3GirosPendientes (FGP_KEYTRANSACCION, FGP_GIRO, "
                            "FGP_FECHAGIRO, FGP_HORAGIRO, FGP_MONTOGIRO, FGP_STATUS, "
                            "FGP_PERIODOFIJO, FGP_TIPOTRANS) VALUES (%1, %2, %3, %4, %5, %6, 0, "
                            "%7)")
                 .arg(transaction)
                 .arg(number)
                 .arg(fixture.sqlDate(date), fixture.sqlTime(0.5), fixture.sqlAmount(money(value)),
                      paid ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                 .arg(kind));
    }
    void party(bool supplier, const QString& code, const QString& name) const {
        // The same flag picks both the file and the table named in the INSERT: suppliers go to
        // SProveedor, customers to Sclientes. Each party gets the phone "0212-555" and the address
        // "Calle <code>", which the accounts headings print.
        exec(supplier ? QStringLiteral("SProveedor") : QStringLiteral("Sclientes"),
             QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3', '0212-555', 'Calle %2', TRUE)")
                 .arg(supplier ? QStringLiteral("SProveedor") : QStringLiteral("Sclientes"), code,
                      name));
    }
    void document(bool payable, const QString& code, const QString& number, double balance,
                  core::TDateTime due, int type) const {
        // The document's emission date is written as 30 days before its due date. For example, due
        // 01/05/2024 gives emission 01/04/2024, as accountsSections expects. Its description is
        // "Doc <number>", which agingDocuments uses as the key of a line.
        const QString table =
            payable ? QStringLiteral("SCuentasxPagar") : QStringLiteral("SCuentasxCobrar");
        exec(table, QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3', %4, %5, %6, %7, 'Doc %3')")
                        .arg(table, code, number, fixture.sqlAmount(money(balance)),
                             fixture.sqlDate(due - 30), fixture.sqlDate(due))
                        .arg(type));
    }

    ReportContext context(bool bank, bool receivables, bool payables) const {
        // Builds the report context on the fixture's folders with fixed company texts. The three
        // flags choose which sections the run includes: bank, receivables, payables.
        ReportContext c;
        c.workFolder = fixture.workFolder();
        c.dataFolder = fixture.dataFolder();
        c.companyName = QStringLiteral("Compañía Demo, C.A.");
        c.companyLine3 = QStringLiteral("J-12345678-9");
        c.companyLine4 = QStringLiteral("0012345");
        c.choices.CheckBTransP = bank;
        c.choices.CheckBCtsxCobrar = receivables;
        c.choices.CheckBCtsxPagar = payables;
        return c;
    }
};

// The texts of a page line by line (top to bottom), each line's texts from
// left to right without their surrounding blanks, and of all pages so.
QList<QStringList> lines(const StoredPage& page) {
    // Delegates to the figures helper that groups a page's text ops into lines by their vertical
    // position.
    return figures::pageLines(page);
}

QList<QStringList> allLines(const PageStore& store) {
    // Same grouping over every page of the store, giving one list for the whole run. The two flags
    // are passed as the helper expects them.
    return figures::bodyLines(store, false, true);
}

// The first text op on the page that reads `text` (blanks aside), or null.
const TextOp* find(const StoredPage& page, const QString& text) {
    // Compares trimmed text only, so padded amounts and labels such as "Pág.     1" still match
    // their visible text. Position plays no part: the first op in drawing order wins.
    for (const TextOp* t : PageStore::texts(page))
        if (t->text.trimmed() == text)
            return t;
    return nullptr;
}

int pageOf(const PageStore& store, const QString& text) {
    // Returns a 1-based page number, or 0 when the text is on no page. Tests use 0 to assert that
    // a section or title is absent.
    for (size_t i = 0; i < store.pages.size(); ++i)
        if (find(store.pages[i], text))
            return int(i) + 1;
    return 0;
}

bool hasLine(const PageStore& store, const QStringList& line) {
    // Matches a whole line exactly, texts and order alike. A line with an extra column does not
    // count.
    return allLines(store).contains(line);
}

int count(const PageStore& store, const QString& text) {
    // Counts matching ops across all pages. For example, a section title printed once in a run
    // gives 1 even when the section spans several pages.
    int n = 0;
    for (const StoredPage& page : store.pages)
        for (const TextOp* t : PageStore::texts(page))
            n += t->text.trimmed() == text;
    return n;
}

// Runs a pass; the store it laid out.
PageStore pass(TransactionsReportForm& report, bool* finished = nullptr) {
    PageStore store;
    // Prepare returns false when the pass stopped early, whether cancelled or failed. The store is
    // still returned so that tests can inspect what was laid out before the stop.
    const bool done = report.Prepare(store);
    if (finished)
        *finished = done;
    return store;
}

// Connects to every progress form the moment it shows.
class ProgressWatch : public QObject {
public:
    // Called once per progress form, right after its first Show, so a test can connect to the
    // form's signals before any rows are read.
    std::function<void(TNorvaReportesProgressForm&)> shown;
    QStringList captions; // LabelCaption as each form was started
    // The filter is installed on the application, so it sees Show events of every widget,
    // including forms created deep inside Prepare. The destructor removes it so that later tests
    // are not affected.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    // Returns false for every event, so the watched widget still receives its own Show.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* form = qobject_cast<TNorvaReportesProgressForm*>(watched);
                form && !m_seen.contains(form)) {
                // Remembering the form keeps a second Show of the same form from recording it or
                // running `shown` again, which would connect its handlers twice.
                m_seen << form;
                captions << form->LabelCaption->text();
                if (shown)
                    shown(*form);
            }
        return false;
    }

private:
    // Only compared by address, never dereferenced.
    QList<const QObject*> m_seen;
};

// The aging column (0 the other, 1..4 the ranges) of an amount op of the
// due-date report, by its left edge; -1 for none.
int agingColumn(const TextOp& t, bool accounts) {
    // Matches the op's left edge against the designed left edges of the five amount columns. The
    // page margin of 5 mm is subtracted first, and a tolerance of half a pixel is allowed. The
    // accounts sections place every column 6 pixels further right than the bank section, hence the
    // two tables.
    const qreal margin = engine::mmToPixels(5);
    const qreal bank[] = {249, 334, 419, 504, 589};
    const qreal cts[] = {255, 340, 425, 510, 595};
    for (int i = 0; i < 5; ++i)
        if (std::abs(t.rect.left() - margin - (accounts ? cts[i] : bank[i])) < 0.5)
            return i;
    return -1;
}

// The aging amounts of the line that holds `key`: column -> text.
std::map<int, QString> agingOfLine(const PageStore& store, const QString& key, bool accounts) {
    // Finds the first page where `key` appears and collects the aging amounts whose top equals the
    // key's top. It stops after that page, so only the first occurrence counts. The result is
    // empty if the key is nowhere.
    std::map<int, QString> out;
    for (const StoredPage& page : store.pages) {
        const TextOp* k = find(page, key);
        if (!k)
            continue;
        for (const TextOp* t : PageStore::texts(page))
            if (qFuzzyCompare(t->rect.top(), k->rect.top()) && agingColumn(*t, accounts) >= 0)
                out[agingColumn(*t, accounts)] = t->text.trimmed();
        break;
    }
    return out;
}

} // namespace

// Each slot is one scenario. Message boxes are recorded rather than shown, so a test can assert
// which questions or errors appeared.
class TstReports : public QObject {
    Q_OBJECT

    RecordingMessageBox* boxes = nullptr;

private slots:
    // Fixed font substitutions and default formats make positions and texts repeatable. Literals
    // such as "1.000,00" in the tests rest on these default formats.
    void initTestCase() {
        controls::installFontSubstitutions();
        core::Formats::setCurrent(core::Formats());
    }
    // A fresh recorder per test, deleted in cleanup, so `boxes->calls` holds only the current
    // test's messages.
    void init() { boxes = new RecordingMessageBox; }
    void cleanup() {
        delete boxes;
        boxes = nullptr;
    }

    // The bank section: the company header, the title with its dates and
    // conditions, a transaction of three installments with its subtotal, the
    // totals table by kind and status and the balance rows.
    void bankSection() {
        // The clock fixes the header's "Fecha" and "Hora" lines: 15:30 prints as "03:30 PM".
        SetClock clock(2024, 5, 31, 15, 30);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        c.account(QStringLiteral("0134-002"), 500);
        c.account(QStringLiteral("0108-003"), 250);
        // Three installments, of which only the first is paid. The subtotal is 100 + 150 + 200 =
        // 450, and the account's unpaid amount is 350.
        const int alquiler =
            c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                          QStringLiteral("O'Brien"), QStringLiteral("Alquiler"), 3);
        c.installment(alquiler, 1, day(2024, 5, 1), 100, true);
        c.installment(alquiler, 2, day(2024, 6, 1), 150);
        c.installment(alquiler, 3, day(2024, 7, 1), 200);
        // A single unpaid debit note of 50 on a second account.
        const int luz = c.transaction(QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                                      QStringLiteral("Eléctrica"), QStringLiteral("Luz"), 1);
        c.installment(luz, 1, day(2024, 5, 20), 50, false, 1);
        // A fully paid debit note of 30 on a third account. Its balance row must show 0 unpaid.
        const int pagado = c.transaction(QStringLiteral("0108-003"), QStringLiteral("Banco Tres"),
                                         QStringLiteral("Agua"), QStringLiteral("Servicio"), 1);
        c.installment(pagado, 1, day(2024, 5, 2), 30, true, 1);

        TReporteTransaccionesPendientes report(c.context(true, false, false));
        // Dates from 01/05 to 31/07 cover every installment above. The call returns true because
        // rows were found.
        QVERIFY(report.BuildBankReportQuery(0, 0, QString(), day(2024, 5, 1), day(2024, 7, 31),
                                            QString(), false, QString()));
        bool finished = false;
        const PageStore store = pass(report, &finished);
        QVERIFY(finished);
        QCOMPARE(store.pages.size(), size_t(1));
        const QList<QStringList> l = lines(store.pages[0]);
        QCOMPARE(l.value(0), (QStringList{"Compañía Demo, C.A.", "Fecha: 31/05/2024"}));
        QCOMPARE(l.value(1), (QStringList{"Hora:    03:30 PM"}));
        QCOMPARE(l.value(2), (QStringList{"R.I.F:", "J-12345678-9", "N.I.T:", "0012345"}));
        QCOMPARE(l.value(3), (QStringList{"Pág.     1"}));
        QCOMPARE(l.value(4), (QStringList{"Av. Principal 1"}));
        QCOMPARE(l.value(5), (QStringList{"Transacciones Pendientes"}));
        QCOMPARE(l.value(6), (QStringList{"Banco"}));
        QCOMPARE(l.value(7), (QStringList{"Desde:", "01/05/2024"}));
        QCOMPARE(l.value(8), (QStringList{"Hasta:", "31/07/2024"}));
        QCOMPARE(l.value(9), (QStringList{"Condiciones: Por Pagar/Pagadas"}));
        QCOMPARE(l.value(10),
                 (QStringList{"Descripción", "Banco", "Nro. de Cuenta", "Beneficiario"}));
        QCOMPARE(l.value(11), (QStringList{"Alquiler", "Banco Uno", "0102-001", "O'Brien"}));
        QCOMPARE(l.value(12), (QStringList{"Tipo", "Fecha", "Cuota", "Status", "Monto"}));
        QCOMPARE(l.value(13),
                 (QStringList{"Cheque", "01/05/2024", "1 - 3", "Pagado", amount(100)}));
        QCOMPARE(l.value(14),
                 (QStringList{"Cheque", "01/06/2024", "2 - 3", "Por Pagar", amount(150)}));
        QCOMPARE(l.value(15),
                 (QStringList{"Cheque", "01/07/2024", "3 - 3", "Por Pagar", amount(200)}));
        QCOMPARE(l.value(16), (QStringList{"Total Transacciones : 3", amount(450)}));
        QCOMPARE(l.value(17), (QStringList{"Luz", "Banco Dos", "0134-002", "Eléctrica"}));
        QCOMPARE(l.value(19),
                 (QStringList{"Nota de Débito", "20/05/2024", "1 - 1", "Por Pagar", amount(50)}));
        QCOMPARE(l.value(20), (QStringList{"Total Transacciones : 1", amount(50)}));
        QCOMPARE(l.value(21), (QStringList{"Servicio", "Banco Tres", "0108-003", "Agua"}));
        QCOMPARE(l.value(24), (QStringList{"Total Transacciones : 1", amount(30)}));
        QCOMPARE(l.value(25), (QStringList{"Totales", "Pagados", "Por Pagar"}));
        // Cheques 450 in total, 100 paid, 350 unpaid. Debit notes 50 + 30 = 80, of which 30 is
        // paid. The grand row is 530, 130 and 400.
        QCOMPARE(l.value(26),
                 (QStringList{"Total Cheques:", amount(450), amount(100), amount(350)}));
        QCOMPARE(l.value(27),
                 (QStringList{"Total Notas de Débito:", amount(80), amount(30), amount(50)}));
        QCOMPARE(l.value(28),
                 (QStringList{"Total Transacciones", amount(530), amount(130), amount(400)}));
        QCOMPARE(l.value(29), (QStringList{"Banco", "Numero de Cuenta", "Saldo", "Por Pagar"}));
        // One row per account, in account order: paid and unpaid, all paid,
        // all unpaid.
        QCOMPARE(l.value(30), (QStringList{"Banco Uno", "0102-001", amount(1000), amount(350)}));
        QCOMPARE(l.value(31), (QStringList{"Banco Tres", "0108-003", amount(250), amount(0)}));
        QCOMPARE(l.value(32), (QStringList{"Banco Dos", "0134-002", amount(500), amount(50)}));
        QCOMPARE(l.size(), 33);
        QVERIFY(boxes->calls.isEmpty());

        // Amounts are marked for the spreadsheet; the rest is not.
        const TextOp* total = find(store.pages[0], amount(530));
        // The amount flag together with right alignment is what marks a cell as a number for
        // export. A plain label such as the description must lack the flag.
        QVERIFY(total && total->amount && total->align == engine::Align::Right);
        QVERIFY(!find(store.pages[0], QStringLiteral("Alquiler"))->amount);
    }

    // Positions of the bank title: the date lines, the condition lines and the
    // column headings, worked out from the designed places.
    void titleLayout_data() {
        // from and to are day numbers; 0 stands for a date that was not given. The tops are
        // measured from the band computed in titleLayout.
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("filters");
        QTest::addColumn<QStringList>("texts"); // in order, top to bottom
        QTest::addColumn<QList<int>>("tops");   // of each, in the band
        QTest::addColumn<int>("headings");
        QTest::addColumn<int>("next"); // where the first transaction starts, in the band
        // Each date line adds space. With both dates the headings sit at 107, with one date at 90,
        // and with none at 73, which is 34 lower than with both.
        QTest::newRow("both dates, one condition")
            << day(2024, 5, 1) << day(2024, 5, 31) << false
            << QStringList{"Desde:", "Hasta:", "Condiciones: Por Pagar/Pagadas"}
            << QList<int>{53, 71, 87} << 107 << 120;
        QTest::newRow("only Hasta:") << 0.0 << day(2024, 5, 31) << false
                                     << QStringList{"Hasta:", "Condiciones: Por Pagar/Pagadas"}
                                     << QList<int>{53, 71} << 90 << 103;
        QTest::newRow("only Desde:: the conditions under it")
            << day(2024, 5, 1) << 0.0 << false
            << QStringList{"Desde:", "Condiciones: Por Pagar/Pagadas"} << QList<int>{53, 71} << 90
            << 103;
        QTest::newRow("no dates: 34 lower")
            << 0.0 << 0.0 << false << QStringList{"Condiciones: Por Pagar/Pagadas"}
            << QList<int>{53} << 73 << 86;
        // Filtering adds three condition lines, 15 apart. The headings move from 107 to 152, which
        // is 45 lower.
        QTest::newRow("four condition lines: headings 45 lower")
            << day(2024, 5, 1) << day(2024, 5, 31) << true
            << QStringList{"Desde:",
                           "Hasta:",
                           "Condiciones: Por Pagar",
                           "Nro de Cuenta: 0102-001",
                           "Beneficiario: O'Brien",
                           "Tipo: Cheques/ND"}
            << QList<int>{53, 71, 87, 102, 117, 132} << 152 << 165;
    }
    void titleLayout() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, filters);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, tops);
        QFETCH(int, headings);
        QFETCH(int, next);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("O'Brien"), QStringLiteral("Alquiler"), 1);
        c.installment(t, 1, day(2024, 5, 10), 100);
        TReporteTransaccionesPendientes report(c.context(true, false, false));
        // The first argument switches between 2 and 0 with `filters`. Only the filtered call
        // passes `filters` as true, and so prints the account, beneficiary and kind conditions.
        QVERIFY(report.BuildBankReportQuery(filters ? 2 : 0, 0, QStringLiteral("0102-001"), from,
                                            to, QStringLiteral("O'Brien"), filters, QString()));
        // The same report is prepared twice; the second pass must not drift, for instance by
        // keeping offsets from the first.
        for (int round = 0; round < 2; ++round) { // a further pass lays it out alike
            const PageStore store = pass(report);
            const StoredPage& page = store.pages.at(0);
            // The band's top is found by backing 32 pixels up from the "Banco" title line, so all
            // tops below are relative to it.
            const qreal band = find(page, QStringLiteral("Banco"))->rect.top() - 32;
            QStringList found;
            QList<int> foundTops;
            for (const QStringList& line : lines(page)) {
                for (const QString& text : texts)
                    if (line.value(0) == text) {
                        found << text;
                        foundTops << qRound(find(page, text)->rect.top() - band);
                    }
            }
            QCOMPARE(found, texts);
            QCOMPARE(foundTops, tops);
            QCOMPARE(find(page, QStringLiteral("Descripción"))->rect.top() - band, qreal(headings));
            // The first transaction's description is drawn 2 pixels below its band's top, so
            // `next` is that top relative to the title band.
            QCOMPARE(qRound(find(page, QStringLiteral("Alquiler"))->rect.top() - 2 - band), next);
            // A date line appears only when that date was given.
            QCOMPARE(pageOf(store, QStringLiteral("Desde:")) != 0, from != 0);
            QCOMPARE(pageOf(store, QStringLiteral("Hasta:")) != 0, to != 0);
        }
    }

    // The totals by kind and status: a paid cheque of 100,00 and an unpaid
    // debit note of 50,00.
    void kindTable() {
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("B"), QStringLiteral("Pagos"), 2);
        // A paid cheque of 100 and an unpaid debit note of 50. Each kind's row splits into paid
        // and unpaid, and the account's unpaid amount is only the 50.
        c.installment(t, 1, day(2024, 5, 1), 100, true, 0);
        c.installment(t, 2, day(2024, 5, 2), 50, false, 1);
        TReporteTransaccionesPendientes report(c.context(true, false, false));
        QVERIFY(report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString()));
        const PageStore store = pass(report);
        QVERIFY(hasLine(store, {"Total Cheques:", "100,00", "100,00", "0,00"}));
        QVERIFY(hasLine(store, {"Total Notas de Débito:", "50,00", "0,00", "50,00"}));
        QVERIFY(hasLine(store, {"Total Transacciones", "150,00", "100,00", "50,00"}));
        QVERIFY(hasLine(store, {"Banco Uno", "0102-001", "1.000,00", "50,00"}));
    }

    // A bank section without rows (a report started from a list) still prints
    // one empty transaction with its subtotal, and the totals with zeros.
    void emptyBankSection() {
        Company c;
        TReporteTransaccionesPendientes report(c.context(true, false, false));
        // A company without rows makes the query return false. The pass is still run, as when the
        // report is started from a list.
        QVERIFY(!report.BuildBankReportQuery(3, 3, QString(), 0, 0, QString(), false, QString()));
        const PageStore store = pass(report);
        QVERIFY(hasLine(store, {"Tipo", "Fecha", "Cuota", "Status", "Monto"}));
        QVERIFY(hasLine(store, {amount(0)})); // the empty row
        QVERIFY(hasLine(store, {"Total Transacciones : 0", amount(0)}));
        QVERIFY(hasLine(store, {"Total Cheques:", amount(0), amount(0), amount(0)}));
        QVERIFY(hasLine(store, {"Total Transacciones", amount(0), amount(0), amount(0)}));
        // One balance row, empty.
        QVERIFY(hasLine(store, {"-", "-", amount(0), amount(0)}));
    }

    // The accounts sections: receivables by customer, then payables by
    // supplier, with the signs of the documents that lower what is owed.
    void accountsSections() {
        Company c;
        c.party(false, QStringLiteral("C01"), QStringLiteral("Cliente Uno"));
        c.party(false, QStringLiteral("C02"), QStringLiteral("Cliente Dos"));
        c.party(true, QStringLiteral("P01"), QStringLiteral("Proveedor Uno"));
        // C01 has an invoice of 1000 and a credit note of 200, which prints as -200, for a
        // subtotal of 800. C02 has a debit note of +70 and type 7 of -10, for a subtotal of 60.
        // Total receivables are 860.
        c.document(false, QStringLiteral("C01"), QStringLiteral("F-1"), 1000, day(2024, 5, 1), 1);
        c.document(false, QStringLiteral("C01"), QStringLiteral("NC-1"), 200, day(2024, 5, 2), 5);
        c.document(false, QStringLiteral("C02"), QStringLiteral("ND-2"), 70, day(2024, 5, 3), 2);
        c.document(false, QStringLiteral("C02"), QStringLiteral("NP-2"), 10, day(2024, 5, 3), 7);
        // P01 has an invoice of 500, a debit note that prints as -60, and type 3 at +40. The
        // subtotal and total are 480.
        c.document(true, QStringLiteral("P01"), QStringLiteral("FP-1"), 500, day(2024, 5, 4), 1);
        c.document(true, QStringLiteral("P01"), QStringLiteral("NDP-1"), 60, day(2024, 5, 5), 2);
        c.document(true, QStringLiteral("P01"), QStringLiteral("GP-1"), 40, day(2024, 5, 5), 3);

        TReporteTransaccionesPendientes report(c.context(false, true, true));
        // The date 01/04/2024 is the lower bound; it prints as the "Desde:" line.
        QVERIFY(report.BuildAccountsReportQuery(2, true, true, day(2024, 4, 1), 0, true, true, true,
                                                ReceivablesReportHead(), "FCC", "FC", "7",
                                                QString()));
        bool finished = false;
        const PageStore first = pass(report, &finished);
        QVERIFY(finished);
        const QList<QStringList> l = allLines(first);
        // The company header, then no bank title: straight to the section.
        QCOMPARE(l.value(5), (QStringList{"Cuentas por Cobrar"}));
        QCOMPARE(l.value(6), (QStringList{"Desde:", "01/04/2024"}));
        QCOMPARE(l.value(7), (QStringList{"Código", "Descripción", "Teléfono", "Dirección"}));
        QCOMPARE(l.value(8), (QStringList{"C01", "Cliente Uno", "0212-555", "Calle C01"}));
        QCOMPARE(l.value(9),
                 (QStringList{"Operación", "Emisión", "Vencimiento", "Descripción", "Monto"}));
        QCOMPARE(l.value(10),
                 (QStringList{"Factura", "01/04/2024", "01/05/2024", "Doc F-1", amount(1000)}));
        QCOMPARE(l.value(11), (QStringList{"Nota de Crédito", "02/04/2024", "02/05/2024",
                                           "Doc NC-1", amount(-200)}));
        QCOMPARE(l.value(12), (QStringList{"Total Transacciones : 2", amount(800)}));
        QCOMPARE(l.value(15).mid(0, 1), QStringList{"Nota de Débito"});
        QCOMPARE(l.value(15).last(), amount(70)); // a customer's debit note adds
        QCOMPARE(l.value(16).first(), QStringLiteral("Nota Pendiente"));
        QCOMPARE(l.value(16).last(), amount(-10));
        QCOMPARE(l.value(17), (QStringList{"Total Transacciones : 2", amount(60)}));
        QCOMPARE(l.value(18), (QStringList{"Total", amount(860)}));
        QCOMPARE(l.value(19), (QStringList{"Cuentas por Pagar"}));
        // A party's documents by due date, then number.
        QCOMPARE(l.value(23).first(), QStringLiteral("Factura"));
        QCOMPARE(l.value(24).first(), QStringLiteral("Giro"));
        QCOMPARE(l.value(25).first(), QStringLiteral("Nota de Débito"));
        QCOMPARE(l.value(25).last(), amount(-60)); // a supplier's debit note lowers
        QCOMPARE(l.value(26), (QStringList{"Total Transacciones : 3", amount(480)}));
        QCOMPARE(l.value(27), (QStringList{"Total", amount(480)}));
        QCOMPARE(l.size(), 28);
        QCOMPARE(pageOf(first, QStringLiteral("Banco")), 0);
        QCOMPARE(pageOf(first, QStringLiteral("Totales")), 0);

        // Printing from the preview: the same pages again, from the receivables.
        QCOMPARE(pass(report), first);
        QVERIFY(boxes->calls.isEmpty());
    }

    // A report of a list whose section has no rows shows the section's title
    // and a total of 0,00, and no party.
    void emptySectionOfAList() {
        Company c;
        c.party(false, QStringLiteral("C01"), QStringLiteral("Cliente Uno"));
        c.document(false, QStringLiteral("C01"), QStringLiteral("F-1"), 100, day(2024, 5, 1), 1);
        TReporteTransaccionesPendientes report(c.context(false, true, false));
        // June bounds exclude the only document. The query returns false, yet the pass prints the
        // section frame with a zero total and no party lines.
        QVERIFY(!report.BuildAccountsReportQuery(2, true, true, day(2024, 6, 1), day(2024, 6, 30),
                                                 true, true, true, ReceivablesReportHead(), "FCC",
                                                 "FC", "7", QString()));
        const PageStore store = pass(report);
        const QList<QStringList> l = allLines(store);
        QCOMPARE(l.mid(5), (QList<QStringList>{{"Cuentas por Cobrar"},
                                               {"Desde:", "01/06/2024"},
                                               {"Hasta:", "30/06/2024"},
                                               {"Código", "Descripción", "Teléfono", "Dirección"},
                                               {"Total", amount(0)}}));
        QVERIFY(boxes->calls.isEmpty());
    }

    // A run whose receivables have nothing to show begins with the payables,
    // titled as such, on every pass.
    void firstSectionPayables() {
        Company c;
        c.party(true, QStringLiteral("P01"), QStringLiteral("Proveedor Uno"));
        c.document(true, QStringLiteral("P01"), QStringLiteral("FP-1"), 500, day(2024, 5, 4), 1);
        TReporteTransaccionesPendientes report(c.context(false, true, true));
        // The caller records each query's result in Run.ReportHasData. Here the receivables query
        // finds nothing, so the payables query is issued and its result decides that the run has
        // data.
        report.Run.ReportHasData =
            report.BuildAccountsReportQuery(2, true, true, 0, 0, true, true, true,
                                            ReceivablesReportHead(), "FCC", "FC", "7", QString());
        QVERIFY(!report.Run.ReportHasData);
        report.Run.ReportHasData =
            report.BuildAccountsReportQuery(2, true, true, 0, 0, true, true, true,
                                            PayablesReportHead(), "FCP", "FP", "8", QString());
        QVERIFY(report.Run.ReportHasData);
        const PageStore first = pass(report);
        QCOMPARE(pageOf(first, QStringLiteral("Cuentas por Cobrar")), 0);
        // Counted rather than located: the payables title must appear exactly once, and no
        // receivables title may be printed before it.
        QCOMPARE(count(first, QStringLiteral("Cuentas por Pagar")), 1);
        QVERIFY(hasLine(first, {"Total Transacciones : 1", amount(500)}));
        QCOMPARE(pass(report), first);
        QVERIFY(boxes->calls.isEmpty());
    }

    // The bank section followed by both accounts sections; pages after the
    // first carry the headings of the section they are in; a second pass
    // prints exactly the pages of the first.
    void fullRunTwoPasses() {
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        // Twelve transactions of three installments each (10, 20, 30, so 60 each). The unpaid
        // amount of the account is 12 × 60 = 720. This is enough rows to push the bank section
        // over a page.
        for (int i = 0; i < 12; ++i) {
            const int t =
                c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                              QStringLiteral("Beneficiario %1").arg(i),
                              QStringLiteral("Trans %1").arg(i, 2, 10, QLatin1Char('0')), 3);
            for (int n = 1; n <= 3; ++n)
                c.installment(t, n, day(2024, 5, n), 10 * n);
        }
        // Twenty customers with one invoice each, of 100 + i. The receivables total is 2000 + 190
        // = 2190.
        for (int i = 0; i < 20; ++i) {
            const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            c.party(false, code, QStringLiteral("Cliente %1").arg(i));
            c.document(false, code, QStringLiteral("F%1").arg(i), 100 + i, day(2024, 5, 10), 1);
        }
        c.party(true, QStringLiteral("P01"), QStringLiteral("Proveedor Uno"));
        c.document(true, QStringLiteral("P01"), QStringLiteral("FP-1"), 500, day(2024, 5, 4), 1);

        ReportContext context = c.context(true, true, true);
        TReporteTransaccionesPendientes report(context);
        report.Run.ReportHasData =
            report.BuildBankReportQuery(2, 0, QString(), 0, 0, QString(), false, QString());
        QVERIFY(report.Run.ReportHasData);
        bool finished = false;
        const PageStore first = pass(report, &finished);
        QVERIFY(finished);
        QVERIFY(first.pages.size() >= 3);
        QCOMPARE(count(first, QStringLiteral("Cuentas por Cobrar")), 1);
        QCOMPARE(count(first, QStringLiteral("Cuentas por Pagar")), 1);
        QVERIFY(hasLine(first, {"Total", amount(20 * 100 + 190)}));
        QVERIFY(hasLine(first, {"Banco Uno", "0102-001", amount(1000), amount(12 * 60)}));
        // The second page begins inside the transactions: the bank headings.
        const QList<QStringList> second = lines(first.pages[1]);
        // Page 2 repeats the section title next to the page number, then the transaction headings,
        // because the break fell inside the bank rows.
        QCOMPARE(second.value(0), (QStringList{"Transacciones Pendientes", "Pág.     2"}));
        QCOMPARE(second.value(1),
                 (QStringList{"Descripción", "Banco", "Nro. de Cuenta", "Beneficiario"}));
        // The last page begins inside the receivables: the accounts headings.
        const QList<QStringList> last = lines(first.pages.back());
        QCOMPARE(last.value(1), (QStringList{"Código", "Descripción", "Teléfono", "Dirección"}));

        const PageStore again = pass(report);
        QCOMPARE(again.pages.size(), first.pages.size());
        // Each page is compared on its own first, in a store holding just that page, so that a
        // failure points to the page that differs before the whole stores are compared.
        for (size_t i = 0; i < first.pages.size(); ++i)
            QCOMPARE(allLines(PageStore{{}, {}, {}, {again.pages[i]}}),
                     allLines(PageStore{{}, {}, {}, {first.pages[i]}}));
        QCOMPARE(again, first);
        QVERIFY(boxes->calls.isEmpty());
    }

    // A heading never ends a page without its first row: the last line of
    // every page but the last is a row with its amount, a subtotal or a total,
    // whatever the number of rows of the transactions and parties before it.
    void noWidowedHeadings() {
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        for (int i = 0; i < 30; ++i) {
            // Transactions of 1 to 4 installments in turn, and customers of 1 to 3 documents. The
            // cycling places page breaks at many different points in the groups.
            const int rows = 1 + i % 4;
            const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                        QStringLiteral("B"),
                                        QStringLiteral("T%1").arg(i, 2, 10, QChar('0')), rows);
            for (int n = 1; n <= rows; ++n)
                c.installment(t, n, day(2024, 5, n), 10);
        }
        for (int i = 0; i < 60; ++i) {
            const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            c.party(false, code, QStringLiteral("Cliente %1").arg(i));
            for (int n = 0; n <= i % 3; ++n)
                c.document(false, code, QStringLiteral("F%1-%2").arg(i).arg(n), 100,
                           day(2024, 5, 10 + n), 1);
        }
        // Both report kinds share the break rules, so the same data runs through each.
        for (bool dueDate : {false, true}) {
            std::unique_ptr<TransactionsReportForm> report;
            if (dueDate)
                report = std::make_unique<TReporteTransVencimiento>(c.context(true, true, false));
            else
                report =
                    std::make_unique<TReporteTransaccionesPendientes>(c.context(true, true, false));
            report->Run.ReportHasData =
                report->BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString());
            const PageStore store = pass(*report);
            QVERIFY(store.pages.size() >= 4);
            // The last page is exempt because it ends with the balance rows or totals.
            for (size_t p = 0; p + 1 < store.pages.size(); ++p) {
                const TextOp* last = nullptr;
                // Page frame texts, such as the header and page number, are skipped. Among texts
                // at the same lowest top, the later one in drawing order is kept.
                for (const TextOp* t : PageStore::texts(store.pages[p]))
                    if (!t->pageFrame && !t->text.trimmed().isEmpty() &&
                        (!last || t->rect.top() >= last->rect.top()))
                        last = t;
                QVERIFY(last);
                bool amount = false;
                // Some amount cell must share the lowest top. A page ending with a heading or a
                // party line alone therefore fails.
                for (const TextOp* t : PageStore::texts(store.pages[p]))
                    amount |= t->amount && !t->pageFrame && t->rect.top() == last->rect.top();
                QVERIFY2(
                    amount,
                    qPrintable(QStringLiteral("page %1 ends with %2").arg(p + 1).arg(last->text)));
            }
        }
    }

    // The totals table starts on a new page when the last transaction's
    // subtotal ends lower than 218 mm from the top of the paper, though it
    // would fit.
    void totalsPageBreak_data() {
        QTest::addColumn<int>("lastRows");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("ends above 218 mm") << 1 << false;
        QTest::newRow("ends below 218 mm") << 4 << true;
    }
    void totalsPageBreak() {
        QFETCH(int, lastRows);
        QFETCH(bool, newPage);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        for (int i = 0; i < 6; ++i) {
            // Five one-row transactions, then a last one of 1 or 4 rows. The extra rows move its
            // subtotal below the 218 mm threshold.
            const int rows = i == 5 ? lastRows : 1;
            const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                        QStringLiteral("B"), QStringLiteral("T%1").arg(i), rows);
            for (int n = 1; n <= rows; ++n)
                c.installment(t, n, day(2024, 5, n), 10);
        }
        TReporteTransaccionesPendientes report(c.context(true, false, false));
        QVERIFY(report.BuildBankReportQuery(0, 0, QString(), day(2024, 5, 1), day(2024, 5, 31),
                                            QString(), false, QString()));
        const PageStore store = pass(report);
        const StoredPage& page = store.pages[0];
        const TextOp* last = nullptr;
        for (const TextOp* t : PageStore::texts(page))
            if (t->text.startsWith(QStringLiteral("Total Transacciones : ")))
                last = t;
        QVERIFY(last);
        // The subtotal text sits 8 pixels below its band's top, and the band is 34 pixels high.
        // This gives the band's bottom on the page.
        const qreal bottom = last->rect.top() - 8 + 34; // the subtotal band's bottom
        QCOMPARE(engine::pixelsToMm(bottom) > 218.0, newPage);
        // The totals would fit under it on the first page.
        QVERIFY(bottom + 144 + 19 < store.paperSize.height() - store.margins.bottom() - 21);
        QCOMPARE(pageOf(store, QStringLiteral("Totales")), newPage ? 2 : 1);
        QCOMPARE(store.pages.size(), size_t(newPage ? 2 : 1));
    }

    // "Encabezados resaltados": opaque silver headings with navy text, or
    // transparent black ones with a line under them.
    void headingStyle_data() {
        QTest::addColumn<bool>("highlight");
        QTest::newRow("highlighted") << true;
        QTest::newRow("plain") << false;
    }
    void headingStyle() {
        QFETCH(bool, highlight);
        Company c;
        ReportContext context = c.context(true, false, false);
        context.highlightHeadings = highlight;
        TReporteTransaccionesPendientes report(context);
        // The result is not needed here: an empty bank section still prints its headings.
        report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString());
        const PageStore store = pass(report);
        const StoredPage& page = store.pages[0];
        const TextOp* heading = find(page, QStringLiteral("Beneficiario"));
        QVERIFY(heading);
        QCOMPARE(heading->color, highlight ? QColor(0, 0, 0x80) : QColor(Qt::black));
        bool filled = false;
        bool lined = false;
        // Highlighted headings get a rectangle with the same bounds as the heading text, filled
        // silver. Plain ones get a line along the text's bottom edge. Each style must produce only
        // its own mark.
        for (const engine::DrawOp& op : page.ops) {
            if (const auto* r = std::get_if<engine::RectOp>(&op))
                filled |= r->rect == heading->rect && r->fill == QColor(0xC0, 0xC0, 0xC0);
            if (const auto* l = std::get_if<engine::LineOp>(&op))
                lined |= l->line == QLineF(heading->rect.bottomLeft(), heading->rect.bottomRight());
        }
        QCOMPARE(filled, highlight);
        QCOMPARE(lined, !highlight);
    }

    // The due-date report: each installment in the column the first rule that
    // holds chooses, the running total of the transaction, the subtotals and
    // totals by column (a column of 0 prints nothing).
    void agingColumns_data() {
        QTest::addColumn<int>("analysis");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("columns"); // of the installments of 1/1, 10/5, 31/5, 15/6
        // On 31/05/2024, the installment of 1/1 is 151 days overdue, so column 4. The one of 10/5
        // is 21 days overdue, so column 1. The one of 31/5 is not yet overdue, and neither is
        // 15/6, so both go to column 0.
        QTest::newRow("Cuentas Vencidas")
            << 0
            << QStringList{"Por Vencer", "Vencido 1..30", "Vencido 31..60", "Vencido 61..90",
                           "Mas de 91"}
            << QList<int>{4, 1, 0, 0};
        // Looking ahead instead, the 1/1, 10/5 and 31/5 installments all fall in column 0,
        // "Vencido", and 15/6, 15 days ahead, falls in column 1.
        QTest::newRow("Cuentas por Vencer")
            << 1
            << QStringList{"Vencido", "Por Vencer 1..30", "Por Vencer 31..60", "Por Vencer 61..90",
                           "Mas de 91"}
            << QList<int>{0, 0, 0, 1};
    }
    void agingColumns() {
        QFETCH(int, analysis);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, columns);
        SetClock clock(2024, 5, 31, 10, 0);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("B"), QStringLiteral("Alquiler"), 4);
        const core::TDateTime dates[] = {day(2024, 1, 1), day(2024, 5, 10), day(2024, 5, 31),
                                         day(2024, 6, 15)};
        const double amounts[] = {10, 20, 30, 40};
        for (int i = 0; i < 4; ++i)
            c.installment(t, i + 1, dates[i], amounts[i]);

        AgingSetup setup;
        setup.analysis = accounts::DueAnalysis(analysis);
        // The aging setup is supplied through a callable, so the report reads the test's analysis
        // instead of stored preferences.
        TReporteTransVencimiento report(c.context(true, false, false), [setup] { return setup; });
        QVERIFY(report.BuildBankReportQuery(2, 0, QString(), 0, 0, QString(), false, QString()));
        const PageStore store = pass(report);
        const StoredPage& page = store.pages.at(0);

        QStringList shown;
        for (const QStringList& line : lines(page))
            if (line.value(0) == QStringLiteral("Tipo"))
                shown = line.mid(4, 5);
        QCOMPARE(shown, headings);

        std::array<double, 5> sums{};
        double running = 0;
        // The running totals are 10, 30, 60 and 100. Each installment's row ends with its running
        // total, and the per-column sums gather the amounts. For "Cuentas Vencidas" this gives
        // column 0 = 70, column 1 = 20 and column 4 = 10.
        for (int i = 0; i < 4; ++i) {
            const auto cells = agingOfLine(store, core::formatShortDate(dates[i]), false);
            QCOMPARE(cells.size(), size_t(1));
            QCOMPARE(cells.begin()->first, columns[i]);
            QCOMPARE(cells.begin()->second, amount(amounts[i]));
            sums[columns[i]] += amounts[i];
            running += amounts[i];
            // The last amount of the row is the transaction's total so far.
            for (const QStringList& line : lines(page))
                if (line.value(1) == core::formatShortDate(dates[i]))
                    QCOMPARE(line.last(), amount(running));
        }
        const auto subtotal = agingOfLine(store, QStringLiteral("Total Transacciones : 4"), false);
        std::map<int, QString> expected;
        for (int i = 0; i < 5; ++i)
            if (sums[i] != 0)
                expected[i] = amount(sums[i]);
        QCOMPARE(subtotal, expected); // the columns of 0 print nothing
        QStringList sums_;
        for (const auto& [column, text] : expected)
            sums_ << text;
        QVERIFY(hasLine(store,
                        QStringList{"Total Transacciones : 4"} + sums_ + QStringList{amount(100)}));
        // The section's totals over the totals table, by column alike.
        QVERIFY(hasLine(store, sums_ + QStringList{amount(100)}));
        QCOMPARE(report.AgingColumn(0), 0);
        // A second pass with the aging report must also reproduce the first exactly.
        QCOMPARE(pass(report), store);
    }

    // Moved bounds: range 1 up to 45 takes an item 40 days overdue, and its
    // heading reads so.
    void agingMovedBounds() {
        SetClock clock(2024, 5, 31);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("B"), QStringLiteral("Alquiler"), 1);
        // An installment 40 days overdue. With the default ranges it would land in the 31..60
        // column; the moved bounds put it in range 1.
        c.installment(t, 1, day(2024, 5, 31) - 40, 25);
        AgingSetup setup;
        setup.bounds = accounts::DueRangeBounds{1, 45, 46, 60, 61, 90, 91};
        // The heading texts come from `texts`, not from the numeric bounds, so both are set to
        // matching values.
        setup.texts = QStringList{"1", "45", "46", "60", "61", "90", "91"};
        TReporteTransVencimiento report(c.context(true, false, false), [setup] { return setup; });
        report.BuildBankReportQuery(2, 0, QString(), 0, 0, QString(), false, QString());
        const PageStore store = pass(report);
        QCOMPARE(pageOf(store, QStringLiteral("Vencido 1..45")), 1);
        QCOMPARE(pageOf(store, QStringLiteral("Vencido 46..60")), 1);
        const auto cells = agingOfLine(store, core::formatShortDate(day(2024, 5, 31) - 40), false);
        QCOMPARE(cells, (std::map<int, QString>{{1, amount(25)}}));
    }

    // A customer's invoice of 300,00 due 40 days ago and a credit note of
    // 100,00 due 10 days ago: running totals, columns and subtotal.
    void agingDocuments() {
        SetClock clock(2024, 5, 31);
        Company c;
        c.party(false, QStringLiteral("C01"), QStringLiteral("Cliente Uno"));
        // The invoice is due 40 days ago, which puts it in column 2 (31..60). The credit note is
        // due 10 days ago, so column 1 with -100. The running totals are 300, then 200.
        c.document(false, QStringLiteral("C01"), QStringLiteral("F-1"), 300, day(2024, 5, 31) - 40,
                   1);
        c.document(false, QStringLiteral("C01"), QStringLiteral("NC-1"), 100, day(2024, 5, 31) - 10,
                   5);
        TReporteTransVencimiento report(c.context(false, true, false));
        QVERIFY(report.BuildAccountsReportQuery(2, true, true, 0, 0, true, true, true,
                                                ReceivablesReportHead(), "FCC", "FC", "7",
                                                QString()));
        const PageStore store = pass(report);
        QCOMPARE(agingOfLine(store, QStringLiteral("Doc F-1"), true),
                 (std::map<int, QString>{{2, amount(300)}}));
        QCOMPARE(agingOfLine(store, QStringLiteral("Doc NC-1"), true),
                 (std::map<int, QString>{{1, amount(-100)}}));
        // Emission is written as due minus 30 by Company::document, hence 70 and 40 days before
        // the clock date.
        QVERIFY(hasLine(store, {"Factura", core::formatShortDate(day(2024, 5, 31) - 70),
                                core::formatShortDate(day(2024, 5, 31) - 40), "Doc F-1",
                                amount(300), amount(300)}));
        QVERIFY(hasLine(store, {"Nota de Crédito", core::formatShortDate(day(2024, 5, 31) - 40),
                                core::formatShortDate(day(2024, 5, 31) - 10), "Doc NC-1",
                                amount(-100), amount(200)}));
        // The subtotal lists its non-zero columns left to right (column 1 at -100, column 2 at
        // 300), then the total of 200.
        QVERIFY(
            hasLine(store, {"Total Transacciones : 2", amount(-100), amount(300), amount(200)}));
        QVERIFY(hasLine(store, {"Total", amount(-100), amount(300), amount(200)}));
        QCOMPARE(pageOf(store, QStringLiteral("Cuentas por Cobrar")), 1);
    }

    // Printed through the engine into a PDF: the company, the section titles
    // and the amounts read back.
    void printedPdf() {
        // The PDF's text is extracted with the poppler tool; without it, the test cannot read its
        // output.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("O'Brien"), QStringLiteral("Alquiler"), 1);
        c.installment(t, 1, day(2024, 5, 10), 1234.5);
        c.party(false, QStringLiteral("C01"), QStringLiteral("Cliente Uno"));
        c.document(false, QStringLiteral("C01"), QStringLiteral("F-1"), 987.65, day(2024, 5, 1), 1);
        TReporteTransaccionesPendientes report(c.context(true, true, false));
        // Only the bank query is built, yet the context also selects receivables. The PDF must
        // still contain that section, so the run continues into it.
        report.Run.ReportHasData =
            report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString());
        QTemporaryDir dir;
        ScriptedPrintDialog dialog;
        dialog.outputFile = dir.filePath(QStringLiteral("reporte.pdf"));
        QString error;
        // The PDF is read from the file the scripted dialog names. 1234.5 must print as
        // "1.234,50".
        QCOMPARE(engine::printReport(report.report(), 0, nullptr, &error),
                 engine::PrintResult::Printed);
        const QString text = pdfText(dialog.outputFile);
        for (const QString& expected :
             {QStringLiteral("Compañía Demo, C.A."), QStringLiteral("Transacciones Pendientes"),
              QStringLiteral("Cuentas por Cobrar"), QStringLiteral("1.234,50"),
              QStringLiteral("987,65"), QStringLiteral("Total Transacciones : 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    }

    // The progress form counts the rows read; Escape asks the cancel question
    // at any row: "Sí" stops the pass there, "No" goes on.
    void cancelFromProgress_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("yes");
        // `at` is the Stepping position at which Escape is sent. With -1 no position matches, so
        // the question is never asked.
        QTest::newRow("first row") << 0 << true;
        QTest::newRow("in the middle") << 5000 << true;
        QTest::newRow("last row") << 9999 << true;
        QTest::newRow("answered No") << 4321 << false;
        QTest::newRow("not asked") << -1 << false;
    }
    void cancelFromProgress() {
        QFETCH(int, at);
        QFETCH(bool, yes);
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        QString trans;
        // A hundred transactions with keys 1 to 100, each announcing 100 installments. The
        // descriptions are zero-padded so they sort in key order.
        for (int i = 1; i <= 100; ++i)
            trans += QStringLiteral("(%1, '0102-001', 'Banco Uno', 'B', 'T%2', 0, 100),")
                         .arg(i)
                         .arg(i, 3, 10, QLatin1Char('0'));
        trans.chop(1);
        c.exec(QStringLiteral("m3TransPendientes"),
               QStringLiteral("INSERT INTO m3TransPendientes (FTP_AUTOINCKEY, FTP_NROCUENTA, "
                              "FTP_BANCO, FTP_BENEFICIARIO, FTP_DESCRIPCION, FTP_MONTO, "
                              "FTP_NROGIROS) VALUES ") +
                   trans);
        // A recursive query generates 10000 installments in one statement. Row i goes to
        // transaction i / 100 + 1 as number i % 100 + 1, dated 1/1/2024 plus i % 100 days, with
        // the raw amount 10000, which is 1,00.
        c.exec(QStringLiteral("m3GirosPendientes"),
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 9999) INSERT INTO m3GirosPendientes (FGP_KEYTRANSACCION, "
                              "FGP_GIRO, FGP_FECHAGIRO, FGP_HORAGIRO, FGP_MONTOGIRO, FGP_STATUS, "
                              "FGP_PERIODOFIJO, FGP_TIPOTRANS) SELECT i / 100 + 1, i % 100 + 1, "
                              "%1 + i % 100, %2, %3, FALSE, 0, 0 FROM n")
                   .arg(c.fixture.sqlDate(day(2024, 1, 1)), c.fixture.sqlTime(0.5),
                        c.fixture.sqlAmount(10000)));

        ProgressWatch watch;
        int forms = 0;
        // The Escape press is posted rather than sent, so it arrives when the pass next processes
        // events. The form then asks the cancel question through the recorded message box.
        watch.shown = [&](TNorvaReportesProgressForm& form) {
            ++forms;
            QObject::connect(
                &form, &TNorvaReportesProgressForm::Stepping, &form, [&form, at](int position) {
                    if (position == at)
                        QCoreApplication::postEvent(
                            &form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                });
        };
        if (yes)
            boxes->answerYes();
        else
            boxes->answerNo();

        TReporteTransaccionesPendientes report(c.context(true, false, false));
        QVERIFY(report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString()));
        bool finished = false;
        const PageStore store = pass(report, &finished);
        // Exactly one progress form per pass, whose first caption shows 0 of the 10000 rows.
        QCOMPARE(forms, 1);
        QCOMPARE(watch.captions, QStringList{"Leyendo... 0/10000"});
        QCOMPARE(finished, !yes);
        // With "Sí" the pass stops having laid out exactly `at` cheque rows: at 5000, 5000 texts
        // read "Cheque" and finished is false. With "No", or with no question, all 10000 rows are
        // printed.
        QCOMPARE(count(store, QStringLiteral("Cheque")), yes ? at : 10000);
        QCOMPARE(boxes->texts(),
                 at < 0 ? QStringList() : QStringList{QStringLiteral("Cancelar la impresión ?")});
        if (at >= 0) {
            QCOMPARE(boxes->calls.first().icon, platform::MessageBoxService::Icon::Confirmation);
            QCOMPARE(boxes->calls.first().buttons, platform::MessageBoxService::Buttons::YesNo);
        }
        // The run's progress form pointer must be cleared when the pass ends, whether or not it
        // was cancelled.
        QVERIFY(!report.Run.ProgressForm); // freed with the pass
    }

    // Failures show their message and cancel the pass.
    void failures() {
        Company c;
        c.account(QStringLiteral("0102-001"), 1000);
        const int t = c.transaction(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                                    QStringLiteral("B"), QStringLiteral("Alquiler"), 1);
        c.installment(t, 1, day(2024, 5, 10), 25);
        {
            ReportContext context = c.context(true, false, false);
            // A work folder without the company table makes the header's company query fail before
            // any section is printed.
            QTemporaryDir elsewhere; // no company table there
            context.workFolder = elsewhere.path() + QLatin1Char('/');
            TReporteTransaccionesPendientes report(context);
            report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString());
            bool finished = true;
            pass(report, &finished);
            QVERIFY(!finished);
            QCOMPARE(boxes->texts(),
                     QStringList{"Error de ejecución al obtener datos de la empresa."});
        }
        // The first block's error is cleared, so the second block's texts are compared alone.
        boxes->clear();
        {
            // The balance table goes away during the run: the grouped statement fails.
            TReporteTransaccionesPendientes report(c.context(true, false, false));
            report.BuildBankReportQuery(0, 0, QString(), 0, 0, QString(), false, QString());
            // The grouped balance statement is edited after the query was built. The transactions
            // are still laid out, with their subtotal present in the store, before that statement
            // fails and cancels the pass.
            report.Run.BankSumSql.replace(QStringLiteral("SFixed"), QStringLiteral("SFijo"));
            bool finished = true;
            const PageStore store = pass(report, &finished);
            QVERIFY(!finished);
            QCOMPARE(boxes->texts(),
                     QStringList{"Error de Consulta al obtener datos de la Tabla."});
            QVERIFY(hasLine(store, {"Total Transacciones : 1", amount(25)}));
            QVERIFY(!report.Run.ProgressForm);
        }
    }
};

// Builds a main function that creates the application object and runs every private slot of
// TstReports as a test.
QTEST_MAIN(TstReports)
#include "tst_reports.moc"
