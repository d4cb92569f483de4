// Runs on both engines.
// The table writer of the company tool and the fixtures writing in bulk: on
// a server its rows go many at a time, so every value, key and null must
// arrive as one row at a time would have put it, in the transaction's order.

#include "data/EngineError.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/TableFileWriter.h"
#include "support/CompanyFixture.h"

#include <QTest>

using data::TableFileWriter;

namespace {

// Texts that mean something to a bulk format: separators, escapes, its mark
// of a null, quotes, and no text at all.
const QStringList Texts{QStringLiteral("simple"),
                        QStringLiteral("tab\there"),
                        QStringLiteral("line\nnext"),
                        QStringLiteral("return\r"),
                        QStringLiteral("back\\slash"),
                        QStringLiteral("\\N"),
                        QStringLiteral("'quoted' \"twice\""),
                        QStringLiteral("ñandú €"),
                        QString()};

struct Row {
    qint64 key;
    QString beneficiary, description;
    double amount;
    qint64 count;
    bool nullBeneficiary;
};

QList<Row> rowsOf(const QString& location) {
    data::Query q;
    q.setDatabaseName(location);
    q.addSql(QStringLiteral("SELECT * FROM m3TransPendientes ORDER BY FTP_AUTOINCKEY"));
    q.open();
    QList<Row> rows;
    for (; !q.eof(); q.next())
        rows.append({q.fieldByName(QStringLiteral("FTP_AUTOINCKEY")).asInteger(),
                     q.fieldByName(QStringLiteral("FTP_BENEFICIARIO")).asString(),
                     q.fieldByName(QStringLiteral("FTP_DESCRIPCION")).asString(),
                     q.fieldByName(QStringLiteral("FTP_MONTO")).asFloat(),
                     q.fieldByName(QStringLiteral("FTP_NROGIROS")).asInteger(),
                     q.fieldByName(QStringLiteral("FTP_BENEFICIARIO")).isNull()});
    return rows;
}

} // namespace

class TstWriter : public QObject {
    Q_OBJECT
private slots:
    void bulkRowsArriveWhole() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        const int count = 2500;
        QList<qint64> keys;
        {
            TableFileWriter w(company.dataFolder(), data::schema::TransPendientes);
            w.begin();
            for (int i = 0; i < count; ++i) {
                QVariantMap row{{QStringLiteral("FTP_MONTO"), i + 0.1},
                                {QStringLiteral("FTP_NROGIROS"), i}};
                if (!Texts.at(i % Texts.size()).isNull())
                    row.insert(QStringLiteral("FTP_BENEFICIARIO"), Texts.at(i % Texts.size()));
                keys << w.insert(row);
            }
            // A statement sees every row written before it.
            w.execute(QStringLiteral("UPDATE m3TransPendientes SET FTP_DESCRIPCION = 'vista' "
                                     "WHERE FTP_NROGIROS = %1")
                          .arg(count - 1));
            w.commit();
        }
        const QList<Row> rows = rowsOf(company.dataFolder());
        QCOMPARE(rows.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(rows[i].key, keys[i]);
            QCOMPARE(rows[i].count, qint64(i));
            QCOMPARE(rows[i].amount, i + 0.1);
            QCOMPARE(rows[i].beneficiary, Texts.at(i % Texts.size()));
            QCOMPARE(rows[i].nullBeneficiary, Texts.at(i % Texts.size()).isNull());
        }
        QCOMPARE(rows.last().description, QStringLiteral("vista"));
    }

    // Keys brought by the rows themselves, in bulk or one at a time: the
    // next key given is past them, as the table files give it.
    void rowsWithTheirOwnKeys() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        TableFileWriter w(company.dataFolder(), data::schema::TransPendientes);
        const qint64 first = w.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("a")}});
        w.begin();
        QCOMPARE(w.insert({{QStringLiteral("FTP_AUTOINCKEY"), 500},
                           {QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("b")}}),
                 qint64(500));
        w.commit();
        QCOMPARE(w.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("c")}}), qint64(501));
        QCOMPARE(w.insert({{QStringLiteral("FTP_AUTOINCKEY"), 900}}), qint64(900));
        // A key below those given leaves no gap behind the last one.
        QCOMPARE(w.insert({{QStringLiteral("FTP_AUTOINCKEY"), 7}}), qint64(7));
        QCOMPARE(w.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("e")}}), qint64(901));
        w.begin();
        QCOMPARE(w.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("d")}}), qint64(902));
        // Past keys a bulk write took beforehand, and never one of them again.
        QCOMPARE(w.insert({{QStringLiteral("FTP_AUTOINCKEY"), 2000}}), qint64(2000));
        QCOMPARE(w.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("f")}}),
                 qint64(2001));
        w.commit();
        QCOMPARE(first, qint64(1));
    }

    // A bulk write left open is taken back whole; a failing row takes back
    // the rows of its transaction.
    void bulkWritesAreWholeOrNothing() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        {
            TableFileWriter w(company.dataFolder(), data::schema::TransPendientes);
            w.begin();
            for (int i = 0; i < 300; ++i)
                w.insert({{QStringLiteral("FTP_NROGIROS"), i}});
        }
        QCOMPARE(rowsOf(company.dataFolder()).size(), 0);
        {
            TableFileWriter w(company.dataFolder(), data::schema::TransPendientes);
            w.begin();
            QList<qint64> keys;
            for (int i = 0; i < 300; ++i)
                keys << w.insert({{QStringLiteral("FTP_NROGIROS"), i}});
            // A key already given: refused at once, or when the rows are sent.
            auto finish = [&w, given = keys.at(5)] {
                w.insert({{QStringLiteral("FTP_AUTOINCKEY"), given}});
                w.commit();
            };
            QVERIFY_THROWS_EXCEPTION(data::EngineError, finish());
        }
        QCOMPARE(rowsOf(company.dataFolder()).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstWriter)
#include "tst_writer.moc"
