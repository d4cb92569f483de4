#pragma once

// Where a form's layouts put its controls: the relations the designs fix (a
// caption left of its field, one row below another, a panel at least at its
// designed size), whatever room the fonts make them take.

#include <QApplication>
#include <QLayout>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace placement {

// The layouts of `w`'s window settle the places of their controls now.
inline void settle(QWidget* w) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = w->window()->layout())
        layout->activate();
}

// A control's rectangle in its window.
inline QRect inWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// `a` stands left of `b` on the same row.
inline bool leftOf(const QWidget* a, const QWidget* b) {
    const QRect ra = inWindow(a), rb = inWindow(b);
    return ra.right() < rb.left() && ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
}

// `a` stands above `b`, their columns overlapping.
inline bool above(const QWidget* a, const QWidget* b) {
    const QRect ra = inWindow(a), rb = inWindow(b);
    return ra.bottom() < rb.top() && ra.left() <= rb.right() && rb.left() <= ra.right();
}

// At least the designed size.
inline bool atLeast(const QSize& size, const QSize& design) {
    return size.width() >= design.width() && size.height() >= design.height();
}

} // namespace placement
