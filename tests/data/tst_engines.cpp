// Runs on both engines.
// The table cursor, the query and the transaction as the program uses them,
// on a company of table files and (run as data/tst_engines@server) on a
// company on a PostgreSQL server: the same cases give the same rows, values
// and errors on both.

#include "core/Formats.h"
#include "data/Engine.h"
#include "data/EngineError.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/TableFileWriter.h"
#include "data/Transaction.h"
#include "support/CompanyFixture.h"

#include <QTest>

using data::EngineError;
using data::Param;
using data::Query;
using data::Table;
using data::Transaction;
namespace dt = core::dt;

namespace {

// Installments stored out of every index order:
//   key  transaction  number  due date   amount   paid
//   1    2            2       45005      200      no
//   2    1            1       45001      100      yes
//   3    2            1       45003      150      no
//   4    1            2       45003      120      no
//   5    2            3       45001      300      yes
struct Row {
    // One installment as the fixture writes it: transaction goes to FGP_KEYTRANSACCION, giro to
    // FGP_GIRO, date to FGP_FECHAGIRO as a plain number, amount to FGP_MONTOGIRO and paid to
    // FGP_STATUS.
    int transaction, giro;
    double date, amount;
    bool paid;
};
// The rows are inserted in array order into an empty table, so each row's auto key is its position
// plus one (1 to 5), which the expected key lists below depend on.
const Row Rows[] = {{2, 2, 45005, 200, false},
                    {1, 1, 45001, 100, true},
                    {2, 1, 45003, 150, false},
                    {1, 2, 45003, 120, false},
                    {2, 3, 45001, 300, true}};

// Reads the auto key of the row under the cursor; the same field name serves both engines.
qint64 key(Table& t) {
    return t.fieldByName(QStringLiteral("FGP_AUTOINCKEY")).asInteger();
}

// Walks from wherever the cursor stands, not from the first row, and leaves it at eof, so a second
// walk needs first() before it.
QList<qint64> walk(Table& t) {
    QList<qint64> keys;
    for (; !t.eof(); t.next())
        keys << key(t);
    return keys;
}

} // namespace

// Every test gets a fresh empty company from init() with the same seven rows, so no test sees
// another's writes.
class TestEngines : public QObject {
    Q_OBJECT

    CompanyFixture* m_company = nullptr;
    // Valid only between init() and cleanup(), while m_company exists.
    QString location() const { return m_company->dataFolder(); }

    // An empty index name selects the primary index, which orders rows by auto key.
    void openGiros(Table& t, const QString& index = QString()) {
        t.setDatabaseName(location());
        t.setTableName(QStringLiteral("m3GirosPendientes.dat"));
        t.setIndexName(index);
        t.open();
    }

private slots:
    // The '/' date separator is what makes a stored date read back as "29/02/2024" in
    // valuesKeepTheirKinds; the busy time-out is set once for the whole run.
    void initTestCase() {
        core::Formats f;
        f.dateSeparator = QLatin1Char('/');
        f.decimalSeparator = QLatin1Char(',');
        f.thousandSeparator = QLatin1Char('.');
        core::Formats::setCurrent(f);
        data::setBusyTimeoutMs(300);
    }
    // Transactions T1 and T2 get keys 1 and 2, matching the FGP_KEYTRANSACCION values in Rows, so
    // the join in queries() pairs each installment with its transaction; T1 holds 1000.5 and T2
    // holds 2001.
    void init() {
        m_company = new CompanyFixture(CompanyFixture::Kind::Empty);
        data::TableFileWriter giros(location(), data::schema::GirosPendientes);
        for (const Row& r : Rows)
            giros.insert({{QStringLiteral("FGP_KEYTRANSACCION"), r.transaction},
                          {QStringLiteral("FGP_GIRO"), r.giro},
                          {QStringLiteral("FGP_FECHAGIRO"), r.date},
                          {QStringLiteral("FGP_HORAGIRO"), dt::encodeTime(14, 30)},
                          {QStringLiteral("FGP_MONTOGIRO"), r.amount},
                          {QStringLiteral("FGP_STATUS"), r.paid},
                          {QStringLiteral("FGP_PERIODOFIJO"), 0},
                          {QStringLiteral("FGP_TIPOTRANS"), 0}});
        data::TableFileWriter trans(location(), data::schema::TransPendientes);
        for (int t = 1; t <= 2; ++t)
            trans.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("T%1").arg(t)},
                          {QStringLiteral("FTP_MONTO"), 1000.5 * t},
                          {QStringLiteral("FTP_NROGIROS"), t + 1}});
    }
    void cleanup() {
        delete m_company;
        m_company = nullptr;
    }

    // Orders traced from Rows: by transaction then number gives transaction 1 as keys 2, 4 and
    // transaction 2 as keys 3, 1, 5; by due date, 45001 gives keys 2, 5, then 45003 gives keys 3,
    // 4, then 45005 gives key 1.
    void walksInIndexOrder_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("primary: by key") << QString() << QList<qint64>{1, 2, 3, 4, 5};
        QTest::newRow("transaction, number")
            << QStringLiteral("FGP_KEYTRANSACCION2") << QList<qint64>{2, 4, 3, 1, 5};
        // The index is named in lower case here, so the lookup must not depend on case.
        QTest::newRow("due date, ties by key")
            << QStringLiteral("fgp_fechagiro") << QList<qint64>{2, 5, 3, 4, 1};
    }
    // recordCount is 5 whatever the index, and first() after the walk must land on the first key
    // of the same order.
    void walksInIndexOrder() {
        QFETCH(QString, index);
        QFETCH(QList<qint64>, order);
        Table t;
        openGiros(t, index);
        QCOMPARE(t.recordCount(), 5);
        QCOMPARE(walk(t), order);
        t.first();
        QCOMPARE(key(t), order.first());
    }

    // A walk from the first row sees what another writer added since the last
    // walk, in its place in the index.
    void walksSeeLaterWrites_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QList<qint64>>("order");
        // The added row gets key 6, so it comes last by key; its transaction 0 sorts before 1 and
        // 2, so it comes first in the transaction index.
        QTest::newRow("primary") << QString() << QList<qint64>{1, 2, 3, 4, 5, 6};
        QTest::newRow("transaction, number")
            << QStringLiteral("FGP_KEYTRANSACCION2") << QList<qint64>{6, 2, 4, 3, 1, 5};
    }
    void walksSeeLaterWrites() {
        QFETCH(QString, index);
        QFETCH(QList<qint64>, order);
        Table t;
        openGiros(t, index);
        // The first walk ends at eof; the insert then comes through a separate writer, and only
        // the first() below lets the open cursor find it.
        QCOMPARE(walk(t).size(), 5);
        data::TableFileWriter(location(), data::schema::GirosPendientes)
            .insert({{QStringLiteral("FGP_KEYTRANSACCION"), 0},
                     {QStringLiteral("FGP_GIRO"), 1},
                     {QStringLiteral("FGP_FECHAGIRO"), 45010.0},
                     {QStringLiteral("FGP_MONTOGIRO"), 10.0},
                     {QStringLiteral("FGP_STATUS"), false},
                     {QStringLiteral("FGP_PERIODOFIJO"), 0},
                     {QStringLiteral("FGP_TIPOTRANS"), 0}});
        t.first();
        QCOMPARE(walk(t), order);
    }

    // A table still open when the process's connections are closed (the
    // server went away, a tool is done) reads again at its next use.
    void tablesOutliveClosedConnections() {
        Table t;
        openGiros(t, QStringLiteral("FGP_KEYTRANSACCION2"));
        // The table stays open across the call, and first() must still return the same index order
        // afterwards.
        data::closeServerConnections();
        t.first();
        QCOMPARE(walk(t), (QList<qint64>{2, 4, 3, 1, 5}));
    }

    // A range on the first field of the index, a search within it, the cursor
    // kept where it was when nothing is found.
    void rangesAndSearches() {
        Table t;
        openGiros(t, QStringLiteral("FGP_KEYTRANSACCION2"));
        // The range holds only transaction 2 (keys 3, 1, 5 in number order), so recordCount drops
        // to 3.
        t.setRange(2, 2);
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(walk(t), (QList<qint64>{3, 1, 5}));
        // Transaction 2, number 3 is key 5, the last row of the range.
        QVERIFY(t.findKey({2, 3}));
        QCOMPARE(key(t), qint64(5));
        QVERIFY(!t.findKey({1, 1})); // outside the range
        QCOMPARE(key(t), qint64(5));
        t.cancelRange();
        QCOMPARE(key(t), qint64(5)); // the cursor stays on its row
        // With the range gone, transaction 1, number 1 is found as key 2.
        QVERIFY(t.findKey({1, 1}));
        QCOMPARE(key(t), qint64(2));
        // Back on the primary index a single value is a key; key 4 is transaction 1, number 2.
        t.setIndexName(QString());
        QVERIFY(t.findKey({4}));
        QCOMPARE(t.fieldByName(QStringLiteral("FGP_GIRO")).asInteger(), qint64(2));
        // An unknown index name is an error at once, not at the next read.
        QVERIFY_THROWS_EXCEPTION(EngineError, t.setIndexName(QStringLiteral("FGP_NOEXISTE")));
    }

    // Values come back as they were written, in every kind of field.
    void valuesKeepTheirKinds() {
        Table t;
        openGiros(t);
        // Five rows exist, so the new row's key is 6; only the fields set here are written, and
        // FGP_FECHAPAGADO stays null.
        t.insert();
        t.fieldByName(QStringLiteral("FGP_KEYTRANSACCION")).setAsInteger(9);
        t.fieldByName(QStringLiteral("FGP_FECHAGIRO")).setAsDateTime(dt::encodeDate(2024, 2, 29));
        t.fieldByName(QStringLiteral("FGP_HORAGIRO")).setAsDateTime(dt::encodeTime(23, 59, 30));
        // The currency is set from its raw integer so that a round trip through a floating value
        // could not hide a loss in the last digits.
        t.fieldByName(QStringLiteral("FGP_MONTOGIRO"))
            .setAsCurrency(core::Currency::fromRaw(-12345678901234));
        t.fieldByName(QStringLiteral("FGP_STATUS")).setAsBoolean(true);
        t.post();
        const qint64 added = key(t);
        QCOMPARE(added, qint64(6));
        // A second cursor reads the row back, so the values come from storage and not from the
        // first cursor's buffer.
        Table again;
        openGiros(again);
        QVERIFY(again.findKey({added}));
        QCOMPARE(again.fieldByName(QStringLiteral("FGP_FECHAGIRO")).asDateTime(),
                 dt::encodeDate(2024, 2, 29));
        QCOMPARE(again.fieldByName(QStringLiteral("FGP_FECHAGIRO")).asString(),
                 QStringLiteral("29/02/2024"));
        // Only the time part is compared, so the check does not depend on what the stored time
        // carries as its date.
        QCOMPARE(dt::timePart(again.fieldByName(QStringLiteral("FGP_HORAGIRO")).asDateTime()),
                 dt::encodeTime(23, 59, 30));
        QCOMPARE(again.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency().raw(),
                 qint64(-12345678901234));
        QVERIFY(again.fieldByName(QStringLiteral("FGP_STATUS")).asBoolean());
        // A field never set reads as null and as an empty string, not as zero or a date.
        QVERIFY(again.fieldByName(QStringLiteral("FGP_FECHAPAGADO")).isNull());
        QCOMPARE(again.fieldByName(QStringLiteral("FGP_FECHAPAGADO")).asString(), QString());
        // Opened on the primary index, the first row is T1 (key 1) with 1000.5; the lower-case
        // field name must still be found.
        Table trans;
        trans.setDatabaseName(location());
        trans.setTableName(data::schema::TransPendientes);
        trans.open();
        QCOMPARE(trans.fieldByName(QStringLiteral("FTP_MONTO")).asFloat(), 1000.5);
        QCOMPARE(trans.fieldByName(QStringLiteral("ftp_descripcion")).asString(),
                 QStringLiteral("T1"));
    }

    // Edit, post, delete: the cursor moves on to the following row; a row
    // another program deleted meanwhile is reported, not written.
    void editsAndDeletes() {
        // In the transaction index the first row is key 2; editing only the amount leaves its
        // place in the index unchanged, so post keeps the cursor on it.
        Table t;
        openGiros(t, QStringLiteral("FGP_KEYTRANSACCION2"));
        QCOMPARE(key(t), qint64(2));
        t.edit();
        t.fieldByName(QStringLiteral("FGP_MONTOGIRO")).setAsFloat(99.99);
        t.post();
        QCOMPARE(key(t), qint64(2));
        // An amount set as a float reads back equal to the currency made from the same double.
        QCOMPARE(t.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency(),
                 core::Currency::fromDouble(99.99));
        t.next();
        QCOMPARE(key(t), qint64(4));
        // Removing key 4 moves the cursor to the next row in index order, key 3.
        t.remove();
        QCOMPARE(key(t), qint64(3));
        t.setRange(2, 2);
        QVERIFY(t.findKey({2, 3}));
        // Key 5 is the last row of the range, so removing it leaves nothing to move to and eof is
        // set.
        t.remove();
        QVERIFY(t.eof());
        t.cancelRange();
        // Of five rows two were removed (4 and 5), leaving keys 1, 2 and 3.
        QCOMPARE(t.recordCount(), 3);
    }

    // Each refusal is an EngineError: a suite table opens read-only and refuses insert, a missing
    // table fails at open, and a query refuses both a writing statement and more than one
    // statement.
    void writesOutsideTheModuleAreRefused() {
        Table banks;
        banks.setDatabaseName(location());
        banks.setTableName(QStringLiteral("sbancos"));
        banks.open();
        QVERIFY(banks.isReadOnly());
        QVERIFY_THROWS_EXCEPTION(EngineError, banks.insert());
        Table missing;
        missing.setDatabaseName(location());
        missing.setTableName(QStringLiteral("SNoExiste.dat"));
        QVERIFY_THROWS_EXCEPTION(EngineError, missing.open());
        Query write;
        write.setDatabaseName(location());
        write.addSql(QStringLiteral("UPDATE m3GirosPendientes SET FGP_GIRO = 0"));
        QVERIFY_THROWS_EXCEPTION(EngineError, write.open());
        Query two;
        two.setDatabaseName(location());
        two.addSql(QStringLiteral("SELECT 1 AS A; SELECT 2 AS B"));
        QVERIFY_THROWS_EXCEPTION(EngineError, two.open());
    }

    // A statement of the program: named parameters, dates, booleans, the
    // party-like grouping with a total under the name of its column, and a
    // table named by its folder's path.
    void queries() {
        // The second table is named by the folder path and its file name in double quotes; the
        // total is given the same name as the raw amount column.
        Query q;
        q.setDatabaseName(location());
        q.addSql(QStringLiteral(
                     "SELECT FGP_KEYTRANSACCION, FGP_MONTOGIRO, FTP_DESCRIPCION, "
                     "SUM(FGP_MONTOGIRO) OVER (PARTITION BY FGP_KEYTRANSACCION) AS FGP_MONTOGIRO "
                     "FROM m3GirosPendientes, \"") +
                 location() +
                 QStringLiteral("m3TransPendientes\" WHERE (FTP_AUTOINCKEY = "
                                "FGP_KEYTRANSACCION) AND NOT(FGP_STATUS) AND (FGP_FECHAGIRO <= "
                                ":Fecha) AND FTP_DESCRIPCION <> :Nombre ORDER BY "
                                "FGP_KEYTRANSACCION, FGP_AUTOINCKEY"));
        // 45004 plus noon lies between the due dates 45003 and 45005, so of the unpaid rows (keys
        // 1, 3, 4) only key 1, due 45005, is left out.
        q.setParamDateTime(QStringLiteral("Fecha"), 45004 + dt::encodeTime(12, 0));
        // The name is given with a colon and in lower case, yet it must bind to :Nombre in the
        // statement.
        q.setParamString(QStringLiteral(":nombre"), QStringLiteral("nadie"));
        q.open();
        QStringList rows;
        // Each transaction keeps one installment (key 4 for T1, key 3 for T2), so the raw amount
        // in field 1 and the total per transaction agree: 120 and 150.
        for (; !q.eof(); q.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.fieldByName(QStringLiteral("fgp_keytransaccion")).asInteger())
                        .arg(q.field(1).asCurrency().toDouble())
                        .arg(
                            q.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency().toDouble());
        QCOMPARE(rows, (QStringList{QStringLiteral("1 120 120"), QStringLiteral("2 150 150")}));
        QVERIFY(q.eof());
        q.close();
        QVERIFY(!q.isOpen());
    }

    // Integers of every width read back exactly, and each field is found by
    // its name row after row, by any string that spells it, in any order,
    // and where the next statement of the same query has it.
    void integersAndFieldNames() {
        // The lowest value is one above the 64-bit minimum and the highest is the 64-bit maximum,
        // so every value has to come back through a 64-bit integer.
        const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D"), QStringLiteral("E")};
        const QList<qint64> values{-9223372036854775807LL, -5, 0, 123456789012345678LL,
                                   9223372036854775807LL};
        Query q;
        q.setDatabaseName(location());
        q.addSql(QStringLiteral("SELECT -9223372036854775807 AS A, -5 AS B, 0 AS C, "
                                "123456789012345678 AS D, 9223372036854775807 AS E "
                                "UNION ALL SELECT -9223372036854775807, -5, 0, "
                                "123456789012345678, 9223372036854775807"));
        q.open();
        int rows = 0;
        // UNION ALL repeats the same values, so there are two rows, and both must resolve the
        // names again.
        for (; !q.eof(); q.next(), ++rows) {
            for (qsizetype i = 0; i < names.size(); ++i)
                QCOMPARE(q.fieldByName(names[i]).asInteger(), values[i]);
            // Walks the names backwards and in lower case, so a lookup cannot rely on order or
            // case.
            for (qsizetype i = names.size(); i-- > 0;)
                QCOMPARE(q.fieldByName(names[i].toLower()).asInteger(), values[i]);
        }
        QCOMPARE(rows, 2);
        QVERIFY(!q.findField(QStringLiteral("F")));
        q.close();
        // The new statement puts its columns in another order and adds F, so lookups must follow
        // the new statement and not positions from the old one; A is then gone.
        q.clearSql();
        q.addSql(QStringLiteral("SELECT 5 AS E, 4 AS D, 3 AS F"));
        q.open();
        QCOMPARE(q.fieldByName(names[3]).asInteger(), 4);
        QCOMPARE(q.fieldByName(names[4]).asInteger(), 5);
        QVERIFY(!q.findField(names[0]));
        QCOMPARE(q.fieldByName(QStringLiteral("F")).asInteger(), 3);
    }

    // A transaction over both tables: kept whole, or not at all; its
    // conditional statements say whether they found their row.
    void transactions() {
        {
            // Row key 2 is paid, so the update's condition on an unpaid status finds nothing and
            // reports 0 rows.
            Transaction tx(location());
            QCOMPARE(
                tx.execute(QStringLiteral("UPDATE m3GirosPendientes SET FGP_PERIODOFIJO = 0 "
                                          "WHERE FGP_AUTOINCKEY = :Key AND FGP_STATUS = :Paid"),
                           {Param::integer(QStringLiteral("Key"), 2),
                            Param::boolean(QStringLiteral("Paid"), false)}),
                0);
            // Key 1 held 200 due 45005; the RETURNING values are read as currency and as a date
            // value.
            const data::RowSet gone =
                tx.select(QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_AUTOINCKEY = "
                                         ":Key RETURNING FGP_MONTOGIRO, FGP_FECHAGIRO"),
                          {Param::integer(QStringLiteral("Key"), 1)});
            QCOMPARE(gone.size(), 1);
            QCOMPARE(gone.at(0, QStringLiteral("FGP_MONTOGIRO")).asCurrency(),
                     core::Currency::fromDouble(200));
            QCOMPARE(gone.at(0, QStringLiteral("FGP_FECHAGIRO")).asDateTime(), 45005.0);
            Table trans;
            trans.setDatabaseName(location());
            trans.setTableName(data::schema::TransPendientes);
            // A cursor opened inside the transaction writes into it; the new transaction gets key
            // 3 after the two from init().
            trans.open(tx);
            trans.insert();
            trans.fieldByName(QStringLiteral("FTP_DESCRIPCION")).setAsString(QStringLiteral("T3"));
            trans.post();
            QCOMPARE(trans.fieldByName(QStringLiteral("FTP_AUTOINCKEY")).asInteger(), qint64(3));
            // Left without commit.
        }
        // The first transaction ended without commit, so its delete of key 1 was taken back and
        // all five installments remain.
        Table giros;
        openGiros(giros);
        QCOMPARE(giros.recordCount(), 5);
        {
            Transaction tx(location());
            // Transaction 2 owns installments 1, 3 and 5, hence 3 rows; its own row is the 1
            // deleted next.
            QCOMPARE(tx.execute(QStringLiteral("DELETE FROM m3GirosPendientes WHERE "
                                               "FGP_KEYTRANSACCION = :T"),
                                {Param::integer(QStringLiteral("T"), 2)}),
                     3);
            QCOMPARE(tx.execute(QStringLiteral("DELETE FROM m3TransPendientes WHERE "
                                               "FTP_AUTOINCKEY = :T"),
                                {Param::integer(QStringLiteral("T"), 2)}),
                     1);
            tx.commit();
        }
        // The cursor was opened before the commit; it is closed and opened again before the walk,
        // which then shows only keys 2 and 4, the rows of transaction 1.
        giros.close();
        openGiros(giros);
        QCOMPARE(walk(giros), (QList<qint64>{2, 4}));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEngines)
#include "tst_engines.moc"
