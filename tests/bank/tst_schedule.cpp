/*
 * Checks the bank module's schedule rules: which period codes exist, the dates of a new schedule,
 * renewals and catch-up, how a total splits into whole-cent installments, when a built schedule
 * can be recorded, and how notice times and currency amounts go to and from text. Dates travel as
 * doubles built by dt::encodeDate and are turned back into QDate lists by asDates, so a failing
 * comparison prints readable dates. Each _data slot lists named rows whose values follow its
 * addColumn order, and the matching slot fetches them with QFETCH under the same names and types.
 * Money columns are given in cents and scaled by 100 into core::Currency raw units.
 */
#include "bank/Records.h"
#include "bank/Schedule.h"
#include "core/DateTime.h"

#include <QTest>

using namespace bank;
namespace dt = core::dt;

namespace {

// Shorthand for a date-only value in the same double form that the schedule functions take and
// return.
double d(int year, int month, int day) {
    return dt::encodeDate(year, month, day);
}

// Converts each double to its calendar date, keeping order, so whole schedules compare as one
// list.
QList<QDate> asDates(const std::vector<double>& values) {
    QList<QDate> out;
    for (double v : values)
        out << dt::toDate(v);
    return out;
}

} // namespace

class TstSchedule : public QObject {
    Q_OBJECT
private slots:
    // PeriodItems has six entries, and item i maps to codes[i]: item 0 is weekly (7), item 1
    // fortnightly (2), then monthly 1, quarterly 3, half-yearly 6 and yearly 12.
    void periodCodes() {
        QCOMPARE(PeriodItems.size(), 6);
        const QList<int> codes{7, 2, 1, 3, 6, 12};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(PeriodCodeOfItem(i), codes[i]);
        QCOMPARE(PeriodCodeOfItem(-1), 0);
        QCOMPARE(PeriodCodeOfItem(6), 0);
        QVERIFY(!IsPeriodCode(0));
        QVERIFY(!IsPeriodCode(5));
    }

    // The dates of a new schedule: month periods always counted from the start,
    // weeks in steps of seven days, fortnights by the fortnight rule.
    void scheduleDates_data() {
        // QFETCH needs the exact column type, so start stays double and count and code stay int; a
        // row built with an int where a double is expected fails at fetch time.
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QDate>>("dates");
        // Each month date is counted from the start, not from the previous date: 31 Jan gives 28
        // Feb, then 31 Mar, not 28 Mar.
        QTest::newRow("31 January monthly, common year")
            << d(2023, 1, 31) << 4 << 1
            << QList<QDate>{{2023, 1, 31}, {2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30}};
        QTest::newRow("31 January monthly, leap year")
            << d(2024, 1, 31) << 4 << 1
            << QList<QDate>{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 31}, {2024, 4, 30}};
        // Three-month steps from 31 Aug clip to the end of shorter months: 30 Nov, then 28 Feb of
        // the following common year.
        QTest::newRow("31 August quarterly")
            << d(2024, 8, 31) << 3 << 3
            << QList<QDate>{{2024, 8, 31}, {2024, 11, 30}, {2025, 2, 28}};
        // With code 6, 29 Feb steps six months to 29 Aug, and twelve months from the start lands
        // on 28 Feb of the common year.
        QTest::newRow("half-yearly and yearly from 29 February")
            << d(2024, 2, 29) << 3 << 6
            << QList<QDate>{{2024, 2, 29}, {2024, 8, 29}, {2025, 2, 28}};
        QTest::newRow("yearly from 29 February")
            << d(2024, 2, 29) << 3 << 12
            << QList<QDate>{{2024, 2, 29}, {2025, 2, 28}, {2026, 2, 28}};
        // The fortnight rule gives alternating dates that differ between February of a common and
        // a leap year (23 Feb here, 24 Feb below), so both years are covered.
        QTest::newRow("10 January fortnightly, common year")
            << d(2023, 1, 10) << 6 << 2
            << QList<QDate>{{2023, 1, 10}, {2023, 1, 26}, {2023, 2, 10},
                            {2023, 2, 23}, {2023, 3, 10}, {2023, 3, 26}};
        QTest::newRow("10 January fortnightly, leap year")
            << d(2024, 1, 10) << 4 << 2
            << QList<QDate>{{2024, 1, 10}, {2024, 1, 26}, {2024, 2, 10}, {2024, 2, 24}};
        // Starting on the 15th, the fortnight dates alternate between the 15th and the last day of
        // the month, 31 Jan and then 28 Feb.
        QTest::newRow("15th fortnightly runs through month ends")
            << d(2023, 1, 15) << 5 << 2
            << QList<QDate>{
                   {2023, 1, 15}, {2023, 1, 31}, {2023, 2, 15}, {2023, 2, 28}, {2023, 3, 15}};
        // A fortnight from 30 Dec crosses the year into 15 Jan.
        QTest::newRow("30 December fortnightly")
            << d(2024, 12, 30) << 2 << 2 << QList<QDate>{{2024, 12, 30}, {2025, 1, 15}};
        QTest::newRow("weekly from a Monday")
            << d(2024, 2, 19) << 4 << 7
            << QList<QDate>{{2024, 2, 19}, {2024, 2, 26}, {2024, 3, 4}, {2024, 3, 11}};
    }
    void scheduleDates() {
        QFETCH(double, start);
        QFETCH(int, count);
        QFETCH(int, code);
        QFETCH(QList<QDate>, dates);
        // The whole list is compared, so both the count and every date have to match.
        QCOMPARE(asDates(ScheduleDates(start, count, code)), dates);
        // Seven-day steps keep the weekday, so a weekly schedule that starts on a Monday
        // (dayOfWeek 1) stays on Mondays.
        if (code == WeeklyPeriod)
            for (const QDate& date : dates)
                QCOMPARE(date.dayOfWeek(), 1);
    }

    // The step of a renewal, from the date of the renewed installment.
    void nextPeriodDate_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("code");
        QTest::addColumn<QDate>("next");
        QTest::newRow("monthly 31 January, common") << d(2023, 1, 31) << 1 << QDate(2023, 2, 28);
        QTest::newRow("monthly 31 January, leap") << d(2024, 1, 31) << 1 << QDate(2024, 2, 29);
        // One quarterly step from 30 Nov clips to 28 Feb because the target month is short.
        QTest::newRow("quarterly 30 November") << d(2024, 11, 30) << 3 << QDate(2025, 2, 28);
        QTest::newRow("half-yearly") << d(2024, 3, 31) << 6 << QDate(2024, 9, 30);
        QTest::newRow("yearly") << d(2024, 5, 2) << 12 << QDate(2025, 5, 2);
        // A single fortnight step depends on where the day falls: 10 Mar goes to 26 Mar, 26 Mar
        // goes to 10 Apr, and 31 Dec and 28 Feb both go to the 15th of the next month.
        QTest::newRow("fortnight 10 March") << d(2024, 3, 10) << 2 << QDate(2024, 3, 26);
        QTest::newRow("fortnight 26 March") << d(2024, 3, 26) << 2 << QDate(2024, 4, 10);
        QTest::newRow("fortnight 31 December") << d(2024, 12, 31) << 2 << QDate(2025, 1, 15);
        QTest::newRow("fortnight 28 February") << d(2023, 2, 28) << 2 << QDate(2023, 3, 15);
        QTest::newRow("weekly from a Friday") << d(2024, 3, 8) << 7 << QDate(2024, 3, 15);
    }
    void nextPeriodDate() {
        QFETCH(double, from);
        QFETCH(int, code);
        QFETCH(QDate, next);
        // A known code always gives a value here; an unknown code gives none (see
        // unknownPeriodHasNoNextDate).
        const std::optional<double> result = NextPeriodDate(from, code);
        QVERIFY(result.has_value());
        QCOMPARE(dt::toDate(*result), next);
        // The step carries only a date, with no time of day, even though the values are doubles.
        QCOMPARE(dt::timePart(*result), 0.0);
    }

    // What a renewal writes: month series counted from their first
    // installment (the day of the month kept), every period that fell due
    // since the newest installment, up to the first date after today.
    void renewalDates_data() {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("today");
        QTest::addColumn<QList<QDate>>("dates");
        // The next date is counted from the first installment, 31 Jan, so after 28 Feb comes 31
        // Mar rather than 28 Mar.
        QTest::newRow("monthly on the 31st keeps its day")
            << d(2023, 1, 31) << d(2023, 2, 28) << 1 << d(2023, 2, 28)
            << QList<QDate>{QDate(2023, 3, 31)};
        QTest::newRow("from 31/03 to 30/04") << d(2023, 1, 31) << d(2023, 3, 31) << 1
                                             << d(2023, 3, 31) << QList<QDate>{QDate(2023, 4, 30)};
        // With the last installment on 31 Jan and today 30 Apr, the due dates 28 Feb, 31 Mar and
        // 30 Apr (today counts as due) are written, plus 31 May as the first date after today.
        QTest::newRow("monthly, three periods missed")
            << d(2023, 1, 31) << d(2023, 1, 31) << 1 << d(2023, 4, 30)
            << QList<QDate>{QDate(2023, 2, 28), QDate(2023, 3, 31), QDate(2023, 4, 30),
                            QDate(2023, 5, 31)};
        // The first installment sets the day: from 30 Nov, after 29 Feb comes 30 May, not 29 May.
        QTest::newRow("quarterly from a 30th") << d(2023, 11, 30) << d(2024, 2, 29) << 3
                                               << d(2024, 3, 1) << QList<QDate>{QDate(2024, 5, 30)};
        QTest::newRow("yearly from 29 February")
            << d(2024, 2, 29) << d(2025, 2, 28) << 12 << d(2025, 3, 1)
            << QList<QDate>{QDate(2026, 2, 28)};
        // Weekly dates step seven days from the last installment, 1 Mar, up to 26 Apr (today) and
        // one more, 3 May: nine dates in all.
        QTest::newRow("weekly, eight weeks behind")
            << d(2024, 1, 5) << d(2024, 3, 1) << 7 << d(2024, 4, 26)
            << QList<QDate>{QDate(2024, 3, 8),  QDate(2024, 3, 15), QDate(2024, 3, 22),
                            QDate(2024, 3, 29), QDate(2024, 4, 5),  QDate(2024, 4, 12),
                            QDate(2024, 4, 19), QDate(2024, 4, 26), QDate(2024, 5, 3)};
        QTest::newRow("fortnight steps from the last")
            << d(2024, 1, 10) << d(2024, 3, 10) << 2 << d(2024, 4, 1)
            << QList<QDate>{QDate(2024, 3, 26), QDate(2024, 4, 10)};
        // The last installment, 15 Jun, already lies after today, yet the renewal still writes one
        // date, 15 Jul.
        QTest::newRow("the next one ahead of today")
            << d(2024, 1, 15) << d(2024, 6, 15) << 1 << d(2024, 5, 2)
            << QList<QDate>{QDate(2024, 7, 15)};
        // Code 5 is not a period, so nothing is written.
        QTest::newRow("no period")
            << d(2024, 1, 15) << d(2024, 1, 15) << 5 << d(2024, 5, 2) << QList<QDate>{};
    }
    void renewalDates() {
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(int, code);
        QFETCH(double, today);
        QFETCH(QList<QDate>, dates);
        QCOMPARE(asDates(RenewalDates(first, last, code, today)), dates);
    }

    // A series far behind is written in bounded steps: each renewal writes at
    // most so many, the newest carrying on at the next.
    void renewalIsBounded() {
        // A weekly series left from 1990 until 2024 would need well over a thousand dates, far
        // more than the cap.
        const std::vector<double> dates =
            RenewalDates(d(1990, 1, 5), d(1990, 1, 5), 7, d(2024, 1, 5));
        // The result is cut at exactly MaxRenewalInstallments entries.
        QCOMPARE(dates.size(), MaxRenewalInstallments);
        // The last kept date is the last installment plus 7 × MaxRenewalInstallments days, so the
        // next renewal goes on from there. The count is made 64-bit for addDays.
        QCOMPARE(dt::toDate(dates.back()),
                 QDate(1990, 1, 5).addDays(7 * qint64(MaxRenewalInstallments)));
    }

    // Both 0 and 5 fail IsPeriodCode, and NextPeriodDate returns an empty optional for them rather
    // than a date.
    void unknownPeriodHasNoNextDate() {
        QVERIFY(!NextPeriodDate(d(2024, 1, 1), 0).has_value());
        QVERIFY(!NextPeriodDate(d(2024, 1, 1), 5).has_value());
    }

    void fortnightModes() {
        // The 15th is mode 2 and the 16th is mode 1. The mode changes where the next fortnight
        // lands from the same day: from 10 May, mode 1 gives 25 May and mode 2 gives 26 May.
        QCOMPARE(FortnightMode(d(2024, 5, 15)), 2);
        QCOMPARE(FortnightMode(d(2024, 5, 16)), 1);
        QCOMPARE(dt::toDate(NextFortnightDate(d(2024, 5, 10), 1)), QDate(2024, 5, 25));
        QCOMPARE(dt::toDate(NextFortnightDate(d(2024, 5, 10), 2)), QDate(2024, 5, 26));
        // In mode 2, the leap day 29 Feb steps to 15 Mar, and in mode 1, 30 Dec steps across the
        // year to 15 Jan.
        QCOMPARE(dt::toDate(NextFortnightDate(d(2024, 2, 29), 2)), QDate(2024, 3, 15));
        QCOMPARE(dt::toDate(NextFortnightDate(d(2024, 12, 30), 1)), QDate(2025, 1, 15));
    }

    // A fixed transaction that starts in the past catches up to today: the
    // number of its period dates up to and including today, each stepped from
    // the previous one; the schedule is then built from the start.
    void catchUp_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("today");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QDate>>("schedule");
        // A start today or later counts only itself, so the schedule is just the start date.
        QTest::newRow("monthly, start today")
            << d(2024, 5, 10) << d(2024, 5, 10) << 1 << QList<QDate>{{2024, 5, 10}};
        QTest::newRow("monthly, start in the future")
            << d(2024, 6, 10) << d(2024, 5, 10) << 1 << QList<QDate>{{2024, 6, 10}};
        QTest::newRow("monthly, two months back to the day")
            << d(2024, 3, 10) << d(2024, 5, 10) << 1
            << QList<QDate>{{2024, 3, 10}, {2024, 4, 10}, {2024, 5, 10}};
        // CatchUpCount steps from each previous date: 31 Jan, 28 Feb, 28 Mar and 28 Apr all fall
        // on or before 29 Apr, so the count is 4. The schedule rebuilt from the start then gives
        // 30 Apr as the fourth date, which lies after today.
        QTest::newRow("monthly from 31 January, today 29 April")
            << d(2023, 1, 31) << d(2023, 4, 29) << 1
            << QList<QDate>{{2023, 1, 31}, {2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30}};
        // The dates 4, 11 and 18 Mar are on or before the 24th; the 25th is a day late, so the
        // count is 3.
        QTest::newRow("weekly, a day short of the fourth week")
            << d(2024, 3, 4) << d(2024, 3, 24) << 7
            << QList<QDate>{{2024, 3, 4}, {2024, 3, 11}, {2024, 3, 18}};
        QTest::newRow("fortnight from the 15th")
            << d(2023, 1, 15) << d(2023, 2, 15) << 2
            << QList<QDate>{{2023, 1, 15}, {2023, 1, 31}, {2023, 2, 15}};
        // A year back from 10 May 2024 is 9 May 2023, plus the next one, 9 May 2024, which is one
        // day before today: 2 dates.
        QTest::newRow("yearly, a year and a day back")
            << d(2023, 5, 9) << d(2024, 5, 10) << 12 << QList<QDate>{{2023, 5, 9}, {2024, 5, 9}};
    }
    void catchUp() {
        QFETCH(double, start);
        QFETCH(double, today);
        QFETCH(int, code);
        QFETCH(QList<QDate>, schedule);
        // The count is checked first, then the same count is fed to ScheduleDates to check the
        // dates that a catch-up writes.
        const int count = CatchUpCount(start, today, code);
        QCOMPARE(count, int(schedule.size()));
        QCOMPARE(asDates(ScheduleDates(start, count, code)), schedule);
    }

    // Installments are whole cents and add up to the total; the last takes
    // what the others leave. A fixed transaction has the whole total each time.
    void amounts_data() {
        QTest::addColumn<qint64>("total"); // in cents
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QList<qint64>>("cents");
        // Each share is the total divided by the count, cut down to whole cents. 100000 / 3 gives
        // 33333 each, and the last takes 100000 − 66666 = 33334.
        QTest::newRow("1.000,00 in three")
            << qint64(100000) << 3 << false << QList<qint64>{33333, 33333, 33334};
        QTest::newRow("100,00 in three")
            << qint64(10000) << 3 << false << QList<qint64>{3333, 3333, 3334};
        // 20000 / 3 = 6666.67 is cut to 6666 rather than rounded to 6667, so the last takes 20000
        // − 13332 = 6668.
        QTest::newRow("200,00 in three, never above the share")
            << qint64(20000) << 3 << false << QList<qint64>{6666, 6666, 6668};
        QTest::newRow("in one") << qint64(10000) << 1 << false << QList<qint64>{10000};
        QTest::newRow("even") << qint64(90000) << 4 << false
                              << QList<qint64>{22500, 22500, 22500, 22500};
        // Two cents in three gives shares of 0 and a last installment of 2; IsScheduleRecordable
        // rejects this split.
        QTest::newRow("one cent short of a cent each")
            << qint64(2) << 3 << false << QList<qint64>{0, 0, 2};
        QTest::newRow("a million in seven")
            << qint64(100000000) << 7 << false
            << QList<qint64>{14285714, 14285714, 14285714, 14285714, 14285714, 14285714, 14285716};
        // With fixed set, every installment carries the full 35025 and the sum is not checked.
        QTest::newRow("fixed takes the whole total")
            << qint64(35025) << 3 << true << QList<qint64>{35025, 35025, 35025};
        // The largest total becomes a raw value near 1e17 once scaled, which still fits in qint64;
        // the odd cent goes to the last installment.
        QTest::newRow("the largest amount") << qint64(999999999999999) << 2 << false
                                            << QList<qint64>{499999999999999, 500000000000000};
    }
    void amounts() {
        QFETCH(qint64, total);
        QFETCH(int, count);
        QFETCH(bool, fixed);
        QFETCH(QList<qint64>, cents);
        // Currency raw values hold 100 units per cent (raw 100 is one cent, see amountGiven), so a
        // total in cents is multiplied by 100.
        const core::Currency amount = core::Currency::fromRaw(total * 100);
        QList<qint64> got;
        core::Currency sum;
        for (core::Currency c : InstallmentAmounts(amount, count, fixed)) {
            // Every installment has to be whole cents, with no leftover fraction of a cent in the
            // raw value.
            QCOMPARE(c.raw() % 100, qint64(0));
            got << c.raw() / 100;
            sum += c;
        }
        QCOMPARE(got, cents);
        // Only split schedules have to add up exactly to the total; fixed ones repeat it.
        if (!fixed)
            QCOMPARE(sum, amount);
    }

    void amountGiven_data() {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<bool>("given");
        // A value counts as given only from one cent (raw 100) up. Zero, anything under a cent and
        // negative values do not.
        QTest::newRow("0,00") << qint64(0) << false;
        QTest::newRow("under a cent") << qint64(99) << false;
        QTest::newRow("one cent") << qint64(100) << true;
        QTest::newRow("1.000,00") << qint64(10000000) << true;
        QTest::newRow("below zero") << qint64(-10000) << false;
    }
    void amountGiven() {
        QFETCH(qint64, raw);
        QFETCH(bool, given);
        QCOMPARE(IsAmountGiven(core::Currency::fromRaw(raw)), given);
    }

    // A schedule is recorded only with every installment of a cent or more and
    // no date past 31/12/9999.
    void recordableSchedules_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("total"); // in cents
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("recordable");
        // Splitting 3 cents three ways gives one cent each, which is just enough; 2 cents gives
        // 0,0,2 and is refused.
        QTest::newRow("ordinary") << d(2024, 1, 31) << 3 << 1 << qint64(100000) << false << true;
        QTest::newRow("a cent each") << d(2024, 1, 31) << 3 << 1 << qint64(3) << false << true;
        QTest::newRow("installments of 0,00")
            << d(2024, 1, 31) << 3 << 1 << qint64(2) << false << false;
        // A fixed schedule of 0 has installments of 0,00 and cannot be recorded.
        QTest::newRow("nothing to pay") << d(2024, 1, 31) << 1 << 1 << qint64(0) << true << false;
        // Monthly from 31 Oct 9999, the dates are 31 Oct, 30 Nov and 31 Dec 9999, which is still
        // inside the limit.
        QTest::newRow("up to the last day")
            << d(9999, 10, 31) << 3 << 1 << qint64(300) << false << true;
        // From 30 Nov 9999, the third date would fall in January of year 10000, so the schedule is
        // refused.
        QTest::newRow("past the year 9999")
            << d(9999, 11, 30) << 3 << 1 << qint64(300) << false << false;
        // A week after 25 Dec 9999 is 1 Jan 10000, so a fixed weekly schedule is refused too.
        QTest::newRow("weeks past the year 9999")
            << d(9999, 12, 25) << 2 << 7 << qint64(300) << true << false;
    }
    void recordableSchedules() {
        QFETCH(double, start);
        QFETCH(int, count);
        QFETCH(int, code);
        QFETCH(qint64, total);
        QFETCH(bool, fixed);
        QFETCH(bool, recordable);
        ScheduleRequest request;
        request.start = start;
        request.count = count;
        request.periodCode = code;
        request.total = core::Currency::fromRaw(total * 100);
        request.fixed = fixed;
        // The request goes through BuildSchedule first, so these rows check what the built
        // installments carry, not the request fields directly.
        QCOMPARE(IsScheduleRecordable(BuildSchedule(request)), recordable);
    }

    void buildScheduleNumbersAndFillsTheInstallments() {
        ScheduleRequest request;
        request.start = d(2024, 1, 31);
        request.count = 3;
        request.periodCode = 1;
        // Raw 1000000 is 100,00, which splits into 33,33, 33,33 and 33,34 (raw 333300, 333300,
        // 333400).
        request.total = core::Currency::fromRaw(1000000);
        request.noticeTime = dt::encodeTime(13, 15);
        const TGirosList giros = BuildSchedule(request);
        QCOMPARE(int(giros.size()), 3);
        for (int i = 0; i < 3; ++i) {
            // Installments are numbered from 1, and each one copies the request's notice time.
            QCOMPARE(giros[size_t(i)]->Giro, i + 1);
            QCOMPARE(giros[size_t(i)]->MontoGiro.raw(), i < 2 ? qint64(333300) : qint64(333400));
            QCOMPARE(giros[size_t(i)]->HoraGiro, dt::encodeTime(13, 15));
            QCOMPARE(giros[size_t(i)]->TipoTrans, quint8(0));
            QVERIFY(!giros[size_t(i)]->Status);
            QCOMPARE(giros[size_t(i)]->PeriodoFijo, 0);
        }
        // The second monthly date from 31 Jan 2024 is the leap day.
        QCOMPARE(dt::toDate(giros[1]->FechaGiro), QDate(2024, 2, 29));
        // Built installments add back up to the request total.
        QCOMPARE(giros[0]->MontoGiro + giros[1]->MontoGiro + giros[2]->MontoGiro, request.total);
    }

    // The notice time: twelve-hour text and half.
    void noticeTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pm");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        // In A.M. text, hour 12 means hour 0 of the day. In P.M. it stays 12, and 01 to 11 have 12
        // added, so 01:15 P.M. is 13:15.
        QTest::newRow("12:00 A.M.") << QStringLiteral("12:00") << false << 0 << 0;
        QTest::newRow("12:30 A.M.") << QStringLiteral("12:30") << false << 0 << 30;
        QTest::newRow("12:30 P.M.") << QStringLiteral("12:30") << true << 12 << 30;
        QTest::newRow("01:15 P.M.") << QStringLiteral("01:15") << true << 13 << 15;
        QTest::newRow("09:05 A.M.") << QStringLiteral("09:05") << false << 9 << 5;
        QTest::newRow("11:59 P.M.") << QStringLiteral("11:59") << true << 23 << 59;
    }
    void noticeTime() {
        QFETCH(QString, text);
        QFETCH(bool, pm);
        QFETCH(int, hour);
        QFETCH(int, minute);
        const std::optional<double> time = NoticeTime(text, pm);
        QVERIFY(time.has_value());
        // The value compares as a time of day; only hours and minutes are built here.
        QCOMPARE(dt::toTime(*time), QTime(hour, minute));
    }

    void noticeTimeThatDoesNotRead() {
        // An empty mask, a non-digit hour, minute 60 and hour 13 all fail to read, and an empty
        // optional is returned rather than a clamped time.
        QVERIFY(!NoticeTime(QStringLiteral("  :  "), false).has_value());
        QVERIFY(!NoticeTime(QStringLiteral("1x:00"), false).has_value());
        QVERIFY(!NoticeTime(QStringLiteral("12:60"), true).has_value());
        QVERIFY(!NoticeTime(QStringLiteral("13:00"), true).has_value());
    }

    void checkedNoticeText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Text that does not read as a time, or is later than 12:59, is replaced by "12:00", and
        // readable text is kept as typed; 00:30 passes even though a twelve-hour clock shows no
        // hour 0.
        QTest::newRow("empty mask") << QStringLiteral("  :  ") << QStringLiteral("12:00");
        QTest::newRow("a blank left") << QStringLiteral("1 :30") << QStringLiteral("12:00");
        QTest::newRow("not a time") << QStringLiteral("09:75") << QStringLiteral("12:00");
        QTest::newRow("later than 12:59") << QStringLiteral("13:00") << QStringLiteral("12:00");
        QTest::newRow("12:59 stays") << QStringLiteral("12:59") << QStringLiteral("12:59");
        QTest::newRow("00:30 stays") << QStringLiteral("00:30") << QStringLiteral("00:30");
        QTest::newRow("07:45 stays") << QStringLiteral("07:45") << QStringLiteral("07:45");
    }
    void checkedNoticeText() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CheckedNoticeText(typed), kept);
    }

    // The editor shows a time on the twelve-hour clock with its half and reads
    // it back unchanged.
    void editorTimeRoundTrip_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pm");
        // Noon shows as "12:00" with the P.M. half, and 00:30 as "12:30" with the A.M. half,
        // matching the reading rules in noticeTime_data.
        QTest::newRow("noon") << 12 << 0 << QStringLiteral("12:00") << true;
        QTest::newRow("half past midnight") << 0 << 30 << QStringLiteral("12:30") << false;
        QTest::newRow("quarter past one") << 13 << 15 << QStringLiteral("01:15") << true;
        QTest::newRow("morning") << 9 << 5 << QStringLiteral("09:05") << false;
    }
    void editorTimeRoundTrip() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, text);
        QFETCH(bool, pm);
        const double time = dt::encodeTime(hour, minute);
        QCOMPARE(TwelveHourText(time), text);
        QCOMPARE(IsAfternoon(time), pm);
        // Reading the shown text and half back gives exactly the encoded time, so the editor does
        // not drift on repeated edits.
        QCOMPARE(*NoticeTime(text, pm), time);
    }

    void currencyTexts_data() {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        // The text uses '.' as the decimal point, no grouping, and only the decimals needed: raw
        // 6005000 is 600.5000, shown as "600.5"; raw 333333 keeps all four places.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("whole") << qint64(6000000) << QStringLiteral("600");
        QTest::newRow("fraction") << qint64(6005000) << QStringLiteral("600.5");
        QTest::newRow("four decimals") << qint64(333333) << QStringLiteral("33.3333");
        QTest::newRow("negative") << qint64(-123456) << QStringLiteral("-12.3456");
        // A value below one unit keeps its sign and leading zero: raw −5 is "-0.0005".
        QTest::newRow("below one") << qint64(-5) << QStringLiteral("-0.0005");
    }
    void currencyTexts() {
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        QCOMPARE(CurrencyText(core::Currency::fromRaw(raw)), text);
        // Each text parses back to exactly its raw value, so text and value round-trip in both
        // directions.
        QCOMPARE(CurrencyFromText(text).raw(), raw);
    }
};

// The tests use no widgets, so they run under a non-GUI application object.
QTEST_GUILESS_MAIN(TstSchedule)
#include "tst_schedule.moc"
