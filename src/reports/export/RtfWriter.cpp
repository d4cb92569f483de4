#include "reports/export/RtfWriter.h"

#include "reports/engine/Render.h"
#include "reports/export/ExportFile.h"

#include <QColor>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace reports::exporting {

namespace {

// Twentieths of a point: 15 to the design pixel.
int twips(qreal px) {
    return int(std::lround(px * 15.0));
}

// The narrowest cell a word processor keeps as it is (a narrower one it
// drops, moving the cells after it): a smaller gap between two labels is
// given to the cell of the label after it.
constexpr qreal NarrowestCell = 4;

QByteArray number(int value) {
    return QByteArray::number(value);
}

QByteArray escaped(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            // Unicode with "?" for readers that know only the code page.
            out += "\\u" + number(qint16(u)) + '?';
        }
    }
    return out;
}

// What the page draws along and behind a label: its background, and lines
// along its top and bottom.
struct Dressing {
    std::optional<QColor> fill;
    bool lineAbove = false;
    bool lineBelow = false;
};

bool near(qreal a, qreal b) {
    return std::abs(a - b) < 0.75;
}

Dressing dressingOf(const engine::TextOp& text, const engine::StoredPage& page) {
    Dressing d;
    const QRectF r = text.rect;
    for (const engine::DrawOp& op : page.ops) {
        if (const auto* box = std::get_if<engine::RectOp>(&op)) {
            if (box->fill.alpha() > 0 && near(box->rect.left(), r.left()) &&
                near(box->rect.right(), r.right()) && box->rect.top() <= r.top() + 0.5 &&
                box->rect.bottom() >= r.bottom() - 0.5)
                d.fill = box->fill;
        } else if (const auto* line = std::get_if<engine::LineOp>(&op)) {
            const QLineF l = line->line;
            if (!near(l.y1(), l.y2()) || std::min(l.x1(), l.x2()) > r.center().x() ||
                std::max(l.x1(), l.x2()) < r.center().x())
                continue;
            d.lineAbove |= near(l.y1(), r.top());
            d.lineBelow |= near(l.y1(), r.bottom());
        }
    }
    return d;
}

struct Writer {
    const engine::PageStore& store;
    QList<QColor> colours; // the colour table, from index 1

    int colourIndex(const QColor& colour) {
        const QColor rgb = colour.toRgb();
        for (int i = 0; i < colours.size(); ++i) {
            if (colours[i].rgb() == rgb.rgb())
                return i + 1;
        }
        colours << rgb;
        return int(colours.size());
    }

    // A paragraph of no text as high as the space between two lines.
    static QByteArray spacer(qreal height, bool pageBreak) {
        QByteArray out = "\\pard\\plain";
        if (pageBreak)
            out += "\\pagebb";
        return out + "\\fs2\\sl-" + number(std::max(1, twips(height))) + "\\slmult0\\par\n";
    }

    QByteArray row(const PrintedLine& line, const engine::StoredPage& page) {
        const qreal margin = store.margins.left();
        const qreal bodyWidth =
            store.paperSize.width() - store.margins.left() - store.margins.right();
        QByteArray cells;    // the cell definitions
        QByteArray contents; // the cells' paragraphs
        qreal edge = 0;      // where the last cell ends, from the margin
        bool fits = true;    // every text fits its cell on one line
        for (size_t i = 0; i < line.texts.size(); ++i) {
            const engine::TextOp& text = *line.texts[i];
            const qreal left = std::clamp(text.rect.left() - margin, qreal(0), bodyWidth);
            qreal right = std::clamp(text.rect.right() - margin, qreal(0), bodyWidth);
            // A cell never reaches into the next label's box. The cell of a
            // left-aligned text that fits its box reaches up to it (or to the
            // page's edge), so a word processor whose letters run a little
            // wider than the page's keeps it on one line; a longer text wraps
            // in its box.
            const qreal next =
                i + 1 < line.texts.size()
                    ? std::clamp(line.texts[i + 1]->rect.left() - margin, qreal(0), bodyWidth)
                    : bodyWidth;
            const QFontMetricsF metrics(engine::toQFont(text.font));
            const bool fitsItsBox =
                metrics.horizontalAdvance(text.text.trimmed()) <= text.rect.width() + 0.5;
            right = text.align == engine::Align::Left && fitsItsBox ? next : std::min(right, next);
            QByteArray content =
                "{\\fs" + number(std::max(2, int(std::lround(text.font.pixelSize * 1.5))));
            if (text.font.bold)
                content += "\\b";
            content +=
                ' ' + escaped(text.align == engine::Align::Left ? text.text : text.text.trimmed()) +
                '}';
            if (right < edge + NarrowestCell && contents.endsWith("\\cell\n")) {
                // No room of its own: it joins the cell before it.
                contents.chop(6);
                contents += ' ' + content + "\\cell\n";
                continue;
            }
            if (left >= edge + NarrowestCell) {
                cells += "\\cellx" + number(twips(left));
                contents += "\\pard\\plain\\intbl\\cell\n";
                edge = left;
            }
            const Dressing d = dressingOf(text, page);
            if (d.fill)
                cells += "\\clcbpat" + number(colourIndex(*d.fill));
            if (d.lineAbove)
                cells += "\\clbrdrt\\brdrs\\brdrw10";
            if (d.lineBelow)
                cells += "\\clbrdrb\\brdrs\\brdrw10";
            const qreal start = edge;
            edge = std::max(right, edge + NarrowestCell);
            cells += "\\cellx" + number(twips(edge));
            fits = fits && metrics.horizontalAdvance(text.text.trimmed()) <= edge - start + 0.5;
            const QByteArray align = text.align == engine::Align::Right    ? "\\qr"
                                     : text.align == engine::Align::Center ? "\\qc"
                                                                           : "\\ql";
            contents += "\\pard\\plain\\intbl" + align + ' ' + content + "\\cell\n";
        }
        // As high as on the page, so the pages hold what they hold on paper;
        // a row with a longer text grows as it wraps.
        return "\\trowd\\trgaph0\\trleft0\\trrh" + QByteArray(fits ? "-" : "") +
               number(twips(line.bottom - line.top)) + cells + "\n" + contents + "\\row\n";
    }
};

} // namespace

QByteArray RtfWriter::bytes(const engine::PageStore& store) {
    Writer writer{store, {}};
    QByteArray body;
    for (size_t p = 0; p < store.pages.size(); ++p) {
        const bool pageBreak = p > 0;
        const engine::StoredPage& page = store.pages[p];
        const std::vector<PrintedLine> lines = printedLines(page);
        qreal previousBottom = store.margins.top();
        if (lines.empty()) {
            body += Writer::spacer(0, pageBreak);
            continue;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const qreal gap = lines[i].top - previousBottom;
            const bool breakHere = pageBreak && i == 0;
            if (breakHere || gap >= 0.5)
                body += Writer::spacer(std::max<qreal>(gap, 0), breakHere);
            body += writer.row(lines[i], page);
            previousBottom = lines[i].bottom;
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                     "{\\colortbl;";
    for (const QColor& c : writer.colours)
        out += "\\red" + number(c.red()) + "\\green" + number(c.green()) + "\\blue" +
               number(c.blue()) + ';';
    out += "}\n";
    const QSizeF paper = store.paperSize;
    out += "\\paperw" + number(twips(paper.width())) + "\\paperh" + number(twips(paper.height()));
    if (paper.width() > paper.height())
        out += "\\landscape";
    out += "\\margl" + number(twips(store.margins.left())) + "\\margr" +
           number(twips(store.margins.right())) + "\\margt" + number(twips(store.margins.top())) +
           "\\margb" + number(twips(store.margins.bottom())) + "\n";
    if (!store.title.isEmpty())
        out += "{\\info{\\title " + escaped(store.title) + "}}\n";
    out += body;
    out += "\\pard\\plain\\fs2\\par\n}\n";
    return out;
}

bool RtfWriter::write(const engine::PageStore& store, const QString& path, QString* error) {
    return saveFile(path, bytes(store), error);
}

} // namespace reports::exporting
