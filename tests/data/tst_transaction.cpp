// A transaction over the module's two table files: both kept on commit, none
// of it otherwise, a cursor opened inside it, conditional statements that say
// whether they found their row, and a table held by another program.

#include "data/DataFixture.h"
#include "data/Engine.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/Transaction.h"
#include "reliability/ChildProcess.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using data::EngineError;
using data::Param;
using data::Table;
using data::Transaction;
using reliability::scalar;

namespace {

const QString InsertTransaction = QStringLiteral(
    "INSERT INTO m3TransPendientes (FTP_DESCRIPCION, FTP_MONTO, FTP_NROGIROS) VALUES ('Alquiler', "
    "300, 1)");
const QString InsertInstallment =
    QStringLiteral("INSERT INTO m3GirosPendientes (FGP_KEYTRANSACCION, FGP_GIRO, FGP_MONTOGIRO, "
                   "FGP_STATUS, FGP_PERIODOFIJO) VALUES (1, 1, :Amount, :Paid, 1)");

} // namespace

class TestTransaction : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    QString folder() const { return m_dir->path() + QLatin1Char('/'); }
    QString file(const QString& table) const { return folder() + table + QStringLiteral(".dat"); }
    qint64 count(const QString& table) const {
        return scalar(file(table), QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
    void writeBoth(Transaction& tx) {
        QCOMPARE(tx.execute(InsertTransaction), 1);
        QCOMPARE(tx.execute(InsertInstallment, {Param::currency(QStringLiteral("Amount"),
                                                                core::Currency::fromDouble(300)),
                                                Param::boolean(QStringLiteral("Paid"), false)}),
                 1);
    }

private slots:
    void initTestCase() {
        datatest::useTestFormats();
        data::setBusyTimeoutMs(200);
    }
    void init() {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        for (const QString& table : data::schema::moduleTables())
            data::schema::createTableFile(folder(), table);
    }
    void cleanup() {
        delete m_dir;
        m_dir = nullptr;
    }

    void commitKeepsBothTables() {
        {
            Transaction tx(folder());
            writeBoth(tx);
            // Nobody else sees it before the commit.
            QCOMPARE(count(data::schema::TransPendientes), 0);
            QCOMPARE(count(data::schema::GirosPendientes), 0);
            tx.commit();
            QVERIFY(!tx.isActive());
        }
        QCOMPARE(count(data::schema::TransPendientes), 1);
        QCOMPARE(count(data::schema::GirosPendientes), 1);
        QCOMPARE(scalar(file(data::schema::GirosPendientes),
                        QStringLiteral("SELECT FGP_MONTOGIRO FROM m3GirosPendientes")),
                 qint64(3000000));
        QCOMPARE(datatest::entries(folder()).size(), 2); // no journal left behind
    }

    // Left by an error or a return before the commit: nothing of it in either
    // file, and the files free for the next writer.
    void endingWithoutCommitKeepsNothing_data() {
        QTest::addColumn<bool>("thrown");
        QTest::newRow("left") << false;
        QTest::newRow("error in between") << true;
    }
    void endingWithoutCommitKeepsNothing() {
        QFETCH(bool, thrown);
        try {
            Transaction tx(folder());
            writeBoth(tx);
            if (thrown)
                tx.execute(QStringLiteral("INSERT INTO m3GirosPendientes (FGP_NOSUCHFIELD) "
                                          "VALUES (1)"));
        } catch (const EngineError&) {
            QVERIFY(thrown);
        }
        QCOMPARE(count(data::schema::TransPendientes), 0);
        QCOMPARE(count(data::schema::GirosPendientes), 0);
        QCOMPARE(datatest::entries(folder()).size(), 2);
        Transaction next(folder());
        writeBoth(next);
        next.commit();
        QCOMPARE(count(data::schema::GirosPendientes), 1);
    }

    // A cursor opened inside the transaction writes into it: its auto key is
    // there at once, a find sees the new row, and the commit closes it.
    void cursorInsideTheTransaction() {
        Transaction tx(folder());
        Table giros;
        giros.setDatabaseName(folder());
        giros.setTableName(QStringLiteral("M3GIROSPENDIENTES.DAT"));
        giros.open(tx);
        QVERIFY(!giros.isReadOnly());
        giros.insert();
        giros.fieldByName(QStringLiteral("FGP_KEYTRANSACCION")).setAsInteger(7);
        giros.fieldByName(QStringLiteral("FGP_FECHAGIRO")).setAsDateTime(45000);
        giros.post();
        const qint64 key = giros.fieldByName(QStringLiteral("FGP_AUTOINCKEY")).asInteger();
        QCOMPARE(key, qint64(1));
        giros.setIndexName(data::schema::KeyTransaccionIndex);
        QVERIFY(giros.findKey({7}));
        QCOMPARE(count(data::schema::GirosPendientes), 0);

        // A suite table has no place in it.
        Table banks;
        banks.setDatabaseName(folder());
        banks.setTableName(data::schema::Bancos);
        QVERIFY_THROWS_EXCEPTION(EngineError, banks.open(tx));

        tx.commit();
        QVERIFY(!giros.isOpen());
        QCOMPARE(count(data::schema::GirosPendientes), 1);
        QVERIFY_THROWS_EXCEPTION(EngineError, giros.open(tx)); // it has ended
    }

    // The conditional statements of a claim: the first finds its row, the
    // second does not; a deletion gives back what it deleted, read as its
    // columns store it.
    void conditionalStatements() {
        {
            Transaction tx(folder());
            writeBoth(tx);
            tx.commit();
        }
        Transaction tx(folder());
        const QString claim =
            QStringLiteral("UPDATE m3GirosPendientes SET FGP_PERIODOFIJO = 0 WHERE "
                           "FGP_AUTOINCKEY = :Key AND FGP_PERIODOFIJO = :Code");
        const data::Params params{Param::integer(QStringLiteral(":Key"), 1),
                                  Param::integer(QStringLiteral("Code"), 1)};
        QCOMPARE(tx.execute(claim, params), 1);
        QCOMPARE(tx.execute(claim, params), 0);
        const data::RowSet gone =
            tx.select(QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_AUTOINCKEY = :Key "
                                     "RETURNING FGP_MONTOGIRO, FGP_STATUS"),
                      {Param::integer(QStringLiteral("Key"), 1)});
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.at(0, QStringLiteral("fgp_montogiro")).asCurrency(),
                 core::Currency::fromDouble(300));
        QCOMPARE(gone.at(0, QStringLiteral("FGP_STATUS")).asBoolean(), false);
        QVERIFY_THROWS_EXCEPTION(EngineError, gone.at(1, QStringLiteral("FGP_STATUS")));
        QVERIFY_THROWS_EXCEPTION(EngineError, gone.at(0, QStringLiteral("FGP_GIRO")));
        // A parameter the statement names must be given.
        QVERIFY_THROWS_EXCEPTION(EngineError, tx.execute(claim, {}));
    }

    // Another program holding a table for writing past the busy time-out: the
    // transaction does not begin, and says which table it could not have.
    void tableHeldElsewhere() {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(file(data::schema::TransPendientes).toUtf8().constData(), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY_THROWS_EXCEPTION(EngineError, Transaction{folder()});
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        Transaction tx(folder());
        writeBoth(tx);
        tx.commit();
    }

    void missingTableIsNamed() {
        QVERIFY(QFile::remove(file(data::schema::GirosPendientes)));
        try {
            Transaction tx(folder());
            QFAIL("began without its table");
        } catch (const EngineError& e) {
            QCOMPARE(e.table(), data::schema::GirosPendientes);
        }
        QCOMPARE(datatest::entries(folder()).size(), 1); // no file made
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
