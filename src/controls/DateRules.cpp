/*
 * Holds the date field's text rules as free functions: typedKey for each keystroke,
 * interpretedText and exitText when the field is left, and pastedDate for a paste. The separator
 * and the short-date pattern are read from core::Formats::current() on each call, so a format
 * change applies at the next key. readDate does the reading for interpretedText and pastedDate,
 * while exitText works only through core's short-date parser and the limits.
 */
#include "controls/DateRules.h"

#include "core/Formats.h"

#include <QStringList>

namespace controls {
namespace daterules {

namespace {

QChar separator() {
    return core::Formats::current().dateSeparator;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An empty text passes; readDate relies on this for an empty month, which it then takes from
// today.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// A year of one or two digits falls in 2000 to 2099; four digits stand as typed.
std::optional<int> yearOf(const QString& text) {
    if (text.isEmpty() || !allDigits(text))
        return std::nullopt;
    // "7" gives 2007 and "24" gives 2024; three digits or more than four are refused.
    if (text.size() <= 2)
        return 2000 + text.toInt();
    if (text.size() == 4)
        return text.toInt();
    return std::nullopt;
}

} // namespace

KeyAction typedKey(const QString& text, int cursor, bool hasSelection, QChar c) {
    if (c == QLatin1Char('\b'))
        return {KeyAction::Pass, {}};
    const QChar sep = separator();
    const bool digit = isDigit(c);
    if (!digit && c != sep)
        return {KeyAction::Drop, {}};

    // With a "dd/MM/yyyy" pattern the field is full at 10 characters.
    const int full = int(core::Formats::current().shortDatePattern().size());
    if (text.size() >= full) {
        if (!hasSelection)
            return {KeyAction::Drop, {}};
        // Even when only part is selected, the whole text becomes the one key.
        return {KeyAction::Replace, QString(c)};
    }

    // A year has four digits at most: a fifth would give a date past 9999.
    if (digit && !hasSelection) {
        QString after = text;
        // The cursor is clamped so that an out-of-range caret still tests a real insertion.
        after.insert(qBound(0, cursor, int(text.size())), c);
        const QStringList parts = after.split(sep);
        if (parts.size() == 3 && parts[2].size() > 4)
            return {KeyAction::Drop, {}};
    }

    if (digit && !hasSelection && cursor == text.size()) {
        const QStringList parts = text.split(sep);
        // "31" plus "1" gives "31/1", and "31/12" plus "2" gives "31/12/2"; with three parts the
        // year never gets a separator.
        if (parts.size() <= 2 && parts.last().size() == 2)
            return {KeyAction::Replace, text + sep + c};
    }
    return {KeyAction::Pass, {}};
}

std::optional<QDate> readDate(const QString& text, const QDate& today) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString day, month, year;
    const QChar sep = separator();
    if (t.contains(sep)) {
        const QStringList parts = t.split(sep);
        if (parts.size() > 3)
            return std::nullopt;
        day = parts[0];
        month = parts.value(1);
        year = parts.value(2);
        if (day.isEmpty() || day.size() > 2 || month.size() > 2)
            return std::nullopt;
    } else {
        // Digits alone must be one character or an even count up to eight: "3" and "3112" read,
        // "311" does not.
        if (!allDigits(t) || (t.size() != 1 && t.size() % 2 != 0) || t.size() > 8)
            return std::nullopt;
        // left and mid return short or empty strings on short input, so "31" leaves the month and
        // year empty for today to fill.
        day = t.left(2);
        month = t.mid(2, 2);
        year = t.mid(4);
    }
    if (!allDigits(day) || !allDigits(month))
        return std::nullopt;
    int y = today.year();
    if (!year.isEmpty()) {
        const std::optional<int> typed = yearOf(year);
        if (!typed)
            return std::nullopt;
        y = *typed;
    }
    const int m = month.isEmpty() ? today.month() : month.toInt();
    // A day the month lacks gives an invalid QDate: "31" read in a 30-day month is refused.
    const QDate date(y, m, day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString interpretedText(const QString& text, const QDate& today) {
    const std::optional<QDate> date = readDate(text, today);
    if (!date)
        return text;
    return core::formatShortDate(core::dt::fromDate(*date));
}

QString exitText(const QString& text, const TNorvaDateObject& limits, bool allowBlank) {
    const std::optional<core::TDateTime> typed = core::parseShortDate(text);
    QString out = typed ? text : QString();
    if (out.isEmpty() && allowBlank)
        return out;
    // An empty field counts as the date zero, so with allowBlank false a set minimum replaces it.
    core::TDateTime value = typed.value_or(0);
    if (const auto min = core::parseShortDate(limits.MinFecha()); min && value < *min) {
        out = limits.MinFecha();
        value = *min;
    }
    // The maximum is checked against the value after the minimum clamp.
    if (const auto max = core::parseShortDate(limits.MaxFecha()); max && value > *max)
        out = limits.MaxFecha();
    return out;
}

std::optional<QString> pastedDate(const QString& clipboardText) {
    // A whole date: day, month and year, each given.
    const QString t = clipboardText.trimmed();
    const QStringList parts = t.split(separator());
    if (parts.size() != 3 || parts[1].isEmpty() || parts[2].isEmpty())
        return std::nullopt;
    // A null today is harmless here, since all three parts are present and today is never read.
    const std::optional<QDate> date = readDate(t, QDate());
    if (!date)
        return std::nullopt;
    return core::formatShortDate(core::dt::fromDate(*date));
}

} // namespace daterules
} // namespace controls
