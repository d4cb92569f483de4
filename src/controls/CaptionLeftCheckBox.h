#pragma once

#include <QCheckBox>

namespace controls {

// A check box whose caption, padded with dots, stands left of the box: the
// dots run up to the box, which stands at the right edge, and the whole width
// takes the click. The box asks for the room of its caption's words and a few
// dots; the layout gives it the rest of its row, which the dots fill.
class CaptionLeftCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CaptionLeftCheckBox(QWidget* parent = nullptr);
    explicit CaptionLeftCheckBox(const QString& caption, QWidget* parent = nullptr);

    // The caption without its dot leader ("Desactivar sonido de aviso").
    QString words() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int boxWidth() const;
};

} // namespace controls
