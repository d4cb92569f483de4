/*
 * Keeps one process-wide Formats, holding the date, decimal and thousands separators and the AM/PM
 * texts. It is read from the system locale by fromSystem and replaced by setCurrent, and every
 * formatter reads it on each call. Numbers and amounts are first turned into a non-negative count
 * of units at the shown decimals, then grouped, signed and padded by formatScaled. Dates use a
 * day-month-year pattern, and times use a twelve-hour clock.
 */
#include "core/Formats.h"

#include <QLocale>
#include <cmath>

namespace core {

namespace {
Formats& currentFormats() {
    // A function-local static, built with Formats' default values on first use.
    static Formats formats;
    return formats;
}

QString groupDigits(const QString& digits, QChar separator) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three, so
        // "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Formats a non-negative count of units of 10^-decimals.
QString formatScaled(bool negative, quint64 units, int decimals, int width) {
    const Formats& f = Formats::current();
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString text = groupDigits(QString::number(units / scale), f.thousandSeparator);
    if (decimals > 0)
        text += f.decimalSeparator +
                QStringLiteral("%1").arg(units % scale, decimals, 10, QLatin1Char('0'));
    // No minus sign is shown on zero: -0.004 at two decimals rounds to 0 units and shows "0.00".
    if (negative && units != 0)
        text.prepend(QLatin1Char('-'));
    // rightJustified only pads, so text longer than width is not cut.
    return text.rightJustified(width, QLatin1Char(' '));
}

QString twelveHour(TDateTime value, bool seconds, const QString& am, const QString& pm) {
    const QTime t = dt::toTime(value);
    // Hour 0 shows as 12 AM and hour 13 as 01 PM.
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    QString text = QStringLiteral("%1:%2")
                       .arg(h, 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'));
    if (seconds)
        text += QStringLiteral(":%1").arg(t.second(), 2, 10, QLatin1Char('0'));
    return text + QLatin1Char(' ') + (t.hour() < 12 ? am : pm);
}
} // namespace

QString Formats::shortDatePattern() const {
    return QStringLiteral("dd") + dateSeparator + QStringLiteral("MM") + dateSeparator +
           QStringLiteral("yyyy");
}

void Formats::applySeparatorRule() {
    // Equal separators would make numbers unreadable, so both are reset to '.' and ','.
    if (decimalSeparator == thousandSeparator) {
        decimalSeparator = QLatin1Char('.');
        thousandSeparator = QLatin1Char(',');
    }
}

Formats Formats::fromSystem() {
    const QLocale locale = QLocale::system();
    Formats f;
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : pattern) {
        // The first character of the locale's short date pattern that is neither a letter nor a
        // space is taken, e.g. '/' from "dd/MM/yyyy"; if there is none, the default is kept.
        if (!c.isLetter() && !c.isSpace()) {
            f.dateSeparator = c;
            break;
        }
    }
    const QString dec = locale.decimalPoint();
    const QString grp = locale.groupSeparator();
    // Only the first character of each locale separator is kept.
    f.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    f.thousandSeparator = grp.isEmpty() ? QLatin1Char(',') : grp.at(0);
    if (!locale.amText().isEmpty())
        f.amText = locale.amText();
    if (!locale.pmText().isEmpty())
        f.pmText = locale.pmText();
    f.applySeparatorRule();
    return f;
}

const Formats& Formats::current() {
    return currentFormats();
}

void Formats::setCurrent(const Formats& formats) {
    currentFormats() = formats;
}

QString formatNumber(double value, int width, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    double scale = std::pow(10.0, decimals);
    // The value is rounded once at the shown scale, e.g. 1234.5 at two decimals gives 123450
    // units, "1,234.50" with '.' and ',' as separators.
    double units = std::round(std::fabs(value) * scale);
    return formatScaled(value < 0, quint64(units), decimals, width);
}

QString formatAmount(Currency value, int width, int decimals) {
    // Round the ten-thousandths to the shown decimals, halves away from zero.
    qint64 raw = value.raw();
    bool negative = raw < 0;
    // Negating raw+1 and adding 1 back avoids overflow for the lowest qint64.
    quint64 magnitude = negative ? quint64(-(raw + 1)) + 1 : quint64(raw);
    quint64 divisor = 1;
    // divisor is 10 to the power of 4 minus decimals: raw 12345 (1.2345) at two decimals gives
    // (12345+50)/100 = 123, "1.23".
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    quint64 units = (magnitude + divisor / 2) / divisor;
    // Beyond four decimals the extra places are only zeros.
    if (decimals > 4) {
        for (int i = 4; i < decimals; ++i)
            units *= 10;
    }
    return formatScaled(negative, units, decimals, width);
}

QString formatShortDate(TDateTime value) {
    return dt::toDate(value).toString(Formats::current().shortDatePattern());
}

QString formatShortTime(TDateTime value) {
    const Formats& f = Formats::current();
    return twelveHour(value, false, f.amText, f.pmText);
}

QString formatLongTime(TDateTime value) {
    const Formats& f = Formats::current();
    return twelveHour(value, true, f.amText, f.pmText);
}

QString formatGridTime(TDateTime value) {
    // The grid always shows AM/PM, whatever the locale's texts are.
    return twelveHour(value, false, QStringLiteral("AM"), QStringLiteral("PM"));
}

std::optional<TDateTime> parseShortDate(const QString& text) {
    // The text must be exactly day, month and year, split on the current date separator.
    const QStringList parts = text.trimmed().split(Formats::current().dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    bool okD, okM, okY;
    int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY)
        return std::nullopt;
    const QDate date(y, m, d);
    // QDate rejects impossible days such as 31/02, and years below 1 or past LastDate are refused
    // too.
    if (!date.isValid() || y < 1 || date > LastDate)
        return std::nullopt;
    return dt::fromDate(date);
}

} // namespace core
