/*
 * Checks the core value types: Currency's fixed-point sums and rounding, the formatting of amounts
 * and numbers under the current Formats, and the rule that keeps two separators apart. It also
 * checks the date model, in which a day count from 30/12/1899 carries the time as a fraction,
 * together with month steps, time formats and short-date parsing. init sets "/" for dates, "," for
 * decimals and "." for thousands before every test, so the expected strings do not depend on the
 * default Formats. Tests that change the Formats do so through setCurrent, and the next init
 * undoes it.
 */
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Formats.h"

#include <QTest>

using namespace core;

class TstValues : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Formats f;
        f.dateSeparator = QLatin1Char('/');
        f.decimalSeparator = QLatin1Char(',');
        f.thousandSeparator = QLatin1Char('.');
        Formats::setCurrent(f);
    }

    void currencySumsAreExact() {
        Currency sum;
        for (int i = 0; i < 1000; ++i)
            sum += Currency::fromDouble(0.1);
        // Raw units are ten-thousandths, so 0.1 is raw 1000; a thousand additions give exactly
        // 1,000,000, where summing doubles would drift.
        QCOMPARE(sum.raw(), qint64(1000) * 1000);
        // 0.00005 is half a raw unit and rounds away from zero, to 1 and to -1.
        QCOMPARE(Currency::fromDouble(0.00005).raw(), qint64(1)); // half away from zero
        QCOMPARE(Currency::fromDouble(-0.00005).raw(), qint64(-1));
        QCOMPARE(Currency::fromDouble(1250.5).toDouble(), 1250.5);
        // To whole cents as the amount is shown, halves away from zero.
        QCOMPARE(Currency::fromRaw(3333333).roundedToCents().raw(), qint64(3333300));
        // A cent is 100 raw units: 3333350 ends in exactly half a cent, so it rounds up to
        // 3333400, and -49 is under half a cent, so it rounds to 0.
        QCOMPARE(Currency::fromRaw(3333350).roundedToCents().raw(), qint64(3333400));
        QCOMPARE(Currency::fromRaw(-3333350).roundedToCents().raw(), qint64(-3333400));
        QCOMPARE(Currency::fromRaw(-49).roundedToCents().raw(), qint64(0));
    }

    void amountFormats_data() {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // raw is in ten-thousandths and the text is padded on the left to width. For example,
        // 12345000 is 1234.5, shown as "1.234,50" in 12 characters; 50 is 0.005, which rounds up
        // to 0,01. -10 rounds to zero and is shown without a minus, and a text wider than width is
        // never cut.
        QTest::newRow("thousands") << qint64(12345000) << 12 << QStringLiteral("    1.234,50");
        QTest::newRow("millions") << qint64(12345678900) << 15 << QStringLiteral("   1.234.567,89");
        QTest::newRow("rounds half up") << qint64(15) << 10 << QStringLiteral("      0,00");
        QTest::newRow("rounds .005") << qint64(50) << 10 << QStringLiteral("      0,01");
        QTest::newRow("negative") << qint64(-12345000) << 12 << QStringLiteral("   -1.234,50");
        QTest::newRow("negative rounding to zero") << qint64(-10) << 6 << QStringLiteral("  0,00");
        QTest::newRow("never cut")
            << qint64(123456789012340000) << 10 << QStringLiteral("12.345.678.901.234,00");
    }
    void amountFormats() {
        QFETCH(qint64, raw);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(formatAmount(Currency::fromRaw(raw), width), expected);
    }

    void separatorRuleAndPointFormats() {
        Formats f;
        f.decimalSeparator = QLatin1Char('.');
        f.thousandSeparator = QLatin1Char('.');
        // Equal decimal and thousands separators are separated by making the thousands one a
        // comma; distinct separators stay as they are.
        f.applySeparatorRule();
        QCOMPARE(f.decimalSeparator, QLatin1Char('.'));
        QCOMPARE(f.thousandSeparator, QLatin1Char(','));
        Formats::setCurrent(f);
        QCOMPARE(format12(Currency::fromDouble(1234.5)), QStringLiteral("    1,234.50"));
        // -0.004 rounds to zero, the minus is dropped, and width 5 pads one space.
        QCOMPARE(formatNumber(-0.004, 5), QStringLiteral(" 0.00"));

        Formats distinct;
        distinct.decimalSeparator = QLatin1Char(',');
        distinct.thousandSeparator = QLatin1Char(' ');
        distinct.applySeparatorRule();
        QCOMPARE(distinct.decimalSeparator, QLatin1Char(','));
        QCOMPARE(distinct.thousandSeparator, QLatin1Char(' '));
    }

    void dateModel() {
        QCOMPARE(dt::fromDate(QDate(1899, 12, 30)), 0.0);
        // Day 0 is 30/12/1899, which makes 31/12/2024 day 45657.
        QCOMPARE(dt::encodeDate(2024, 12, 31), 45657.0);
        const TDateTime noon = dt::encodeDate(2024, 12, 31) + dt::encodeTime(12, 0);
        QCOMPARE(dt::datePart(noon), 45657.0);
        QCOMPARE(dt::toTime(noon), QTime(12, 0));
        // A fraction that rounds to a whole day carries into the next day.
        QCOMPARE(dt::toDate(45657.9999999999), QDate(2025, 1, 1));
        // The same rounding that moves the date to the next day leaves a time of midnight.
        QCOMPARE(dt::toTime(45657.9999999999), QTime(0, 0));
        QCOMPARE(formatShortDate(noon), QStringLiteral("31/12/2024"));
    }

    void incMonth_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("expected");
        // Adding months clamps to the last day of the target month: 31/01 plus one month gives
        // 29/02 in 2024 and 28/02 in 2025, both forwards and backwards.
        QTest::newRow("plain") << QDate(2024, 3, 15) << 1 << QDate(2024, 4, 15);
        QTest::newRow("end of january, leap") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("end of january") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
        QTest::newRow("over the year") << QDate(2024, 11, 30) << 3 << QDate(2025, 2, 28);
        QTest::newRow("yearly from leap day") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
        QTest::newRow("backwards") << QDate(2025, 3, 31) << -1 << QDate(2025, 2, 28);
    }
    void incMonth() {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, expected);
        QCOMPARE(dt::toDate(dt::incMonth(dt::fromDate(from), months)), expected);
    }

    void timeFormats_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("grid");
        // Grid times use a 12-hour clock with two-digit hours, so hour 0 shows as 12 AM and hour
        // 12 as 12 PM.
        QTest::newRow("midnight") << 0 << 5 << QStringLiteral("12:05 AM");
        QTest::newRow("morning") << 9 << 30 << QStringLiteral("09:30 AM");
        QTest::newRow("noon") << 12 << 0 << QStringLiteral("12:00 PM");
        QTest::newRow("evening") << 23 << 59 << QStringLiteral("11:59 PM");
    }
    void timeFormats() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, grid);
        QCOMPARE(formatGridTime(dt::encodeTime(hour, minute)), grid);
        // After the AM and PM texts are changed, formatShortTime shows them in place of the grid's
        // marks, with the rest of the text the same.
        Formats f = Formats::current();
        f.amText = QStringLiteral("a. m.");
        f.pmText = QStringLiteral("p. m.");
        Formats::setCurrent(f);
        QString expected = grid;
        expected.replace(QStringLiteral("AM"), QStringLiteral("a. m."));
        expected.replace(QStringLiteral("PM"), QStringLiteral("p. m."));
        QCOMPARE(formatShortTime(dt::encodeTime(hour, minute)), expected);
    }

    void parsesShortDates() {
        // Parsing needs the current "/" separator and a real calendar date; empty text gives no
        // value.
        QCOMPARE(parseShortDate(QStringLiteral("31/12/2024")), std::optional<TDateTime>(45657.0));
        QVERIFY(!parseShortDate(QStringLiteral("31/02/2024")));
        QVERIFY(!parseShortDate(QStringLiteral("31-12-2024")));
        QVERIFY(!parseShortDate(QString()));
        // "yyyy" shows years 1 to 9999 only.
        QCOMPARE(parseShortDate(QStringLiteral("31/12/9999")),
                 std::optional<TDateTime>(dt::fromDate(QDate(9999, 12, 31))));
        // Five-digit and negative years are both refused.
        QVERIFY(!parseShortDate(QStringLiteral("01/01/10000")));
        QVERIFY(!parseShortDate(QStringLiteral("01/01/-5")));
    }
};

// No QApplication is created; these value tests need none.
QTEST_APPLESS_MAIN(TstValues)
#include "tst_values.moc"
