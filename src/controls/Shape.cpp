/*
 * Paints a filled rectangle with a one-pixel border and can keep itself 3 pixels down and right of
 * a named field, just beneath it in stacking order. setShadowOf drops any earlier watch.
 * followField looks the field up by name in the window, installs an event filter on it and places
 * the shape. The filter, parent changes and showing call followField again.
 */
#include "controls/Shape.h"

#include <QEvent>
#include <QPainter>

namespace controls {

Shape::Shape(QWidget* parent) : QWidget(parent) {
    // Mouse events go through to the widgets beneath, so the box never takes clicks over the
    // field.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setBrushColor(const QColor& color) {
    m_brush = color;
    update();
}

void Shape::setPenColor(const QColor& color) {
    m_pen = color;
    update();
}

void Shape::setShadowOf(const QString& fieldName) {
    m_shadowOf = fieldName;
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = nullptr;
    followField();
}

void Shape::followField() {
    if (m_shadowOf.isEmpty())
        return;
    if (!m_field) {
        QWidget* top = window();
        // A window whose own name matches is not taken as the field; QPointer empties m_field if
        // the field is destroyed, and the next call looks it up again.
        m_field = top->objectName() == m_shadowOf ? nullptr : top->findChild<QWidget*>(m_shadowOf);
        if (!m_field)
            return;
        m_field->installEventFilter(this);
    }
    if (m_field->parentWidget() != parentWidget())
        return;
    setGeometry(m_field->geometry().translated(3, 3));
    stackUnder(m_field);
}

void Shape::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followField();
    if (!m_field || m_field->parentWidget() != parentWidget())
        lower();
}

bool Shape::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        followField();
    return QWidget::event(event);
}

bool Shape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::Show:
            followField();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_brush);
    // On a shape of 2 pixels or less across, such as a thin line, only the fill is drawn.
    if (width() > 2 && height() > 2) {
        painter.setPen(m_pen);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace controls
