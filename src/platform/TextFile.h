#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The program's text files (the company data file, the settings file, text
// exports) are in Windows-1252 with CR LF line ends, as the suite writes them.
namespace textfile {

QByteArray encode1252(const QString& text); // characters outside the code page become "?"
QString decode1252(const QByteArray& bytes);
// Whether Windows-1252 holds every character of the text.
bool fits1252(const QString& text);
// The bytes of a text file: Windows-1252 when the code page holds the text,
// else UTF-8 after a byte-order mark, so that nothing becomes "?" (a path
// with "Ω" in it would point nowhere) and the reader knows the encoding.
QByteArray encodeFileText(const QString& text);

// The lines of a file; CR LF and a lone LF both end a line. A file that
// begins with a Unicode byte-order mark (UTF-8, UTF-16) is read in that
// encoding. nullopt when the file cannot be read.
std::optional<QStringList> readLines(const QString& path);

// Writes the lines joined by CR LF, with no line end after the last one,
// encoded by encodeFileText, atomically (the old file stays whole until the
// new one is complete).
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace textfile
} // namespace platform
