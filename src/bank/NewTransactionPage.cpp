/*
 * Binds the widgets of the generated PanelNuevo form, set up on the window's PanelNuevo, to the
 * page's public pointers, and wires the buttons and the application's focus changes to the page.
 * "S&iguiente" checks the first page and builds the schedule into `Transaction`. It also turns off
 * the window's menus, side bar, tray item and notices; "&Volver", "&Cancelar", a successful
 * "&Guardar" or a failed schedule turn them back on. The second page's grid draws each installment
 * through the header's sections. An editing row (`ItemsPanel`) is laid over the selected row, and
 * its date, time and amount editors are stepped through by keys in `eventFilter` and `editorKey`.
 * `focusChanged` drops an open editing row when the focus leaves it, and switches the window's
 * Enter and arrow handling as the focus enters or leaves the second page.
 */
#include "bank/NewTransactionPage.h"

#include "bank/PageSupport.h"
#include "bank/PendingPage.h"
#include "bank/Schedule.h"
#include "bank/TableWrites.h"
#include "controls/DropDown.h"
#include "controls/HeaderSections.h"
#include "controls/Layouts.h"
#include "controls/ListPainting.h"
#include "controls/LookupCombo.h"
#include "controls/RowTexts.h"
#include "controls/Shape.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <stdexcept>

#include "ui_PanelNuevo.h"

namespace bank {

namespace {

// Height in pixels of the editing row and of every editor in it, as set in LayEditingRow.
constexpr int RowHeight = 17;

// The numbers of the grid's header sections.
enum GridColumn { ColCuota = 0, ColFecha = 1, ColHora = 2, ColMonto = 3 };

// Both the main Return key and the keypad Enter count: the grid opens its editing row on either,
// and the editors move forward on either.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The generated widgets become children of the window's PanelNuevo; their pointers are copied into
// public members, so the window and other pages reach them by name.
NewTransactionPage::NewTransactionPage(shell::Tm3TransaccionesPendientesForm& form)
    : QObject(&form), m_form(form), m_ui(std::make_unique<Ui::PanelNuevo>()) {
    Ui::PanelNuevo& ui = *m_ui;
    ui.setupUi(m_form.PanelNuevo);
    LTitulo = ui.LTitulo;
    PageControlNuevo = ui.PageControlNuevo;
    TabNuevaTrans1 = ui.TabNuevaTrans1;
    TabNuevaTrans2 = ui.TabNuevaTrans2;
    CBeneficiarios = ui.CBeneficiarios;
    EDescripcion = ui.EDescripcion;
    EMonto = ui.EMonto;
    EFechaInicio = ui.EFechaInicio;
    EGiros = ui.EGiros;
    CBPeriodos = ui.CBPeriodos;
    MaskEHora = ui.MaskEHora;
    CHoraampm = ui.CHoraampm;
    GroupCuota = ui.GroupCuota;
    CheckBoxFijo = ui.CheckBoxFijo;
    RadioGTipos = ui.RadioGTipos;
    RadioCheque = ui.RadioCheque;
    RadioNotaDebito = ui.RadioNotaDebito;
    BVolver0032 = ui.BVolver0032;
    BGuardar0012 = ui.BGuardar0012;
    BCancelar002 = ui.BCancelar002;
    BSiguiente0033 = ui.BSiguiente0033;
    CabeceraGiros = ui.CabeceraGiros;
    NorvaListGiros = ui.NorvaListGiros;
    ItemsPanel = ui.ItemsPanel;
    LCuota = ui.LCuota;
    EFecha = ui.EFecha;
    EHora = ui.EHora;
    cboAM = ui.cboAM;
    EMontoCuota = ui.EMontoCuota;
    Separador1 = ui.Separador1;
    Separador2 = ui.Separador2;
    Separador3 = ui.Separador3;

    m_form.CBanco->setAcceptOnlyListed(true);
    EFechaInicio->SetDate(platform::Clock::instance().today());
    for (QComboBox* combo : {CBPeriodos, CHoraampm, cboAM})
        DiscardTypedKeys(combo);
    // Watched so that leaving the notice time runs MaskEHoraExit (see the FocusOut branch of
    // eventFilter).
    MaskEHora->installEventFilter(this);
    // A time of day, and no wider.
    MaskEHora->setFixedWidth(qMax(MaskEHora->minimumWidth(),
                                  controls::EditWidthFor(MaskEHora, QStringLiteral("88:88"))));
    // `toggled` also fires on setChecked from code, so unchecking in writeTransaction and
    // BCancelar002Click re-enables EGiros through CheckBoxFijoClick.
    connect(CheckBoxFijo, &QCheckBox::toggled, this, &NewTransactionPage::CheckBoxFijoClick);
    buildSecondPage();

    connect(BSiguiente0033, &QPushButton::clicked, this, &NewTransactionPage::BSiguiente0033Click);
    connect(BGuardar0012, &QPushButton::clicked, this, &NewTransactionPage::BGuardar0012Click);
    connect(BVolver0032, &QPushButton::clicked, this, &NewTransactionPage::BVolver0032Click);
    connect(BCancelar002, &QPushButton::clicked, this, &NewTransactionPage::BCancelar002Click);

    // The whole application's focus moves are watched; focusChanged itself ignores those that end
    // outside this window.
    connect(qApp, &QApplication::focusChanged, this, &NewTransactionPage::focusChanged);
}

NewTransactionPage::~NewTransactionPage() = default;

void NewTransactionPage::buildSecondPage() {
    // The columns fit the widest texts their cells show.
    CabeceraGiros->FitSection(ColCuota, QStringLiteral("9999"));
    CabeceraGiros->FitSection(ColFecha, controls::DateTimeText(controls::WidestDate()));
    for (const QString& time : controls::GridTimeSamples())
        CabeceraGiros->FitSection(ColHora, time);
    CabeceraGiros->FitSection(ColMonto, controls::GridAmountText(controls::WidestAmount()));
    NorvaListGiros->FollowHeader(CabeceraGiros);
    NorvaListGiros->installEventFilter(this);
    // Each row first gets its background from DrawListRow, which returns the rect its cells are
    // drawn in; the four cells follow the header's sections.
    NorvaListGiros->SetOnDrawItem([this](QPainter& p, controls::TNorvaList& list, int index,
                                         const QRect& rect, bool selected) {
        QRect cell = controls::DrawListRow(p, list, index, rect, selected, *CabeceraGiros,
                                           QColor(controls::GridText));
        // When the grid scrolls, the selected row is drawn at a new top; the open editing row is
        // moved there so it stays over its installment.
        if (selected && ItemsPanel->isVisible() && ItemsPanel->y() != rect.top())
            ItemsPanel->move(ItemsPanel->x(), rect.top());
        const TGirosReg* giro = list.RecordAs<TGirosReg>(index);
        // A row whose record is not an installment keeps only what DrawListRow drew.
        if (!giro)
            return;
        const QColor none;
        controls::DrawListCell(p, *CabeceraGiros, list, selected, none, false, false, ColCuota,
                               QString::number(giro->Giro), cell);
        controls::DrawListCell(p, *CabeceraGiros, list, selected, none, false, false, ColFecha,
                               controls::DateTimeText(giro->FechaGiro), cell);
        controls::DrawListCell(p, *CabeceraGiros, list, selected, none, false, false, ColHora,
                               controls::GridTimeText(giro->HoraGiro), cell);
        controls::DrawListCell(p, *CabeceraGiros, list, selected, none, false, true, ColMonto,
                               controls::GridAmountText(giro->MontoGiro), cell);
    });
    connect(NorvaListGiros, &QAbstractItemView::doubleClicked, this,
            &NewTransactionPage::OpenEditingRow);
    NorvaListGiros->ShowPlaceholder();

    // The editing row lies over the grid's rows, in its viewport.
    ItemsPanel->setParent(NorvaListGiros->viewport());
    controls::useNarrowArrow(cboAM);
    // Filtered so that Enter, the arrows and Escape reach editorKey, and leaving EHora runs
    // EHoraExit.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(EFecha), EHora, static_cast<QLineEdit*>(EMontoCuota)})
        edit->installEventFilter(this);
    ItemsPanel->hide();
    LayEditingRow();
}

// The time section is widened, never narrowed, to hold EHora, cboAM and 4 px of margin: with EHora
// at 40 and the combo's hint at 30, the section must be at least 74. Each editor then starts 2 px
// inside its section and is 4 px narrower. cboAM takes what the time section leaves after EHora:
// 74 - 4 - 40 = 30.
void NewTransactionPage::LayEditingRow() {
    // The time's column takes its two editors whole.
    const int timeWidth = controls::EditWidthFor(EHora, QStringLiteral("88:88"));
    if (CabeceraGiros->SectionWidth(ColHora) < timeWidth + cboAM->sizeHint().width() + 4)
        CabeceraGiros->SetSectionWidth(ColHora, timeWidth + cboAM->sizeHint().width() + 4);
    const int thumb = NorvaListGiros->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The panel keeps its current y, so a resize of the grid does not move it off its row; its
    // width leaves the vertical scroll bar uncovered.
    ItemsPanel->setGeometry(0, ItemsPanel->y(), NorvaListGiros->width() - thumb, RowHeight);
    const controls::HeaderSections& h = *CabeceraGiros;
    LCuota->setGeometry(2, 0, h.SectionWidth(ColCuota) - 4, RowHeight);
    EFecha->setGeometry(h.SectionLeft(ColFecha) + 2, 0, h.SectionWidth(ColFecha) - 4, RowHeight);
    EHora->setGeometry(h.SectionLeft(ColHora) + 2, 0, timeWidth, RowHeight);
    cboAM->setGeometry(EHora->x() + EHora->width(), 0, h.SectionWidth(ColHora) - 4 - EHora->width(),
                       RowHeight);
    EMontoCuota->setGeometry(h.SectionLeft(ColMonto) + 2, 0, h.SectionWidth(ColMonto) - 4,
                             RowHeight);
    // Each separator sits one pixel left of the section it opens, on the boundary between two
    // editors.
    Separador1->move(h.SectionLeft(ColFecha) - 1, 0);
    Separador2->move(h.SectionLeft(ColHora) - 1, 0);
    Separador3->move(h.SectionLeft(ColMonto) - 1, 0);
}

// ------------------------------------------------------------------ first page

void NewTransactionPage::Show() {
    // The bank selector, the "Banco" caption and its shadow belong to the window and are shared.
    // They are moved into this panel's search layout each time it is shown, the caption and shadow
    // only when the pending page exists.
    m_form.ShowPanel(true, false, false, false, false, false, false);
    QWidget* panel = m_form.PanelNuevo;
    controls::LookupCombo* bank = m_form.CBanco;
    if (m_form.Pending) {
        controls::PutInCell(m_ui->SearchLayout, m_form.Pending->LBusqueda, 0, 0);
        m_form.Pending->LBusqueda->setText(QStringLiteral("Banco"));
        m_form.Pending->LBusqueda->show();
        m_form.Pending->SSombraBanco->setParent(panel);
        m_form.Pending->SSombraBanco->show();
    }
    controls::PutInCell(m_ui->SearchLayout, bank, 0, 1);
    bank->setEnabled(true);
    bank->clearLookupValue();
    bank->show();
    bank->raise();
    // The beneficiary field may have been placed elsewhere; only then is it put back, spanning
    // three columns, with its tab order to the description restored.
    if (CBeneficiarios->parentWidget() != TabNuevaTrans1) {
        controls::PutInCell(m_ui->FieldsLayout, CBeneficiarios, 0, 1, 1, 3);
        QWidget::setTabOrder(CBeneficiarios, EDescripcion);
    }
    CBeneficiarios->show();
    QWidget::setTabOrder(bank, CBeneficiarios);
    m_form.ClearRecordCount();
    m_form.FocusField(bank);
}

// Neither the number of installments nor the notice time's text is checked here;
// BSiguiente0033Click rejects a count below 1 and a time NoticeTime cannot read.
bool NewTransactionPage::ValidateNewTransaction() const {
    // An amount of 0,00 is missing as much as an empty field.
    return !m_form.CBanco->displayText().isEmpty() && !CBeneficiarios->text().isEmpty() &&
           !EDescripcion->text().isEmpty() && !EFechaInicio->text().isEmpty() &&
           !CBPeriodos->currentText().isEmpty() && !CHoraampm->currentText().isEmpty() &&
           IsAmountGiven(EMonto->CurrencyValue());
}

// The period index -1 leaves no current text, so ValidateNewTransaction fails until a period is
// chosen again.
void NewTransactionPage::ClearNewTransactionPage() {
    EFechaInicio->clear();
    CBeneficiarios->clear();
    EDescripcion->clear();
    CBPeriodos->setCurrentIndex(-1);
    EMonto->SetInitText(0);
    EGiros->SetInitText(1);
    MaskEHora->setText(QStringLiteral("12:00"));
    EFechaInicio->SetDate(platform::Clock::instance().today());
}

// A fixed series is entered with one installment and the count locked. BSiguiente0033Click may
// still replace it with a catch-up count when the first date lies before today.
void NewTransactionPage::CheckBoxFijoClick() {
    if (CheckBoxFijo->isChecked()) {
        EGiros->setEnabled(false);
        EGiros->SetInitText(1);
    } else {
        EGiros->setEnabled(true);
    }
}

// The text is written back only when CheckedNoticeText changed it.
void NewTransactionPage::MaskEHoraExit() {
    const QString checked = CheckedNoticeText(MaskText(MaskEHora));
    if (checked != MaskText(MaskEHora))
        MaskEHora->setText(checked);
}

// The window's menus, side bar, tray item and notices are turned off before anything is built. Any
// std::exception thrown in the try block goes to the catch, which turns them back on. Such an
// exception may be thrown here for a missing period, start date, count, notice time or recordable
// schedule, or come from the called helpers.
void NewTransactionPage::BSiguiente0033Click() {
    if (!ValidateNewTransaction()) {
        platform::showInformation(&m_form, QStringLiteral("Faltan datos por llenar."));
        return;
    }
    SetNoticeEnabled(m_form, false);
    m_form.EnableMainMenus(false);
    SetTrayNoticeItemEnabled(m_form, false);
    SetSideBarEnabled(m_form, false);
    NorvaListGiros->Clear();
    try {
        // A code of 0 means the chosen item has no period.
        const int code = PeriodCodeOfItem(CBPeriodos->currentIndex());
        if (code == 0)
            throw std::runtime_error("no period");
        PeriodCode = code;
        auto transaction = std::make_shared<TTransReg>();
        transaction->Banco = m_form.CBanco->displayText();
        transaction->NroCuenta = m_form.CBanco->lookupValue();
        transaction->Descripcion = EDescripcion->text();
        transaction->Monto = EMonto->CurrencyValue();
        transaction->FechaInicio = EFechaInicio->Date();
        transaction->NroGiros = qint32(EGiros->WholeValue());
        transaction->Beneficiario = CBeneficiarios->text();
        if (transaction->FechaInicio == 0)
            throw std::runtime_error("no start date");

        const core::TDateTime today = platform::Clock::instance().today();
        int count = int(EGiros->WholeValue());
        // Only a fixed series whose first date has passed gets the catch-up count, and the count
        // is shown back in EGiros; BVolver0032Click resets it to 1.
        if (CheckBoxFijo->isChecked() && today > transaction->FechaInicio) {
            count = CatchUpCount(transaction->FechaInicio, today, code);
            EGiros->SetInitText(count);
        }
        if (count < 1)
            throw std::runtime_error("no installments");
        const std::optional<core::TDateTime> time =
            NoticeTime(MaskText(MaskEHora), CHoraampm->currentIndex() == 1);
        if (!time)
            throw std::runtime_error("no notice time");

        ScheduleRequest request;
        request.start = transaction->FechaInicio;
        request.count = count;
        request.periodCode = code;
        request.total = EMonto->CurrencyValue();
        request.fixed = CheckBoxFijo->isChecked();
        // A debit note gives type 1; otherwise, a cheque, type 0.
        request.tipoTrans = RadioNotaDebito->isChecked() ? 1 : 0;
        request.noticeTime = *time;
        transaction->Giros = BuildSchedule(request);
        // A total too small for its count gives installments of 0,00; a long
        // schedule may run past the last date a date field shows.
        if (!IsScheduleRecordable(transaction->Giros))
            throw std::runtime_error("schedule cannot be recorded");
        // The installments go into the grid as its own record type. Transaction is set only after
        // every check passed, so "&Guardar", which returns on null, never writes a half-built
        // schedule.
        std::vector<controls::ListRecordPtr> rows(transaction->Giros.begin(),
                                                  transaction->Giros.end());
        NorvaListGiros->SetRecords(std::move(rows));
        Transaction = std::move(transaction);

        BSiguiente0033->setEnabled(false);
        BVolver0032->show();
        BGuardar0012->show();
        m_form.CBanco->setEnabled(false);
        PageControlNuevo->setCurrentWidget(TabNuevaTrans2);
        m_form.SetRecordCount(count);
    } catch (const std::exception&) {
        // Everything this step took away is given back; the schedule is dropped.
        restoreAfterFailedSchedule();
        platform::showInformation(&m_form, QStringLiteral("Error, verifique los datos llenados."));
    }
}

// Turns back on what BSiguiente0033Click turned off, and puts the page back on its first tab
// without a schedule.
void NewTransactionPage::restoreAfterFailedSchedule() {
    Transaction.reset();
    NorvaListGiros->ShowPlaceholder();
    ItemsPanel->hide();
    PageControlNuevo->setCurrentWidget(TabNuevaTrans1);
    BSiguiente0033->setEnabled(true);
    BVolver0032->hide();
    BGuardar0012->hide();
    m_form.CBanco->setEnabled(true);
    m_form.EnableMainMenus(true);
    SetSideBarEnabled(m_form, true);
    SetTrayNoticeItemEnabled(m_form, true);
    SetNoticeEnabled(m_form, true);
}

// ----------------------------------------------------------------- second page

void NewTransactionPage::OpenEditingRow() {
    // With no selected row, or one that is not an installment, nothing opens.
    const int index = NorvaListGiros->ItemIndex();
    const controls::ListRecordPtr record = NorvaListGiros->SharedRecordAt(index);
    auto giro = std::dynamic_pointer_cast<TGirosReg>(record);
    if (!giro)
        return;
    m_editing = giro;
    LCuota->setText(QString::number(giro->Giro));
    EFecha->SetDate(giro->FechaGiro);
    // The time is shown in 12-hour form, and the combo takes index 1 for the afternoon;
    // CommitEditingRow reads it back the same way.
    EHora->setText(TwelveHourText(giro->HoraGiro));
    cboAM->setCurrentIndex(IsAfternoon(giro->HoraGiro) ? 1 : 0);
    EMontoCuota->SetInitText(giro->MontoGiro.toDouble());
    ItemsPanel->move(0, NorvaListGiros->ItemRect(index).top());
    ItemsPanel->show();
    ItemsPanel->raise();
    m_form.FocusField(EFecha);
    EFecha->selectAll();
}

void NewTransactionPage::EHoraExit() {
    const QString checked = CheckedNoticeText(MaskText(EHora));
    if (checked != MaskText(EHora))
        EHora->setText(checked);
}

// With a row open and an amount of 0,00, nothing is saved and the row stays open. Otherwise the
// date is kept when emptied, and the time is kept when NoticeTime cannot read it; the amount is
// always replaced. With no row open, the row is only closed.
void NewTransactionPage::CommitEditingRow() {
    if (m_editing && !IsAmountGiven(EMontoCuota->CurrencyValue())) {
        // The installment keeps its amount; the row stays open on the amount.
        platform::showInformation(&m_form, QStringLiteral("Faltan datos por llenar."));
        m_form.FocusField(EMontoCuota);
        EMontoCuota->selectAll();
        return;
    }
    if (m_editing) {
        const core::TDateTime date = EFecha->Date();
        // An emptied date keeps the installment's own.
        if (date != 0)
            m_editing->FechaGiro = date;
        if (const std::optional<core::TDateTime> time =
                NoticeTime(CheckedNoticeText(MaskText(EHora)), cboAM->currentIndex() == 1))
            m_editing->HoraGiro = *time;
        m_editing->MontoGiro = EMontoCuota->CurrencyValue();
    }
    CloseEditingRow();
}

// The grid is repainted so the selected row shows again where the panel lay.
void NewTransactionPage::CloseEditingRow() {
    m_editing.reset();
    ItemsPanel->hide();
    m_form.FocusField(NorvaListGiros);
    NorvaListGiros->viewport()->update();
}

// Escape closes the row without saving from any editor. Enter or Down moves forward through date,
// time and amount, and from the amount commits; Up moves back, and from the date closes the row
// unsaved. Every key handled here is consumed; all others return false and go on to the editor.
bool NewTransactionPage::editorKey(QObject* watched, int key) {
    if (key == Qt::Key_Escape) {
        CloseEditingRow();
        return true;
    }
    const bool forward = isEnter(key) || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Up;
    if (!forward && !back)
        return false;
    if (watched == EFecha) {
        if (forward) {
            m_form.FocusField(EHora);
            EHora->selectAll();
        } else {
            CloseEditingRow();
        }
    } else if (watched == EHora) {
        if (forward) {
            m_form.FocusField(EMontoCuota);
            EMontoCuota->selectAll();
        } else {
            m_form.FocusField(EFecha);
            EFecha->selectAll();
        }
    } else if (watched == EMontoCuota) {
        if (forward) {
            CommitEditingRow();
        } else {
            m_form.FocusField(EHora);
            EHora->selectAll();
        }
    }
    return true;
}

bool NewTransactionPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The editing row follows the grid's width, as its layout gives it.
    if (type == QEvent::Resize && watched == NorvaListGiros) {
        LayEditingRow();
        return false;
    }
    if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a pop-up, such as a combo's list, or to another window does not count as
        // leaving the field, so its time is not rewritten.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == MaskEHora)
                MaskEHoraExit();
            else if (watched == EHora)
                EHoraExit();
        }
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == NorvaListGiros) {
        // Enter in the grid opens the editing row like a double-click.
        if (isEnter(key->key())) {
            OpenEditingRow();
            return true;
        }
        return false;
    }
    if (watched == EFecha || watched == EHora || watched == EMontoCuota) {
        // The date editor's own key handling comes first; keys with Alt or Control are left to the
        // editor.
        if (watched == EFecha && EFecha->NorvaDateEditKeyDown(key))
            return true;
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        return editorKey(watched, key->key());
    }
    return false;
}

// Focus moving out of the editing row to a widget outside it drops the row without saving. The
// window's Enter and arrow settings change only when the focus crosses into or out of the second
// page, as tracked by m_inGrid.
void NewTransactionPage::focusChanged(QWidget* old, QWidget* now) {
    if (!now || now->window() != &m_form)
        return; // a pop-up or another window: the focus has not left the page
    if (ItemsPanel->isVisible() && old && ItemsPanel->isAncestorOf(old) &&
        !ItemsPanel->isAncestorOf(now)) {
        m_editing.reset();
        ItemsPanel->hide();
    }
    const bool inside = TabNuevaTrans2->isAncestorOf(now);
    if (inside && !m_inGrid) {
        m_form.SetEnterDefault(true);
        m_form.SetArrowsOff(true);
    } else if (!inside && m_inGrid) {
        m_form.SetEnterMoves(true);
        m_form.SetArrowsOff(false);
    }
    m_inGrid = inside;
}

// ------------------------------------------------------------------- buttons

void NewTransactionPage::BGuardar0012Click() {
    // With no schedule built, or after "&Volver" dropped it, there is nothing to save.
    if (!Transaction)
        return;
    if (!platform::confirm(&m_form, QStringLiteral("Desea guardar la nueva transacción?")))
        return;
    writeTransaction();
}

// The period code is passed only for a fixed series; otherwise 0. On failure, failedTable may name
// the table that failed; when it is left empty, TransPendientes is named.
void NewTransactionPage::writeTransaction() {
    const TTransReg& t = *Transaction;
    ShowMeter(m_form);
    QString failedTable;
    try {
        WriteNewTransaction(
            m_form.TablaTransPendientes.databaseName(), t,
            CheckBoxFijo->isChecked() ? PeriodCode : 0,
            [this](int percent) { SetMeter(m_form, percent); }, &failedTable);
    } catch (const std::exception&) {
        // Nothing of it was written: the page keeps what the user typed and
        // the schedule, so that "&Guardar" can be pressed again.
        HideMeter(m_form);
        platform::showError(
            &m_form, QStringLiteral("Error al introducir los datos en la tabla ") +
                         (failedTable.isEmpty() ? data::schema::TransPendientes : failedTable));
        m_form.FocusField(BGuardar0012);
        return;
    }
    // On success the page is emptied. BVolver0032Click then returns to the first page and drops
    // the schedule. Unchecking "Fija" re-enables EGiros, and the period goes back to the first
    // item.
    ClearNewTransactionPage();
    m_form.CBanco->clearLookupValue();
    m_form.ClearRecordCount();
    m_form.EnableMainMenus(true);
    platform::showInformation(&m_form, QStringLiteral("Sus datos fueron guardados correctamente."));
    HideMeter(m_form);
    SetTrayNoticeItemEnabled(m_form, true);
    m_form.RefreshDueInstallments();
    BVolver0032Click();
    CheckBoxFijo->setChecked(false);
    CBPeriodos->setCurrentIndex(0);
    SetNoticeEnabled(m_form, true);
    m_form.FocusField(m_form.CBanco);
}

// For a fixed series the count goes back to 1, since "S&iguiente" may have replaced it with the
// catch-up count. Any open editing row and the schedule are dropped.
void NewTransactionPage::BVolver0032Click() {
    PageControlNuevo->setCurrentWidget(TabNuevaTrans1);
    m_form.EnableMainMenus(true);
    SetSideBarEnabled(m_form, true);
    BSiguiente0033->setEnabled(true);
    m_form.CBanco->setEnabled(true);
    BVolver0032->hide();
    BGuardar0012->hide();
    m_form.ClearRecordCount();
    SetTrayNoticeItemEnabled(m_form, true);
    SetNoticeEnabled(m_form, true);
    if (CheckBoxFijo->isChecked())
        EGiros->SetInitText(1);
    m_editing.reset();
    ItemsPanel->hide();
    Transaction.reset();
    NorvaListGiros->ShowPlaceholder();
}

// ClearNewTransactionPage leaves no period chosen; the first item is selected again here. The rest
// of the reset runs through BVolver0032Click.
void NewTransactionPage::BCancelar002Click() {
    if (!platform::confirm(&m_form, QStringLiteral("Desea cancelar la operación?")))
        return;
    ClearNewTransactionPage();
    EGiros->SetInitText(1);
    CBPeriodos->setCurrentIndex(0);
    CheckBoxFijo->setChecked(false);
    m_form.CBanco->clearLookupValue();
    m_form.ClearRecordCount();
    BVolver0032Click();
    m_form.EnableMainMenus(true);
    SetTrayNoticeItemEnabled(m_form, true);
    SetNoticeEnabled(m_form, true);
}

} // namespace bank
