#include "data/Collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace data {

namespace {

const QCollator& spanish() {
    // One collator per thread: a collator is not shared between threads.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

int compareBytes(const char* left, int leftSize, const char* right, int rightSize) {
    if (const int common = std::memcmp(left, right, size_t(std::min(leftSize, rightSize))))
        return common;
    return leftSize - rightSize;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The order of two texts where their first difference settles it plainly, as
// the collator would give it, without asking it: a difference between two
// letters of the English alphabet other than in case (they sort as the
// alphabet), between two numbers (by value), or between a number and a letter
// (numbers first), or one text that is the other with more after it. Letters
// outside the English alphabet, signs and differences of case or of leading
// zeros are left to the collator. Sorting names, most comparisons end here.
std::optional<int> plainOrder(const char* a, int an, const char* b, int bn) {
    int i = 0;
    while (i < an && i < bn && a[i] == b[i])
        ++i;
    // A number is read whole: back to its first digit.
    while (i > 0 && isDigit(a[i - 1]))
        --i;
    int j = i;
    while (i < an && j < bn) {
        const char x = a[i];
        const char y = b[j];
        if ((x & 0x80) || (y & 0x80))
            return std::nullopt;
        if (isDigit(x) && isDigit(y)) {
            int ei = i, ej = j;
            while (ei < an && isDigit(a[ei]))
                ++ei;
            while (ej < bn && isDigit(b[ej]))
                ++ej;
            int si = i, sj = j;
            while (si < ei - 1 && a[si] == '0')
                ++si;
            while (sj < ej - 1 && b[sj] == '0')
                ++sj;
            if (ei - si != ej - sj)
                return (ei - si) - (ej - sj);
            if (const int order = std::memcmp(a + si, b + sj, size_t(ei - si)))
                return order;
            if (ei - i != ej - j)
                return std::nullopt; // the same number with other zeros before it
            i = ei;
            j = ej;
            continue;
        }
        if (isDigit(x) && isLetter(y))
            return -1;
        if (isLetter(x) && isDigit(y))
            return 1;
        if (isLetter(x) && isLetter(y)) {
            if (lower(x) != lower(y))
                return lower(x) - lower(y);
        } else if (x != y) {
            return std::nullopt;
        }
        ++i;
        ++j;
    }
    if (i < an && j >= bn)
        return (a[i] & 0x80) ? std::optional<int>() : std::optional<int>(1);
    if (j < bn && i >= an)
        return (b[j] & 0x80) ? std::optional<int>() : std::optional<int>(-1);
    return std::nullopt;
}

int compareUtf8(void*, int leftSize, const void* left, int rightSize, const void* right) {
    const auto* l = static_cast<const char*>(left);
    const auto* r = static_cast<const char*>(right);
    if (const std::optional<int> order = plainOrder(l, leftSize, r, rightSize))
        return *order;
    if (const int order =
            spanish().compare(QString::fromUtf8(l, leftSize), QString::fromUtf8(r, rightSize)))
        return order;
    return compareBytes(l, leftSize, r, rightSize);
}

} // namespace

int compareSpanish(const QString& a, const QString& b) {
    if (const int order = spanish().compare(a, b))
        return order;
    const QByteArray l = a.toUtf8();
    const QByteArray r = b.toUtf8();
    return compareBytes(l.constData(), int(l.size()), r.constData(), int(r.size()));
}

QCollatorSortKey spanishSortKey(const QString& text) {
    return spanish().sortKey(text);
}

void registerCollations(sqlite3* db) {
    const QByteArray name = SpanishCollation.toUtf8();
    sqlite3_create_collation_v2(db, name.constData(), SQLITE_UTF8, nullptr, compareUtf8, nullptr);
}

} // namespace data
