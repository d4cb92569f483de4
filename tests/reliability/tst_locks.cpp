// Runs on both engines.
// Another program holds the installments table for writing (an open write
// transaction, as a copy of the program or the suite saving on another
// computer) while the user saves a transaction, while the program reloads and
// while the notice check renews a fixed installment. Nothing is written by
// halves, what the user typed stays, and what is due is announced once the
// table is free again, with a notice whose title and counts agree with its
// lists. On a server the other program holds the table locked, or one
// installment's row, in a transaction it keeps open.

#include "ChildProcess.h"
#include "Recording.h"
#include "data/Engine.h"
#include "data/Schema.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <iostream>
#include <libpq-fe.h>
#include <string>

using namespace banktest;
namespace dt = core::dt;

namespace {

const char* const HolderRole = "--hold-the-table";
const QString PayQuestion = QStringLiteral(
    "La aplicación no avisará más esta transacción. Desea continuar con la operación?");
const QString QueryError =
    QStringLiteral("Error de Consulta al obtener datos de la Tabla m3GirosPendientes.");

// Waits for the word on the input, then reports that the hold is given back.
void holdUntilTold() {
    reliability::report("held");
    std::string line;
    std::getline(std::cin, line);
}

// The other program on a folder of table files: holds the installments file in
// an exclusive write transaction (nobody reads or writes it meanwhile); the
// file has no rows of its own to hold, so `key` holds it whole as well.
int holdTheFile(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return 2;
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reliability::report("lock refused: " + QByteArray(sqlite3_errmsg(db)));
        return 3;
    }
    holdUntilTold();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    reliability::report("released");
    return 0;
}

// The other program on a server: in a transaction of its own, holds the
// installments table locked against readers and writers, or (key given) only
// the row of that installment, as a copy writing it does.
int holdOnTheServer(const QString& location, const QString& key) {
    PGconn* conn = PQconnectdb(location.toUtf8().constData());
    const auto run = [conn](const QByteArray& sql) {
        PGresult* r = PQexec(conn, sql.constData());
        const bool ok =
            PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            reliability::report("lock refused: " + QByteArray(PQerrorMessage(conn)));
        PQclear(r);
        return ok;
    };
    if (PQstatus(conn) != CONNECTION_OK || !run("BEGIN") ||
        !run(key.isEmpty() ? QByteArray("LOCK TABLE m3girospendientes IN ACCESS EXCLUSIVE MODE")
                           : "SELECT 1 FROM m3girospendientes WHERE fgp_autoinckey = " +
                                 key.toLatin1() + " FOR UPDATE")) {
        PQfinish(conn);
        return 3;
    }
    holdUntilTold();
    run("ROLLBACK");
    PQfinish(conn);
    reliability::report("released");
    return 0;
}

// A child holding the installments table (or on a server only the row of
// installment `key`) for the life of the object, or until released.
class Holder {
public:
    explicit Holder(const CompanyFixture& company, qint64 key = 0) {
        QStringList args{CompanyFixture::onServer()
                             ? company.dataFolder()
                             : company.dataFolder() + data::schema::GirosPendientes +
                                   QStringLiteral(".dat")};
        if (key)
            args << QString::number(key);
        reliability::startChild(m_child, QString::fromLatin1(HolderRole), args,
                                company.workFolder());
        m_held = reliability::nextLine(m_child) == QLatin1String("held");
    }
    ~Holder() { release(); }
    bool held() const { return m_held; }
    void release() {
        if (m_child.state() == QProcess::NotRunning)
            return;
        m_child.write("go\n");
        m_child.closeWriteChannel();
        QCOMPARE(reliability::nextLine(m_child), QStringLiteral("released"));
        m_child.waitForFinished(-1);
    }

private:
    QProcess m_child;
    bool m_held = false;
};

// On 10 May 2024 at 9:00, a company whose one transaction (Banco Uno, 500,00)
// has a fixed monthly installment due today at 8:00.
struct FixedDueToday {
    SetClock clock{2024, 5, 10, 9, 0};
    CompanyFixture company{CompanyFixture::Kind::Empty};
    qint64 transaction = 0;
    qint64 installment = 0;
    FixedDueToday() {
        addBanks(company);
        transaction =
            addTransaction(company, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                           QStringLiteral("Alquiler"), 500, 1);
        installment = addInstallment(company, transaction,
                                     {1, clock.today(), 500, false, 1, dt::encodeTime(8, 0)});
    }
};

QString title(const Program& p) {
    return p.notice.LTitulo->text();
}

} // namespace

class TstLocks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        useSpanishFormats();
        // Waited for within the engine's busy time-out, shortened here.
        data::setBusyTimeoutMs(300);
    }

    // "&Guardar" while the installments table is held: nothing of the
    // transaction is written, the page keeps what was typed, and "&Guardar"
    // once the table is free writes it whole.
    void savingWhileTheTableIsHeld() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        bank::NewTransactionPage& page = reliability::openNewPage(p);
        {
            Holder holder(company);
            QVERIFY(holder.held());
            QCOMPARE(reliability::record(p, boxes, reliability::Entry()),
                     QStringList({reliability::SaveQuestion,
                                  QStringLiteral("Error al introducir los datos en la tabla "
                                                 "m3GirosPendientes")}));
            QVERIFY(transactions(company).isEmpty());
            QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans2);
            QCOMPARE(page.NorvaListGiros->Count(), 3);
            QCOMPARE(page.CBeneficiarios->text(), reliability::Entry().beneficiary);
        }
        boxes.clear();
        boxes.answerYes();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts(), QStringList({reliability::SaveQuestion, reliability::Saved}));
        QCOMPARE(transactions(company).size(), 1);
        QCOMPARE(installments(company).size(), 3);
        QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans1);
    }

    // A reload while the table is held says so once; the notice shows no
    // count of what it no longer lists; the next check after the table is
    // free reads it again and announces the installment.
    void reloadWhileTheTableIsHeld() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        const qint64 t = addTransaction(company, QStringLiteral("0102-001"),
                                        QStringLiteral("Banco Uno"), QStringLiteral("Luz"), 100, 1);
        addInstallment(company, t, {1, clock.today(), 100, false, 0, dt::encodeTime(8, 0)});
        RecordingMessageBox boxes;
        Program p;
        p.module.TimerEsperaTimer();
        QCOMPARE(p.notice.NorvaListAvisoPen->Count(), 1);
        p.notice.NorvaListAvisoPen->grab(); // painted: the title counts the list
        QCOMPARE(title(p), QStringLiteral("     Oper.: 1 - Total:     100,00"));
        {
            Holder holder(company);
            QVERIFY(holder.held());
            p.module.ActualizarDatos1Click();
            QCOMPARE(boxes.texts(), QStringList{QueryError});
            QCOMPARE(p.notice.NorvaListAvisoPen->Count(), 0);
            QCOMPARE(title(p), shell::TAvisoTransaccionesPendientesForm::PendingTitle);
            QCOMPARE(p.notice.LTransPend->text(), QStringLiteral("Transacciones Bancarias : 0"));
            QVERIFY(p.module.DueLoadFailed);
            // A check meanwhile tries again without another message.
            p.module.TimerEsperaTimer();
            QCOMPARE(boxes.texts(), QStringList{QueryError});
            QCOMPARE(p.notice.NorvaListAvisoPen->Count(), 0);
        }
        p.module.TimerEsperaTimer();
        QVERIFY(!p.module.DueLoadFailed);
        QCOMPARE(p.notice.NorvaListAvisoPen->Count(), 1);
        QCOMPARE(p.module.BankTotal, money(100));
        QCOMPARE(p.notice.LTransPend->text(), QStringLiteral("Transacciones Bancarias : 1"));
        p.notice.NorvaListAvisoPen->grab();
        QCOMPARE(title(p), QStringLiteral("     Oper.: 1 - Total:     100,00"));
        QCOMPARE(boxes.texts(), QStringList{QueryError});
    }

    // A notice check whose renewal finds the table held: the installment is
    // still announced, the failure said once, nothing half-written; the
    // renewal is written at the first check after the table is free.
    void renewalWhileTheTableIsHeld() {
        FixedDueToday due;
        const CompanyFixture& company = due.company;
        const qint64 t = due.transaction;
        RecordingMessageBox boxes;
        Program p;
        {
            Holder holder(company);
            QVERIFY(holder.held());
            p.module.TimerEsperaTimer();
            QCOMPARE(boxes.texts(),
                     QStringList{QStringLiteral("Error al introducir nueva cuota.")});
            QCOMPARE(p.notice.NorvaListAvisoPen->Count(), 1);
            p.module.TimerEsperaTimer();
            QCOMPARE(boxes.calls.size(), 1);
        }
        QCOMPARE(installments(company).size(), 1);
        QCOMPARE(installments(company).at(0).periodo, 1);
        p.module.TimerEsperaTimer();
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).periodo, 0);
        QCOMPARE(rows.at(1).periodo, 1);
        QCOMPARE(dt::toDate(rows.at(1).fecha), QDate(2024, 6, 10));
        QCOMPARE(transaction(company, t)->count, 2);
        QCOMPARE(boxes.calls.size(), 1);
        // A reload finds nothing more to renew.
        p.module.TimerBusquedaTimer();
        p.module.TimerEsperaTimer();
        QCOMPARE(installments(company).size(), 2);
    }

    // Another copy holds one installment (on a server its row; a table file
    // is held whole) while the user pays it or the notice check renews it:
    // the operation waits out the busy time-out and then says so, nothing of
    // it is written, and once the installment is free the same operation
    // goes through whole.
    void busyInstallment_data() {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("paid from the bank page")
            << true
            << QStringList{PayQuestion, QStringLiteral("Error al editar el campo Status en la "
                                                       "tabla m3GirosPendientes")};
        QTest::newRow("renewed by the notice check")
            << false << QStringList{QStringLiteral("Error al introducir nueva cuota.")};
    }
    void busyInstallment() {
        QFETCH(bool, pay);
        QFETCH(QStringList, messages);
        FixedDueToday due;
        const CompanyFixture& company = due.company;
        const qint64 t = due.transaction;
        const qint64 key = due.installment;
        RecordingMessageBox boxes;
        Program p;
        controls::TNorvaList* list = nullptr;
        if (pay) {
            bank::PendingPage& page = openBankPage(p);
            chooseBank(p.module.CBanco, QStringLiteral("Banco Uno"));
            viewTransaction(page, 0);
            list = page.NorvaListPendientesBanco;
            QCOMPARE(list->Count(), 1);
        }
        const auto operate = [&] {
            boxes.clear();
            boxes.answerYes();
            if (pay) {
                list->SetItemIndex(0);
                p.module.Maintenance->PreparePopup(list);
                p.module.Maintenance->YaPagada1->trigger();
            } else {
                p.module.TimerEsperaTimer();
            }
        };
        {
            Holder holder(company, key);
            QVERIFY(holder.held());
            operate();
            // A table file held whole keeps the reload after the payment out as well.
            if (pay && !CompanyFixture::onServer())
                messages << QueryError;
            QCOMPARE(boxes.texts(), messages);
        }
        QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows.at(0).paid);
        QCOMPARE(rows.at(0).periodo, 1);
        QCOMPARE(transaction(company, t)->count, 1);

        operate();
        QCOMPARE(boxes.texts(), pay ? QStringList{PayQuestion} : QStringList());
        rows = installments(company);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).paid, pay);
        QCOMPARE(rows.at(0).periodo, 0);
        QCOMPARE(rows.at(1).periodo, 1);
        QVERIFY(!rows.at(1).paid);
        QCOMPARE(dt::toDate(rows.at(1).fecha), QDate(2024, 6, 10));
        QCOMPARE(transaction(company, t)->count, 2);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], HolderRole) == 0) {
        const QString where = QString::fromLocal8Bit(argv[2]);
        if (data::isServerLocation(where))
            return holdOnTheServer(where, argc > 3 ? QString::fromLatin1(argv[3]) : QString());
        return holdTheFile(where);
    }
    TstLocks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locks.moc"
