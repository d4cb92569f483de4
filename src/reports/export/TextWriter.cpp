/*
 * Lays stored pages out as fixed-width text. printedLines(page) yields each page's lines, lineText
 * places a line's labels by character column, and pageLines turns vertical gaps into blank lines.
 * text ends every line with CR LF and joins pages with form feeds; bytes encodes that text and
 * write saves it.
 */
#include "reports/export/TextWriter.h"

#include "platform/TextFile.h"
#include "reports/export/ExportFile.h"

#include <algorithm>
#include <cmath>

namespace reports::exporting {

namespace {

// Rounds the distance from the left margin to the nearest column, halves away from zero: with
// margin 20 and x 53, 33/6 = 5.5 gives column 6. Anything left of the margin is column 0.
int column(qreal x, qreal margin) {
    return std::max(0, int(std::lround((x - margin) / TextWriter::ColumnWidth)));
}

struct Placed {
    int start;
    QString text;
};

QString lineText(const PrintedLine& line, qreal margin) {
    std::vector<Placed> placed;
    for (const TextOp* op : line.texts) {
        switch (op->align) {
        case engine::Align::Left:
            placed.push_back({column(op->rect.left(), margin), op->text});
            break;
        case engine::Align::Right: {
            const QString t = op->text.trimmed();
            // A right-aligned label ends at its right edge's column: edge at column 30 and "12.50"
            // (5 characters) start at 25, never below 0.
            placed.push_back({std::max(0, column(op->rect.right(), margin) - int(t.size())), t});
            break;
        }
        case engine::Align::Center: {
            const QString t = op->text.trimmed();
            placed.push_back(
                {std::max(0, column(op->rect.center().x(), margin) - int(t.size()) / 2), t});
            break;
        }
        }
    }
    // Stable, so labels with the same start keep the order they have in line.texts.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.start < b.start; });
    QString out;
    for (const Placed& p : placed) {
        // Each label after the first starts at least one blank past what is already written, so an
        // overlapping label moves right instead of overwriting. The first label keeps its own
        // column.
        const int start = out.isEmpty() ? p.start : std::max<int>(p.start, int(out.size()) + 1);
        out += QString(start - out.size(), QLatin1Char(' '));
        out += p.text;
    }
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

} // namespace

QStringList TextWriter::pageLines(const engine::PageStore& store, const engine::StoredPage& page) {
    QStringList out;
    qreal previousBottom = store.margins.top();
    for (const PrintedLine& line : printedLines(page)) {
        // Measured from the top margin for the first line. A 40-pixel gap gives 2 blank lines and
        // a 15-pixel gap none. Overlapping lines give a negative count, so they add no blanks.
        const int blanks = int(std::floor((line.top - previousBottom) / RowHeight));
        for (int i = 0; i < blanks; ++i)
            out << QString();
        out << lineText(line, store.margins.left());
        previousBottom = line.bottom;
    }
    return out;
}

QString TextWriter::text(const engine::PageStore& store) {
    QStringList pages;
    for (const engine::StoredPage& page : store.pages) {
        QString text;
        for (const QString& line : pageLines(store, page))
            text += line + QStringLiteral("\r\n");
        pages << text;
    }
    // There is no form feed after the last page, and every page's last line still ends in CR LF.
    return pages.join(QLatin1Char('\f'));
}

QByteArray TextWriter::bytes(const engine::PageStore& store) {
    return platform::textfile::encodeFileText(text(store));
}

bool TextWriter::write(const engine::PageStore& store, const QString& path, QString* error) {
    return saveFile(path, bytes(store), error);
}

} // namespace reports::exporting
