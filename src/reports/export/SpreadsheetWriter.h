#pragma once

#include "reports/engine/PageStore.h"

#include <QByteArray>
#include <QString>

namespace reports::exporting {

// "Excel": the XML Spreadsheet 2003 format (SpreadsheetML), which LibreOffice
// Calc and Excel both open from a file named .Xls. The report's tables as
// blocks of columns: every printed line is one row, page after page, without
// what the page header and footer repeat on every page; each text stands in
// the column its label belongs to (TextOp::column), so a column heading stands
// above its own values. A text without a column follows the texts before it on
// its line. An amount whose text reads as one with the program's separators is
// a Number cell ("#,##0.00"), a date a DateTime cell shown as the program shows
// dates, headings and bold texts are bold; every text loses its surrounding
// blanks. Each column is as wide as its widest heading or value (titles run
// over the empty cells beside them and do not count).
class SpreadsheetWriter {
public:
    static QByteArray bytes(const engine::PageStore& store);
    static bool write(const engine::PageStore& store, const QString& path,
                      QString* error = nullptr);
};

} // namespace reports::exporting
