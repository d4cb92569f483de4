/*
 * Builds the two account pages of the pending-transactions form and runs their searches. The party
 * page lists one customer's receivables or one supplier's payables in two tabs, and the date page
 * lists every party's documents of one kind. The constructor loads the designer forms into the
 * form's panels and copies their widgets into this object's fields and the form's, so other form
 * code reads the same widgets. Showing a page restores its last search from a slot of the form's
 * view memory. A search runs one statement on the form's shared query through BrowseDocuments,
 * fills the list and the totals, and writes the slot back.
 */
#include "accounts/AccountPages.h"

#include "bank/InstallmentMaintenance.h"
#include "bank/LookupSelection.h"
#include "bank/PageSupport.h"
#include "controls/HeaderSections.h"
#include "controls/Layouts.h"
#include "controls/ListPainting.h"
#include "controls/LookupCombo.h"
#include "controls/RowTexts.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TitleStrip.h"
#include "core/Formats.h"
#include "data/Query.h"
#include "platform/MessageBoxService.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeView>
#include <algorithm>

#include "ui_PanelCuentas.h"
#include "ui_PanelFechaCtas.h"

namespace accounts {

namespace {

// The combo's index is passed to BrowseStatement as the type filter and is saved in view memory.
// Both lists have six entries in the same order, so a saved index stays valid when the page
// switches kinds. The two lists differ only at index 4.
const QStringList ReceivableTypeEntries{QStringLiteral("Todas"), QStringLiteral("Facturas"),
                                        QStringLiteral("N/D"),   QStringLiteral("N/C"),
                                        QStringLiteral("N/CP"),  QStringLiteral("Giros")};
const QStringList PayableTypeEntries{QStringLiteral("Todas"), QStringLiteral("Facturas"),
                                     QStringLiteral("N/D"),   QStringLiteral("N/C"),
                                     QStringLiteral("N/DP"),  QStringLiteral("Giros")};

// A document list painted as a grid with the type abbreviations of its kind,
// its columns as wide as the widest texts its cells show.
void paintDocumentList(controls::TNorvaList* list, controls::HeaderSections* header,
                       controls::DocumentKind kind) {
    // Column 0, the number, is not fitted here. Column 1 fits the widest date, column 2 fits every
    // type abbreviation in turn so it ends as wide as the widest one, and column 3 fits the widest
    // amount.
    header->FitSection(1, controls::DateTimeText(controls::WidestDate()));
    for (const QString& type : controls::TypeAbbreviationSamples())
        header->FitSection(2, type);
    header->FitSection(3, controls::GridAmountText(controls::WidestAmount()));
    list->FollowHeader(header);
    // The closure holds the header pointer and the kind by value, so it needs nothing from the
    // caller once painting starts.
    list->SetOnDrawItem([header, kind](QPainter& p, controls::TNorvaList& l, int index,
                                       const QRect& rect, bool selected) {
        const controls::HeaderSections& h = *header;
        QRect cell =
            controls::DrawListRow(p, l, index, rect, selected, h, QColor(controls::GridText));
        const TCuentas* c = l.RecordAs<TCuentas>(index);
        // A row with no TCuentas record gets only its background.
        if (!c)
            return;
        const QColor none;
        controls::DrawListCell(p, h, l, selected, none, false, false, 0, c->Numero, cell);
        controls::DrawListCell(p, h, l, selected, none, false, true, 1,
                               controls::DateTimeText(c->FechaVencimiento), cell);
        controls::DrawListCell(p, h, l, selected, none, false, false, 2,
                               controls::DocumentTypeAbbreviation(kind, c->TipoTransaccion), cell);
        controls::DrawListCell(p, h, l, selected, none, false, true, 3,
                               controls::GridAmountText(c->SaldoDocumento), cell);
    });
}

// The total labels keep room for the largest amount.
void reserveTotals(std::initializer_list<QLabel*> totals) {
    // A minimum width set elsewhere is only raised, never lowered. The 4 pixels are a margin
    // beyond the formatted width of the largest amount.
    for (QLabel* total : totals)
        total->setMinimumWidth(qMax(
            total->minimumWidth(),
            total->fontMetrics().horizontalAdvance(core::format15(controls::WidestAmount())) + 4));
}

// The selector opens its list by itself when typing starts, on the first row
// that begins with what is typed.
class OpenOnTyping : public QObject {
public:
    // The filter is parented to its selector, so it is deleted with the selector.
    explicit OpenOnTyping(controls::LookupCombo* selector)
        : QObject(selector), m_selector(selector) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Once the list is open, keys reach it without this filter's help.
        if (event->type() != QEvent::KeyPress || m_selector->isDroppedDown())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only printable text typed without Ctrl or Alt opens the list. Navigation keys, shortcuts
        // and keys with empty text pass through untouched.
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        m_selector->showPopup();
        // The typed text is searched in the view only if the popup actually opened.
        if (m_selector->isDroppedDown())
            m_selector->listView()->keyboardSearch(text);
        return false; // the selector still reports the key
    }

private:
    controls::LookupCombo* m_selector;
};

} // namespace

// The pages are built first because they set the form's pointers, such as CClientes, CProveedores
// and the lists, which the attachments below use.
AccountPages::AccountPages(shell::Tm3TransaccionesPendientesForm& form)
    : QObject(&form), m_form(form), m_partyUi(std::make_unique<Ui::PanelCuentas>()),
      m_dateUi(std::make_unique<Ui::PanelFechaCtas>()) {
    buildPartyPage();
    buildDatePage();
    // Maintenance and Lookup are optional on the form. When either is null, its wiring is skipped.
    if (m_form.Maintenance)
        for (controls::TNorvaList* list :
             {NorvaListCtasxCobrar, NorvaListCtasxPagar, NorvaListFechaCtas})
            m_form.Maintenance->AttachPopup(list,
                                            bank::InstallmentMaintenance::ListKind::Documents);
    if (m_form.Lookup) {
        // Closing either selector's list starts a search, but only when that selector's tab is the
        // current one.
        m_form.Lookup->Attach(
            m_form.CClientes, [this] { CClientesCloseUp(); }, false);
        m_form.Lookup->Attach(
            m_form.CProveedores, [this] { CProveedoresCloseUp(); }, false);
    }
}

// Defined here, where the Ui classes are complete, so the unique_ptr members can delete them.
AccountPages::~AccountPages() = default;

void AccountPages::buildPartyPage() {
    Ui::PanelCuentas& ui = *m_partyUi;
    // The widgets belong to the form's panel once setupUi runs. The lines below copy pointers
    // only, some into this object and some into the form, and both sides then read the same
    // widgets.
    ui.setupUi(m_form.PanelCuentas);
    LTopCuentas = ui.LTopCuentas;
    LCuentas = ui.LCuentas;
    LDesdeCtas = ui.LDesdeCtas;
    LHastaCtas = ui.LHastaCtas;
    LTipoTrans = ui.LTipoTrans;
    CTipoTrans = ui.CTipoTrans;
    PControlCuentas = ui.PControlCuentas;
    TabSCobrar = ui.TabSCobrar;
    TabSPagar = ui.TabSPagar;
    CabeceraCtasxCobrar = ui.CabeceraCtasxCobrar;
    CabeceraCtasxPagar = ui.CabeceraCtasxPagar;
    NorvaListCtasxCobrar = ui.NorvaListCtasxCobrar;
    NorvaListCtasxPagar = ui.NorvaListCtasxPagar;
    LMontoDebito = ui.LMontoDebito;
    LMontoCredito = ui.LMontoCredito;
    LSaldo = ui.LSaldo;
    m_form.CClientes = ui.CClientes;
    m_form.CProveedores = ui.CProveedores;
    m_form.EDesdeCtas = ui.EDesdeCtas;
    m_form.EHastaCtas = ui.EHastaCtas;
    m_form.NorvaListCtasxCobrar = ui.NorvaListCtasxCobrar;
    m_form.NorvaListCtasxPagar = ui.NorvaListCtasxPagar;

    // The customer and supplier selectors take turns on one spot; each opens
    // its list by itself when typing starts.
    for (controls::LookupCombo* selector : {m_form.CClientes, m_form.CProveedores}) {
        controls::KeepPlaceWhenHidden(selector);
        selector->installEventFilter(new OpenOnTyping(selector));
    }
    // Leaving either date edit reruns the search for whichever party tab is showing.
    connect(m_form.EDesdeCtas, &controls::TNorvaDateEdit::OnExit, this,
            &AccountPages::CTipoTransChange);
    connect(m_form.EHastaCtas, &controls::TNorvaDateEdit::OnExit, this,
            &AccountPages::CTipoTransChange);

    // The index is set before the signal is connected, so building the page starts no search.
    CTipoTrans->setCurrentIndex(Todas);
    bank::DiscardTypedKeys(CTipoTrans);
    connect(CTipoTrans, &QComboBox::currentIndexChanged, this, &AccountPages::CTipoTransChange);
    // Wide enough for the longest entries of both kinds.
    CTipoTrans->setMinimumContentsLength(
        int(std::max_element(PayableTypeEntries.begin(), PayableTypeEntries.end(),
                             [](const QString& a, const QString& b) { return a.size() < b.size(); })
                ->size()));

    // Both lists show their placeholder until a search fills them.
    for (controls::TNorvaList* list : {NorvaListCtasxCobrar, NorvaListCtasxPagar})
        list->ShowPlaceholder();
    paintDocumentList(NorvaListCtasxCobrar, CabeceraCtasxCobrar,
                      controls::DocumentKind::Receivable);
    paintDocumentList(NorvaListCtasxPagar, CabeceraCtasxPagar, controls::DocumentKind::Payable);
    PControlCuentas->setCurrentWidget(TabSCobrar);
    reserveTotals({LMontoDebito, LMontoCredito, LSaldo});
    // The totals start as a formatted zero amount.
    for (QLabel* label : {LMontoDebito, LMontoCredito, LSaldo})
        label->setText(core::format15(core::Currency()));
}

void AccountPages::buildDatePage() {
    Ui::PanelFechaCtas& ui = *m_dateUi;
    ui.setupUi(m_form.PanelFechaCtas);
    LHeaderFechaCts = ui.LHeaderFechaCts;
    LFechaDesdeCts = ui.LFechaDesdeCts;
    LFechaHastaCts = ui.LFechaHastaCts;
    CabeceraFechaCtas = ui.CabeceraFechaCtas;
    NorvaListFechaCtas = ui.NorvaListFechaCtas;
    BBuscarCts006 = ui.BBuscarCts006;
    GBCuentaConsultar = ui.GBCuentaConsultar;
    CheckCobrar = ui.CheckCobrar;
    CheckPagar = ui.CheckPagar;
    LFechaDebitoCts = ui.LFechaDebitoCts;
    LFechaCreditoCts = ui.LFechaCreditoCts;
    LSaldoCts = ui.LSaldoCts;
    m_form.EFechaDesdeCts = ui.EFechaDesdeCts;
    m_form.EFechaHastaCts = ui.EFechaHastaCts;
    m_form.CheckCobrar = ui.CheckCobrar;
    m_form.CheckPagar = ui.CheckPagar;

    // The two-line rows take their column widths from the hidden header; the
    // captions above the list stand at its columns.
    CabeceraFechaCtas->FitSection(0, controls::ShortDateText(controls::WidestDate()));
    for (const QString& name : controls::TypeNameSamples())
        CabeceraFechaCtas->FitSection(1, name);
    CabeceraFechaCtas->FitSection(2, controls::GridAmountText(controls::WidestAmount()));
    // ui refers into m_dateUi, which lives as long as this object, and this object is also the
    // connection's context, so the captured reference never outlives its target.
    auto placeCaptions = [this, &ui] {
        ui.CaptionsLayout->setColumnMinimumWidth(0, CabeceraFechaCtas->SectionWidth(0));
        ui.CaptionsLayout->setColumnMinimumWidth(1, CabeceraFechaCtas->SectionWidth(1));
    };
    // The captions are placed once now and again on every resize of a header section.
    placeCaptions();
    connect(CabeceraFechaCtas, &QHeaderView::sectionResized, this, placeCaptions);
    NorvaListFechaCtas->FollowHeader(CabeceraFechaCtas);
    NorvaListFechaCtas->SetOnDrawItem([this](QPainter& p, controls::TNorvaList& list, int index,
                                             const QRect& rect, bool selected) {
        // A row with no record passes nullptr, and DrawTwoLineRow draws it without texts.
        const TCuentas* c = list.RecordAs<TCuentas>(index);
        controls::TwoLineTexts texts;
        if (c) {
            texts.dueDate = controls::ShortDateText(c->FechaVencimiento);
            texts.number = c->Numero;
            texts.party = c->Descripcion;
            texts.typeName = controls::DocumentTypeName(c->TipoTransaccion);
            texts.amount = controls::GridAmountText(c->SaldoDocumento);
        }
        controls::DrawTwoLineRow(p, list, index, rect, selected, *CabeceraFechaCtas,
                                 c ? &texts : nullptr);
    });
    NorvaListFechaCtas->ShowPlaceholder();
    connect(BBuscarCts006, &QPushButton::clicked, this, &AccountPages::BBuscarCts006Click);
    reserveTotals({LFechaDebitoCts, LFechaCreditoCts, LSaldoCts});
    for (QLabel* label : {LFechaDebitoCts, LFechaCreditoCts, LSaldoCts})
        label->setText(core::format15(core::Currency()));
}

// ------------------------------------------------------------------ helpers

void AccountPages::closeDropDowns() {
    // CBanco may be null at this point, so every selector is checked before its list is closed.
    for (controls::LookupCombo* selector : {m_form.CBanco, m_form.CClientes, m_form.CProveedores})
        if (selector && selector->isDroppedDown())
            selector->closeUp(true);
}

void AccountPages::setTypeIndex(int index) {
    // The blocker keeps a restored index from emitting currentIndexChanged, which would start a
    // search through CTipoTransChange.
    const QSignalBlocker quiet(CTipoTrans);
    CTipoTrans->setCurrentIndex(index);
}

void AccountPages::setTypeEntries(bool receivables, int index) {
    // clear and addItems each change the current index. Blocking signals lets the page swap its
    // entries without starting a search.
    const QSignalBlocker quiet(CTipoTrans);
    CTipoTrans->clear();
    CTipoTrans->addItems(receivables ? ReceivableTypeEntries : PayableTypeEntries);
    CTipoTrans->setCurrentIndex(index);
}

// Debit and credit depend on the kind, while the balance does not and comes from the totals alone.
void AccountPages::showTotals(const DocumentKind& kind, QLabel* debit, QLabel* credit,
                              QLabel* balance) const {
    debit->setText(core::format15(Totals.Debit(kind)));
    credit->setText(core::format15(Totals.Credit(kind)));
    balance->setText(core::format15(Totals.DocumentBalance()));
}

// ------------------------------------------------------------ opening pages

void AccountPages::ShowCustomerPage() {
    showPartyPage(true);
}

void AccountPages::ShowSupplierPage() {
    showPartyPage(false);
}

void AccountPages::showPartyPage(bool receivables) {
    // The same method serves both parties. Receivables take the customer slot, selector and tab,
    // and payables take the supplier ones.
    const DocumentKind& kind = receivables ? ReceivableDocuments() : PayableDocuments();
    closeDropDowns();
    if (m_form.Lookup)
        m_form.Lookup->LookupMouseSelect = false;
    // The accounts panel is the fifth flag. The date page uses the seventh.
    m_form.ShowPanel(false, false, false, false, true, false, false);
    PControlCuentas->setCurrentWidget(receivables ? TabSCobrar : TabSPagar);

    int typeIndex = Todas;
    const int first = receivables ? CustomerMemorySlot : SupplierMemorySlot;
    // A saved search restores its dates and totals here. Its type index is applied later by
    // setTypeEntries, because the entries must first be swapped for this kind. Without a saved
    // search, the totals are zeroed and the date range is reset.
    if (const std::optional<BrowseMemory> saved = ReadBrowseMemory(m_form.ViewMemory, first)) {
        typeIndex = saved->typeIndex;
        Totals = saved->totals;
        m_form.EDesdeCtas->SetDate(saved->from);
        m_form.EHastaCtas->SetDate(saved->to);
        showTotals(kind, LMontoDebito, LMontoCredito, LSaldo);
    } else {
        for (QLabel* label : {LMontoDebito, LMontoCredito, LSaldo})
            label->setText(core::format15(core::Currency()));
        m_form.ResetDateRange(m_form.EDesdeCtas, m_form.EHastaCtas);
    }

    LCuentas->setText(receivables ? QStringLiteral("Clientes:") : QStringLiteral("Proveedores:"));
    LTopCuentas->setText(receivables ? QStringLiteral(" Cuentas por Cobrar")
                                     : QStringLiteral(" Cuentas por Pagar"));
    m_form.CClientes->setVisible(receivables);
    m_form.CProveedores->setVisible(!receivables);
    // The entries are replaced with signals blocked, so switching pages never searches by itself.
    setTypeEntries(receivables, typeIndex);

    const controls::TNorvaList* list = receivables ? NorvaListCtasxCobrar : NorvaListCtasxPagar;
    // A disabled list shows a count of zero and zeroed totals, even when memory restored totals
    // above.
    if (list->isEnabled()) {
        m_form.SetRecordCount(list->Count());
    } else {
        m_form.SetRecordCount(0);
        for (QLabel* label : {LMontoDebito, LMontoCredito, LSaldo})
            label->setText(core::format15(core::Currency()));
    }
}

void AccountPages::ShowDatePage() {
    closeDropDowns();
    // Only the index is restored, not the entries. The date page's search reads the same
    // CTipoTrans index through BrowseDocuments.
    if (const std::optional<BrowseMemory> saved =
            ReadBrowseMemory(m_form.ViewMemory, DateMemorySlot)) {
        setTypeIndex(saved->typeIndex);
        Totals = saved->totals;
        m_form.EFechaDesdeCts->SetDate(saved->from);
        m_form.EFechaHastaCts->SetDate(saved->to);
        // Totals are shown with the kind of the last date search, which BrowseDocuments records in
        // m_dateReceivables.
        showTotals(m_dateReceivables ? ReceivableDocuments() : PayableDocuments(), LFechaDebitoCts,
                   LFechaCreditoCts, LSaldoCts);
    } else {
        m_form.ResetDateRange(m_form.EFechaDesdeCts, m_form.EFechaHastaCts);
    }
    m_form.ShowPanel(false, false, false, false, false, false, true);
    // The header follows the checks, and Cobrar wins if both are checked. With neither checked,
    // the text is left as it was.
    if (CheckCobrar->isChecked())
        LHeaderFechaCts->setText(QStringLiteral(" Pendientes por Cobrar"));
    else if (CheckPagar->isChecked())
        LHeaderFechaCts->setText(QStringLiteral(" Pendientes por Pagar"));
    m_form.SetRecordCount(NorvaListFechaCtas->isEnabled() ? NorvaListFechaCtas->Count() : 0);
}

// -------------------------------------------------------------------- search

BrowseInputs AccountPages::CustomerInputs() const {
    // The order follows BrowseInputs: panel, list, then balance, credit and debit labels, then the
    // from and to edits, mode, memory slot, party selector and kind. Note that the balance label
    // comes before debit.
    return {m_form.PanelCuentas, NorvaListCtasxCobrar,  LSaldo,
            LMontoCredito,       LMontoDebito,          m_form.EDesdeCtas,
            m_form.EHastaCtas,   BrowseMode::OneParty,  CustomerMemorySlot,
            m_form.CClientes,    &ReceivableDocuments()};
}

BrowseInputs AccountPages::SupplierInputs() const {
    return {m_form.PanelCuentas, NorvaListCtasxPagar,  LSaldo,
            LMontoCredito,       LMontoDebito,         m_form.EDesdeCtas,
            m_form.EHastaCtas,   BrowseMode::OneParty, SupplierMemorySlot,
            m_form.CProveedores, &PayableDocuments()};
}

BrowseInputs AccountPages::DateInputs(bool receivables) const {
    // The date page searches all parties, so it has no selector. Its kind comes from the flag.
    return {m_form.PanelFechaCtas,
            NorvaListFechaCtas,
            LSaldoCts,
            LFechaCreditoCts,
            LFechaDebitoCts,
            m_form.EFechaDesdeCts,
            m_form.EFechaHastaCts,
            BrowseMode::AllParties,
            DateMemorySlot,
            nullptr,
            receivables ? &ReceivableDocuments() : &PayableDocuments()};
}

void AccountPages::BrowseDocuments(const BrowseInputs& in) {
    // The search is skipped when its panel is hidden or it has no kind. m_searching also drops a
    // search requested while another one is still running.
    if (!in.panel || in.panel->isHidden() || !in.kind || m_searching)
        return;
    m_searching = true;
    const DocumentKind& kind = *in.kind;
    const QString& d = kind.documentPrefix;
    bank::ShowMeter(m_form);
    // Totals and the list are cleared before the query runs. After a failure, the page therefore
    // shows and saves only what was read before the error.
    Totals = DocumentTotals();
    in.list->Clear();
    in.list->setEnabled(true);

    // A date of 0 means an empty edit. FechaDesde is bound for every condition except None, and
    // FechaHasta only for Between.
    const bool hasFrom = in.from->Date() != 0;
    const bool hasTo = in.to->Date() != 0;
    const DateCondition dates = BrowseDateCondition(hasFrom, hasTo);
    std::vector<controls::ListRecordPtr> rows;
    data::Query& query = m_form.QueryCtas;
    try {
        // The type index comes from the party page's combo, and the date page's searches use it
        // too.
        const QString sql = BrowseStatement(kind, in.mode, dates, CTipoTrans->currentIndex());
        // The query is shared on the form, so any statement still open is closed and its text
        // cleared first.
        if (query.isOpen())
            query.close();
        query.clearSql();
        query.addSql(sql);
        if (dates != DateCondition::None)
            query.setParamDateTime(QStringLiteral("FechaDesde"), in.from->Date());
        if (dates == DateCondition::Between)
            query.setParamDateTime(QStringLiteral("FechaHasta"), in.to->Date());
        if (in.mode == BrowseMode::OneParty)
            query.setParamString(kind.partyParameter,
                                 in.party ? in.party->displayText() : QString());
        query.open();
        bank::SetMeter(m_form, 0);
        // The columns, found once: a long result is read without looking the
        // names up again on every row.
        data::Field& number = query.fieldByName(d + QStringLiteral("_NUMERO"));
        data::Field& type = query.fieldByName(d + QStringLiteral("_TIPOTRANSACCION"));
        data::Field& due = query.fieldByName(d + QStringLiteral("_FECHAVENCIMIENTO"));
        data::Field& balance = query.fieldByName(d + QStringLiteral("_SALDODOCUMENTO"));
        data::Field& party = query.fieldByName(kind.partyPrefix + QStringLiteral("_DESCRIPCION"));
        for (; !query.eof(); query.next()) {
            auto record = std::make_shared<TCuentas>();
            record->Numero = number.asString();
            // Only the low 8 bits are kept, to fit the quint8 type.
            record->TipoTransaccion = quint8(type.asInteger() & 0xFF);
            record->FechaVencimiento = due.asDateTime();
            record->SaldoDocumento = balance.asCurrency();
            record->Descripcion = party.asString();
            // Each row adds its balance to the totals under its kind and type as it is read.
            Totals.Add(kind, record->TipoTransaccion, record->SaldoDocumento);
            rows.push_back(std::move(record));
        }
        query.clearSql();
    } catch (const std::exception&) {
        // Rows read before the exception are still added below, counted and saved with the totals.
        platform::showError(&m_form, BrowseError(kind));
    }
    // Closed at once, also after a failure: a statement left open would keep
    // its read lock on the suite's table file.
    query.close();
    bank::SetMeter(m_form, 100);

    // The rows are handed to the list only after the query is closed.
    in.list->AddRecords(std::move(rows));
    m_form.SetRecordCount(in.list->Count());
    showTotals(kind, in.debit, in.credit, in.balance);
    BrowseMemory saved;
    saved.typeIndex = CTipoTrans->currentIndex();
    saved.totals = Totals;
    saved.from = in.from->Date();
    saved.to = in.to->Date();
    // The search is saved to its slot even after a failure, so showing the page again restores
    // these dates and totals.
    WriteBrowseMemory(m_form.ViewMemory, in.firstSlot, saved);
    // Only a date search updates the kind that ShowDatePage uses to show the restored totals.
    if (in.firstSlot == DateMemorySlot)
        m_dateReceivables = kind.receivables;
    // An empty result shows the placeholder and a count of zero.
    if (in.list->Count() == 0) {
        m_form.SetRecordCount(0);
        in.list->ShowPlaceholder();
    }
    bank::HideMeter(m_form);
    m_searching = false;
}

void AccountPages::BrowseCustomer() {
    m_form.CClientes->update();
    BrowseDocuments(CustomerInputs());
}

void AccountPages::BrowseSupplier() {
    m_form.CProveedores->update();
    BrowseDocuments(SupplierInputs());
}

// The search reruns only for the party page whose selector is visible and whose tab is current.
// Any other combination, such as the supplier selector showing while the receivable tab is
// current, does nothing.
void AccountPages::CTipoTransChange() {
    const controls::LookupCombo* customers = m_form.CClientes;
    const controls::LookupCombo* suppliers = m_form.CProveedores;
    if (customers->isHidden() && !suppliers->isHidden() &&
        PControlCuentas->currentWidget() == TabSPagar)
        BrowseSupplier();
    else if (!customers->isHidden() && PControlCuentas->currentWidget() == TabSCobrar)
        BrowseCustomer();
}

// The Lookup calls this when the customer list closes. It searches only while the receivable tab
// is current.
void AccountPages::CClientesCloseUp() {
    if (PControlCuentas->currentWidget() == TabSCobrar)
        BrowseCustomer();
}

void AccountPages::CProveedoresCloseUp() {
    if (PControlCuentas->currentWidget() == TabSPagar)
        BrowseSupplier();
}

// The header is set first, then the search runs for the checked kind. When neither box is checked,
// nothing is searched.
void AccountPages::BBuscarCts006Click() {
    if (CheckCobrar->isChecked())
        LHeaderFechaCts->setText(QStringLiteral(" Pendientes por Cobrar"));
    else if (CheckPagar->isChecked())
        LHeaderFechaCts->setText(QStringLiteral(" Pendientes por Pagar"));
    if (CheckCobrar->isChecked())
        BrowseDocuments(DateInputs(true));
    else if (CheckPagar->isChecked())
        BrowseDocuments(DateInputs(false));
}

// The two checks act as a pair. Clicking one unchecks the other and searches at once.
void AccountPages::CheckCobrarClick() {
    CheckCobrar->setChecked(true);
    CheckPagar->setChecked(false);
    BBuscarCts006Click();
}

void AccountPages::CheckPagarClick() {
    CheckPagar->setChecked(true);
    CheckCobrar->setChecked(false);
    BBuscarCts006Click();
}

} // namespace accounts
