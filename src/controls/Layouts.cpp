/*
 * Two helpers for grid layouts: one moves a widget into a given cell, giving it the grid's widget
 * as parent and keeping its hidden state, and the other keeps a hidden widget's space in its
 * layout.
 */
#include "controls/Layouts.h"

#include <QGridLayout>
#include <QWidget>

namespace controls {

void PutInCell(QGridLayout* grid, QWidget* widget, int row, int column, int rowSpan, int columnSpan,
               Qt::Alignment alignment) {
    if (!grid || !widget)
        return;
    const int index = grid->indexOf(widget);
    if (index >= 0) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        if (r == row && c == column && rs == rowSpan && cs == columnSpan)
            return;
        grid->removeWidget(widget);
    }
    QWidget* parent = grid->parentWidget();
    // Read before the move, because setParent hides a widget. It is restored after the widget is
    // added to the grid.
    const bool hidden = widget->isHidden();
    if (widget->parentWidget() != parent)
        widget->setParent(parent); // the old page's layout lets it go
    grid->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
    widget->setVisible(!hidden);
}

void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace controls
