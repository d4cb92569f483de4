/*
 * Makes a label a title strip by turning on its background fill, giving it white text on black and
 * making its font bold; TitleStrip's constructor applies the same styling.
 */
#include "controls/TitleStrip.h"

namespace controls {

void MakeTitleStrip(QLabel* label) {
    label->setAutoFillBackground(true);
    QPalette strip = label->palette();
    strip.setColor(QPalette::Window, Qt::black);
    strip.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(strip);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

TitleStrip::TitleStrip(QWidget* parent) : QLabel(parent) {
    MakeTitleStrip(this);
}

} // namespace controls
