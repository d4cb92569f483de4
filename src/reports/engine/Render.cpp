/*
 * Turns a page's stored draw operations back into painter calls in stored order, so later
 * operations paint over earlier ones. paintPage scales design pixels to device pixels and restores
 * the painter afterwards, and pageImage uses it to make a white bitmap of one page. fittedText is
 * shared with the exports so they cut texts exactly where the page does.
 */
#include "reports/engine/Render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace reports::engine {

QFont toQFont(const FontSpec& font) {
    QFont f(font.family);
    f.setPixelSize(font.pixelSize);
    f.setBold(font.bold);
    return f;
}

QString fittedText(const TextOp& op) {
    const QFontMetricsF metrics(toQFont(op.font));
    // The hundredth-pixel slack lets a text measured at the box's own width print whole instead of
    // losing its last letter to an ellipsis.
    if (metrics.horizontalAdvance(op.text) <= op.rect.width() + 0.01)
        return op.text;
    return metrics.elidedText(op.text, Qt::ElideRight, op.rect.width());
}

namespace {

int qtAlignment(Align align) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

struct Painter {
    QPainter& painter;

    void operator()(const TextOp& op) const {
        painter.setFont(toQFont(op.font));
        painter.setPen(op.color);
        // A text wider than its box is cut short at the box's edge: it never
        // prints over the label beside it.
        painter.drawText(op.rect, qtAlignment(op.align) | Qt::AlignTop | Qt::TextSingleLine,
                         fittedText(op));
    }
    void operator()(const LineOp& op) const {
        QPen pen(op.color);
        pen.setWidthF(op.width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(op.line);
    }
    void operator()(const RectOp& op) const { painter.fillRect(op.rect, op.fill); }
};

} // namespace

void paintPage(QPainter& painter, const StoredPage& page, qreal scale) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Painter paint{painter};
    for (const DrawOp& op : page.ops)
        std::visit(paint, op);
    painter.restore();
}

QImage pageImage(const PageStore& store, int index, qreal scale) {
    // Rounded up so the image holds the whole scaled page: a scaled width of 100.4 pixels gives a
    // 101-pixel image.
    const QSize size(int(std::ceil(store.paperSize.width() * scale)),
                     int(std::ceil(store.paperSize.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An index outside the store yields a blank white page rather than failing.
    if (index >= 0 && index < int(store.pages.size())) {
        QPainter painter(&image);
        paintPage(painter, store.pages[size_t(index)], scale);
    }
    return image;
}

} // namespace reports::engine
