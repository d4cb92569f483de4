/*
 * Checks the Spanish order of texts in three places: data::compareSpanish on pairs, SQL statements
 * that say COLLATE es, and data::sortBySpanishName on lists. For the statements, datatest::runSql
 * writes a table to Sclientes.dat in a temporary directory, and a data::Query that names the
 * directory as its database reads the table back. A random test sorts the same texts both ways and
 * requires the same sequence.
 */
#include "data/Collation.h"
#include "data/DataFixture.h"
#include "data/Query.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// The Spanish order of names, as the comparison gives it and as statements
// ask for it by the name `es`.
class TestCollation : public QObject {
    Q_OBJECT

private slots:
    // Each row must sort strictly before its partner. Digits compare by numeric value, so 2 comes
    // before 10. Equal numbers such as 01 and 1 fall back to their characters, and a lower case
    // letter comes before its capital.
    void order_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("Ñ after N") << "Nube"
                                   << "Ñandú";
        QTest::newRow("Ñ before Z") << "Ñandú"
                                    << "Zeta";
        QTest::newRow("an accent after its letter") << "Avila"
                                                    << "Ávila";
        QTest::newRow("an accented letter before the next letter") << "Ávila"
                                                                   << "Azul";
        QTest::newRow("digits as numbers") << "Transacción 2"
                                           << "Transacción 10";
        QTest::newRow("a lower case letter before its capital") << "zeta"
                                                                << "Zeta";
        QTest::newRow("numbers alike apart by their characters") << "Cliente 01"
                                                                 << "Cliente 1";
        QTest::newRow("a prefix first") << "Comercial"
                                        << "Comercial Pérez";
    }
    void order() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Both directions are checked, and every text compares equal to itself.
        QVERIFY(data::compareSpanish(before, after) < 0);
        QVERIFY(data::compareSpanish(after, before) > 0);
        QCOMPARE(data::compareSpanish(before, before), 0);
    }

    // A statement orders by `es`; a grouping keeps names that differ apart
    // though the order takes them for alike.
    void statements() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Sclientes.dat"));
        // 'Ñandú' appears twice and counts 2 in one group, while 'Cliente 01' and 'Cliente 1' form
        // two groups of 1 each.
        datatest::runSql(
            file, QStringLiteral("CREATE TABLE Sclientes (FC_CODIGO VARCHAR(10), "
                                 "FC_DESCRIPCION VARCHAR(80));"
                                 "INSERT INTO Sclientes VALUES ('1', 'Zeta'), ('2', 'Ñandú'), "
                                 "('3', 'Nube'), ('4', 'Transacción 10'), ('5', 'Transacción 2'), "
                                 "('6', 'Ávila'), ('7', 'Cliente 1'), ('8', 'Cliente 01'), "
                                 "('9', 'Ñandú');"));
        data::Query q;
        q.setDatabaseName(dir.path());
        q.addSql(QStringLiteral("SELECT FC_DESCRIPCION, COUNT(*) AS N FROM Sclientes GROUP BY "
                                "FC_DESCRIPCION ORDER BY FC_DESCRIPCION COLLATE es"));
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names << q.fieldByName(QStringLiteral("FC_DESCRIPCION")).asString() + QLatin1Char(' ') +
                         q.fieldByName(QStringLiteral("N")).asString();
        QCOMPARE(names, QStringList({"Ávila 1", "Cliente 01 1", "Cliente 1 1", "Nube 1", "Ñandú 2",
                                     "Transacción 2 1", "Transacción 10 1", "Zeta 1"}));
    }

    // The statements' order is the comparison's, whatever the texts: letters
    // of any case and accent, numbers with and without leading zeros, signs
    // and blanks, texts that begin alike.
    void statementsOrderAsTheComparison() {
        // The pieces mix cases, accents, digits with and without leading zeros, signs, a blank and
        // a quote.
        const QStringList pieces{"a",  "b", "n",  "z", "A", "B",  "N",  "Z",  "ñ",  "Ñ",
                                 "á",  "É", "e",  "ü", " ", "-",  ".",  "'",  "&",  "0",
                                 "00", "1", "01", "2", "9", "10", "ll", "ch", "Co", "co"};
        // The fixed seed makes the same texts on every run.
        QRandomGenerator random(17);
        QStringList texts;
        for (int i = 0; i < 3000; ++i) {
            // Two rows of every three start with "Comercial ", so many texts share a prefix.
            QString text = i % 3 ? QStringLiteral("Comercial ") : QString();
            // Each text takes from 1 to 6 pieces, since the upper bound is excluded.
            const int length = int(random.bounded(1, 7));
            for (int k = 0; k < length; ++k)
                text += pieces[int(random.bounded(int(pieces.size())))];
            texts << text;
        }
        QTemporaryDir dir;
        QString values;
        for (const QString& text : texts)
            values += (values.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QStringLiteral("('%1')").arg(
                          QString(text).replace(QLatin1Char('\''), QStringLiteral("''")));
        datatest::runSql(dir.filePath(QStringLiteral("Sclientes.dat")),
                         QStringLiteral("CREATE TABLE Sclientes (FC_DESCRIPCION VARCHAR(80));"
                                        "INSERT INTO Sclientes VALUES ") +
                             values + QLatin1Char(';'));
        data::Query q;
        q.setDatabaseName(dir.path());
        q.addSql(QStringLiteral(
            "SELECT FC_DESCRIPCION FROM Sclientes ORDER BY FC_DESCRIPCION COLLATE es"));
        q.open();
        QStringList ordered;
        for (; !q.eof(); q.next())
            ordered << q.fieldByName(QStringLiteral("FC_DESCRIPCION")).asString();
        std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            return data::compareSpanish(a, b) < 0;
        });
        // The statement's rows must match the comparison's sort element for element.
        QCOMPARE(ordered, texts);
    }

    // A list sorts by a name in that order; items of one name keep theirs.
    void listsSortByName() {
        // "Ñandú" appears with 2 and with 7, so keeping 2 before 7 shows that items with the same
        // name keep their order.
        QList<QPair<QString, int>> items{{"Zeta", 1},  {"Ñandú", 2},      {"alvarez", 3},
                                         {"Ávila", 4}, {"Cliente 10", 5}, {"Cliente 2", 6},
                                         {"Ñandú", 7}};
        // The key function gives the name each item is sorted by.
        data::sortBySpanishName(items.begin(), items.end(),
                                [](const QPair<QString, int>& item) { return item.first; });
        QList<int> order;
        for (const auto& item : items)
            order << item.second;
        // The expected order is alvarez, Ávila, Cliente 2, Cliente 10, Ñandú 2, Ñandú 7 and then
        // Zeta.
        QCOMPARE(order, (QList<int>{3, 4, 6, 5, 2, 7, 1}));
    }
};

// QTEST_MAIN creates the application object before the tests run.
QTEST_MAIN(TestCollation)
#include "tst_collation.moc"
