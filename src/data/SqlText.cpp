/*
 * Scans a statement's text in one pass, skipping comments, string literals, numbers and casts, and
 * yields words, quoted names, parameters and ";" separators with their positions in the text. The
 * other functions here each run that scan and filter or inspect its tokens. A running flag marks a
 * name that follows a "." (blanks and comments in between do not clear it), so identifiers() can
 * drop the second part of a qualified name.
 */
#include "data/SqlText.h"

namespace data::sqltext {

namespace {

bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

std::vector<Token> tokens(const QString& sql) {
    std::vector<Token> out;
    const qsizetype n = sql.size();
    // Lookahead past the end gives a null QChar, so checking the next character never reads out of
    // range.
    auto at = [&](qsizetype i) { return i < n ? sql[i] : QChar(); };
    bool afterDot = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // A "--" comment runs to the newline, which the next pass skips as a blank.
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(sql[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')))
                ++i;
            // An unterminated comment leaves i past n, which ends the scan.
            i += 2;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A string literal makes no token; a doubled quote inside it is part of it, and an
        // unterminated literal takes the rest of the text.
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql[i] == QLatin1Char('\'')) {
                    if (at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            afterDot = false;
            continue;
        }
        // Names in double quotes, backticks or brackets; doubling the closing mark escapes it
        // except in brackets, and text keeps the unescaped name: "a""b" gives a"b.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            Token t;
            t.kind = Token::Kind::Quoted;
            t.begin = i;
            t.afterDot = afterDot;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    if (close != QLatin1Char(']') && at(i + 1) == close) {
                        t.text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += sql[i];
                ++i;
            }
            t.end = i;
            out.push_back(t);
            afterDot = false;
            continue;
        }
        // Skipping both colons keeps "x::int" from reading ":int" as a parameter.
        if (c == QLatin1Char(':') && at(i + 1) == QLatin1Char(':')) { // a cast
            i += 2;
            afterDot = false;
            continue;
        }
        // A mark followed by a name character starts a parameter: ":Fecha" gives text "Fecha",
        // "?1" gives "1"; a lone "?" makes no token.
        if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$') ||
             c == QLatin1Char('?')) &&
            isIdentifierChar(at(i + 1))) {
            Token t;
            t.kind = Token::Kind::Parameter;
            t.begin = i;
            ++i;
            while (i < n && isIdentifierChar(sql[i]))
                ++i;
            t.end = i;
            t.text = sql.mid(t.begin + 1, t.end - t.begin - 1);
            out.push_back(t);
            afterDot = false;
            continue;
        }
        // A number is consumed with trailing letters and dots, so "1.5e3" or "0x1F" yields no word
        // "e3" or "x1F".
        if (c.isDigit()) {
            while (i < n && (isIdentifierChar(sql[i]) || sql[i] == QLatin1Char('.')))
                ++i;
            afterDot = false;
            continue;
        }
        if (isIdentifierStart(c)) {
            Token t;
            t.begin = i;
            t.afterDot = afterDot;
            while (i < n && isIdentifierChar(sql[i]))
                ++i;
            t.end = i;
            t.text = sql.mid(t.begin, t.end - t.begin);
            out.push_back(t);
            afterDot = false;
            continue;
        }
        if (c == QLatin1Char(';')) {
            Token t;
            t.kind = Token::Kind::Separator;
            t.begin = i;
            t.end = i + 1;
            t.text = c;
            out.push_back(t);
        }
        // Any other character; only a "." sets the flag, so in "s.t" the token t is after a dot.
        afterDot = c == QLatin1Char('.');
        ++i;
    }
    return out;
}

std::vector<Token> identifiers(const QString& sql) {
    std::vector<Token> out;
    for (const Token& t : tokens(sql)) {
        if ((t.kind == Token::Kind::Word || t.kind == Token::Kind::Quoted) && !t.afterDot)
            out.push_back(t);
    }
    return out;
}

// "Empre001\SFixed" and "SFixed.DAT" both name files; "SFixed" does not.
bool namesFile(const QString& quoted) {
    return quoted.contains(QLatin1Char('/')) || quoted.contains(QLatin1Char('\\')) ||
           quoted.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive);
}

QString firstWord(const QString& sql) {
    // Only the first token counts: a quoted name or parameter first gives "".
    for (const Token& t : tokens(sql))
        return t.kind == Token::Kind::Word ? t.text.toUpper() : QString();
    return QString();
}

// Several ";" in a row with nothing else after them give false, and a comment after the ";" makes
// no token.
bool holdsSeveralStatements(const QString& sql) {
    bool ended = false;
    for (const Token& t : tokens(sql)) {
        if (t.kind == Token::Kind::Separator)
            ended = true;
        else if (ended)
            return true;
    }
    return false;
}

} // namespace data::sqltext
