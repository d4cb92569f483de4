/*
 * Draws a check box with its caption on the left and the box at the right edge, and lets the whole
 * widget take the click. The size hints ask for the caption's words plus four dots, the gap and
 * the box width; the layout's extra width goes to the dots, which paintEvent clips just before the
 * gap so they never reach the box.
 */
#include "controls/CaptionLeftCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace controls {

namespace {
// The gap between the caption's last dot and the box.
constexpr int Gap = 4;
// The dots the box asks room for after the words.
const QString LeastDots = QStringLiteral("....");
} // namespace

CaptionLeftCheckBox::CaptionLeftCheckBox(QWidget* parent) : QCheckBox(parent) {}

CaptionLeftCheckBox::CaptionLeftCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

// Only trailing dots go, then surrounding spaces: "Mute sound ...." becomes "Mute sound", while
// dots inside the words stay.
QString CaptionLeftCheckBox::words() const {
    QString caption = text();
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption.trimmed();
}

int CaptionLeftCheckBox::boxWidth() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
}

QSize CaptionLeftCheckBox::sizeHint() const {
    const QSize natural = QCheckBox::sizeHint();
    const int width = fontMetrics().horizontalAdvance(words() + LeastDots) + Gap + boxWidth() + 2;
    return QSize(width, natural.height());
}

QSize CaptionLeftCheckBox::minimumSizeHint() const {
    // Returning the full hint keeps layouts from squeezing the box below its words and four dots.
    return sizeHint();
}

// Any point inside the widget counts, so clicking the caption or its dots toggles the box too.
bool CaptionLeftCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void CaptionLeftCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int boxW = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int boxH = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    QStyleOptionButton box = option;
    box.rect = QRect(width() - boxW, (height() - boxH) / 2, boxW, boxH);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    // The text area stops Gap pixels before the box; the clip cuts a long dot run there instead of
    // painting it under the box.
    const QRect textRect(0, 0, width() - boxW - Gap, height());
    painter.save();
    painter.setClipRect(textRect);
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                         text(), QPalette::WindowText);
    painter.restore();
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame surrounds only the box, grown by one pixel on each side, not the
        // caption.
        focus.rect = box.rect.adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace controls
