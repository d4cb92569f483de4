#include "data/Collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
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

int compareUtf8(void*, int leftSize, const void* left, int rightSize, const void* right) {
    const auto* l = static_cast<const char*>(left);
    const auto* r = static_cast<const char*>(right);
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

void registerCollations(sqlite3* db) {
    const QByteArray name = SpanishCollation.toUtf8();
    sqlite3_create_collation_v2(db, name.constData(), SQLITE_UTF8, nullptr, compareUtf8, nullptr);
}

} // namespace data
