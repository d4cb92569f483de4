#include "platform/SystemInfo.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QWidget>

#if defined(MONVELA_HAVE_XCB) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>
#define MONVELA_X11_HINTS 1
#endif

namespace platform {

QString computerName() {
    const QString name = QSysInfo::machineHostName().trimmed();
    return name.isEmpty() ? QStringLiteral("EQUIPO") : name;
}

namespace {

#ifdef MONVELA_X11_HINTS
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// Adds "skip the task bar" and "skip the pager" to the window's state before it
// is mapped; the toolkit keeps the states it does not set itself.
void setSkipStates(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = atom(connection, name);
        if (skip != XCB_ATOM_NONE && std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(connection);
}
#endif

// The window through which the program is reached, and whether it has a
// task-bar entry.
struct TaskBarRule {
    bool inForce = false;
    QPointer<const QWidget> entryWindow;
    bool entryWindowOff = true;
};

TaskBarRule& rule() {
    static TaskBarRule r;
    return r;
}

// Sees every window of the program just before it is shown.
class TaskBarFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && skipsTaskBar(window)) {
#ifdef MONVELA_X11_HINTS
                setSkipStates(window);
#endif
            }
        }
        return false;
    }
};

} // namespace

bool skipsTaskBar(const QWidget* window) {
    const TaskBarRule& r = rule();
    if (!r.inForce || !window || !window->isWindow())
        return false;
    // Pop-up menus, lists and tool tips are no windows of a task bar.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    return window != r.entryWindow || r.entryWindowOff;
}

void hideFromTaskBar(QWidget* window) {
    TaskBarRule& r = rule();
    r.entryWindow = window;
    r.entryWindowOff = QSystemTrayIcon::isSystemTrayAvailable();
    if (!r.inForce && qApp) {
        r.inForce = true;
        qApp->installEventFilter(new TaskBarFilter(qApp));
    }
#ifdef Q_OS_WIN
    // A tool window is left out of the task bar and the task switcher.
    if (window && r.entryWindowOff) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::Tool, true);
        if (visible)
            window->show();
    }
#endif
}

} // namespace platform
