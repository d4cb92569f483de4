#pragma once

#include <QLabel>

namespace controls {

// The title strip of the panels: white bold text on black across the top.
void MakeTitleStrip(QLabel* label);

// A label that is a title strip from the moment it is made: the forms place
// it where a panel has its title.
class TitleStrip : public QLabel {
    Q_OBJECT
public:
    explicit TitleStrip(QWidget* parent = nullptr);
};

} // namespace controls
