/*
 * Gives the bank pages small helpers that act on the module form. They switch the notice window,
 * the tray menu items and the side bar on or off, and drive the status-bar progress meter through
 * ShowMeter, SetMeter and HideMeter, in that order. They also block typing in a choice-only
 * drop-down, read a mask edit's text and format amounts without padding.
 */
#include "bank/PageSupport.h"

#include "controls/OutlookBar.h"
#include "core/Formats.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>

namespace bank {

void SetNoticeEnabled(shell::Tm3TransaccionesPendientesForm& form, bool enabled) {
    // The form may have no notice window, and then nothing is changed.
    if (QWidget* notice = form.noticeWindow())
        notice->setEnabled(enabled);
}

void SetTrayNoticeItemEnabled(shell::Tm3TransaccionesPendientesForm& form, bool enabled) {
    // Only the notice item changes here; the configure and about items keep whatever state they
    // had.
    if (shell::Tm3TrayIconTransaccionesPenForm* tray = form.trayWindow())
        tray->VisualizarVentanadeAviso1->setEnabled(enabled);
}

void SetTrayItemsEnabled(shell::Tm3TransaccionesPendientesForm& form, bool enabled) {
    if (shell::Tm3TrayIconTransaccionesPenForm* tray = form.trayWindow()) {
        tray->VisualizarVentanadeAviso1->setEnabled(enabled);
        tray->Configurar1->setEnabled(enabled);
        tray->Acercade1->setEnabled(enabled);
    }
}

void SetSideBarEnabled(shell::Tm3TransaccionesPendientesForm& form, bool enabled) {
    form.OutlookBar->setEnabled(enabled);
}

void ShowMeter(shell::Tm3TransaccionesPendientesForm& form) {
    form.OvcMeterRegistros->setRange(0, 100);
    form.OvcMeterRegistros->setValue(0);
    form.OvcMeterRegistros->show();
}

void SetMeter(shell::Tm3TransaccionesPendientesForm& form, int percent) {
    // Out-of-range values are clamped, so 130 shows as 100 and -5 as 0. A loop that reports the
    // same rounded percent for many records only sets the meter when the value differs.
    percent = qBound(0, percent, 100);
    if (form.OvcMeterRegistros->value() != percent)
        form.OvcMeterRegistros->setValue(percent);
}

void HideMeter(shell::Tm3TransaccionesPendientesForm& form) {
    form.OvcMeterRegistros->hide();
}

namespace {

// Drops the keys that would type into a choice-only drop-down.
class TypedKeyFilter : public QObject {
public:
    using QObject::QObject;
    // Returns true, which swallows the event, for a key press whose text starts with a printable
    // character and has neither Ctrl nor Alt. Arrows, Tab and Enter give empty or non-printable
    // text and pass through, so the list can still be navigated by keyboard.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint() &&
               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
};

} // namespace

void DiscardTypedKeys(QComboBox* combo) {
    // The filter is parented to the combo, so it is deleted with it; each call installs one more
    // filter.
    combo->installEventFilter(new TypedKeyFilter(combo));
}

QString MaskText(const QLineEdit* edit) {
    QString text = edit->displayText();
    // Each '_' shown for an unfilled place becomes a blank, so "1_:3_" is returned as "1 :3 ".
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

QString TrimmedAmount(core::Currency amount) {
    // Blanks at both ends of the fixed-width text are dropped.
    return core::format15(amount).trimmed();
}

} // namespace bank
