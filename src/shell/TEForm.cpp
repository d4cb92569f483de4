/*
 * Gives every window built on this QDialog one shared behaviour: keys are previewed before the
 * focused control, Enter and the arrows move between fields, Esc closes, the focused control's
 * hint shows in the status line, and Ctrl+P prints an image of the window. An application-wide
 * event filter passes each key press to FormKeyDown before the control gets it, and m_previewed
 * keeps that press from being handled a second time when it bubbles up to the window. Enter
 * reaches keyPressEvent only when the control leaves it, and then goes through dialogEnter,
 * standardEnter and moveFocus. The first show runs FormCreate once, which runs appearancePass,
 * then layOutEverything, then NameControls. Print failures post a StandardMessageEvent that
 * event() later turns into a message box.
 */
#include "shell/TEForm.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/AccessibleNames.h"
#include "controls/Fonts.h"
#include "controls/Shape.h"
#include "controls/StatusHint.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaNumberEdit.h"
#include "platform/MessageBoxService.h"
#include "shell/TMenuDataModule.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace shell {

namespace {

// Both kinds are handled later as QAbstractButton, both for Enter clicks and for button pictures.
bool isButton(const QWidget* w) {
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// A drop-down whose list is showing.
bool isOpenDropDown(const QWidget* w) {
    // The list counts as open only while the combo's popup view exists and is visible.
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->view() && combo->view()->isVisible();
    if (auto* number = qobject_cast<const controls::TNorvaNumberEdit*>(w))
        return number->isDroppedDown();
    if (auto* date = qobject_cast<const controls::TNorvaDateEdit*>(w))
        return date->DropDownDate();
    return false;
}

} // namespace

QEvent::Type StandardMessageEvent::eventType() {
    // The type is registered once, through a function-local static, so every StandardMessageEvent
    // carries the same id and event() can recognise it.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TEForm::TEForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowTitle(QStringLiteral("EnterForm"));
    setFont(controls::designFont());
    // Key preview: the window sees the keys of its controls before they do.
    qApp->installEventFilter(this);
    // Every form gets the focus changes of the whole application, so only a new focus inside this
    // window refreshes this window's hint.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            showFocusedHint();
    });
}

TEForm::~TEForm() = default;

// Turning the flag off leaves Enter-default as it is, so both flags can be off, which is the
// fallback mode in dialogEnter.
void TEForm::SetEnterMoves(bool on) {
    m_enterMoves = on;
    if (on)
        m_enterDefault = false;
}

void TEForm::SetEnterDefault(bool on) {
    m_enterDefault = on;
    if (on)
        m_enterMoves = false;
}

// ---------------------------------------------------------------- creation

void TEForm::FormCreate() {
    // Set first so that setVisible does not run the pass again, also when a derived window has
    // already called it from its constructor.
    m_created = true;
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        if (tabs->count() > 0)
            tabs->setCurrentIndex(0);
    // The page stack inside a QTabWidget is skipped because the tab widget's own setCurrentIndex
    // already chose that page.
    for (QStackedWidget* stack : findChildren<QStackedWidget*>())
        if (!qobject_cast<QTabWidget*>(stack->parentWidget()) && stack->count() > 0)
            stack->setCurrentIndex(0);
    appearancePass();
#ifdef Q_OS_WIN
    // winId() creates the native window if needed; nativeEvent turns the appended PrintFormCommand
    // entry into PrintForm.
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, PrintFormCommand, L"&Imprimir Forma");
    }
#endif
}

void TEForm::appearancePass() {
    // Without the picture module the buttons keep whatever icon they had.
    const TMenuDataModule* pictures = TMenuDataModule::instance();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* shape = qobject_cast<controls::Shape*>(w)) {
            // Shadow boxes show; separator lines and shapes tagged 5000 or
            // more keep their own visibility.
            if (shape->height() > 10 && shape->width() > 1 && shape->tag() < ShadowTagLimit)
                shape->setVisible(true);
        } else if (auto* number = qobject_cast<controls::TNorvaNumberEdit*>(w)) {
            // Any field with decimals is set to exactly 2 (4 becomes 2) and its initial text is
            // set again so it is shown with the new count; whole-number fields stay at 0.
            if (number->NorvaNumberObject().Decimales() > 0) {
                number->NorvaNumberObject().SetDecimales(2);
                number->SetInitText(number->InitText());
            }
        } else if (qobject_cast<QPlainTextEdit*>(w) ||
                   (qobject_cast<QTextEdit*>(w) && !qobject_cast<QTextBrowser*>(w))) {
            // Memos get a flat one-line border; line edits, drop-downs and spin
            // boxes are drawn flat by the style already.
            auto* editor = static_cast<QFrame*>(w);
            editor->setFrameShape(QFrame::Box);
            editor->setFrameShadow(QFrame::Plain);
            editor->setLineWidth(1);
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            // Only a button marked default takes Enter from the fields.
            push->setAutoDefault(false);
        }
        // Date edits always show four-digit years (their short date format).

        if (isButton(w) && pictures) {
            // For example "BAceptar001" gives index 0; an index past the end of ImageBotones
            // leaves the button unchanged.
            const int index = ButtonPictureIndex(w->objectName());
            if (index >= 0 && index < pictures->ImageBotones().size()) {
                auto* button = static_cast<QAbstractButton*>(w);
                button->setIcon(pictures->ButtonIcon(index));
                button->setIconSize(QSize(TMenuDataModule::GlyphSize, TMenuDataModule::GlyphSize));
            }
        }
    }
    // Every field, list and picture button gets its caption as its accessible
    // name, for screen readers and test tools. Captions are found by where
    // the controls stand: the layouts place them first, on the pages not
    // shown as well.
    layOutEverything();
    controls::NameControls(this);
}

void TEForm::layOutEverything() {
    if (QLayout* own = layout())
        own->activate();
    // Parents come before their children, so each takes its size first.
    for (QWidget* w : findChildren<QWidget*>()) {
        QLayout* l = w->layout();
        if (!l || w->isWindow())
            continue;
        // A hidden widget, such as a page not shown, is grown to its layout's size hint so its
        // children get real positions that NameControls can match captions against.
        if (w->isHidden() || !w->isVisibleTo(this))
            w->resize(w->size().expandedTo(l->totalSizeHint()));
        l->activate();
    }
}

int TEForm::ButtonPictureIndex(const QString& objectName) {
    // Names shorter than three characters have no number.
    if (objectName.size() < 3)
        return -1;
    const QString digits = objectName.right(3);
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int index = digits.toInt() - 1;
    // "B000" would give -1 after the subtraction, so it counts as having no picture;
    // "BCancelar002" gives 1.
    return index >= 0 ? index : -1;
}

void TEForm::setVisible(bool visible) {
    // The creation pass runs before the window is shown for the first time.
    if (visible && !m_created)
        FormCreate();
    // Every window opens centred on the desktop the first time, unless the
    // program placed it; later it opens where it was.
    if (visible && isWindow() && !isVisible() && !testAttribute(Qt::WA_Moved) &&
        !property("centred").toBool()) {
        setProperty("centred", true);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Growing to sizeHint gives a usable size to a window that has not been laid out yet.
            const QSize size = frameGeometry().size().expandedTo(sizeHint());
            QRect frame(QPoint(), size);
            // With an available area of 1920×1040 (centre 959,519) and a 400×300 window,
            // moveCenter gives the top-left corner 760,370.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::setVisible(visible);
}

void TEForm::FixToContents(const QSize& design) {
    // Taking the maximum of every hint makes the result at least the design size: a hint of
    // 300×120 with a design of 280×140 gives 300×140.
    QSize size = sizeHint().expandedTo(minimumSizeHint()).expandedTo(design);
    if (QLayout* l = layout()) {
        l->activate();
        size = size.expandedTo(l->totalMinimumSize());
        // Layouts whose height depends on width, such as wrapping labels, get the height they need
        // at the chosen width.
        if (l->hasHeightForWidth())
            size.setHeight(qMax(size.height(), l->totalHeightForWidth(size.width())));
    }
    setFixedSize(size);
}

void TEForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimised; only
    // shows made by the program run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TEForm::FormShow() {
    showFocusedHint();
}

// ------------------------------------------------------------- status line

QStatusBar* TEForm::StatusBar() const {
    // The QPointer becomes null if the bar is destroyed, so the next call searches again; mutable
    // allows this cache in a const method.
    if (!m_statusBar)
        m_statusBar = findChild<QStatusBar*>();
    return m_statusBar;
}

QLabel* TEForm::statusLine() const {
    QStatusBar* bar = StatusBar();
    // Only a label that is a direct child of the bar counts as panel 0; labels nested deeper are
    // ignored.
    return bar ? bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TEForm::ShowStatusText(const QString& text) {
    if (QLabel* panel = statusLine()) {
        // Plain text, so a hint containing markup characters is shown literally.
        panel->setTextFormat(Qt::PlainText);
        panel->setText(text);
    } else if (QStatusBar* bar = StatusBar()) {
        if (text.isEmpty())
            bar->clearMessage();
        else
            bar->showMessage(text);
    }
}

void TEForm::showFocusedHint() {
    ShowStatusText(controls::controlHint(focusedControl()));
}

void TEForm::FocusField(QWidget* control) {
    // A null or disabled control is ignored without any message.
    if (!control || !control->isEnabled())
        return;
    if (control->isWindow()) {
        control->activateWindow();
        showFocusedHint();
        return;
    }
    if (!control->isVisibleTo(this))
        return;
    control->setFocus(Qt::OtherFocusReason);
    ShowStatusText(controls::controlHint(control));
}

QWidget* TEForm::focusedControl() const {
    // Returns nullptr when the window itself holds the focus, so Esc in FormKeyDown then closes
    // the window.
    QWidget* w = focusWidget();
    if (!w || w == this)
        return nullptr;
    // The inner edit of a drop-down or a spin box stands for its control.
    for (QWidget* parent = w->parentWidget(); parent && parent != this;
         parent = parent->parentWidget()) {
        auto* combo = qobject_cast<QComboBox*>(parent);
        // For example, a spin box whose focus proxy is its inner line edit is returned in place of
        // that edit; the walk stops at the first parent that does not stand for the widget below
        // it.
        if (parent->focusProxy() == w || (combo && combo->lineEdit() == w))
            w = parent;
        else
            break;
    }
    return w;
}

// ---------------------------------------------------------------- keyboard

bool TEForm::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees a key once for the focused widget and again for each parent it
    // bubbles up to, so this method decides which of those deliveries is handled.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys meant for other windows pass untouched.
    if (!widget || widget->window() != this)
        return false;
    if (type == QEvent::KeyRelease) {
        // A release ends the preview of the current press.
        m_previewed = nullptr;
        return false;
    }
    // With no focus widget, the key goes to the window itself, and that is the delivery that gets
    // handled.
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (widget != target) {
        // The window's own turn: a key that came up from the focused control
        // was seen already; one sent to the window itself was not.
        if (widget != this || event == m_previewed) {
            if (widget == this)
                m_previewed = nullptr;
            return false;
        }
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // A key FormKeyDown used is consumed here, so the focused control never receives it.
    if (FormKeyDown(key)) {
        m_previewed = nullptr;
        key->accept();
        return true;
    }
    // Remembered by address, so the same press arriving at the window after the control ignored it
    // is not handled again.
    m_previewed = event;
    return false;
}

bool TEForm::FormKeyDown(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is removed so number-pad keys match the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_P:
            PrintForm();
            return true;
        case Qt::Key_A:
            // Returns false so the control still gets Ctrl+A after the hook runs.
            CtrlAOperation();
            return false;
        case Qt::Key_M:
            CtrlMOperation();
            return true;
        case Qt::Key_S:
        case Qt::Key_D:
        case Qt::Key_T:
            // Ctrl+S, Ctrl+D and Ctrl+T are swallowed and never reach the control.
            return true;
        default:
            break;
        }
    }

    const bool escape = key == Qt::Key_Escape;
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    // Alt is true whenever Alt is held, even together with other modifiers.
    const bool alt = modifiers & Qt::AltModifier;
    QWidget* focused = focusedControl();
    if (!focused) {
        if (escape) {
            close();
            return true;
        }
        return false;
    }

    // Alt keys do nothing in number and date fields without their button.
    if (alt) {
        if (auto* number = qobject_cast<controls::TNorvaNumberEdit*>(focused);
            number && !number->ShowButton())
            return true;
        if (auto* date = qobject_cast<controls::TNorvaDateEdit*>(focused);
            date && !date->ShowButton())
            return true;
    }

    // Lists, calendars and open drop-downs take their arrows themselves.
    bool ownArrows = m_lookupOpen || isOpenDropDown(focused);
    // Walks up from the focus widget and stops at the first item view or calendar found.
    for (QWidget* w = focusWidget(); w && w != this && !ownArrows; w = w->parentWidget())
        ownArrows = qobject_cast<QAbstractItemView*>(w) || qobject_cast<QCalendarWidget*>(w);
    // Esc continues past this point, so in a plain list Esc still closes the window.
    if (ownArrows && !escape)
        return false;

    if (m_comboArrows && upDown && qobject_cast<QComboBox*>(focused) && !isOpenDropDown(focused)) {
        ComboArrowKey(focused, key == Qt::Key_Up ? ComboArrowUp : ComboArrowDown);
        return true;
    }
    // With arrows off, Esc is left to the control, and keyPressEvent then swallows it without
    // closing the window.
    if (m_arrowsOff || alt)
        return false;

    if (escape) {
        // Esc first closes an open list or lookup; only a later Esc closes the window.
        if (m_lookupOpen || isOpenDropDown(focused))
            return false;
        close();
        return true;
    }
    if (upDown) {
        // Between fields, also on drop-downs, spin boxes and sliders, whose
        // value stays.
        moveFocus(key == Qt::Key_Down);
        return true;
    }
    return false;
}

// Reached only for keys the focused control did not accept.
void TEForm::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Accepted so that QDialog's own Esc handling, which would reject the dialog, does not run;
    // closing stays with close() and FormCloseQuery.
    if (key == Qt::Key_Escape) {
        // Closing by Esc is FormKeyDown's, through the normal close.
        event->accept();
        return;
    }
    // Enter with Alt or Ctrl goes to QDialog unchanged; Shift+Enter moves backwards.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(modifiers & (Qt::AltModifier | Qt::ControlModifier))) {
        dialogEnter(modifiers & Qt::ShiftModifier);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEForm::dialogEnter(bool backwards) {
    // The old hint is cleared before any click, so a click handler can show its own text; the last
    // line then shows the hint of wherever the focus ended.
    ShowStatusText(QString());
    if (m_enterMoves) {
        QWidget* focused = focusedControl();
        if (isButton(focused))
            standardEnter();
        else
            moveFocus(!backwards);
    } else if (m_enterDefault) {
        standardEnter();
    } else if (!standardEnter()) {
        moveFocus(!backwards);
    }
    showFocusedHint();
}

bool TEForm::standardEnter() {
    QWidget* focused = focusedControl();
    if (isButton(focused)) {
        auto* button = static_cast<QAbstractButton*>(focused);
        if (button->isEnabled())
            button->click();
        // Returns true even for a disabled button, so Enter on it neither clicks nor moves the
        // focus.
        return true;
    }
    // Because appearancePass turned auto-default off, only buttons marked default qualify; the
    // first visible one in child order wins.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    return false;
}

void TEForm::moveFocus(bool next) {
    // Follows the tab order and wraps as the Tab key does.
    focusNextPrevChild(next);
    // The focus moved by the keyboard, as Tab moves it: the control shows
    // its focus mark (a check box or a button has no other).
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focused = focusWidget())
        focused->update();
    showFocusedHint();
}

// Does nothing here; derived windows override it to act on ComboArrowUp or ComboArrowDown.
void TEForm::ComboArrowKey(QWidget*, int) {}

// ------------------------------------------------------------------ closing

void TEForm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, and FormClose is not run.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

// ----------------------------------------------------------------- printing

void TEForm::PrintForm() {
    // Any exception while printing is reported with the same message as a failed print.
    try {
        QPrinter printer(QPrinter::HighResolution);
        // Cancelling the dialog prints nothing and shows no message.
        if (!runPrintDialog(printer))
            return;
        if (!printImage(printer))
            ShowStandardMessage(FormCannotBePrinted);
    } catch (...) {
        ShowStandardMessage(FormCannotBePrinted);
    }
}

bool TEForm::runPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection);
    return dialog.exec() == QDialog::Accepted;
}

bool TEForm::printImage(QPrinter& printer) {
    // grab() renders the window as it currently appears on screen.
    const QPixmap image = grab();
    if (image.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The window at its size on screen, made smaller only where the page is.
    const QRect page = painter.viewport();
    // The printer's resolution over the screen's logical dpi keeps the printed size equal to the
    // size on screen.
    const qreal scale = qreal(printer.resolution()) / qreal(logicalDpiX());
    // A 2× screen grab of 800×600 pixels is 400×300 logical; on a 1200 dpi printer at 96 logical
    // dpi (scale 12.5) that becomes 5000×3750 device pixels.
    QSizeF size = QSizeF(image.size()) / image.devicePixelRatio() * scale;
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    // Success needs the painter to finish and the printer not to be in its error state.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// -------------------------------------------------------- standard messages

QString TEForm::StandardMessage(int entry) {
    // The first character of each entry is its type digit, which is never shown; unknown entries
    // give an empty string.
    switch (entry) {
    case FormCannotBePrinted:
        return QStringLiteral("1La forma no puede ser impresa");
    default:
        return QString();
    }
}

void TEForm::ShowStandardMessage(int entry) {
    // Posting delays the box until the event loop runs, outside the print or key handler; the
    // queue takes ownership of the event.
    QCoreApplication::postEvent(this, new StandardMessageEvent(entry));
}

void TEForm::showStandardMessageNow(int entry) {
    const QString message = StandardMessage(entry);
    // Unknown entries show nothing.
    if (message.isEmpty())
        return;
    using Icon = platform::MessageBoxService::Icon;
    Icon icon = Icon::Warning;
    // For example "1La forma no puede ser impresa" gives the error icon and the text "La forma no
    // puede ser impresa".
    switch (message.at(0).unicode()) {
    case '1':
        icon = Icon::Error;
        break;
    case '2':
        icon = Icon::Information;
        break;
    case '3':
        icon = Icon::Confirmation;
        break;
    // '0' and any other first character show a warning; the first character is dropped in every
    // case.
    default:
        break;
    }
    platform::MessageBoxService::instance().show(this, icon, message.mid(1),
                                                 platform::MessageBoxService::Buttons::Ok);
}

bool TEForm::event(QEvent* event) {
    if (event->type() == StandardMessageEvent::eventType()) {
        showStandardMessageNow(static_cast<StandardMessageEvent*>(event)->entry());
        return true;
    }
    return QDialog::event(event);
}

bool TEForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG") {
        const MSG* msg = static_cast<const MSG*>(message);
        // The low four bits of wParam are masked off because Windows uses them internally in
        // WM_SYSCOMMAND.
        if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == PrintFormCommand)
            PrintForm();
    }
#endif
    // Every command goes on to the standard handling.
    return QDialog::nativeEvent(eventType, message, result);
}

} // namespace shell
