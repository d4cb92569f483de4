/*
 * Turns amounts, dates, installment status and document type codes into the texts the list rows
 * show, and gives the sample values by which columns measure their width. Each function is
 * stateless. The type functions map codes either to the shared abbreviation array or to fixed
 * names. The sample functions call the same formatting functions as the rows, so the measured text
 * has the shape of the shown text.
 */
#include "controls/RowTexts.h"

#include "core/Formats.h"

namespace controls {

QString GridAmountText(core::Currency amount) {
    return core::format12(amount);
}

QString CardAmountText(core::Currency amount) {
    QString text = core::format15(amount);
    // Counts the blanks the fixed width put in front; an all-blank text gives an empty result,
    // since the bound check stops the scan at the end.
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return text.mid(blanks);
}

QString GridTimeText(core::TDateTime time) {
    return core::formatGridTime(time);
}

QString ShortDateText(core::TDateTime date) {
    return core::formatShortDate(date);
}

QString DateTimeText(core::TDateTime value) {
    QString text = core::formatShortDate(value);
    // A value of midnight to the millisecond shows no time.
    if (core::dt::toTime(value) != QTime(0, 0))
        text += QLatin1Char(' ') + core::formatLongTime(value);
    return text;
}

core::Currency WidestAmount() {
    return core::Currency::fromDouble(-9999999999999.99);
}

core::TDateTime WidestDate() {
    return core::dt::encodeDate(2088, 12, 28);
}

QStringList GridTimeSamples() {
    return {GridTimeText(core::dt::encodeTime(10, 48, 0)),
            GridTimeText(core::dt::encodeTime(22, 48, 0))};
}

QStringList TypeAbbreviationSamples() {
    QStringList samples;
    // Follows the array's order, so the samples include every abbreviation, even those only one
    // kind of document shows.
    for (const char* abbreviation : DocumentTypeAbbreviations)
        samples << QString::fromLatin1(abbreviation);
    return samples;
}

QStringList TypeNameSamples() {
    QStringList samples;
    // The six codes DocumentTypeName names; any other code would add an empty sample.
    for (int code : {1, 2, 3, 5, 7, 8})
        samples << DocumentTypeName(code);
    return samples;
}

QString StatusText(bool paid) {
    return paid ? QStringLiteral("P") : QStringLiteral("NP");
}

QString DocumentTypeAbbreviation(DocumentKind kind, int typeCode) {
    // Array indexes do not follow code order: code 2 takes index 2 but code 3 takes index 1, the
    // array's second entry.
    const auto& a = DocumentTypeAbbreviations;
    switch (typeCode) {
    case 1:
        return QString::fromLatin1(a[0]);
    case 2:
        return QString::fromLatin1(a[2]);
    case 3:
        return QString::fromLatin1(a[1]);
    case 5:
        return QString::fromLatin1(a[4]);
    case 7:
        // Code 7 has an abbreviation only for receivables and code 8 only for payables; the other
        // kind gets an empty text, as an unknown code does.
        return kind == DocumentKind::Receivable ? QString::fromLatin1(a[5]) : QString();
    case 8:
        return kind == DocumentKind::Payable ? QString::fromLatin1(a[3]) : QString();
    default:
        return QString();
    }
}

QString DocumentTypeName(int typeCode) {
    switch (typeCode) {
    case 1:
        return QStringLiteral("Factura");
    case 2:
        return QStringLiteral("N/Débito");
    case 3:
        return QStringLiteral("Giro");
    case 5:
        return QStringLiteral("N/Crédito");
    case 7:
        return QStringLiteral("N/C Pendiente");
    case 8:
        return QStringLiteral("N/D Pendiente");
    default:
        return QString();
    }
}

bool IsOverdueUnpaid(core::TDateTime installmentDate, bool paid, core::TDateTime today) {
    // The comparison is strict, so an installment dated exactly today is not overdue, and a paid
    // one never is, whatever its date.
    return !paid && today > installmentDate;
}

} // namespace controls
