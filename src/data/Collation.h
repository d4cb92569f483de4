#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

struct sqlite3;

namespace data {

// The Spanish order of names: "Ñandú" after "Nube" and before "Zeta", accents
// and letter case after the letters themselves, and the digits of a text as
// numbers ("Transacción 2" before "Transacción 10"). Statements name it
// `es` ("ORDER BY FC_DESCRIPCION COLLATE es"); every connection of the engine
// knows it, and a server engine defines a collation of the same name, so one
// statement text serves both.
inline const QString SpanishCollation = QStringLiteral("es");

// Compares two texts in that order: negative, 0 or positive. Texts the
// Spanish order takes for equal ("Cliente 01" and "Cliente 1") are told apart
// by their characters, so only identical texts compare equal and an order is
// the same on every run.
int compareSpanish(const QString& a, const QString& b);

// The key of a text in that order: keys compare as their texts do (texts the
// order takes for alike have equal keys).
QCollatorSortKey spanishSortKey(const QString& text);

// Sorts the items in the Spanish order of the name each gives (nameOf(item)
// is a QString); items of names alike keep their order. Items already in that
// order (as names the engine ordered by their bytes often are) cost one
// comparison each; otherwise one key per item, so a long list sorts in about
// the time it takes to read it.
template <class RandomIt, class NameOf>
void sortBySpanishName(RandomIt first, RandomIt last, NameOf nameOf) {
    if (std::is_sorted(first, last, [&nameOf](const auto& a, const auto& b) {
            return compareSpanish(nameOf(a), nameOf(b)) < 0;
        }))
        return;
    using Item = typename std::iterator_traits<RandomIt>::value_type;
    std::vector<std::pair<QCollatorSortKey, Item>> keyed;
    keyed.reserve(size_t(last - first));
    for (RandomIt it = first; it != last; ++it) {
        QCollatorSortKey key = spanishSortKey(nameOf(*it));
        keyed.emplace_back(std::move(key), std::move(*it));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (auto& [key, item] : keyed)
        *first++ = std::move(item);
}

// Registers the collations of the engine on a connection.
void registerCollations(sqlite3* db);

} // namespace data
