#pragma once

#include <Qt>

class QGridLayout;
class QWidget;

namespace controls {

// Puts `widget` into a cell of a grid layout: a control that several pages
// share (the bank selector, the beneficiary field) leaves the page it was on
// and takes its place on the one being shown. Nothing changes when it is in
// that cell already.
void PutInCell(QGridLayout* grid, QWidget* widget, int row, int column, int rowSpan = 1,
               int columnSpan = 1, Qt::Alignment alignment = {});

// Keeps the place of a control in its layout while it is hidden, so that
// controls that take turns on one spot keep their places (and their captions).
void KeepPlaceWhenHidden(QWidget* widget);

} // namespace controls
