/*
 * Drives the pending-transactions panel, which has three tabs. The bank tab lists one account's
 * pending transactions from TablaTransPendientes. The detail tab lists the installments of the
 * chosen transaction from TablaGirosPendientes. The date tab lists installments found by a
 * date-range and status query over both tables. Opening a transaction locks the menus, notice,
 * tray items, selector and side bar until the back button releases them. Both installment lists
 * sum their amounts into the page's three totals, and the date search also saves these totals to
 * the form's ViewMemory so they can be shown again.
 */
#include "bank/PendingPage.h"

#include "bank/DueInstallments.h"
#include "bank/InstallmentMaintenance.h"
#include "bank/LookupSelection.h"
#include "bank/PageSupport.h"
#include "bank/TableWrites.h"
#include "controls/HeaderSections.h"
#include "controls/Layouts.h"
#include "controls/ListPainting.h"
#include "controls/LookupCombo.h"
#include "controls/RowTexts.h"
#include "controls/Shape.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TitleStrip.h"
#include "core/Formats.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

#include "ui_PanelPendiente.h"

namespace bank {

namespace {

// Rows that controls::IsOverdueUnpaid flags for today's date are drawn in the grid red; all other
// rows use the grid text colour.
QColor installmentColour(const TGirosReg& giro) {
    return controls::IsOverdueUnpaid(giro.FechaGiro, giro.Status,
                                     platform::Clock::instance().today())
               ? QColor(controls::GridRed)
               : QColor(controls::GridText);
}

// The columns of the date search, found once per search: a long result is
// read row by row without looking the names up again.
struct SearchColumns {
    // Each pointer refers to a field owned by the query, so the struct is only used inside the
    // read loop of the query it was built from.
    data::Field *key, *giro, *monto, *fecha, *hora, *status, *tipo, *periodo, *pagado, *trans,
        *descripcion, *banco, *beneficiario;

    explicit SearchColumns(data::Query& q)
        : key(&q.fieldByName(fields::FGP_AUTOINCKEY)), giro(&q.fieldByName(fields::FGP_GIRO)),
          monto(&q.fieldByName(fields::FGP_MONTOGIRO)),
          fecha(&q.fieldByName(fields::FGP_FECHAGIRO)), hora(&q.fieldByName(fields::FGP_HORAGIRO)),
          status(&q.fieldByName(fields::FGP_STATUS)), tipo(&q.fieldByName(fields::FGP_TIPOTRANS)),
          periodo(&q.fieldByName(fields::FGP_PERIODOFIJO)),
          pagado(&q.fieldByName(fields::FGP_FECHAPAGADO)),
          trans(&q.fieldByName(fields::FTP_AUTOINCKEY)),
          descripcion(&q.fieldByName(fields::FTP_DESCRIPCION)),
          banco(&q.fieldByName(fields::FTP_BANCO)),
          beneficiario(&q.fieldByName(fields::FTP_BENEFICIARIO)) {}

    // Builds a fresh record from the current row. The casts narrow the engine's integers to the
    // record's widths; for example, TipoTrans keeps only the low byte.
    TGirosRegPtr read() const {
        auto g = std::make_shared<TGirosReg>();
        g->AutoIncKey = qint32(key->asInteger());
        g->Giro = qint32(giro->asInteger());
        g->MontoGiro = monto->asCurrency();
        g->FechaGiro = fecha->asDateTime();
        g->HoraGiro = hora->asDateTime();
        g->Status = status->asBoolean();
        g->TipoTrans = quint8(tipo->asInteger());
        g->PeriodoFijo = qint32(periodo->asInteger());
        g->FechaPagado = pagado->asString();
        g->KeyTransaccion = qint32(trans->asInteger());
        g->Descripcion = descripcion->asString();
        g->Banco = banco->asString();
        g->Beneficiario = beneficiario->asString();
        return g;
    }
};

} // namespace

// Builds the panel's widgets into the form's PanelPendiente, copies the pointers the page uses
// into members, and fits the columns. It then wires painters, menus and buttons and starts on the
// bank tab with the date controls hidden.
PendingPage::PendingPage(shell::Tm3TransaccionesPendientesForm& form)
    : QObject(&form), m_form(form), m_ui(std::make_unique<Ui::PanelPendiente>()) {
    Ui::PanelPendiente& ui = *m_ui;
    // setupUi must run before the pointer copies below, which would otherwise read widgets that do
    // not exist yet.
    ui.setupUi(m_form.PanelPendiente);
    LTituloPendientes = ui.LTituloPendientes;
    LBusqueda = ui.LBusqueda;
    SSombraBanco = ui.SSombraBanco;
    LHasta = ui.LHasta;
    PageControlPendientes = ui.PageControlPendientes;
    TabSheetBanco = ui.TabSheetBanco;
    TabSheetMuestra = ui.TabSheetMuestra;
    TabSheetFecha = ui.TabSheetFecha;
    CabeceraTransPendientes = ui.CabeceraTransPendientes;
    NorvaListTransPendiente = ui.NorvaListTransPendiente;
    StaticText1 = ui.StaticText1;
    CabeceraGirosPendientesBanco = ui.CabeceraGirosPendientesBanco;
    NorvaListPendientesBanco = ui.NorvaListPendientesBanco;
    CabeceraGirosPendientesFecha = ui.CabeceraGirosPendientesFecha;
    NorvaListFecha = ui.NorvaListFecha;
    BVer008 = ui.BVer008;
    BBorrar010 = ui.BBorrar010;
    BTAnterior0032 = ui.BTAnterior0032;
    BBuscar006 = ui.BBuscar006;
    CBStatus = ui.CBStatus;
    SCBStatus = ui.SCBStatus;
    LPorPagar = ui.LPorPagar;
    LTotal = ui.LTotal;
    LVencidos = ui.LVencidos;
    // The bank selector and the date range take turns on the search line.
    m_form.CBanco = ui.CBanco;
    // The form holds these pointers, and the page itself reaches the selector and date edits
    // through m_form afterwards.
    m_form.EFechaDesde = ui.EFechaDesde;
    m_form.EFechaHasta = ui.EFechaHasta;
    for (QWidget* w : {static_cast<QWidget*>(ui.CBanco), static_cast<QWidget*>(ui.EFechaDesde),
                       static_cast<QWidget*>(ui.LHasta), static_cast<QWidget*>(ui.EFechaHasta),
                       static_cast<QWidget*>(ui.StaticText1)})
        controls::KeepPlaceWhenHidden(w);
    // Leaving either date edit runs the search, so a changed range refreshes the list without
    // pressing search. Re-entry while a search runs is dropped by the m_searching check.
    connect(m_form.EFechaDesde, &controls::TNorvaDateEdit::OnExit, this,
            &PendingPage::BBuscar006Click);
    connect(m_form.EFechaHasta, &controls::TNorvaDateEdit::OnExit, this,
            &PendingPage::BBuscar006Click);

    // The columns fit the widest texts their cells show.
    const QString amount = controls::GridAmountText(controls::WidestAmount());
    const QString date = controls::DateTimeText(controls::WidestDate());
    // Each section is widened to its widest sample text: "9999" for the number and count columns,
    // the widest date and amount, and the unpaid status text. The time column tries every sample
    // from GridTimeSamples in turn.
    CabeceraTransPendientes->FitSection(2, QStringLiteral("9999"));
    for (auto [column, text] : {std::pair{0, QStringLiteral("9999")}, std::pair{1, date},
                                std::pair{3, amount}, std::pair{4, controls::StatusText(false)}})
        CabeceraGirosPendientesBanco->FitSection(column, text);
    for (const QString& time : controls::GridTimeSamples())
        CabeceraGirosPendientesBanco->FitSection(2, time);
    for (auto [column, text] :
         {std::pair{0, date}, std::pair{2, amount}, std::pair{3, controls::StatusText(false)}})
        CabeceraGirosPendientesFecha->FitSection(column, text);
    // Each total label gets at least the pixel width of the widest amount in format15 plus 4,
    // keeping any larger minimum it already had.
    for (QLabel* total : {LPorPagar, LTotal, LVencidos})
        total->setMinimumWidth(qMax(
            total->minimumWidth(),
            total->fontMetrics().horizontalAdvance(core::format15(controls::WidestAmount())) + 4));
    ClearTotalLabels();
    for (controls::TNorvaList* list :
         {NorvaListTransPendiente, NorvaListPendientesBanco, NorvaListFecha})
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    NorvaListTransPendiente->FollowHeader(CabeceraTransPendientes);
    NorvaListPendientesBanco->FollowHeader(CabeceraGirosPendientesBanco);
    NorvaListFecha->FollowHeader(CabeceraGirosPendientesFecha);

    // DrawListRow paints the row and returns the rect the cells are drawn into. A row without a
    // transaction record gets only that row painting.
    NorvaListTransPendiente->SetOnDrawItem([this](QPainter& p, controls::TNorvaList& list,
                                                  int index, const QRect& rect, bool selected) {
        const controls::HeaderSections& h = *CabeceraTransPendientes;
        QRect cell =
            controls::DrawListRow(p, list, index, rect, selected, h, QColor(controls::GridText));
        // Null when the row holds no TTransReg.
        const TTransReg* t = list.RecordAs<TTransReg>(index);
        if (!t)
            return;
        const QColor none;
        controls::DrawListCell(p, h, list, selected, none, false, false, 0, t->Descripcion, cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 1, t->Beneficiario, cell);
        controls::DrawListCell(p, h, list, selected, none, false, true, 2,
                               QString::number(t->NroGiros), cell);
    });
    connect(NorvaListTransPendiente, &QAbstractItemView::doubleClicked, this,
            &PendingPage::BVer008Click);
    // The menu is parented to the list, so Qt deletes it together with the list.
    PopupBanco = new QMenu(NorvaListTransPendiente);
    PopupBanco->setObjectName(QStringLiteral("PopupBanco"));
    PopupBanco->addAction(QStringLiteral("Imprimir"))->setObjectName(QStringLiteral("Imprimir2"));
    connect(NorvaListTransPendiente, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // The request point is in viewport coordinates, hence the mapping through
                // viewport() rather than through the list itself.
                PopupBanco->popup(NorvaListTransPendiente->viewport()->mapToGlobal(at));
            });

    NorvaListPendientesBanco->SetOnDrawItem([this](QPainter& p, controls::TNorvaList& list,
                                                   int index, const QRect& rect, bool selected) {
        const controls::HeaderSections& h = *CabeceraGirosPendientesBanco;
        const TGirosReg* g = list.RecordAs<TGirosReg>(index);
        // The record is fetched before DrawListRow because the row colour depends on it; a missing
        // record falls back to the plain text colour.
        QRect cell = controls::DrawListRow(p, list, index, rect, selected, h,
                                           g ? installmentColour(*g) : QColor(controls::GridText));
        if (!g)
            return;
        const QColor none;
        controls::DrawListCell(p, h, list, selected, none, false, false, 0,
                               QString::number(g->Giro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 1,
                               controls::DateTimeText(g->FechaGiro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 2,
                               controls::GridTimeText(g->HoraGiro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, true, 3,
                               controls::GridAmountText(g->MontoGiro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 4,
                               controls::StatusText(g->Status), cell);
    });

    // Rows of the date list come from many transactions, so each row shows its description instead
    // of the installment number and time.
    NorvaListFecha->SetOnDrawItem([this](QPainter& p, controls::TNorvaList& list, int index,
                                         const QRect& rect, bool selected) {
        const controls::HeaderSections& h = *CabeceraGirosPendientesFecha;
        const TGirosReg* g = list.RecordAs<TGirosReg>(index);
        QRect cell = controls::DrawListRow(p, list, index, rect, selected, h,
                                           g ? installmentColour(*g) : QColor(controls::GridText));
        if (!g)
            return;
        const QColor none;
        controls::DrawListCell(p, h, list, selected, none, false, false, 0,
                               controls::DateTimeText(g->FechaGiro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 1, g->Descripcion, cell);
        controls::DrawListCell(p, h, list, selected, none, false, true, 2,
                               controls::GridAmountText(g->MontoGiro), cell);
        controls::DrawListCell(p, h, list, selected, none, false, false, 3,
                               controls::StatusText(g->Status), cell);
    });

    // Typing is blocked so only list choices change the status filter, and each change reruns the
    // date search.
    DiscardTypedKeys(CBStatus);
    connect(CBStatus, &QComboBox::currentIndexChanged, this, &PendingPage::BBuscar006Click);

    connect(BVer008, &QPushButton::clicked, this, &PendingPage::BVer008Click);
    connect(BBorrar010, &QPushButton::clicked, this, &PendingPage::BBorrar010Click);
    connect(BTAnterior0032, &QPushButton::clicked, this, &PendingPage::BTAnterior0032Click);
    connect(BBuscar006, &QPushButton::clicked, this, &PendingPage::BBuscar006Click);

    // The bank page as the window is created.
    for (QWidget* w : {static_cast<QWidget*>(BBuscar006), static_cast<QWidget*>(CBStatus),
                       static_cast<QWidget*>(SCBStatus), static_cast<QWidget*>(ui.EFechaDesde),
                       static_cast<QWidget*>(ui.EFechaHasta)})
        w->hide();
    BVer008->setEnabled(false);
    BBorrar010->setEnabled(false);
    PrepareLists();
    showTab(TabSheetBanco);
}

PendingPage::~PendingPage() = default;

// Puts every list in its placeholder state and points the bank selector at the bank remembered in
// ViewMemory[0]. QList::value gives a default-constructed string when the memory has no such slot.
void PendingPage::PrepareLists() {
    SCBStatus->hide();
    // The selector shows the bank whose transactions the list shows: the one
    // the page remembers, none at the start.
    m_form.CBanco->selectByDisplayText(m_form.ViewMemory.value(0));
    for (controls::TNorvaList* list :
         {NorvaListTransPendiente, NorvaListPendientesBanco, NorvaListFecha})
        list->ShowPlaceholder();
}

// Used after a load that produced no rows: shows the placeholder and zeroes the form's record
// count.
void PendingPage::emptyList(controls::TNorvaList* list) {
    list->ShowPlaceholder();
    m_form.SetRecordCount(0);
}

void PendingPage::ShowTotals() {
    LTotal->setText(core::format15(TotalMonto));
    LPorPagar->setText(core::format15(TotalPorPagar));
    LVencidos->setText(core::format15(TotalVencidos));
}

// Every amount goes into TotalMonto, unpaid ones also into TotalPorPagar, and unpaid ones dated
// before today into TotalVencidos. For example, an unpaid 100 due yesterday plus a paid 50 gives
// totals of 150, 100 and 100.
void PendingPage::addToTotals(const TGirosReg& g, core::TDateTime today) {
    TotalMonto += g.MontoGiro;
    if (!g.Status) {
        TotalPorPagar += g.MontoGiro;
        if (today > g.FechaGiro)
            TotalVencidos += g.MontoGiro;
    }
}

// The totals are reset first, and rows holding no TGirosReg are skipped.
void PendingPage::SumTotals(const controls::TNorvaList& list) {
    TotalMonto = TotalPorPagar = TotalVencidos = core::Currency();
    const core::TDateTime today = platform::Clock::instance().today();
    for (int i = 0; i < list.Count(); ++i)
        if (const TGirosReg* g = list.RecordAs<TGirosReg>(i))
            addToTotals(*g, today);
}

// Shows a zero amount without padding, while ShowTotals sets the padded format15 text.
void PendingPage::ClearTotalLabels() {
    for (QLabel* label : {LPorPagar, LTotal, LVencidos})
        label->setText(TrimmedAmount(core::Currency()));
}

// True only while the panel is visible and the detail tab, with one transaction's installments, is
// current.
bool PendingPage::ShowsInstallments() const {
    return m_form.PanelPendiente->isVisible() &&
           PageControlPendientes->currentWidget() == TabSheetMuestra;
}

// Null when nothing is selected or the selected row holds no transaction.
TTransReg* PendingPage::SelectedTransaction() const {
    return NorvaListTransPendiente->RecordAs<TTransReg>(NorvaListTransPendiente->ItemIndex());
}

// Closes any open selector popup before the page switches. CClientes and CProveedores may be null
// and are then skipped.
void PendingPage::closeDropDowns() {
    for (controls::LookupCombo* selector : {m_form.CBanco, m_form.CClientes, m_form.CProveedores})
        if (selector && selector->isDroppedDown())
            selector->hidePopup();
}

// Both page switches call this to put the caption and the bank selector back into the search grid.
void PendingPage::placeSearchLine() {
    controls::PutInCell(m_ui->SearchLayout, LBusqueda, 0, 0);
    controls::PutInCell(m_ui->SearchLayout, m_form.CBanco, 0, 1, 1, 3);
}

void PendingPage::showTab(QWidget* tab) {
    PageControlPendientes->setCurrentWidget(tab);
    // Only the bank tab needs its widgets reset.
    if (tab != TabSheetBanco)
        return;
    m_form.CBanco->show();
    SSombraBanco->show();
    LBusqueda->show();
    // The description line belongs to the detail tab, and the selector was disabled by
    // BVer008Click.
    StaticText1->hide();
    m_form.CBanco->setEnabled(true);
    if (NorvaListTransPendiente->Count() == 0)
        NorvaListTransPendiente->ShowPlaceholder();
}

// ------------------------------------------------------------------ bank page

void PendingPage::ShowBankPage() {
    closeDropDowns();
    m_form.ShowPanel(false, false, true, false, false, false, false);
    QWidget* panel = m_form.PanelPendiente;
    for (QWidget* w : {static_cast<QWidget*>(m_form.EFechaDesde),
                       static_cast<QWidget*>(m_form.EFechaHasta), static_cast<QWidget*>(LHasta),
                       static_cast<QWidget*>(BBuscar006), static_cast<QWidget*>(CBStatus),
                       static_cast<QWidget*>(SCBStatus), static_cast<QWidget*>(BTAnterior0032)})
        w->hide();
    ClearTotalLabels();
    // Re-parenting hides a widget, so the shadow is shown again below.
    SSombraBanco->setParent(panel);
    placeSearchLine();
    LBusqueda->setText(QStringLiteral("Banco"));
    SSombraBanco->show();
    m_form.CBanco->show();
    m_form.CBanco->raise();
    BVer008->show();
    BBorrar010->show();
    BVer008->setEnabled(false);
    BBorrar010->setEnabled(false);
    showTab(TabSheetBanco);
    m_form.CBanco->selectByDisplayText(m_form.ViewMemory.value(0));
    // The list is enabled only when the last BancoChosen found rows, so that flag decides whether
    // the count and the view and delete buttons come back.
    if (NorvaListTransPendiente->isEnabled()) {
        m_form.SetRecordCount(NorvaListTransPendiente->Count());
        BVer008->setEnabled(true);
        BBorrar010->setEnabled(true);
    } else {
        m_form.SetRecordCount(0);
    }
    m_form.FocusField(m_form.CBanco);
}

// Reloads the transaction list for the selected account. The selector counts as chosen only when
// it has a lookup value and its edit text still equals the chosen entry; partially typed text
// therefore loads nothing and leaves the list empty.
void PendingPage::BancoChosen() {
    controls::LookupCombo* bank = m_form.CBanco;
    NorvaListTransPendiente->Clear();
    std::vector<controls::ListRecordPtr> rows;
    data::Table& table = m_form.TablaTransPendientes;
    const QString account = bank->lookupValue();
    const bool chosen = !account.isEmpty() && bank->displayText() == bank->chosenText();
    if (chosen) {
        try {
            // The table is opened with no index and then switched to the account index. After the
            // load it is closed and the index cleared again.
            table.setIndexName(QString());
            table.open();
            ShowMeter(m_form);
            // The account's transactions through its index: in key order.
            table.setIndexName(data::schema::NroCuentaIndex);
            // The range limits the walk from first() to eof() to the rows of this one account.
            table.setRange(account, account);
            // qMax keeps the divisor at least 1. Because c starts at 0, the first row shows 0:
            // four rows give 0, 25, 50 and 75.
            const int count = qMax(1, table.recordCount());
            int c = 0;
            for (table.first(); !table.eof(); table.next(), ++c) {
                SetMeter(m_form, c * 100 / count);
                auto t = std::make_shared<TTransReg>();
                t->Key = qint32(table.fieldByName(fields::FTP_AUTOINCKEY).asInteger());
                t->Descripcion = table.fieldByName(fields::FTP_DESCRIPCION).asString();
                t->Beneficiario = table.fieldByName(fields::FTP_BENEFICIARIO).asString();
                t->NroGiros = qint32(table.fieldByName(fields::FTP_NROGIROS).asInteger());
                rows.push_back(std::move(t));
            }
        } catch (const std::exception&) {
            // Rows read before the error stay in rows and are still listed below.
            platform::showError(
                &m_form, QStringLiteral("Error al conectarse con la tabla m3TransPendiestes."));
        }
    }
    // An empty result disables the list, which ShowBankPage later reads as "no rows".
    const bool any = !rows.empty();
    NorvaListTransPendiente->AddRecords(std::move(rows));
    NorvaListTransPendiente->setEnabled(any);
    BVer008->setEnabled(any);
    BBorrar010->setEnabled(any);
    HideMeter(m_form);
    table.close();
    table.setIndexName(QString());
    m_form.SetRecordCount(NorvaListTransPendiente->Count());
    // The selector's text is remembered only if the form gave ViewMemory a slot for it.
    if (m_form.ViewMemory.size() > 0)
        m_form.ViewMemory[0] = bank->displayText();
    if (!any)
        emptyList(NorvaListTransPendiente);
}

// Opens the selected transaction's installments on the detail tab and locks the rest of the window
// until BTAnterior0032Click.
void PendingPage::BVer008Click() {
    const controls::ListRecordPtr record =
        NorvaListTransPendiente->SharedRecordAt(NorvaListTransPendiente->ItemIndex());
    // A null cast covers both no selection and a row holding no transaction; either case does
    // nothing.
    const TTransRegPtr t = std::dynamic_pointer_cast<TTransReg>(record);
    if (!t)
        return;
    m_form.EnableMainMenus(false);
    SetNoticeEnabled(m_form, false);
    SetTrayItemsEnabled(m_form, false);
    // The shared pointer is kept so ReloadList can reload this same transaction after the list's
    // records are replaced.
    m_shown = t;
    StaticText1->setText(QStringLiteral(" Descripción: ") + t->Descripcion);
    StaticText1->show();
    BVer008->setEnabled(false);
    BTAnterior0032->show();
    m_form.CBanco->setEnabled(false);
    SetSideBarEnabled(m_form, false);
    listInstallments(*t);
}

// Fills the detail list with the installments of t and sums the totals. The transaction key, bank
// text, beneficiary and description of each record come from t and the selector rather than from
// the installment row.
void PendingPage::listInstallments(const TTransReg& t) {
    TotalMonto = TotalPorPagar = TotalVencidos = core::Currency();
    NorvaListPendientesBanco->Clear();
    ShowMeter(m_form);
    std::vector<controls::ListRecordPtr> rows;
    // today is read once, so every row of one load is judged against the same date.
    const core::TDateTime today = platform::Clock::instance().today();
    data::Table& giros = m_form.TablaGirosPendientes;
    try {
        giros.setIndexName(QString());
        giros.open();
        giros.setIndexName(data::schema::KeyTransaccionIndex);
        giros.cancelRange();
        giros.setRange(t.Key, t.Key);
        const int count = qMax(1, giros.recordCount());
        int b = 0;
        for (giros.first(); !giros.eof(); giros.next()) {
            // The pre-increment makes the last row reach 100: four rows give 25, 50, 75 and 100.
            SetMeter(m_form, ++b * 100 / count);
            auto g = std::make_shared<TGirosReg>();
            ReadInstallmentFields(*g, giros, true);
            g->KeyTransaccion = t.Key;
            g->Banco = m_form.CBanco->displayText();
            g->Beneficiario = t.Beneficiario;
            g->Descripcion = t.Descripcion;
            addToTotals(*g, today);
            rows.push_back(std::move(g));
        }
    } catch (const std::exception&) {
        platform::showError(&m_form, QStringLiteral("Error en la tabla m3GirosPendientes."));
    }
    giros.close();
    giros.setIndexName(QString());
    m_form.TablaTransPendientes.close();
    ShowTotals();
    NorvaListPendientesBanco->AddRecords(std::move(rows));
    m_form.SetRecordCount(NorvaListPendientesBanco->Count());
    if (NorvaListPendientesBanco->Count() == 0)
        emptyList(NorvaListPendientesBanco);
    // Delete acts on transactions only, so it is hidden on the detail tab until
    // BTAnterior0032Click shows it again.
    BBorrar010->hide();
    HideMeter(m_form);
    showTab(TabSheetMuestra);
    if (shell::TAvisoTransaccionesPendientesForm* notice = m_form.noticeWindow();
        notice && notice->isVisible())
        notice->setEnabled(false);
}

// Goes back from the detail tab to the bank tab, undoing each lock BVer008Click set, and clears
// the totals and m_shown.
void PendingPage::BTAnterior0032Click() {
    m_form.EnableMainMenus(true);
    SetTrayItemsEnabled(m_form, true);
    SetNoticeEnabled(m_form, true);
    // A list showing its placeholder counts as 0, whatever Count returns.
    m_form.SetRecordCount(
        NorvaListTransPendiente->IsPlaceholder() ? 0 : NorvaListTransPendiente->Count());
    BTAnterior0032->hide();
    BBorrar010->show();
    BVer008->setEnabled(true);
    SetSideBarEnabled(m_form, true);
    ClearTotalLabels();
    m_shown.reset();
    showTab(TabSheetBanco);
}

// Deletes the selected transaction after the user confirms.
void PendingPage::BBorrar010Click() {
    const int row = NorvaListTransPendiente->ItemIndex();
    const TTransReg* t = NorvaListTransPendiente->RecordAs<TTransReg>(row);
    if (!t)
        return;
    if (!platform::confirm(&m_form, QStringLiteral("Desea Eliminar la Transacción?")))
        return;
    const qint32 key = t->Key;
    bool failed = false;
    bool found = true;
    try {
        // The transaction and its installments go together, or neither.
        found = WriteTransactionDeletion(m_form.TablaTransPendientes.databaseName(), key) ==
                WriteOutcome::Done;
    } catch (const std::exception&) {
        failed = true;
        platform::showError(
            &m_form, QStringLiteral("Error al eliminar los datos en la tabla m3TransPendientes"));
    }
    // found starts true, so a thrown error shows only the write message. A result other than Done
    // shows the not-found message instead.
    if (!found)
        platform::showError(
            &m_form,
            QStringLiteral("Transacción no encontrada. Revise la tabla m3TransPendientes"));
    // The row leaves the list whenever nothing was thrown, including the not-found case.
    if (!failed) {
        NorvaListTransPendiente->RemoveItem(row);
        m_form.SetRecordCount(NorvaListTransPendiente->Count());
        if (NorvaListTransPendiente->Count() == 0) {
            emptyList(NorvaListTransPendiente);
            BVer008->setEnabled(false);
            BBorrar010->setEnabled(false);
        }
    }
    // Runs in every case once the user has confirmed.
    m_form.RefreshDueInstallments();
}

// ------------------------------------------------------------------ date page

void PendingPage::ShowDatePage() {
    // Switches the panel to the date tab: bank widgets are hidden and the date and status controls
    // shown. The list keeps the rows of the last search.
    closeDropDowns();
    m_form.ShowPanel(false, false, true, false, false, false, false);
    ClearTotalLabels();
    for (QWidget* w : {static_cast<QWidget*>(m_form.CBanco), static_cast<QWidget*>(SSombraBanco),
                       static_cast<QWidget*>(BVer008), static_cast<QWidget*>(BBorrar010),
                       static_cast<QWidget*>(BTAnterior0032)})
        w->hide();
    BVer008->setEnabled(false);
    BBorrar010->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(m_form.EFechaDesde), static_cast<QWidget*>(m_form.EFechaHasta),
          static_cast<QWidget*>(LHasta), static_cast<QWidget*>(BBuscar006),
          static_cast<QWidget*>(SCBStatus), static_cast<QWidget*>(CBStatus)})
        w->show();
    placeSearchLine();
    LBusqueda->setText(QStringLiteral("Desde:"));
    LBusqueda->show();
    // An empty ViewMemory[1] means no search has saved totals yet, and the labels keep the zeros
    // set above.
    if (!m_form.ViewMemory.value(1).isEmpty()) {
        TotalMonto = CurrencyFromText(m_form.ViewMemory.value(1));
        TotalPorPagar = CurrencyFromText(m_form.ViewMemory.value(2));
        TotalVencidos = CurrencyFromText(m_form.ViewMemory.value(3));
        ShowTotals();
    }
    // A disabled date list counts as empty; each search enables it again.
    m_form.SetRecordCount(NorvaListFecha->isEnabled() ? NorvaListFecha->Count() : 0);
    showTab(TabSheetFecha);
    m_form.FocusField(BBuscar006);
}

// Runs the date search and fills the date list and totals. m_searching drops calls that arrive
// while a search runs, such as a date edit's OnExit or a status change. Nothing happens when the
// query has no database name.
void PendingPage::BBuscar006Click() {
    if (m_searching || !m_form.Query.databaseName().size())
        return;
    m_searching = true;
    ShowMeter(m_form);
    TotalMonto = TotalPorPagar = TotalVencidos = core::Currency();
    NorvaListFecha->Clear();
    NorvaListFecha->setEnabled(true);

    QString sql = InstallmentSelect +
                  QStringLiteral("FROM m3GirosPendientes, m3TransPendientes WHERE (FTP_AUTOINCKEY "
                                 "= FGP_KEYTRANSACCION) ");
    // A start date alone adds ">= FechaDesde". Any other case with at least one date uses BETWEEN
    // and binds the dates of both edits. With neither date there is no date condition.
    const bool from = !m_form.EFechaDesde->text().isEmpty();
    const bool to = !m_form.EFechaHasta->text().isEmpty();
    int condition = 0;
    if (from && !to) {
        sql += QStringLiteral(" AND (FGP_FECHAGIRO >= :FechaDesde)");
        condition = 1;
    } else if (from || to) {
        sql += QStringLiteral(" AND (FGP_FECHAGIRO BETWEEN :FechaDesde and :FechaHasta) ");
        condition = 2;
    }
    // Index 0 lists all installments, 1 only those with FGP_STATUS set (which addToTotals treats
    // as paid), and any other index only those with it unset.
    switch (CBStatus->currentIndex()) {
    case 0:
        sql += QStringLiteral(" ORDER BY FGP_FECHAGIRO ASC");
        break;
    case 1:
        sql += QStringLiteral(" AND (FGP_STATUS) ORDER BY FGP_FECHAGIRO ASC");
        break;
    default:
        sql += QStringLiteral(" AND NOT(FGP_STATUS) ORDER BY FGP_FECHAGIRO ASC");
        break;
    }

    std::vector<controls::ListRecordPtr> rows;
    // One date for the whole result keeps the overdue test consistent across rows.
    const core::TDateTime today = platform::Clock::instance().today();
    data::Query& query = m_form.Query;
    try {
        query.close();
        query.clearSql();
        query.addSql(sql);
        if (condition >= 1)
            query.setParamDateTime(QStringLiteral("FechaDesde"), m_form.EFechaDesde->Date());
        if (condition == 2)
            query.setParamDateTime(QStringLiteral("FechaHasta"), m_form.EFechaHasta->Date());
        query.open();
        const SearchColumns columns(query);
        for (; !query.eof(); query.next()) {
            TGirosRegPtr g = columns.read();
            addToTotals(*g, today);
            rows.push_back(std::move(g));
        }
    } catch (const std::exception&) {
        platform::showError(
            &m_form,
            QStringLiteral("Error de Consulta al obtener datos de la Tabla m3GirosPendientes."));
    }
    // The loop does not advance the meter; it jumps to 100 once all rows are read.
    SetMeter(m_form, 100);
    NorvaListFecha->AddRecords(std::move(rows));
    m_form.SetRecordCount(NorvaListFecha->Count());
    ShowTotals();
    // The totals are saved as text only when ViewMemory has at least four slots, for ShowDatePage
    // to show them again.
    if (m_form.ViewMemory.size() > 3) {
        m_form.ViewMemory[1] = CurrencyText(TotalMonto);
        m_form.ViewMemory[2] = CurrencyText(TotalPorPagar);
        m_form.ViewMemory[3] = CurrencyText(TotalVencidos);
    }
    if (NorvaListFecha->Count() == 0)
        emptyList(NorvaListFecha);
    HideMeter(m_form);
    query.close();
    // The flag is cleared after any engine error has been caught, so a failed search does not
    // block the next one.
    m_searching = false;
}

// --------------------------------------------------------------- the others

void PendingPage::ShowDetailPanel() {
    // Switches the form to its maintenance panel, sets that panel's title when Maintenance exists,
    // and clears the record count.
    m_form.ShowPanel(false, false, false, false, false, true, false);
    if (m_form.Maintenance)
        m_form.Maintenance->LTituloPendiente->setText(
            QStringLiteral(" Transacción Bancaria Pendiente"));
    m_form.ClearRecordCount();
}

// The detail list is reloaded from m_shown and the date list by rerunning the search. Any other
// list, or the detail list with no transaction shown, is left unchanged.
void PendingPage::ReloadList(controls::TNorvaList* list) {
    if (list == NorvaListPendientesBanco && m_shown)
        listInstallments(*m_shown);
    else if (list == NorvaListFecha)
        BBuscar006Click();
}

// Nothing happens while the panel is hidden.
void PendingPage::FormClose() {
    if (!m_form.PanelPendiente->isVisible())
        return;
    QWidget* tab = PageControlPendientes->currentWidget();
    // The bank and detail tabs return to the bank tab with the locks released and an empty list.
    // The date tab gets its placeholder and blank totals.
    if (tab == TabSheetBanco || tab == TabSheetMuestra) {
        BTAnterior0032Click();
        NorvaListTransPendiente->ShowPlaceholder();
        BVer008->setEnabled(false);
        BBorrar010->setEnabled(false);
        m_form.SetRecordCount(0);
    } else if (tab == TabSheetFecha) {
        NorvaListFecha->ShowPlaceholder();
        ClearTotalLabels();
        m_form.SetRecordCount(0);
    }
}

} // namespace bank
