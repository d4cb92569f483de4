#pragma once

// Reading the text of a statement as both engines need it: its identifiers
// (table names, quoted or not), its named parameters (":Fecha") and what lies
// outside literals and comments. Private to the data layer.

#include <QString>
#include <vector>

namespace data::sqltext {

struct Token {
    enum class Kind { Word, Quoted, Parameter, Separator }; // Separator: a ";"
    Kind kind = Kind::Word;
    qsizetype begin = 0; // in the statement text
    qsizetype end = 0;
    QString text;          // a quoted name without its quotes; a parameter without its mark
    bool afterDot = false; // the second part of a qualified name
};

// The words, quoted names and parameters of the statement outside string
// literals and comments.
std::vector<Token> tokens(const QString& sql);

// The names that may name a table: words and quoted names not after a ".".
std::vector<Token> identifiers(const QString& sql);

// A quoted name that names a table file by its path ("Empre001\SFixed",
// "folder/SFixed.dat").
bool namesFile(const QString& quoted);

// The first word of the statement, upper-case ("SELECT", "WITH").
QString firstWord(const QString& sql);

// True when something other than blanks and ";" follows the first ";" that
// ends a statement.
bool holdsSeveralStatements(const QString& sql);

} // namespace data::sqltext
