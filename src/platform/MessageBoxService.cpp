/*
 * Maps the four icons to Spanish titles and Qt icons, and puts on screen a modal QMessageBox for
 * each request. instance() returns the installed service when there is one, else a function-local
 * Qt service. install only stores the pointer; nothing here deletes it. Every shorthand goes
 * through instance(), so an installed recorder receives all boxes. showError and showException
 * make the same call.
 */
#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QString titleFor(MessageBoxService::Icon icon) {
    switch (icon) {
    case MessageBoxService::Icon::Error:
        return QStringLiteral("Error");
    case MessageBoxService::Icon::Warning:
        return QStringLiteral("Advertencia");
    case MessageBoxService::Icon::Information:
        return QStringLiteral("Información");
    case MessageBoxService::Icon::Confirmation:
        return QStringLiteral("Confirmación");
    }
    // Reached only for a value outside the enum; the title is then empty.
    return {};
}

QMessageBox::Icon qtIcon(MessageBoxService::Icon icon) {
    switch (icon) {
    case MessageBoxService::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxService::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxService::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxService::Icon::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Real modal boxes with Spanish buttons. A box belongs to the window that
// raised it and stands centred over it; one raised while that window is
// hidden (or by no window) stands centred on the screen. "Sí" and "No" are
// also answered with their first letter.
class QtMessageBoxService : public MessageBoxService {
public:
    Answer show(QWidget* parent, Icon icon, const QString& text, Buttons buttons) override {
        // The parent becomes the owner only while its top-level window is visible; otherwise the
        // box has no parent and Qt centres it on the screen.
        QWidget* owner = parent && parent->window()->isVisible() ? parent : nullptr;
        QMessageBox box(qtIcon(icon), titleFor(icon), text, QMessageBox::NoButton, owner);
        // In an OK box "Aceptar" is both the default and the escape button, so Enter, Esc and
        // closing all end it, and the answer is always Ok.
        if (buttons == Buttons::Ok) {
            QPushButton* ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(ok);
            box.exec();
            return Answer::Ok;
        }
        // The "&" gives S and N as the shortcuts of the two buttons.
        QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Esc presses "No". Any close that is not a click on "Sí" leaves clickedButton different
        // from yes, and so it answers No.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
};

// A function-local static starts as nullptr before its first use, whatever the order of static
// initialisation.
MessageBoxService*& installed() {
    static MessageBoxService* service = nullptr;
    return service;
}

} // namespace

MessageBoxService& MessageBoxService::instance() {
    // Built on the first call and kept until the program exits, whether or not a service is
    // installed.
    static QtMessageBoxService own;
    MessageBoxService* service = installed();
    return service ? *service : own;
}

void MessageBoxService::install(MessageBoxService* service) {
    installed() = service;
}

void showError(QWidget* parent, const QString& text) {
    MessageBoxService::instance().show(parent, MessageBoxService::Icon::Error, text,
                                       MessageBoxService::Buttons::Ok);
}

void showWarning(QWidget* parent, const QString& text) {
    MessageBoxService::instance().show(parent, MessageBoxService::Icon::Warning, text,
                                       MessageBoxService::Buttons::Ok);
}

void showInformation(QWidget* parent, const QString& text) {
    MessageBoxService::instance().show(parent, MessageBoxService::Icon::Information, text,
                                       MessageBoxService::Buttons::Ok);
}

bool confirm(QWidget* parent, const QString& text) {
    return MessageBoxService::instance().show(parent, MessageBoxService::Icon::Confirmation, text,
                                              MessageBoxService::Buttons::YesNo) ==
           MessageBoxService::Answer::Yes;
}

void showException(QWidget* parent, const QString& text) {
    MessageBoxService::instance().show(parent, MessageBoxService::Icon::Error, text,
                                       MessageBoxService::Buttons::Ok);
}

} // namespace platform
