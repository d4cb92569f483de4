/*
 * Runs the number field's behaviour on top of QLineEdit. Qt's focus, key, input-method, mouse and
 * context-menu events are routed into the Norva handlers, which pass the text to the numberrules
 * functions together with field(), the rules built from the limits, the percent mode and the
 * separator flag. Focus in runs Enter and emits OnEnter. Each text change goes through Change,
 * which may rewrite the text once under m_changing. Focus out runs Exit when m_ownExit is on, then
 * emits OnExit. Pastes, middle-clicks and calculator results write a whole value through
 * SetInitText, so each one replaces the text rather than inserting into it.
 */
#include "controls/TNorvaNumberEdit.h"

#include "controls/Calculator.h"
#include "controls/DropDown.h"
#include "controls/EditMenu.h"
#include "controls/StatusHint.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <cmath>

namespace controls {

namespace {
// Focus that comes and goes with the window's activation or a pop-up does not
// enter or leave the field.
bool isPassingFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

TNorvaNumberEdit::TNorvaNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false);
    // As wide as its values need, not as wide as the row.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The button is created hidden and SetShowButton only toggles its visibility, so
    // m_buttonAction is valid for the field's whole life.
    m_buttonAction = addDropDownButton(this);
    m_buttonAction->setObjectName(QStringLiteral("calculatorButton"));
    m_buttonAction->setText(QStringLiteral("Calculadora")); // what a screen reader says
    m_buttonAction->setVisible(false);
    connect(m_buttonAction, &QAction::triggered, this, &TNorvaNumberEdit::DropDown);
    // This is connected before the SetInitText below, so the first formatted text already passes
    // through NorvaNumberEditChange.
    connect(this, &QLineEdit::textChanged, this, &TNorvaNumberEdit::NorvaNumberEditChange);
    SetPorcent(TPorcent::Numero);
    // This comes after SetPorcent because SetInitText decides whether to show '%' from the text as
    // it then stands.
    SetInitText(m_limits.ActValor());
}

TNorvaNumberEdit::~TNorvaNumberEdit() = default;

void TNorvaNumberEdit::SetPorcent(TPorcent porcent) {
    m_porcent = porcent;
    QString t = text();
    // Numero strips every '%', Porcentaje appends one only when none is there, and Ambos leaves
    // the text as it is.
    if (porcent == TPorcent::Numero)
        t.remove(QLatin1Char('%'));
    else if (porcent == TPorcent::Porcentaje && !t.contains(QLatin1Char('%')))
        t += QLatin1Char('%');
    // Writing only when the text differs avoids a textChanged, and so an OnChange, when nothing
    // changed.
    if (t != text())
        setText(t);
}

void TNorvaNumberEdit::SetInitText(double value) {
    if (!std::isfinite(value))
        value = 0;
    // The percent sign follows what is shown, not m_porcent, so under Ambos a '%' already shown is
    // kept.
    const bool percent = text().contains(QLatin1Char('%'));
    m_initText = value;
    setText(numberrules::shownText(value, percent, field()));
}

void TNorvaNumberEdit::SetShowButton(bool show) {
    m_showButton = show;
    m_buttonAction->setVisible(show);
    updateGeometry();
}

QSize TNorvaNumberEdit::sizeHint() const {
    const NumberField f = field();
    const bool percent = m_porcent == TPorcent::Porcentaje;
    QString widest = numberrules::shownText(m_limits.MaxValor(), percent, f);
    const QString lowest = numberrules::shownText(m_limits.MinValor(), percent, f);
    // The minimum can be the wider value, e.g. a minimum of -1000 against a maximum of 999, where
    // the sign and the extra digit count.
    if (fontMetrics().horizontalAdvance(lowest) > fontMetrics().horizontalAdvance(widest))
        widest = lowest;
    return QSize(EditWidthFor(this, widest), QLineEdit::sizeHint().height());
}

QSize TNorvaNumberEdit::minimumSizeHint() const {
    // Same width as sizeHint, so a layout never narrows the field below its widest allowed value.
    return QSize(sizeHint().width(), QLineEdit::minimumSizeHint().height());
}

double TNorvaNumberEdit::RealValue() const {
    return numberrules::realValue(text());
}

qint64 TNorvaNumberEdit::WholeValue() const {
    return numberrules::wholeValue(text());
}

core::Currency TNorvaNumberEdit::CurrencyValue() const {
    return core::Currency::fromDouble(RealValue());
}

void TNorvaNumberEdit::SetWholeValue(qint64 value) {
    setText(QString::number(value));
}

NumberField TNorvaNumberEdit::field() const {
    return NumberField::of(m_limits, m_porcent, m_hideSeparator);
}

void TNorvaNumberEdit::NorvaNumberEditEnter() {
    showHintInStatusLine(this);
    const QString editing = numberrules::editingText(text());
    if (editing != text())
        setText(editing);
    selectAll();
}

void TNorvaNumberEdit::NorvaNumberEditChange() {
    // The setText below fires textChanged again, and this flag makes that nested call return at
    // once, so OnChange is emitted only once per outer change.
    if (m_changing)
        return;
    const QString t = text();
    const QString changed = numberrules::changedText(t, field());
    if (changed != t) {
        m_changing = true;
        setText(changed);
        m_changing = false;
    }
    emit OnChange();
}

bool TNorvaNumberEdit::NorvaNumberEditKeyDown(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::AltModifier))
        return false;
    if (!m_showButton)
        return true;
    if (event->key() == Qt::Key_Down) {
        DropDown();
        return true;
    }
    return false;
}

bool TNorvaNumberEdit::NorvaNumberEditKeyPress(QChar c) const {
    // This is the range a typed character would replace: the selection, or a zero-length range at
    // the cursor.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    return numberrules::acceptsKey(text(), start, length, c, field());
}

void TNorvaNumberEdit::NorvaNumberEditExit() {
    const std::optional<QString> shown = numberrules::exitText(text(), field());
    // Text the rules cannot settle falls back to 0, which also resets InitText to 0.
    if (!shown)
        SetInitText(0);
    else if (*shown != text())
        setText(*shown);
}

Calculator* TNorvaNumberEdit::calculator() {
    // The calculator is built once and parented to the field, so Qt frees it with the field. The
    // connection is made only at creation, so each result arrives once.
    if (!m_calculator) {
        m_calculator = new Calculator(this);
        connect(m_calculator, &Calculator::valueAccepted, this,
                &TNorvaNumberEdit::calculatorResult);
    }
    return m_calculator;
}

bool TNorvaNumberEdit::isDroppedDown() const {
    return m_calculator && m_calculator->isVisible();
}

void TNorvaNumberEdit::DropDown() {
    // Opening while the calculator is already visible does nothing, so it keeps whatever is being
    // typed in it.
    if (!m_showButton || isReadOnly() || !isEnabled() || isDroppedDown())
        return;
    Calculator* calc = calculator();
    // The decimals and starting value are set on every opening, so later changes to PopupDecimals
    // or to the text are picked up.
    calc->setDecimals(m_popupDecimals);
    calc->setValue(RealValue());
    showDropDown(calc, this);
}

void TNorvaNumberEdit::calculatorResult(double value) {
    SetInitText(numberrules::calculatorValue(value, field()));
    setModified(true);
    if (m_calculator)
        m_calculator->hide();
    // OtherFocusReason is not a passing reason, so a focus-in that follows runs Enter and selects
    // all. The deselect and end afterwards leave the cursor at the end with nothing selected.
    setFocus(Qt::OtherFocusReason);
    deselect();
    end(false);
    emit OnPaste();
}

void TNorvaNumberEdit::paste() {
    pasteFrom(QClipboard::Clipboard);
}

void TNorvaNumberEdit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const std::optional<double> value =
        numberrules::pastedValue(QGuiApplication::clipboard()->text(mode), field());
    // A clipboard text the rules do not accept leaves the field untouched.
    if (!value)
        return;
    SetInitText(*value);
    setModified(true);
    emit OnPaste();
}

void TNorvaNumberEdit::cut() {
    // This is emitted before the text is removed, so handlers still see the selection.
    emit OnCut();
    QLineEdit::cut();
}

void TNorvaNumberEdit::clearSelection() {
    // As with cut, OnClear is emitted while the selected text is still there.
    emit OnClear();
    del();
}

void TNorvaNumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Returning from a window switch or a pop-up while already entered does not rerun Enter, so
    // the text and selection the user left are kept.
    if (isPassingFocus(event->reason()) && m_entered)
        return;
    m_entered = true;
    NorvaNumberEditEnter();
    emit OnEnter();
}

void TNorvaNumberEdit::focusOutEvent(QFocusEvent* event) {
    // A passing focus loss keeps m_entered set, so the matching focus-in is skipped. A real exit
    // runs Exit before Qt's own handling and emits OnExit after it.
    const bool leaving = !isPassingFocus(event->reason());
    if (leaving) {
        m_entered = false;
        if (m_ownExit)
            NorvaNumberEditExit();
    }
    QLineEdit::focusOutEvent(event);
    if (leaving)
        emit OnExit();
}

void TNorvaNumberEdit::keyPressEvent(QKeyEvent* event) {
    // The order matters: Alt keys are handled first, then paste and cut are taken over so their
    // shortcuts follow the field's rules, and then printable text is filtered.
    if (NorvaNumberEditKeyDown(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Ctrl and Meta chords skip the filter and reach QLineEdit, e.g. Ctrl+A to select all.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !command && typed.at(0).isPrint()) {
        // A single character goes on to QLineEdit only when it is accepted. Text of several
        // characters is inserted one character at a time, each checked against the text as it has
        // grown so far.
        if (typed.size() == 1) {
            if (!NorvaNumberEditKeyPress(typed.at(0))) {
                event->accept();
                return;
            }
        } else {
            for (QChar c : typed)
                if (NorvaNumberEditKeyPress(c))
                    insert(QString(c));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TNorvaNumberEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters go through the same filter as typed ones.
    for (QChar c : event->commitString())
        if (NorvaNumberEditKeyPress(c))
            insert(QString(c));
    // QLineEdit::inputMethodEvent is not called, so pre-edit text is never shown and only
    // committed characters arrive.
    event->accept();
}

void TNorvaNumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    // A QPointer is used because the menu can be destroyed while exec runs; the delete then gets
    // null and does nothing.
    QPointer<QMenu> menu = createEditMenu(
        this, [this] { cut(); }, [this] { paste(); }, [this] { clearSelection(); });
    menu->exec(event->globalPos());
    delete menu;
}

void TNorvaNumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A middle-click on a system with a selection clipboard pastes through the same rules as the
    // paste shortcut, replacing the whole value.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace controls
