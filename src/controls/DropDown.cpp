/*
 * Gives line edits and combo boxes the narrow drop-down button through one shared proxy style,
 * draws the arrow icon, computes an edit's width for its widest text, and places a popup on
 * screen. addDropDownButton and useNarrowArrow switch a control to that style. EditWidthFor reads
 * the style's small icon size to count each visible side button, so it gives the narrow width only
 * after the style is set.
 */
#include "controls/DropDown.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidget>

namespace controls {

namespace {

constexpr int NarrowArrowWidth = 12;

// The application's style with the designs' narrow drop-down buttons: a small
// icon size of 10 pixels, which makes an edit's side button 16 pixels wide with
// 2 of margin, and a combo box arrow of 12 pixels with the text beside it.
class NarrowDropDownStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_SmallIconSize)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox && (sub == SC_ComboBoxArrow || sub == SC_ComboBoxEditField)) {
            const QRect r = option->rect;
            // For a 100×22 box at the origin, the arrow spans x 87 to 98 and the edit field spans
            // x 2 to 86, both one pixel inside top and bottom.
            const QRect arrow(r.right() - NarrowArrowWidth, r.top() + 1, NarrowArrowWidth,
                              r.height() - 2);
            // visualRect mirrors both rectangles for right-to-left layouts.
            if (sub == SC_ComboBoxArrow)
                return visualRect(option->direction, r, arrow);
            const QRect field(r.left() + 2, r.top() + 1, arrow.left() - r.left() - 2,
                              r.height() - 2);
            return visualRect(option->direction, r, field);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};

// One style for every such control, alive as long as the program.
NarrowDropDownStyle* narrowStyle() {
    // Never deleted: a widget does not own a style passed to setStyle, so the style must outlive
    // every widget using it.
    static NarrowDropDownStyle* style = new NarrowDropDownStyle;
    return style;
}

} // namespace

QAction* addDropDownButton(QLineEdit* edit) {
    edit->setStyle(narrowStyle());
    return edit->addAction(dropDownIcon(), QLineEdit::TrailingPosition);
}

int EditWidthFor(const QLineEdit* edit, const QString& widest) {
    const QFontMetrics metrics = edit->fontMetrics();
    const QMargins margins = edit->textMargins();
    // The edit's own margins around its text (2 at each side) and the cursor.
    int width = metrics.horizontalAdvance(widest) + 4 + 1 + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    QStyle* style = edit->style();
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, &option, edit);
    for (const QToolButton* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(edit))
            width += icon + 6 + icon / 4;
    // The frame width is set so sizeFromContents adds the frame around the contents.
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    option.midLineWidth = 0;
    const QSize contents(width, metrics.height());
    return style->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

void useNarrowArrow(QComboBox* combo) {
    combo->setStyle(narrowStyle());
}

void showDropDown(QWidget* popup, QWidget* anchor) {
    popup->adjustSize();
    const QSize size = popup->size();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // A popup that would run past the screen's bottom opens above the anchor's top instead.
        if (at.y() + size.height() > area.bottom() + 1)
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The qMax keeps the popup's left edge on screen when it is wider than the screen.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - size.width())));
        // After flipping above, the popup is pushed down so its top stays on screen.
        at.setY(qMax(at.y(), area.top()));
    }
    popup->move(at);
    popup->show();
}

QIcon dropDownIcon() {
    QPixmap normal(12, 12);
    normal.fill(Qt::transparent);
    // Copied before any drawing, so the disabled pixmap also starts transparent.
    QPixmap disabled = normal;
    const auto draw = [](QPixmap& pixmap, const QColor& color) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygon({QPoint(2, 4), QPoint(10, 4), QPoint(6, 9)}));
    };
    draw(normal, QColor(0, 0, 0));
    draw(disabled, QColor(128, 128, 128));
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

} // namespace controls
