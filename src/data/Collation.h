#pragma once

#include <QString>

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

// Registers the collations of the engine on a connection.
void registerCollations(sqlite3* db);

} // namespace data
