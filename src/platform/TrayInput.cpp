#include "platform/TrayInput.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The class of the window the toolkit gives a tray icon on an X11 desktop.
constexpr char TrayIconWindowClass[] = "QSystemTrayIconSys";
constexpr char Reachable[] = "platform.reachableDuringDialogs";

bool isReachable(const QWidget* w) {
    return w->property(Reachable).toBool() ||
           qstrcmp(w->metaObject()->className(), TrayIconWindowClass) == 0;
}

class DialogWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowBlocked)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !isReachable(w))
            return false;
        // Belonging to the dialog on top, it is no longer blocked by it.
        if (QWindow* window = w->windowHandle())
            if (QWindow* dialog = QGuiApplication::modalWindow(); dialog && dialog != window)
                window->setTransientParent(dialog);
        return false;
    }
};

void watchDialogs() {
    static QPointer<DialogWatcher> watcher;
    if (!watcher && qApp) {
        watcher = new DialogWatcher(qApp);
        qApp->installEventFilter(watcher);
    }
}

} // namespace

void StayReachableDuringDialogs() {
    watchDialogs();
}

void StayReachableDuringDialogs(QWidget* window) {
    if (window)
        window->setProperty(Reachable, true);
    watchDialogs();
}

} // namespace platform
