#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace controls {

// A plain filled rectangle: the grey boxes the windows draw behind their edit
// fields as shadows, and thin separator lines. Its `tag` tells the base form
// whether it is a shadow box (below 5000) or keeps its own visibility.
//
// A shadow box names the field it shadows (ShadowOf, the field's object name,
// looked up in the shape's window): it lies behind that field, 3 pixels down
// and right, wherever the field's layout puts it, while both share a parent.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(QString ShadowOf READ shadowOf WRITE setShadowOf)
public:
    explicit Shape(QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor& color);
    QColor penColor() const { return m_pen; }
    void setPenColor(const QColor& color);

    QString shadowOf() const { return m_shadowOf; }
    void setShadowOf(const QString& fieldName);
    // Takes the place behind the shadowed field now.
    void followField();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A shape lies behind the controls around it: a shadow box shows only
    // where the edit it shadows does not cover it.
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_tag = 0;
    QColor m_brush = QColor(128, 128, 128);
    QColor m_pen = QColor(128, 128, 128);
    QString m_shadowOf;
    QPointer<QWidget> m_field;
};

} // namespace controls
