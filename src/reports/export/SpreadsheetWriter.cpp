/*
 * Turns a report's prepared pages into a single-worksheet XML spreadsheet. rowsOf makes one row
 * per printed line, places each text in its column, and types it as a number, date or string
 * through cellOf. widthsOf then measures those rows to size the columns. bytes writes the styles,
 * the column widths and the rows in that order, and styleOf ties each cell to one of the styles
 * that writeStyles declares.
 */
#include "reports/export/SpreadsheetWriter.h"

#include "core/Formats.h"
#include "reports/export/ExportFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

namespace reports::exporting {

namespace {

// Bound both as the default namespace and to the ss prefix, so the unprefixed elements and the ss:
// attributes share it.
const QString SpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// Cells in Arial of 9 points; widths in points.
constexpr int FontPoints = 9;
// Points added to each column's widest measured text.
constexpr qreal CellPadding = 9;
constexpr qreal MinimumWidth = 30;
constexpr qreal DefaultWidth = 48;

// Drops the characters [ ] : * ? / \, trims the result and keeps at most 31 characters; "Ventas:
// Q1/Q2" becomes "Ventas Q1Q2". A title left empty by this names the sheet "Reporte".
QString sheetName(const QString& title) {
    QString name;
    for (QChar c : title) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name += c;
    }
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Reporte") : name;
}

enum class Type { String, Number, Date };

struct Cell {
    QString text;  // as shown
    QString value; // as written
    Type type = Type::String;
    bool bold = false;
    bool counts = true; // its width counts for the column's
};

using Row = std::map<int, Cell>;

// "dd/mm/yyyy" with the program's separator, taken literally by the reader.
QString dateFormat() {
    // A backslash before each separator makes the number format take it literally; with "/" the
    // format is dd\/mm\/yyyy.
    const QString separator = QStringLiteral("\\") + core::Formats::current().dateSeparator;
    return QStringLiteral("dd") + separator + QStringLiteral("mm") + separator +
           QStringLiteral("yyyy");
}

// The date of a text shown as the program shows dates, as the spreadsheet
// writes date cells; nullopt when it is none.
std::optional<QString> isoDate(const QString& text) {
    // The round trip through formatShortDate accepts only text spelled exactly as the program
    // prints dates. Text that merely parses stays a string.
    const std::optional<core::TDateTime> date = core::parseShortDate(text);
    if (!date || core::formatShortDate(*date) != text)
        return std::nullopt;
    return core::dt::toDate(*date).toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("T00:00:00.000");
}

// Shown text and written value start out equal. Only an amount that plainNumber reads, or a date
// cell that isoDate accepts, gets another type and value. Headings are bold even in a plain font,
// and titles are left out of column widths.
Cell cellOf(const engine::TextOp& op) {
    Cell cell;
    cell.text = op.text.trimmed();
    cell.value = cell.text;
    cell.bold = op.font.bold || op.cell == engine::CellKind::Heading;
    cell.counts = op.cell != engine::CellKind::Title;
    if (op.amount) {
        if (const std::optional<QString> number = plainNumber(cell.text)) {
            cell.type = Type::Number;
            cell.value = *number;
        }
    } else if (op.cell == engine::CellKind::Date) {
        if (const std::optional<QString> date = isoDate(cell.text)) {
            cell.type = Type::Date;
            cell.value = *date;
        }
    }
    return cell;
}

// The rows of the sheet: the printed lines of every page, each text in its column.
std::vector<Row> rowsOf(const engine::PageStore& store) {
    std::vector<Row> rows;
    for (const engine::StoredPage& page : store.pages) {
        for (const PrintedLine& line : printedLines(page, false)) {
            Row row;
            int next = 0;
            for (const engine::TextOp* op : line.texts) {
                // A text with no column goes one past the highest column used so far in the line,
                // so columns -1, 3 and -1 land in 0, 3 and 4.
                const int column = op->column >= 0 ? op->column : next;
                Cell cell = cellOf(*op);
                const auto [at, added] = row.emplace(column, cell);
                // The joined cell becomes a string of the joined shown texts, so a number or date
                // that shared the column is written as text.
                if (!added) {
                    // Two texts in one column share the cell, as text.
                    at->second.text += QLatin1Char(' ') + cell.text;
                    at->second.value = at->second.text;
                    at->second.type = Type::String;
                }
                next = std::max(next, column + 1);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The width of each column in points: its widest counted text, as the cell shows it.
std::vector<qreal> widthsOf(const std::vector<Row>& rows) {
    QFont plain(QStringLiteral("Arial"));
    // FontPoints * 4 / 3 gives 12 pixels. Widths measured in pixels go back to points by 0.75, so
    // a text measuring 40 pixels with its '-' gives 30 points, plus 9 of padding, for a width of
    // 39.
    plain.setPixelSize(FontPoints * 4 / 3);
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetricsF plainMetrics(plain), boldMetrics(bold);
    std::vector<qreal> widths;
    for (const Row& row : rows) {
        for (const auto& [column, cell] : row) {
            // The vector grows even for uncounted cells, so every used column gets a Column
            // element.
            if (size_t(column) >= widths.size())
                widths.resize(size_t(column) + 1, 0);
            if (!cell.counts)
                continue;
            const QFontMetricsF& metrics = cell.bold ? boldMetrics : plainMetrics;
            // A negative amount may be shown with a sign the text has not.
            const qreal points = metrics.horizontalAdvance(cell.text + QLatin1Char('-')) * 0.75;
            widths[size_t(column)] = std::max(widths[size_t(column)], points + CellPadding);
        }
    }
    for (qreal& width : widths)
        width = width == 0 ? DefaultWidth : std::max(MinimumWidth, width);
    return widths;
}

void writeStyles(QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("Styles"));
    // Each style uses Arial at FontPoints. Default is also named Normal, and only a style given a
    // format gets a NumberFormat.
    auto style = [&xml](const QString& id, bool bold, const QString& format) {
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(QStringLiteral("ss:ID"), id);
        if (id == QLatin1String("Default"))
            xml.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Normal"));
        xml.writeEmptyElement(QStringLiteral("Font"));
        xml.writeAttribute(QStringLiteral("ss:FontName"), QStringLiteral("Arial"));
        xml.writeAttribute(QStringLiteral("ss:Size"), QString::number(FontPoints));
        if (bold)
            xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
        if (!format.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("NumberFormat"));
            xml.writeAttribute(QStringLiteral("ss:Format"), format);
        }
        xml.writeEndElement();
    };
    // Thousands grouping and two decimals, shared by the plain and the bold number styles.
    const QString number = QStringLiteral("#,##0.00");
    style(QStringLiteral("Default"), false, QString());
    style(QStringLiteral("b"), true, QString());
    style(QStringLiteral("n"), false, number);
    style(QStringLiteral("nb"), true, number);
    style(QStringLiteral("d"), false, dateFormat());
    xml.writeEndElement(); // Styles
}

QString styleOf(const Cell& cell) {
    switch (cell.type) {
    case Type::Number:
        return cell.bold ? QStringLiteral("nb") : QStringLiteral("n");
    case Type::Date:
        return QStringLiteral("d");
    case Type::String:
        break;
    }
    // An empty id means no StyleID, so the cell falls back to Default. Date cells use d whether
    // bold or not.
    return cell.bold ? QStringLiteral("b") : QString();
}

} // namespace

QByteArray SpreadsheetWriter::bytes(const engine::PageStore& store) {
    const std::vector<Row> rows = rowsOf(store);
    // Widths depend on every row, so all rows are built before any XML is written.
    const std::vector<qreal> widths = widthsOf(rows);

    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                   QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeAttribute(QStringLiteral("xmlns"), SpreadsheetNs);
    xml.writeAttribute(QStringLiteral("xmlns:o"),
                       QStringLiteral("urn:schemas-microsoft-com:office:office"));
    xml.writeAttribute(QStringLiteral("xmlns:x"),
                       QStringLiteral("urn:schemas-microsoft-com:office:excel"));
    xml.writeAttribute(QStringLiteral("xmlns:ss"), SpreadsheetNs);
    writeStyles(xml);

    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"), sheetName(store.title));
    xml.writeStartElement(QStringLiteral("Table"));
    for (qreal width : widths) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        xml.writeAttribute(QStringLiteral("ss:Width"), QString::number(width, 'f', 1));
    }
    for (const Row& row : rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // ss:Index is 1-based and written only after a gap. Cells at 0 and 3 come out with no
        // index and with index 4.
        int expected = 0;
        for (const auto& [index, cell] : row) {
            xml.writeStartElement(QStringLiteral("Cell"));
            if (index != expected)
                xml.writeAttribute(QStringLiteral("ss:Index"), QString::number(index + 1));
            if (const QString style = styleOf(cell); !style.isEmpty())
                xml.writeAttribute(QStringLiteral("ss:StyleID"), style);
            xml.writeStartElement(QStringLiteral("Data"));
            xml.writeAttribute(QStringLiteral("ss:Type"),
                               cell.type == Type::Number ? QStringLiteral("Number")
                               : cell.type == Type::Date ? QStringLiteral("DateTime")
                                                         : QStringLiteral("String"));
            // For number cells this is plainNumber's text, and for dates the form built by
            // isoDate.
            xml.writeCharacters(cell.value);
            xml.writeEndElement(); // Data
            xml.writeEndElement(); // Cell
            expected = index + 1;
        }
        xml.writeEndElement(); // Row
    }
    xml.writeEndElement(); // Table
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    return out;
}

// The whole document is built in memory before saveFile gets it.
bool SpreadsheetWriter::write(const engine::PageStore& store, const QString& path, QString* error) {
    return saveFile(path, bytes(store), error);
}

} // namespace reports::exporting
