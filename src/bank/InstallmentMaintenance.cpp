/*
 * Handles the pop-up actions of the pending-transactions form's lists: marking an installment
 * paid, deleting it, editing its date and amount, and showing it in the detail panel. A list is
 * registered through AttachPopup with its kind. Right-clicking it stores it as m_list and enables
 * the actions that kind allows. Each action takes the selected TGirosReg, asks for confirmation
 * and writes through WritePayment, WriteInstallmentDeletion or WriteInstallmentChange against the
 * folder of the form's installment table. It then applies the outcome (Done, Missing or Changed)
 * to the record in memory, the list and its totals, and refreshes the due installments. Editing
 * spans Modificar1Click and endEdit, with m_edit and m_editList holding the target in between.
 */
#include "bank/InstallmentMaintenance.h"

#include "bank/PageSupport.h"
#include "bank/PendingPage.h"
#include "bank/Schedule.h"
#include "bank/TableWrites.h"
#include "controls/ListPainting.h"
#include "controls/OutlookBar.h"
#include "controls/RowTexts.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "core/Formats.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "ui_PanelAviso.h"
#include "ui_PanelEditar.h"

namespace bank {

namespace {

const QString Dash = QStringLiteral("-");
const QString InstallmentNotFound =
    QStringLiteral("Cuota no encontrada. Revise la tabla m3GirosPendientes");
const QString TransactionNotFound =
    QStringLiteral("Transacción no encontrada. Revise la tabla m3TransPendientes");
const QString PayQuestion = QStringLiteral(
    "La aplicación no avisará más esta transacción. Desea continuar con la operación?");

// Opens a module table on its primary index, to read a row as it stands.
void openOnKey(data::Table& table) {
    table.setIndexName(QString());
    table.open();
}

// Pairs with openOnKey: any pending edit is cancelled before closing, and the index name is reset
// so the next open uses the primary index again.
void closeTable(data::Table& table) {
    table.cancel();
    table.close();
    table.setIndexName(QString());
}

} // namespace

// The menu is a child of the form and this object is parented to the form, so both are released
// with it.
InstallmentMaintenance::InstallmentMaintenance(shell::Tm3TransaccionesPendientesForm& form)
    : QObject(&form), m_form(form), m_detailUi(std::make_unique<Ui::PanelAviso>()),
      m_editUi(std::make_unique<Ui::PanelEditar>()) {
    PopupMenuProcesar = new QMenu(&m_form);
    PopupMenuProcesar->setObjectName(QStringLiteral("PopupMenuProcesar"));
    Procesar1 = PopupMenuProcesar->addAction(QStringLiteral("&Procesar"));
    YaPagada1 = PopupMenuProcesar->addAction(QStringLiteral("&Ya Pagada"));
    PopupMenuProcesar->addSeparator();
    Imprimir1 = PopupMenuProcesar->addAction(QStringLiteral("&Imprimir"));
    PopupMenuProcesar->addSeparator();
    Eliminar1 = PopupMenuProcesar->addAction(QStringLiteral("&Eliminar"));
    Detalle1 = PopupMenuProcesar->addAction(QStringLiteral("&Detalle"));
    Modificar1 = PopupMenuProcesar->addAction(QStringLiteral("&Modificar"));
    // Procesar1 stays hidden. It and YaPagada1 both reach markPaid and differ only in the message
    // shown for an already paid installment.
    Procesar1->setVisible(false);
    Procesar1->setObjectName(QStringLiteral("Procesar1"));
    YaPagada1->setObjectName(QStringLiteral("YaPagada1"));
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));
    Eliminar1->setObjectName(QStringLiteral("Eliminar1"));
    Detalle1->setObjectName(QStringLiteral("Detalle1"));
    Modificar1->setObjectName(QStringLiteral("Modificar1"));
    connect(Procesar1, &QAction::triggered, this, &InstallmentMaintenance::Procesar1Click);
    connect(YaPagada1, &QAction::triggered, this, &InstallmentMaintenance::YaPagada1Click);
    connect(Eliminar1, &QAction::triggered, this, &InstallmentMaintenance::Eliminar1Click);
    connect(Detalle1, &QAction::triggered, this, &InstallmentMaintenance::Detalle1Click);
    connect(Modificar1, &QAction::triggered, this, &InstallmentMaintenance::Modificar1Click);

    // The panels must exist before ClearInstallmentDetail, which writes into their labels.
    buildDetailPanel();
    buildEditPanel();
    ClearInstallmentDetail();
}

InstallmentMaintenance::~InstallmentMaintenance() = default;

void InstallmentMaintenance::buildDetailPanel() {
    Ui::PanelAviso& ui = *m_detailUi;
    // The designer widgets are built inside the form's PanelAviso, and their pointers are copied
    // into members for the rest of the class.
    ui.setupUi(m_form.PanelAviso);
    LTituloPendiente = ui.LTituloPendiente;
    ImagenDetalle = ui.ImagenDetalle;
    LTTipoTrans = ui.LTTipoTrans;
    LTipoTrans = ui.LTipoTrans;
    LTNroDoc = ui.LTNroDoc;
    LNroDoc = ui.LNroDoc;
    LTDescrip = ui.LTDescrip;
    LDescrip = ui.LDescrip;
    LTBenefi = ui.LTBenefi;
    LBeneficiario = ui.LBeneficiario;
    LTFecha = ui.LTFecha;
    LFecha = ui.LFecha;
    LTMonto = ui.LTMonto;
    LDetalleMonto = ui.LDetalleMonto;
    LTMasDetalle = ui.LTMasDetalle;
    LTCouta = ui.LTCouta;
    LCoutaDetalle = ui.LCoutaDetalle;
    LTBanco = ui.LTBanco;
    LBanco = ui.LBanco;
    LTFechaPagado = ui.LTFechaPagado;
    LFechaPagado = ui.LFechaPagado;
    BProcesar022 = ui.BProcesar022;
    BVolver2032 = ui.BVolver2032;
    BLimpiar010 = ui.BLimpiar010;
    // The amount and the dates never break: their labels take the widest.
    LDetalleMonto->setWordWrap(false);
    // The minimum width is the pixel width of the widest formatted amount plus 4, and is never
    // lowered below the label's existing minimum.
    LDetalleMonto->setMinimumWidth(qMax(
        LDetalleMonto->minimumWidth(),
        LDetalleMonto->fontMetrics().horizontalAdvance(TrimmedAmount(controls::WidestAmount())) +
            4));
    connect(BProcesar022, &QPushButton::clicked, this, &InstallmentMaintenance::BProcesar022Click);
    connect(BVolver2032, &QPushButton::clicked, this, &InstallmentMaintenance::BVolver2032Click);
    // The clear button resets the whole panel and drops the shown record.
    connect(BLimpiar010, &QPushButton::clicked, this,
            &InstallmentMaintenance::ClearInstallmentDetail);
}

void InstallmentMaintenance::buildEditPanel() {
    // The edit panel floats over the form's work area and stays hidden until Modificar1Click shows
    // it.
    PanelEditar = new QFrame(m_form.WorkArea());
    Ui::PanelEditar& ui = *m_editUi;
    ui.setupUi(PanelEditar);
    LTituloEditar = ui.LTituloEditar;
    ENorDocumento = ui.ENorDocumento;
    EFechaVencimiento = ui.EFechaVencimiento;
    EMontoPagar = ui.EMontoPagar;
    BEditar001 = ui.BEditar001;
    BCancelar3002 = ui.BCancelar3002;
    connect(BEditar001, &QPushButton::clicked, this, &InstallmentMaintenance::BEditar001Click);
    connect(BCancelar3002, &QPushButton::clicked, this,
            &InstallmentMaintenance::BCancelar3002Click);
    PanelEditar->hide();
}

// ------------------------------------------------------------------ pop-up

void InstallmentMaintenance::AttachPopup(controls::TNorvaList* list, ListKind kind) {
    // The list pointer is the key, so registering the same list again replaces its kind.
    m_kinds.insert(list, kind);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // PreparePopup runs before the menu opens so the enabled actions match the list that was
    // right-clicked; the click point is mapped from the list's viewport to screen coordinates.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        PreparePopup(list);
        PopupMenuProcesar->popup(list->viewport()->mapToGlobal(at));
    });
}

void InstallmentMaintenance::PreparePopup(controls::TNorvaList* list) {
    m_list = list;
    // A list never registered counts as a document list, so only printing is offered for it.
    const ListKind kind = m_kinds.value(list, ListKind::Documents);
    if (kind == ListKind::Documents) {
        for (QAction* a : {Procesar1, YaPagada1, Eliminar1, Detalle1, Modificar1})
            a->setEnabled(false);
        Imprimir1->setEnabled(true);
        return;
    }
    for (QAction* a : {Procesar1, YaPagada1, Eliminar1, Detalle1, Modificar1})
        a->setEnabled(true);
    // Installments are deleted only from the list of one transaction.
    if (kind == ListKind::DateInstallments)
        Eliminar1->setEnabled(false);
}

// Returns null when there is no list or when the record at the current index is not a TGirosReg.
TGirosRegPtr InstallmentMaintenance::selected(controls::TNorvaList* list) const {
    if (!list)
        return nullptr;
    // The shared pointer is returned, so later changes to the record also show in the list's row.
    return std::dynamic_pointer_cast<TGirosReg>(list->SharedRecordAt(list->ItemIndex()));
}

bool InstallmentMaintenance::isBrowseList(const controls::TNorvaList* list) const {
    // Only the pending page's bank list and date list count as browse lists; they are the ones
    // whose totals are shown and that can be reloaded.
    const PendingPage* pending = m_form.Pending;
    return pending && list &&
           (list == pending->NorvaListPendientesBanco || list == pending->NorvaListFecha);
}

void InstallmentMaintenance::afterTotalsChanged(const controls::TNorvaList* list) {
    PendingPage* pending = m_form.Pending;
    // The totals of the rows as they now are.
    pending->SumTotals(*list);
    pending->ShowTotals();
    // The date page shows the totals it remembers when the user comes back.
    if (list == pending->NorvaListFecha && m_form.ViewMemory.size() > 3) {
        m_form.ViewMemory[1] = CurrencyText(pending->TotalMonto);
        m_form.ViewMemory[2] = CurrencyText(pending->TotalPorPagar);
        m_form.ViewMemory[3] = CurrencyText(pending->TotalVencidos);
    }
}

QString InstallmentMaintenance::folder() const {
    // The installment table's database name is the folder that every write function receives.
    return m_form.TablaGirosPendientes.databaseName();
}

void InstallmentMaintenance::installmentMissing(controls::TNorvaList* list) {
    platform::showError(&m_form, InstallmentNotFound);
    // A browse list is reloaded so the row that no longer exists disappears.
    if (m_form.Pending && isBrowseList(list))
        m_form.Pending->ReloadList(list);
}

// --------------------------------------------------------------- marking paid

void InstallmentMaintenance::Procesar1Click() {
    markPaid(QStringLiteral("Ya se encuentra procesada."));
}

void InstallmentMaintenance::YaPagada1Click() {
    markPaid(QStringLiteral("Ya se encuentra procesada!"));
}

// Checks that an item is selected and not yet paid before the confirmation and the write.
void InstallmentMaintenance::markPaid(const QString& alreadyPaid) {
    const TGirosRegPtr r = selected(m_list);
    if (!r) {
        platform::showInformation(&m_form,
                                  QStringLiteral("Seleccione un ítem antes de modificar!"));
        return;
    }
    if (r->Status) {
        platform::showInformation(&m_form, alreadyPaid);
        return;
    }
    MarkInstallmentPaid(m_list);
}

void InstallmentMaintenance::MarkInstallmentPaid(controls::TNorvaList* list) {
    const TGirosRegPtr r = selected(list);
    if (!r)
        return;
    // When the user declines, nothing is written, but the list is still repainted and focused.
    if (platform::confirm(&m_form, PayQuestion)) {
        Payment paid;
        bool failed = false;
        try {
            paid = WritePayment(folder(), r->AutoIncKey, platform::Clock::instance().today());
        } catch (const std::exception&) {
            failed = true;
            platform::showError(
                &m_form,
                QStringLiteral("Error al editar el campo Status en la tabla m3GirosPendientes"));
        }
        // The record is changed only after a write that did not throw, while the due installments
        // are refreshed after any confirmed attempt.
        if (!failed)
            afterPayment(list, r, paid);
        m_form.RefreshDueInstallments();
    }
    // Repainted so that a changed status shows in the row.
    list->viewport()->update();
    m_form.FocusField(list);
}

void InstallmentMaintenance::afterPayment(controls::TNorvaList* list, const TGirosRegPtr& r,
                                          const Payment& paid) {
    switch (paid.outcome) {
    case WriteOutcome::Missing:
        installmentMissing(list);
        return;
    case WriteOutcome::Changed:
        // Paid already (by another copy of the program): the row as it now is.
        platform::showInformation(&m_form, QStringLiteral("Ya se encuentra procesada!"));
        if (isBrowseList(list))
            m_form.Pending->ReloadList(list);
        return;
    case WriteOutcome::Done:
        break;
    }
    // Only on Done: the record takes its paid date from the row as it was written.
    r->Status = true;
    r->FechaPagado = paid.row.FechaPagado;
    // The payment counts as done even when the transaction of a renewed series is not found; only
    // a message is added.
    if (paid.renewal.transactionMissing)
        platform::showError(&m_form, TransactionNotFound);
    if (isBrowseList(list))
        afterTotalsChanged(list);
}

// Returns the installments that a renewal wrote. The result is empty when the series has no next
// date or when the write throws, and *failed tells the second case apart.
TGirosList InstallmentMaintenance::RenewFixedInstallment(const TGirosReg& r, bool* failed) {
    if (failed)
        *failed = false;
    if (!NextPeriodDate(r.FechaGiro, r.PeriodoFijo))
        return {}; // no series to go on with
    Renewal renewal;
    try {
        renewal = WriteRenewal(folder(), r, platform::Clock::instance().today());
        // A success clears the key, so a later failure for it is reported again.
        m_failedRenewals.remove(r.AutoIncKey);
    } catch (const std::exception&) {
        if (failed)
            *failed = true;
        // Said once: the notice check tries again quietly until it can write.
        if (!m_failedRenewals.contains(r.AutoIncKey))
            platform::showError(&m_form, QStringLiteral("Error al introducir nueva cuota."));
        m_failedRenewals.insert(r.AutoIncKey);
        return {};
    }
    if (renewal.transactionMissing)
        platform::showError(&m_form, TransactionNotFound);
    else if (renewal.outcome == WriteOutcome::Missing)
        platform::showError(&m_form, InstallmentNotFound);
    // The written installments are returned even when a not-found message was shown.
    return std::move(renewal.written);
}

// ------------------------------------------------------------------ deleting

void InstallmentMaintenance::Eliminar1Click() {
    if (!selected(m_list)) {
        platform::showInformation(&m_form, QStringLiteral("Seleccione un ítem a eliminar!"));
        return;
    }
    DeleteInstallment(m_list);
}

void InstallmentMaintenance::DeleteInstallment(controls::TNorvaList* list) {
    // The row is taken before the confirmations, since RemoveItem later needs the position of the
    // deleted item.
    const int row = list ? list->ItemIndex() : -1;
    const TGirosRegPtr r = selected(list);
    if (!r)
        return;
    if (!platform::confirm(&m_form, QStringLiteral("Desea Eliminar la Cuota?")))
        return;
    // The installment as it stands now says whether it ends a fixed series.
    data::Table& giros = m_form.TablaGirosPendientes;
    bool missing = false;
    bool fixed = false;
    // The row is read fresh from the table, and a non-zero FGP_PERIODOFIJO marks it as part of a
    // fixed series, which needs a second confirmation.
    try {
        openOnKey(giros);
        missing = !giros.findKey({r->AutoIncKey});
        fixed = !missing && giros.fieldByName(fields::FGP_PERIODOFIJO).asInteger() != 0;
    } catch (const std::exception&) {
        // The table is closed on both paths before any dialog is shown.
        closeTable(giros);
        platform::showError(
            &m_form, QStringLiteral("Error al eliminar los datos en la tabla m3GirosPendientes"));
        return;
    }
    closeTable(giros);
    if (fixed &&
        !platform::confirm(&m_form, QStringLiteral("La cuota a eliminar es fija, si la elimina no "
                                                   "se crearan mas cuotas. Desea continuar con la "
                                                   "operación?")))
        return;
    Deletion deletion;
    // When the fresh read did not find the row, no delete is attempted and the not-found message
    // follows.
    if (!missing) {
        try {
            deletion = WriteInstallmentDeletion(folder(), r->AutoIncKey);
            // Any outcome other than Done is treated as a missing installment.
            missing = deletion.outcome != WriteOutcome::Done;
        } catch (const std::exception&) {
            platform::showError(
                &m_form,
                QStringLiteral("Error al eliminar los datos en la tabla m3GirosPendientes"));
            m_form.RefreshDueInstallments();
            return;
        }
    }
    const bool deleted = deletion.outcome == WriteOutcome::Done;
    if (missing)
        platform::showError(&m_form, InstallmentNotFound);
    if (deleted && deletion.transactionMissing)
        platform::showError(&m_form, TransactionNotFound);
    // When the deleted installment belongs to the transaction selected on the pending page, its
    // count is lowered by one so it stays correct without a reload.
    if (deleted && !deletion.transactionMissing && m_form.Pending)
        if (TTransReg* t = m_form.Pending->SelectedTransaction(); t && t->Key == r->KeyTransaccion)
            t->NroGiros -= 1;
    if (deleted) {
        // The item is removed at the position taken earlier. An emptied list shows its placeholder
        // and a count of 0.
        list->RemoveItem(row);
        m_form.SetRecordCount(list->Count());
        if (list->Count() == 0) {
            list->ShowPlaceholder();
            m_form.SetRecordCount(0);
        }
    }
    m_form.RefreshDueInstallments();
    // For the bank list, the page's back handler and then its view handler are run, in that order.
    if (m_form.Pending && list == m_form.Pending->NorvaListPendientesBanco) {
        m_form.Pending->BTAnterior0032Click();
        m_form.Pending->BVer008Click();
    }
}

// ------------------------------------------------------------------- editing

void InstallmentMaintenance::Modificar1Click() {
    const TGirosRegPtr r = selected(m_list);
    if (!r) {
        platform::showInformation(&m_form,
                                  QStringLiteral("Seleccione un ítem antes de modificar!"));
        return;
    }
    if (r->Status) {
        platform::showInformation(&m_form, QStringLiteral("Ya se encuentra pagada!"));
        return;
    }
    // The target is kept apart from m_list, which the next pop-up overwrites while the panel is
    // open.
    m_edit = r;
    m_editList = m_list;
    // The rest of the form is disabled, so only the edit panel acts until endEdit turns it back
    // on.
    SetNoticeEnabled(m_form, false);
    m_form.EnableMainMenus(false);
    m_form.PanelPendiente->setEnabled(false);
    SetSideBarEnabled(m_form, false);
    if (m_form.Pending)
        m_form.Pending->BTAnterior0032->setEnabled(false);
    SetTrayItemsEnabled(m_form, false);
    // The document field shows the installment key, and the date and amount fields start from the
    // record's values.
    ENorDocumento->SetInitText(r->AutoIncKey);
    EFechaVencimiento->SetDate(r->FechaGiro);
    EMontoPagar->SetInitText(r->MontoGiro.toDouble());
    PanelEditar->show();
    PanelEditar->raise();
    m_form.FocusField(EFechaVencimiento);
}

void InstallmentMaintenance::BEditar001Click() {
    // An amount of 0,00 is missing as much as an empty field.
    if (EFechaVencimiento->text().isEmpty() || EMontoPagar->text().isEmpty() ||
        !IsAmountGiven(EMontoPagar->CurrencyValue())) {
        platform::showWarning(&m_form, QStringLiteral("Faltan campos por llenar."));
        return;
    }
    const TGirosRegPtr r = m_edit;
    controls::TNorvaList* list = m_editList;
    WriteOutcome outcome = WriteOutcome::Done;
    if (r) {
        try {
            const core::TDateTime date = EFechaVencimiento->Date();
            core::Currency amount = core::Currency::fromDouble(EMontoPagar->RealValue());
            // The edit shows two decimals: an amount of more (written before
            // amounts were whole cents) that the user left as shown stays exact.
            if (amount == r->MontoGiro.roundedToCents())
                amount = r->MontoGiro;
            outcome = WriteInstallmentChange(folder(), *r, date, amount);
            // The record in memory and the totals change only after a write that reports Done.
            if (outcome == WriteOutcome::Done) {
                r->MontoGiro = amount;
                r->FechaGiro = date;
                if (isBrowseList(list))
                    afterTotalsChanged(list);
            } else if (outcome == WriteOutcome::Missing) {
                platform::showError(&m_form, InstallmentNotFound);
            } else {
                // Changed or paid by another copy meanwhile: the row as it now is.
                platform::showInformation(
                    &m_form, QStringLiteral("La cuota fue modificada por otro usuario. Revise sus "
                                            "datos y vuelva a intentarlo."));
            }
        } catch (const std::exception&) {
            platform::showError(
                &m_form, QStringLiteral("Error al editar campos en la tabla m3GirosPendientes"));
        }
    }
    // Runs after every attempt, including a failed one.
    m_form.RefreshDueInstallments();
    if (list) {
        list->viewport()->update();
        m_form.FocusField(list);
    }
    endEdit(true);
    // outcome starts as Done, so an exception or a missing target causes no reload; only a Missing
    // or Changed outcome reloads a browse list.
    if (outcome != WriteOutcome::Done && isBrowseList(list))
        m_form.Pending->ReloadList(list);
}

void InstallmentMaintenance::BCancelar3002Click() {
    // The fields are reset so the next edit does not start from stale values.
    ENorDocumento->SetInitText(0);
    EFechaVencimiento->clear();
    EMontoPagar->SetInitText(0);
    endEdit(false);
}

// Undoes what Modificar1Click disabled, hides the panel, returns focus to the edited list and
// drops the edit target.
void InstallmentMaintenance::endEdit(bool) {
    PanelEditar->hide();
    m_form.PanelPendiente->setEnabled(true);
    if (m_form.Pending)
        m_form.Pending->BTAnterior0032->setEnabled(true);
    // The installments of one transaction keep the frame held until "&Regresar".
    const bool oneTransaction = m_form.Pending && m_form.Pending->ShowsInstallments();
    if (!oneTransaction) {
        SetNoticeEnabled(m_form, true);
        SetSideBarEnabled(m_form, true);
        m_form.EnableMainMenus(true);
        SetTrayItemsEnabled(m_form, true);
    }
    if (m_editList)
        m_form.FocusField(m_editList);
    // Cleared so that a later BEditar001Click without Modificar1Click has no target.
    m_edit.reset();
    m_editList = nullptr;
}

// ------------------------------------------------------------ detail panel

void InstallmentMaintenance::Detalle1Click() {
    const TGirosRegPtr r = selected(m_list);
    if (!r)
        return;
    ShowDetail(r);
}

void InstallmentMaintenance::ShowDetail(const TGirosRegPtr& r) {
    if (!r)
        return;
    // The shown record is kept so a payment from the panel can update it.
    m_detail = r;
    // Type 0 is shown as a cheque, 1 as a debit note, and any other value as empty.
    LTipoTrans->setText(r->TipoTrans == 0   ? QStringLiteral("Cheque")
                        : r->TipoTrans == 1 ? QStringLiteral("Nota Débito")
                                            : QString());
    LDescrip->setText(r->Descripcion);
    LFecha->setText(core::formatShortDate(r->FechaGiro));
    LDetalleMonto->setText(TrimmedAmount(r->MontoGiro));
    LNroDoc->setText(QString::number(r->AutoIncKey));
    LBanco->setText(r->Banco);
    LBeneficiario->setText(r->Beneficiario);
    LCoutaDetalle->setText(QString::number(r->Giro));
    LFechaPagado->setText(r->FechaPagado);
    ImagenDetalle->update();
    ImagenDetalle->show();
    // The pay button is available only for an unpaid installment.
    BProcesar022->setEnabled(!r->Status);
    // The return button appears only while one transaction's installments are on screen.
    if (m_form.Pending && m_form.Pending->ShowsInstallments())
        BVolver2032->show();
    ShowInstallmentDetail(true);
}

void InstallmentMaintenance::ShowInstallmentDetail(bool enable) {
    for (QLabel* caption : {LTMasDetalle, LTBanco, LTCouta, LTBenefi, LTNroDoc, LTTipoTrans,
                            LTDescrip, LTFecha, LTMonto, LTFechaPagado})
        caption->setEnabled(enable);
    if (!m_form.isVisible())
        m_form.show();
    controls::OutlookBar* bar = m_form.OutlookBar;
    const int group = shell::Tm3TransaccionesPendientesForm::GroupPendientes;
    constexpr int DetalleItem = 2;
    // Clicks item 2 of the Pendientes group only when it is not already selected with the panel
    // visible, so the panel is not switched again needlessly.
    if (bar->selectedItem(group) != DetalleItem || !m_form.PanelAviso->isVisible()) {
        bar->setActiveGroup(group);
        bar->clickItem(group, DetalleItem);
    }
}

// Puts the panel back in its empty state: dashes in every value, captions and buttons disabled,
// and no shown record.
void InstallmentMaintenance::ClearInstallmentDetail() {
    ImagenDetalle->hide();
    for (QLabel* caption : {LTNroDoc, LTTipoTrans, LTDescrip, LTFecha, LTMonto, LTMasDetalle,
                            LTBanco, LTBenefi, LTCouta, LTFechaPagado})
        caption->setEnabled(false);
    for (QLabel* value : {LNroDoc, LTipoTrans, LDescrip, LFecha, LDetalleMonto, LBanco,
                          LBeneficiario, LCoutaDetalle, LFechaPagado})
        value->setText(Dash);
    BProcesar022->setEnabled(false);
    BLimpiar010->setEnabled(false);
    m_detail.reset();
}

void InstallmentMaintenance::BProcesar022Click() {
    if (!platform::confirm(&m_form, PayQuestion))
        return;
    bool ok = false;
    // The key comes from the shown number, not from m_detail. After a clear the text is "-", which
    // does not parse, so a default Payment is used and nothing is written.
    const qint64 key = LNroDoc->text().toLongLong(&ok);
    const TGirosRegPtr shown = m_detail;
    try {
        // Paying the newest installment of a fixed series goes on with the
        // series, as it does from the lists.
        const Payment paid =
            ok ? WritePayment(folder(), qint32(key), platform::Clock::instance().today())
               : Payment{};
        if (paid.outcome == WriteOutcome::Missing) {
            platform::showError(&m_form, InstallmentNotFound);
        } else if (paid.outcome == WriteOutcome::Changed) {
            platform::showInformation(&m_form, QStringLiteral("Ya se encuentra procesada!"));
        } else if (paid.renewal.transactionMissing) {
            platform::showError(&m_form, TransactionNotFound);
        }
        // The shown record is updated only when it is still the installment that was paid.
        if (paid.outcome != WriteOutcome::Missing && shown && shown->AutoIncKey == key) {
            shown->Status = paid.row.Status;
            shown->FechaPagado = paid.row.FechaPagado;
        }
    } catch (const std::exception&) {
        platform::showError(
            &m_form,
            QStringLiteral("Error al editar el campo Status en la tabla m3TransPendientes"));
    }
    // Refreshed after every confirmed attempt, whatever the result.
    m_form.RefreshDueInstallments();
}

void InstallmentMaintenance::BVolver2032Click() {
    // Hides the return button, selects the first item of the Pendientes group and shows the
    // matching panel.
    BVolver2032->hide();
    m_form.OutlookBar->setSelectedItem(shell::Tm3TransaccionesPendientesForm::GroupPendientes, 0);
    m_form.ShowPanel(false, false, true, false, false, false, false);
}

} // namespace bank
