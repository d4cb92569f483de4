// Two copies of the program on one company folder, each with its own runtime
// folder (two computers, or two users of one terminal server), doing the same
// thing at the same instant: the notice check renewing many fixed
// installments, paying the same installments, deleting the same ones. Each
// installment is renewed, paid or deleted exactly once: no doubled series, no
// count or amount changed twice.

#include "ChildProcess.h"
#include "bank/BankFixture.h"
#include "bank/TableWrites.h"
#include "controls/TNorvaList.h"
#include "data/EngineError.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QApplication>
#include <QTest>
#include <iostream>
#include <string>

using namespace banktest;
namespace dt = core::dt;

namespace {

const char* const CopyRole = "--second-copy";
constexpr int Series = 300; // fixed monthly installments due today
constexpr int Shared = 60;  // installments paid or deleted by both copies

core::TDateTime now() {
    return dt::encodeDate(2024, 5, 10) + dt::encodeTime(9, 0);
}

// One copy of the program: started on the company of its working folder, it
// says "ready", waits for the word on its input and then does `action` at
// once: "check" runs the notice check; "pay" and "delete" pay or delete the
// installments with the keys given, one after the other, as its windows do.
int runCopy(const QString& action, const QStringList& keys) {
    useSpanishFormats();
    SetClock clock(now());
    RecordingMessageBox boxes;
    Program p;
    if (!boxes.calls.isEmpty()) {
        reliability::report("start: " + boxes.texts().join(QLatin1Char('|')).toUtf8());
        return 2;
    }
    reliability::report("ready");
    std::string line;
    std::getline(std::cin, line);
    int done = 0;
    try {
        if (action == QLatin1String("check")) {
            p.module.TimerEsperaTimer();
            done = int(p.notice.NorvaListAvisoPen->Count());
        } else {
            for (const QString& key : keys) {
                const qint32 k = key.toInt();
                const bool wrote =
                    action == QLatin1String("pay")
                        ? bank::WritePayment(p.module.DataFolder, k, clock.today()).outcome ==
                              bank::WriteOutcome::Done
                        : bank::WriteInstallmentDeletion(p.module.DataFolder, k).outcome ==
                              bank::WriteOutcome::Done;
                done += wrote ? 1 : 0;
            }
        }
    } catch (const data::EngineError& e) {
        reliability::report("engine: " + e.text().toUtf8());
        return 3;
    }
    if (!boxes.calls.isEmpty()) {
        reliability::report("messages: " + boxes.texts().join(QLatin1Char('|')).toUtf8());
        return 4;
    }
    reliability::report("done " + QByteArray::number(done));
    return 0;
}

// Both copies started, made ready, then let go together; what each did.
QList<int> runBoth(const CompanyFixture& company, const QString& action,
                   const QStringList& keys = {}) {
    QProcess copies[2];
    for (int i = 0; i < 2; ++i)
        reliability::startChild(copies[i], QString::fromLatin1(CopyRole),
                                QStringList{action} + keys, company.workFolder(),
                                QStringLiteral("copy-%1").arg(i + 1));
    for (QProcess& copy : copies) {
        const QString ready = reliability::nextLine(copy);
        if (ready != QLatin1String("ready")) {
            qWarning("a copy did not start: %s %s", qPrintable(ready),
                     copy.readAllStandardError().constData());
            return {};
        }
    }
    // Written out to both before either is waited for, so that both start
    // together.
    for (QProcess& copy : copies)
        copy.write("go\n");
    for (QProcess& copy : copies) {
        copy.waitForBytesWritten(-1);
        copy.closeWriteChannel();
    }
    QList<int> done;
    for (QProcess& copy : copies) {
        const QString last = reliability::nextLine(copy);
        copy.waitForFinished(-1);
        if (!last.startsWith(QLatin1String("done ")) || copy.exitCode() != 0) {
            qWarning("a copy failed: %s", qPrintable(last));
            return {};
        }
        done << last.mid(5).toInt();
    }
    return done;
}

// `count` transactions of Banco Uno, each with its installments.
QList<qint64> addTransactions(const CompanyFixture& company, int count, const QList<Giro>& giros) {
    QList<qint64> keys;
    double total = 0;
    for (const Giro& g : giros)
        total += g.amount;
    for (int i = 0; i < count; ++i) {
        const qint64 t =
            addTransaction(company, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                           QStringLiteral("Transacción %1").arg(i + 1), total, int(giros.size()));
        for (const Giro& g : giros)
            addInstallment(company, t, g);
        keys << t;
    }
    return keys;
}

QStringList installmentKeys(const CompanyFixture& company, int giro) {
    QStringList keys;
    for (const GiroRow& r : installments(company))
        if (r.giro == giro)
            keys << QString::number(r.key);
    return keys;
}

} // namespace

class TstTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useSpanishFormats(); }

    // Both copies start on a company whose fixed installments all fall due
    // today and run their first notice check at the same instant: each series
    // is renewed once, by one of them. Three rounds: the copies meet at a
    // different place each time.
    void renewalAtTheSameInstant_data() {
        QTest::addColumn<int>("round");
        for (int round = 1; round <= 3; ++round)
            QTest::addRow("round %d", round) << round;
    }
    void renewalAtTheSameInstant() {
        SetClock clock(now());
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        const double today = clock.today();
        addTransactions(company, Series, {{1, today, 100, false, 1, dt::encodeTime(8, 0)}});
        prepareComputer();

        const QList<int> announced = runBoth(company, QStringLiteral("check"));
        QCOMPARE(announced, QList<int>({Series, Series}));
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 2 * Series);
        int carrying = 0;
        for (const GiroRow& r : rows) {
            if (r.periodo != 0) {
                ++carrying;
                QCOMPARE(r.giro, 2);
                QCOMPARE(dt::toDate(r.fecha), QDate(2024, 6, 10));
            }
        }
        QCOMPARE(carrying, Series);
        for (const TransRow& t : transactions(company))
            QCOMPARE(t.count, 2);
    }

    // Both pay the same fixed installments: each is paid once and its series
    // renewed once.
    void payingTheSameInstallments() {
        SetClock clock(now());
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        const double day = dt::encodeDate(2024, 5, 20);
        addTransactions(company, Shared, {{1, day, 250, false, 1, dt::encodeTime(8, 0)}});
        prepareComputer();

        const QList<int> paid =
            runBoth(company, QStringLiteral("pay"), installmentKeys(company, 1));
        QCOMPARE(paid.size(), 2);
        QCOMPARE(paid[0] + paid[1], Shared);
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 2 * Shared);
        for (const GiroRow& r : rows) {
            QCOMPARE(r.paid, r.giro == 1);
            QCOMPARE(r.periodo, r.giro == 1 ? 0 : 1);
        }
        for (const TransRow& t : transactions(company))
            QCOMPARE(t.count, 2);
    }

    // Both delete the first installment of the same transactions: each is
    // deleted once, and each transaction's count and amount lowered once.
    void deletingTheSameInstallments() {
        SetClock clock(now());
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        const double day = dt::encodeDate(2024, 6, 1);
        addTransactions(company, Shared, {{1, day, 100, false}, {2, day + 30, 150, false}});
        prepareComputer();

        const QList<int> deleted =
            runBoth(company, QStringLiteral("delete"), installmentKeys(company, 1));
        QCOMPARE(deleted.size(), 2);
        QCOMPARE(deleted[0] + deleted[1], Shared);
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), Shared);
        for (const GiroRow& r : rows) {
            QCOMPARE(r.giro, 1); // the former second, renumbered
            QCOMPARE(r.amount, money(150));
        }
        for (const TransRow& t : transactions(company)) {
            QCOMPARE(t.count, 1);
            QCOMPARE(t.total, 150.0);
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], CopyRole) == 0) {
        QStringList keys;
        for (int i = 3; i < argc; ++i)
            keys << QString::fromLatin1(argv[i]);
        return runCopy(QString::fromLatin1(argv[2]), keys);
    }
    TstTwoCopies test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopies.moc"
