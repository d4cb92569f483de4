#pragma once

class QWidget;

namespace platform {

// The notification area's icon stays alive while a modal dialog waits for an
// answer: its menu still opens the module window and gives the focus back to
// the dialog. Where the platform gives the icon a window of its own (an X11
// notification area), a modal dialog would block that window's clicks like
// any other window's; such a window is handed to the dialog on top as one of
// its own for as long as the dialog is open, which leaves it unblocked.
//
// StayReachableDuringDialogs() finds the icon's own window, when there is
// one, once it exists; the overload takes any window that is to stay reachable.
void StayReachableDuringDialogs();
void StayReachableDuringDialogs(QWidget* window);

} // namespace platform
