/*
 * Computes installment schedules without touching any table. A period code chooses the step: whole
 * months, seven days, or the fortnight rule. The date functions build on that step: ScheduleDates
 * and BuildSchedule make the schedule of a new transaction, while RenewalDates and CatchUpCount
 * extend or count a fixed series. Amounts are split in whole cents on the currency's raw integer.
 * The notice-time helpers share one static pattern to convert between twelve-hour "hh:mm" text
 * with an A.M./P.M. flag and a time of day.
 */
#include "bank/Schedule.h"

#include "core/Formats.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>

namespace bank {

namespace dt = core::dt;

// Index 2 ("Mensual") gives 1; an index of -1 or 6 gives 0.
int PeriodCodeOfItem(int index) {
    if (index < 0 || index >= int(PeriodCodes.size()))
        return 0;
    return PeriodCodes[size_t(index)];
}

bool IsPeriodCode(int code) {
    return std::find(PeriodCodes.begin(), PeriodCodes.end(), code) != PeriodCodes.end();
}

bool IsMonthPeriod(int code) {
    return code == 1 || code == 3 || code == 6 || code == 12;
}

int FortnightMode(core::TDateTime date) {
    return dt::toDate(date).day() <= 15 ? 2 : 1;
}

core::TDateTime NextFortnightDate(core::TDateTime date, int mode) {
    const QDate d = dt::toDate(date);
    const int day = d.day();
    // The month-end case comes before the mode, so a series that reaches the last day of a month
    // returns to the 15th. From 30/12, date + 15 would give 14/01, so the 15th is encoded instead,
    // keeping the time part.
    if (day == 30 || day == 31 || ((day == 28 || day == 29) && d.month() == 2)) {
        if (d.month() == 12)
            return dt::encodeDate(d.year() + 1, 1, 15) + dt::timePart(date);
        return date + 15;
    }
    if (mode == 1)
        return date + 15;
    // Mode 2 steps from the 15th to the month's last day. 15/01 gives 15/02 less 15, that is
    // 31/01; then 31/01 goes to 15/02, and 15/02 gives 15/03 less 15, that is 28/02 in a common
    // year.
    return dt::incMonth(date, 1) - 15;
}

namespace {

// One step of a series with a fixed fortnight mode.
core::TDateTime step(core::TDateTime date, int code, int fortnightMode) {
    if (IsMonthPeriod(code))
        return dt::incMonth(date, code);
    if (code == WeeklyPeriod)
        return date + 7;
    // Callers reach this only with a checked period code, so the code left here is 2.
    return NextFortnightDate(date, fortnightMode);
}

} // namespace

std::optional<core::TDateTime> NextPeriodDate(core::TDateTime date, int code) {
    if (!IsPeriodCode(code))
        return std::nullopt;
    return step(date, code, FortnightMode(date));
}

std::vector<core::TDateTime> RenewalDates(core::TDateTime first, core::TDateTime last, int code,
                                          core::TDateTime today) {
    std::vector<core::TDateTime> dates;
    if (!IsPeriodCode(code))
        return dates;
    // Only the date of `today` counts, so an installment dated today at any hour is not yet later
    // than `day`.
    const core::TDateTime day = dt::datePart(today);
    if (IsMonthPeriod(code)) {
        // Counted from the first installment, so the series keeps its day of
        // the month where a month has it (31/01, 28/02, 31/03, 30/04).
        int k = 1;
        // This finds the smallest k whose date, k periods after the first, is later than `last`.
        // With first 31/01, last 30/04 and code 1, it tries 28/02, 31/03 and 30/04, then takes
        // 31/05. Stepping from 30/04 would have given 30/05.
        core::TDateTime next = dt::incMonth(first, code);
        while (!(next > last)) {
            ++k;
            next = dt::incMonth(first, k * code);
        }
        // The first date is pushed even when it is already later than today, so a valid code
        // always gives at least one date.
        dates.push_back(next);
        while (!(dates.back() > day) && dates.size() < MaxRenewalInstallments)
            dates.push_back(dt::incMonth(first, ++k * code));
        return dates;
    }
    // The mode is taken again from each date, so the fortnight rule alternates between the 15th
    // and the month's end.
    dates.push_back(step(last, code, FortnightMode(last)));
    while (!(dates.back() > day) && dates.size() < MaxRenewalInstallments)
        dates.push_back(step(dates.back(), code, FortnightMode(dates.back())));
    return dates;
}

int CatchUpCount(core::TDateTime start, core::TDateTime today, int code) {
    if (!IsPeriodCode(code) || !(today > start))
        return 1;
    const int mode = FortnightMode(start);
    int count = 0;
    // The count is every stepped date not later than today. Monthly from 01/01 with today 15/03
    // counts 01/01, 01/02 and 01/03: 3. Month steps go from the previous date here, not from the
    // start.
    for (core::TDateTime d = start; today >= d; d = step(d, code, mode))
        ++count;
    return count;
}

std::vector<core::TDateTime> ScheduleDates(core::TDateTime start, int count, int code) {
    std::vector<core::TDateTime> dates;
    // A count of zero or less reserves nothing, and the loop leaves the list empty.
    dates.reserve(size_t(qMax(0, count)));
    for (int i = 1; i <= count; ++i) {
        if (IsMonthPeriod(code))
            dates.push_back(dt::incMonth(start, (i - 1) * code));
        else if (code == WeeklyPeriod)
            dates.push_back(start + (i - 1) * 7.0);
        else if (i == 1)
            dates.push_back(start);
        else
            dates.push_back(NextFortnightDate(dates.back(), FortnightMode(dates.back())));
    }
    return dates;
}

std::vector<core::Currency> InstallmentAmounts(core::Currency total, int count, bool fixed) {
    if (count <= 0)
        return {};
    if (fixed)
        return std::vector<core::Currency>(size_t(count), total);
    constexpr qint64 Cent = core::Currency::Scale / 100;
    // Dividing by Cent first drops any fraction below a cent before the split.
    const core::Currency share = core::Currency::fromRaw(total.raw() / Cent / count * Cent);
    std::vector<core::Currency> amounts(size_t(count), share);
    // The last installment takes everything the shares leave over, including any fraction below a
    // cent in `total`.
    amounts.back() = total - core::Currency::fromRaw(share.raw() * (count - 1));
    return amounts;
}

bool IsAmountGiven(core::Currency amount) {
    // A negative amount also counts as not given.
    return amount.raw() >= core::Currency::Scale / 100;
}

TGirosList BuildSchedule(const ScheduleRequest& request) {
    TGirosList giros;
    const std::vector<core::TDateTime> dates =
        ScheduleDates(request.start, request.count, request.periodCode);
    const std::vector<core::Currency> amounts =
        InstallmentAmounts(request.total, request.count, request.fixed);
    // The dates and amounts both have request.count entries, or none when the count is zero or
    // less. PeriodoFijo is left as the record's default; the write puts the code on the last
    // installment.
    for (size_t i = 0; i < dates.size(); ++i) {
        auto giro = std::make_shared<TGirosReg>();
        giro->Giro = int(i) + 1;
        giro->TipoTrans = request.tipoTrans;
        giro->FechaGiro = dates[i];
        giro->MontoGiro = amounts[i];
        giro->HoraGiro = request.noticeTime;
        giros.push_back(std::move(giro));
    }
    return giros;
}

bool IsScheduleRecordable(const TGirosList& giros) {
    const core::TDateTime last = dt::fromDate(core::LastDate);
    return std::all_of(giros.begin(), giros.end(), [last](const TGirosRegPtr& g) {
        // Only the date part is compared, so any time on 31/12/9999 still passes.
        return IsAmountGiven(g->MontoGiro) && dt::datePart(g->FechaGiro) <= last;
    });
}

namespace {
const QRegularExpression& timePattern() {
    // The static is built once and shared by both parsers. Exactly two digits are required on each
    // side, so a text with a blank in it never matches.
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    return pattern;
}
} // namespace

QString CheckedNoticeText(const QString& text) {
    const QString reset = QStringLiteral("12:00");
    const QRegularExpressionMatch m = timePattern().match(text);
    if (!m.hasMatch())
        return reset;
    const int h = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    // Valid times later than 12:59 reset, so "13:05" gives "12:00".
    if (!QTime::isValid(h, minute, 0) || h * 60 + minute > 12 * 60 + 59)
        return reset;
    return text;
}

std::optional<core::TDateTime> NoticeTime(const QString& text, bool pm) {
    const QRegularExpressionMatch m = timePattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    int hour;
    // "07:15" with P.M. gives 19:15; "12:30" gives 12:30 with P.M. and 00:30 with A.M. A text hour
    // of 13 or more with P.M. passes 23, and QTime rejects it.
    if (pm)
        hour = h == 12 ? 12 : h + 12;
    else
        hour = h == 12 ? 0 : h;
    if (!QTime::isValid(hour, minute, 0))
        return std::nullopt;
    return dt::encodeTime(hour, minute);
}

QString TwelveHourText(core::TDateTime time) {
    const QTime t = dt::toTime(time);
    // 00:30 gives "12:30" and 13:05 gives "01:05".
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

bool IsAfternoon(core::TDateTime time) {
    return dt::toTime(time).hour() >= 12;
}

} // namespace bank
