/*
 * Keeps the seven upper-bound edits of the due-date ranges and the vencidas/por-vencer choice, and
 * answers Bounds, Analysis, DayCount and InRange from them as they read at the moment of the call.
 * Leaving EVencen2, 4 or 6 reads all seven bounds, lets the matching Leave rule adjust them and
 * writes all seven back. BAvanzado025Click shows the panel and turns off input to the module's
 * menus, report page, side bar and notice window, and BAceptar2001Click turns that input back on
 * and hides it.
 */
#include "accounts/DueRangesPanel.h"

#include "controls/OutlookBar.h"
#include "controls/TNorvaNumberEdit.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/Clock.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <climits>

#include "ui_PanelTiempoVencimiento.h"

namespace accounts {

DueRangesPanel::DueRangesPanel(shell::Tm3TransaccionesPendientesForm& module, QWidget* parent)
    : QWidget(parent), m_module(module), m_ui(std::make_unique<Ui::PanelTiempoVencimiento>()) {
    Ui::PanelTiempoVencimiento& ui = *m_ui;
    ui.setupUi(this);
    LTitulo = ui.LTitulo;
    // The row captions are fixed: they do not follow the values.
    Label22 = ui.Label22;
    Label35 = ui.Label35;
    Label36 = ui.Label36;
    Label37 = ui.Label37;
    // Only the upper bounds are typed; the lower bounds follow the rules. The
    // edits take whole days up to 10000; each bound after EVencen2 can be
    // pushed one day past the one before it, so each holds one day more than
    // the one before: were they all held at 10000, the ranges would overlap
    // there and an item would count in two of them.
    EVencen1 = ui.EVencen1;
    EVencen2 = ui.EVencen2;
    EVencen3 = ui.EVencen3;
    EVencen4 = ui.EVencen4;
    EVencen5 = ui.EVencen5;
    EVencen6 = ui.EVencen6;
    EVencen7 = ui.EVencen7;
    RGTipoVencimiento = ui.RGTipoVencimiento;
    RBCuentasVencidas = ui.RBCuentasVencidas;
    RBCuentasPorVencer = ui.RBCuentasPorVencer;
    // The button ids are the DueAnalysis values, so checkedId is the item index that ItemIndex,
    // SetItemIndex and Analysis work with.
    m_analysis = new QButtonGroup(this);
    m_analysis->addButton(RBCuentasVencidas, int(DueAnalysis::Vencidas));
    m_analysis->addButton(RBCuentasPorVencer, int(DueAnalysis::PorVencer));
    BAceptar2001 = ui.BAceptar2001;
    BRestablecer023 = ui.BRestablecer023;

    // Starts from the default bounds; BRestablecer023Click writes the same values back later.
    showBounds(DefaultDueRanges());

    connect(EVencen2, &controls::TNorvaNumberEdit::OnExit, this, &DueRangesPanel::EVencen2Exit);
    connect(EVencen4, &controls::TNorvaNumberEdit::OnExit, this, &DueRangesPanel::EVencen4Exit);
    connect(EVencen6, &controls::TNorvaNumberEdit::OnExit, this, &DueRangesPanel::EVencen6Exit);
    connect(BRestablecer023, &QPushButton::clicked, this, &DueRangesPanel::BRestablecer023Click);
    connect(BAceptar2001, &QPushButton::clicked, this, &DueRangesPanel::BAceptar2001Click);

    // Starts hidden; only BAvanzado025Click shows it.
    hide();
}

DueRangesPanel::~DueRangesPanel() = default;

DueRangeBounds DueRangesPanel::Bounds() const {
    // WholeValue is 64-bit and clamped into int range before it goes into DueRangeBounds.
    auto value = [](const controls::TNorvaNumberEdit* edit) {
        return int(qBound(qint64(INT_MIN), edit->WholeValue(), qint64(INT_MAX)));
    };
    return DueRangeBounds{value(EVencen1), value(EVencen2), value(EVencen3), value(EVencen4),
                          value(EVencen5), value(EVencen6), value(EVencen7)};
}

DueAnalysis DueRangesPanel::Analysis() const {
    // Only the PorVencer id gives PorVencer. Any other id, including -1 when no button is checked,
    // counts as Vencidas.
    return ItemIndex() == int(DueAnalysis::PorVencer) ? DueAnalysis::PorVencer
                                                      : DueAnalysis::Vencidas;
}

// Today is read on each call, so the same due date gives a larger count on a later day.
int DueRangesPanel::DayCount(core::TDateTime dueDate) const {
    return DueDayCount(Analysis(), dueDate, platform::Clock::instance().today());
}

bool DueRangesPanel::InRange(int range, int days) const {
    return InDueRange(Bounds(), range, days);
}

int DueRangesPanel::ItemIndex() const {
    return m_analysis->checkedId();
}

void DueRangesPanel::SetItemIndex(int index) {
    // An index with no button leaves the choice unchanged.
    if (QAbstractButton* button = m_analysis->button(index))
        button->setChecked(true);
}

void DueRangesPanel::showBounds(const DueRangeBounds& b) {
    const std::pair<controls::TNorvaNumberEdit*, int> values[] = {
        {EVencen1, b.EVencen1}, {EVencen2, b.EVencen2}, {EVencen3, b.EVencen3},
        {EVencen4, b.EVencen4}, {EVencen5, b.EVencen5}, {EVencen6, b.EVencen6},
        {EVencen7, b.EVencen7}};
    for (const auto& [edit, value] : values)
        edit->SetInitText(value);
}

void DueRangesPanel::EVencen2Exit() {
    // Reads all seven edits rather than one, since the rule may move bounds other than the one
    // left.
    DueRangeBounds b = Bounds();
    LeaveEVencen2(b);
    showBounds(b);
}

void DueRangesPanel::EVencen4Exit() {
    DueRangeBounds b = Bounds();
    LeaveEVencen4(b);
    showBounds(b);
}

void DueRangesPanel::EVencen6Exit() {
    DueRangeBounds b = Bounds();
    LeaveEVencen6(b);
    showBounds(b);
}

void DueRangesPanel::BRestablecer023Click() {
    showBounds(DefaultDueRanges());
}

void DueRangesPanel::BAvanzado025Click() {
    // Takes input away from every part the user could reach besides this panel, then shows and
    // raises it. BAceptar2001Click undoes the same four parts in the same order.
    m_module.EnableMainMenus(false);
    m_module.PanelReporte->setEnabled(false);
    m_module.OutlookBar->setEnabled(false);
    if (QWidget* notice = m_module.noticeWindow())
        notice->setEnabled(false);
    QWidget::show();
    raise();
}

void DueRangesPanel::BAceptar2001Click() {
    // The notice window may not exist, so it is re-enabled only when noticeWindow returns one.
    m_module.EnableMainMenus(true);
    m_module.PanelReporte->setEnabled(true);
    m_module.OutlookBar->setEnabled(true);
    if (QWidget* notice = m_module.noticeWindow())
        notice->setEnabled(true);
    hide();
}

} // namespace accounts
