#pragma once

#include <QString>

class QWidget;

namespace platform {

// The computer's name as the system gives it, whole; "EQUIPO" when it gives none.
QString computerName();

// The program has no task-bar entry where a notification area holds its icon:
// from now on every window it shows stays out of the task bar and the pager,
// `window` (the one through which the program is reached) included. Where
// there is no notification area, `window` keeps its entry, so that the
// program can still be reached; the other windows stay out.
void hideFromTaskBar(QWidget* window);

// Whether a window of the program stays out of the task bar and the pager
// when it is shown (the rule above; false before it is in force).
bool skipsTaskBar(const QWidget* window);

} // namespace platform
