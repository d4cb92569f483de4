/*
 * Qt Test suite for the accounts pages of a `Program` fixture. Each test builds a fresh `Program`,
 * opens the receivables or payables page and chooses a party in that page's selector. It then
 * checks the listed document numbers, the debit/credit/balance labels, the record count and the
 * `ViewMemory` slots the page writes. Data-driven tests pair a `_data` slot, which declares
 * columns and rows, with a test that `QFETCH`es them in the same order. `addParty` gives a test
 * its own party whose documents alone make the figures. A `RecordingMessageBox` made before an
 * action records every message box it raises.
 */
#include "AccountsFixture.h"
#include "support/RecordingMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>

using namespace accountstest;
using Icon = platform::MessageBoxService::Icon;

namespace {

// One document of a test party: number, type code, balance, due in days from today.
struct Doc {
    QString number;
    // Type code as passed to `Program::document`. In the rows below, codes 1, 2, 3 and 5 list
    // under both kinds, 7 only under receivables, 8 only under payables, and 4 and 6 under
    // neither.
    int type;
    // A zero or negative balance is expected never to be listed or counted, as the spent-balance
    // rows of `figuresByKind` show.
    double balance;
    int due;
};

// A party of its own with the documents, beside the demo's parties.
void addParty(Program& p, Kind kind, const QString& name, const QList<Doc>& docs) {
    // One fixed code per kind, `C0900` for receivables and `P0900` otherwise, so every document
    // added below belongs to this one party.
    const QString code = kind == Receivables ? QStringLiteral("C0900") : QStringLiteral("P0900");
    p.party(kind, code, name);
    // Documents are added after their party and carry its code.
    for (const Doc& d : docs)
        p.document(kind, code, d.number, d.type, d.balance, d.due);
}

// Every document type with a balance, each due on its own day.
const QList<Doc> EveryType{
    {QStringLiteral("F1"), 1, 100.00, -10}, {QStringLiteral("ND2"), 2, 20.00, -5},
    {QStringLiteral("G3"), 3, 40.00, -1},   {QStringLiteral("O4"), 4, 7.00, 0},
    {QStringLiteral("NC5"), 5, 30.00, 2},   {QStringLiteral("O6"), 6, 6.00, 3},
    {QStringLiteral("CP7"), 7, 15.00, 4},   {QStringLiteral("DP8"), 8, 9.00, 5}};

// The party name `chooseParty` looks for in the tests that call `addParty`.
const QString Name = QStringLiteral("Cuenta de Prueba");

} // namespace

// Registers `Doc` with Qt's meta-type system so that `QList<Doc>` can be a `QTest` column and be
// read back with `QFETCH`.
Q_DECLARE_METATYPE(Doc)

namespace {} // namespace

// Each private slot is a test run in turn by `QTEST_MAIN`, and a slot ending in `_data` feeds the
// rows of the test of the same name; `initTestCase` runs once before all of them.
class TstAccountsPage : public QObject {
    Q_OBJECT
private slots:
    // Every expected string below uses a comma for decimals and a dot for thousands, as in
    // "1.234,56", so these formats must be set before any test runs.
    void initTestCase() { useSpanishFormats(); }

    // Opening a page that was never searched: its captions, its selector, its
    // type entries, empty figures and the range up to today.
    void openingAPage_data() {
        // The order of these columns must match the order of the `<<` values in each `newRow`.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("entries");
        // The title keeps its leading space because the label is compared exactly; only the fifth
        // type entry differs between the kinds.
        QTest::newRow("customers")
            << int(Receivables) << " Cuentas por Cobrar"
            << "Clientes:" << QStringList{"Todas", "Facturas", "N/D", "N/C", "N/CP", "Giros"};
        QTest::newRow("suppliers")
            << int(Payables) << " Cuentas por Pagar"
            << "Proveedores:" << QStringList{"Todas", "Facturas", "N/D", "N/C", "N/DP", "Giros"};
    }
    void openingAPage() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QStringList, entries);
        Program p;
        // A reference to the pages object shared by both kinds, so the checks below read whichever
        // page is open.
        accounts::AccountPages& a = *p.pages;
        // The other page is opened first: nothing of it stays.
        p.openPage(kind == Receivables ? Payables : Receivables);
        // Opening the other kind first lets this test confirm that nothing of that page leaks into
        // this one.
        p.openPage(Kind(kind));

        Form& m = *p.module;
        // Every other panel must be hidden once an accounts page is shown.
        for (QWidget* panel : {m.PanelNuevo, m.PanelConfigurar, m.PanelPendiente, m.PanelReporte,
                               m.PanelAviso, m.PanelFechaCtas})
            QVERIFY(!panel->isVisible());
        QVERIFY(m.PanelCuentas->isVisible());
        QCOMPARE(a.LTopCuentas->text(), title);
        QCOMPARE(a.LCuentas->text(), caption);
        // Only the selector of the open kind is visible.
        QCOMPARE(m.CClientes->isVisible(), kind == Receivables);
        QCOMPARE(m.CProveedores->isVisible(), kind == Payables);
        QCOMPARE(a.PControlCuentas->currentWidget(),
                 kind == Receivables ? a.TabSCobrar : a.TabSPagar);
        // Collects the entries exactly as shown, so order and wording both count.
        QStringList shown;
        for (int i = 0; i < a.CTipoTrans->count(); ++i)
            shown << a.CTipoTrans->itemText(i);
        QCOMPARE(shown, entries);
        QCOMPARE(a.CTipoTrans->currentIndex(), 0);
        QVERIFY(m.EDesdeCtas->text().isEmpty());
        QCOMPARE(m.EHastaCtas->Date(), Today);
        // `figures` yields debit, credit and balance joined by "/", the form of every expected
        // string in these tests.
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "0,00/0,00/0,00");
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 0"));
        // Before any search, the list holds its placeholder and stays disabled.
        QVERIFY(p.list(Kind(kind))->IsPlaceholder() && !p.list(Kind(kind))->isEnabled());
        // A drop-down closed without a key is not yet a choice on this page.
        QVERIFY(!m.Lookup->LookupMouseSelect);
        const controls::HeaderSections* header =
            kind == Receivables ? a.CabeceraCtasxCobrar : a.CabeceraCtasxPagar;
        // Five header sections, with the amount in section 3.
        QCOMPARE(header->SectionCount(), 5);
        QCOMPARE(header->SectionCaption(0), QStringLiteral("Número"));
        QCOMPARE(header->SectionCaption(3), QStringLiteral("Monto"));
        QVERIFY(header->SectionWidth(3) >= 115); // wider where the largest amount needs it
        QCOMPARE(p.list(Kind(kind))->ItemHeight(), 15);
    }

    // The debit, credit and balance figures by kind: what a receivable owes is
    // its debit, what a payable is owed its credit; codes the kind does not
    // have, other codes and spent balances count nowhere.
    void figuresByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<Doc>>("docs");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QStringList>("listed");
        // For a receivable, debit is F 100 + ND 20 = 120, credit is NC 30, and balance is 120 − 30
        // = 90.
        const QList<Doc> three{{"F", 1, 100.00, -3}, {"ND", 2, 20.00, -2}, {"NC", 5, 30.00, -1}};
        QTest::newRow("customer: invoice, debit note, credit note")
            << int(Receivables) << three << "120,00/30,00/90,00" << QStringList{"F", "ND", "NC"};
        // For a payable, the roles swap: debit is ND 20, credit is F 100 + NC 30 = 130, and
        // balance is 130 − 20 = 110.
        QTest::newRow("supplier: invoice, debit note, credit note")
            << int(Payables) << three << "20,00/130,00/110,00" << QStringList{"F", "ND", "NC"};
        // Codes 7 and 8 each belong to one kind only. A customer lists G 50 as debit and CP 15 as
        // credit, giving 35, and DP is dropped; a supplier lists DP 4 as debit and G 50 as credit,
        // giving 46.
        const QList<Doc> draft{{"G", 3, 50.00, -2}, {"CP", 7, 15.00, -1}, {"DP", 8, 4.00, 0}};
        QTest::newRow("customer: draft, pending credit note")
            << int(Receivables) << draft << "50,00/15,00/35,00" << QStringList{"G", "CP"};
        QTest::newRow("supplier: draft, pending debit note")
            << int(Payables) << draft << "4,00/50,00/46,00" << QStringList{"G", "DP"};
        // Codes 4 and 6 never list, F0 has a zero balance and FN a negative one, so only F with
        // 1.234,56 remains under either kind.
        const QList<Doc> never{{"F", 1, 1234.56, -9},
                               {"O4", 4, 500.00, -8},
                               {"O6", 6, 700.00, -7},
                               {"F0", 1, 0.00, -6},
                               {"FN", 1, -5.00, -5}};
        QTest::newRow("customer: other types and spent balances")
            << int(Receivables) << never << "1.234,56/0,00/1.234,56" << QStringList{"F"};
        QTest::newRow("supplier: other types and spent balances")
            << int(Payables) << never << "0,00/1.234,56/1.234,56" << QStringList{"F"};
        // The balance keeps its sign: 10,00 − 25,50 = -15,50.
        QTest::newRow("customer: more credit than debit")
            << int(Receivables) << QList<Doc>{{"F", 1, 10.00, -1}, {"NC", 5, 25.50, 0}}
            << "10,00/25,50/-15,50" << QStringList{"F", "NC"};
    }
    void figuresByKind() {
        QFETCH(int, kind);
        QFETCH(QList<Doc>, docs);
        QFETCH(QString, figures);
        QFETCH(QStringList, listed);
        Program p;
        // The party and its documents exist before the page opens.
        addParty(p, Kind(kind), Name, docs);
        // Made before the search, so any message box that the search raises is recorded.
        RecordingMessageBox boxes;
        p.openPage(Kind(kind));
        // `QVERIFY` ends the test here if `chooseParty` returns false.
        QVERIFY(chooseParty(p.selector(Kind(kind)), Name));
        accounts::AccountPages& a = *p.pages;
        // `::figures` names the helper, because the local `QString figures` from `QFETCH` hides
        // it.
        QCOMPARE(::figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), figures);
        QCOMPARE(numbers(p.list(Kind(kind))), listed);
        QVERIFY(p.list(Kind(kind))->isEnabled());
        // The record count matches the number of rows listed.
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: %1").arg(listed.size()));
        // A successful search shows no message box.
        QVERIFY(boxes.calls.isEmpty());
    }

    // Each entry of the type filter lists its code alone; changing the entry
    // searches again for the party shown.
    void typeFilter_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("listed");
        // "Todas" lists six of the eight documents. A customer gets CP7 and a supplier gets DP8,
        // while O4 and O6 never list.
        QTest::newRow("customer Todas")
            << int(Receivables) << 0 << QStringList{"F1", "ND2", "G3", "NC5", "CP7"};
        QTest::newRow("customer Facturas") << int(Receivables) << 1 << QStringList{"F1"};
        QTest::newRow("customer N/D") << int(Receivables) << 2 << QStringList{"ND2"};
        QTest::newRow("customer N/C") << int(Receivables) << 3 << QStringList{"NC5"};
        // Entry 4 is "N/CP" on the customer page and selects code 7.
        QTest::newRow("customer N/CP") << int(Receivables) << 4 << QStringList{"CP7"};
        // "Giros", entry 5, selects code 3.
        QTest::newRow("customer Giros") << int(Receivables) << 5 << QStringList{"G3"};
        QTest::newRow("supplier Todas")
            << int(Payables) << 0 << QStringList{"F1", "ND2", "G3", "NC5", "DP8"};
        QTest::newRow("supplier Facturas") << int(Payables) << 1 << QStringList{"F1"};
        QTest::newRow("supplier N/D") << int(Payables) << 2 << QStringList{"ND2"};
        QTest::newRow("supplier N/C") << int(Payables) << 3 << QStringList{"NC5"};
        // Entry 4 is "N/DP" on the supplier page and selects code 8.
        QTest::newRow("supplier N/DP") << int(Payables) << 4 << QStringList{"DP8"};
        QTest::newRow("supplier Giros") << int(Payables) << 5 << QStringList{"G3"};
    }
    void typeFilter() {
        QFETCH(int, kind);
        QFETCH(int, entry);
        QFETCH(QStringList, listed);
        Program p;
        addParty(p, Kind(kind), Name, EveryType);
        p.openPage(Kind(kind));
        // An empty upper bound lets NC5, O6, CP7 and DP8, due 2 to 5 days ahead, into the search.
        setDateAndLeave(p.module->EHastaCtas, 0); // every due date
        QVERIFY(chooseParty(p.selector(Kind(kind)), Name));
        // Back to "Todas" first where the entry is another, so that the entry
        // chosen is a change.
        if (entry == 0)
            p.pages->CTipoTrans->setCurrentIndex(1);
        // Only a real change of index searches again, hence the detour through entry 1 when the
        // target is entry 0.
        p.pages->CTipoTrans->setCurrentIndex(entry);
        QCOMPARE(numbers(p.list(Kind(kind))), listed);
        // The type entry is saved as text in `ViewMemory` slot 4 for receivables and slot 10 for
        // payables; entry 3 is stored as "3".
        QCOMPARE(p.module->ViewMemory.at(kind == Receivables ? 4 : 10), QString::number(entry));
    }

    // The range of due dates, set in the date edits: leaving either searches.
    void dateRange_data() {
        QTest::addColumn<int>("from"); // days from today; 0 = empty
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("listed");
        const int none = 0;
        // Here `to` = 1 stands for today itself, so Y (400 days overdue), A and T are listed while
        // B and C, due later, are not.
        QTest::newRow("up to today, however old")
            << none << 1 << QStringList{"Y", "A", "T"}; // 1 = today, see below
        QTest::newRow("no range") << none << none << QStringList{"Y", "A", "T", "B", "C"};
        QTest::newRow("from a date on") << -10 << none << QStringList{"A", "T", "B", "C"};
        // A at −10 and B at +10 both sit on an edge and are both listed.
        QTest::newRow("between, both days included") << -10 << 10 << QStringList{"A", "T", "B"};
        QTest::newRow("one day") << 10 << 10 << QStringList{"B"};
        // The range 11 to 29 falls between B at +10 and C at +30.
        QTest::newRow("nothing in it") << 11 << 29 << QStringList{};
    }
    void dateRange() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, listed);
        Program p;
        // Balances are powers of two, so each set of listed documents has its own total; for
        // example A + T + B = 14.
        addParty(p, Receivables, Name,
                 {{"Y", 1, 1.00, -400},
                  {"A", 1, 2.00, -10},
                  {"T", 1, 4.00, 0},
                  {"B", 1, 8.00, 10},
                  {"C", 1, 16.00, 30}});
        p.openPage(Receivables);
        QVERIFY(chooseParty(p.module->CClientes, Name));
        // Maps a row's offset to the value written: 0 becomes 0.0 for an empty edit, 1 becomes
        // `Today`, and any other offset is added to `Today`, so no row can ask for tomorrow.
        auto day = [](int offset) {
            return offset == 0 ? 0.0 : offset == 1 ? Today : Today + offset;
        };
        // The lower bound is set and left first, then the upper; the list is checked after both.
        setDateAndLeave(p.module->EDesdeCtas, day(from));
        setDateAndLeave(p.module->EHastaCtas, day(to));
        QCOMPARE(numbers(p.module->Accounts->NorvaListCtasxCobrar), listed);
        // Adds the balances of the expected rows. All are invoices of a customer, so the balance
        // label equals this debit sum.
        double total = 0;
        for (const QString& n : listed)
            total += QMap<QString, double>{{"Y", 1}, {"A", 2}, {"T", 4}, {"B", 8}, {"C", 16}}[n];
        // Both sides are trimmed, so any padding from `format15` does not affect the comparison.
        QCOMPARE(trimmed(p.pages->LSaldo),
                 core::format15(core::Currency::fromDouble(total)).trimmed());
    }

    // A search that finds nothing: the placeholder, a disabled list, no
    // record and zero figures, whatever the previous search showed.
    void nothingFound_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("party");
        // This customer's documents fall outside the default range ending today.
        QTest::newRow("customer with documents due later")
            << int(Receivables) << "Panadería San José";
        QTest::newRow("supplier with spent and other documents")
            << int(Payables) << "Suministros Industriales Lara";
    }
    void nothingFound() {
        QFETCH(int, kind);
        QFETCH(QString, party);
        Program p;
        RecordingMessageBox boxes;
        // The message recorder exists before any search here, so the empty result must raise no
        // box.
        p.openPage(Kind(kind));
        const QString before = kind == Receivables ? QStringLiteral("Abastos El Llanero")
                                                   : QStringLiteral("Alimentos Polar Comercial");
        // A first party with two documents, filtered to one below, leaves a non-empty list behind.
        QVERIFY(chooseParty(p.selector(Kind(kind)), before));
        QCOMPARE(p.list(Kind(kind))->Count(), 2);
        p.pages->CTipoTrans->setCurrentIndex(1); // "Facturas"
        QCOMPARE(p.list(Kind(kind))->Count(), 1);

        // The "Facturas" filter is still set when the second party is searched.
        QVERIFY(chooseParty(p.selector(Kind(kind)), party));
        controls::TNorvaList* list = p.list(Kind(kind));
        // The placeholder is a single item reading "$".
        QVERIFY(list->IsPlaceholder());
        QCOMPARE(list->Count(), 1);
        QCOMPARE(list->ItemText(0), QStringLiteral("$"));
        QVERIFY(!list->isEnabled());
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 0"));
        accounts::AccountPages& a = *p.pages;
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "0,00/0,00/0,00");
        QVERIFY(boxes.calls.isEmpty());
        const int slot = kind == Receivables ? 4 : 10;
        // The four slots hold the kept entry "1" followed by zeros for the three amounts.
        QCOMPARE(p.module->ViewMemory.mid(slot, 4), (QStringList{"1", "0", "0", "0"}));
    }

    // Two customers (or suppliers) of one name are listed together, by due date.
    void sameNameListedTogether_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("figures");
        QTest::newRow("customers")
            << int(Receivables) << "Comercial Los Andes, C.A."
            << QStringList{"000120", "000121", "000122"} << "6.175,40/0,00/6.175,40";
        // Debit 60,00 against credit 845,75 gives 845,75 − 60,00 = 785,75.
        QTest::newRow("suppliers") << int(Payables) << "Papelera Guaicaipuro"
                                   << QStringList{"PG-1020", "PG-1033"} << "60,00/845,75/785,75";
    }
    void sameNameListedTogether() {
        QFETCH(int, kind);
        QFETCH(QString, party);
        QFETCH(QStringList, listed);
        QFETCH(QString, figures);
        Program p;
        p.openPage(Kind(kind));
        // An empty upper bound admits the later documents of both parties of the name.
        setDateAndLeave(p.module->EHastaCtas, 0);
        QVERIFY(chooseParty(p.selector(Kind(kind)), party));
        // Rows of both parties come out in a single list, ordered by due date.
        QCOMPARE(numbers(p.list(Kind(kind))), listed);
        accounts::AccountPages& a = *p.pages;
        QCOMPARE(::figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), figures);
    }

    // The party searched is the one the selector shows: at first the first
    // customer by name, before any choice.
    void partyShownIsSearched() {
        Program p;
        p.openPage(Receivables);
        // With no choice made, the selector already shows the first customer by name.
        QCOMPARE(p.module->CClientes->displayText(), QStringLiteral("Abastos El Llanero"));
        // Changing the entry searches for the party shown, even though none was chosen.
        p.pages->CTipoTrans->setCurrentIndex(1);
        QCOMPARE(numbers(p.pages->NorvaListCtasxCobrar), QStringList{"000101"});
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 1"));
        // The receivables slot records "1", the entry just set.
        QCOMPARE(p.module->ViewMemory.at(4), QStringLiteral("1"));
    }

    // Coming back to a page shows the type entry, the dates and the figures
    // of its last search, in the same labels, without searching again; a page
    // never searched opens empty, whatever the other page holds.
    void savedStateComesBack() {
        Program p;
        Form& m = *p.module;
        accounts::AccountPages& a = *p.pages;
        p.openPage(Payables);
        setDateAndLeave(m.EDesdeCtas, Today - 30);
        setDateAndLeave(m.EHastaCtas, Today + 30);
        QVERIFY(chooseParty(m.CProveedores, QStringLiteral("Transporte Rápido Oriente")));
        // The entry is already 0 on a fresh page, so this line changes no index.
        a.CTipoTrans->setCurrentIndex(0);
        QCOMPARE(numbers(a.NorvaListCtasxPagar), (QStringList{"TRO-889", "TRO-890"}));
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "75,50/120,00/44,50");
        // From slot 10 on: the entry, then 120, 75,5 and 44,5 (the credit, debit and balance of
        // the search, written without trailing zeros), then the two bounds as dates.
        QCOMPARE(m.ViewMemory.mid(10, 6),
                 (QStringList{"0", "120", "75,5", "44,5", "10/04/2026", "09/06/2026"}));

        // The customer page, never searched, opens empty and with today's range.
        p.openPage(Receivables);
        // Each page keeps its own type entry and dates.
        QCOMPARE(a.CTipoTrans->currentIndex(), 0);
        QVERIFY(m.EDesdeCtas->text().isEmpty());
        QCOMPARE(m.EHastaCtas->Date(), Today);
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "0,00/0,00/0,00");
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 0"));
        QVERIFY(chooseParty(m.CClientes, QStringLiteral("Abastos El Llanero")));
        // Customer and supplier pages now hold different saved states.
        a.CTipoTrans->setCurrentIndex(5); // "Giros"
        QCOMPARE(numbers(a.NorvaListCtasxCobrar), QStringList{"000102"});
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "640,25/0,00/640,25");

        // A document written meanwhile shows only when the page is searched again.
        p.document(Payables, QStringLiteral("P0003"), QStringLiteral("TRO-900"), 5, 1000.00, 1);
        // Leaving for the date page and returning must restore the saved state rather than search
        // again.
        p.openDatePage();
        p.openPage(Payables);
        QCOMPARE(a.CTipoTrans->currentIndex(), 0);
        // The fifth entry is relabelled for the page being shown.
        QCOMPARE(a.CTipoTrans->itemText(4), QStringLiteral("N/DP"));
        QCOMPARE(m.EDesdeCtas->Date(), Today - 30);
        QCOMPARE(m.EHastaCtas->Date(), Today + 30);
        // Still the old figures: the new document is not counted yet.
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "75,50/120,00/44,50");
        QCOMPARE(numbers(a.NorvaListCtasxPagar), (QStringList{"TRO-889", "TRO-890"}));
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 2"));
        QCOMPARE(m.CProveedores->displayText(), QStringLiteral("Transporte Rápido Oriente"));

        p.openPage(Receivables);
        // The customer page brings back its own entry, 5, and not the supplier page's 0.
        QCOMPARE(a.CTipoTrans->currentIndex(), 5);
        QCOMPARE(a.CTipoTrans->itemText(4), QStringLiteral("N/CP"));
        QVERIFY(m.EDesdeCtas->text().isEmpty());
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "640,25/0,00/640,25");
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 1"));

        // Searching again takes the new document in.
        p.openPage(Payables);
        // The N/C filter keeps TRO-889 and the new TRO-900 and drops TRO-890. Credit is 120,00 +
        // 1.000,00 = 1.120,00 and debit is 0,00.
        a.CTipoTrans->setCurrentIndex(3); // "N/C"
        QCOMPARE(numbers(a.NorvaListCtasxPagar), (QStringList{"TRO-889", "TRO-900"}));
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "0,00/1.120,00/1.120,00");
    }

    // A missing table: its message, and the page still shows what it read
    // (nothing) with its figures, record count and saved state.
    void missingTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("message");
        QTest::newRow("receivables") << int(Receivables) << "Abastos El Llanero"
                                     << "Error de Consulta al obtener datos de la Tabla "
                                        "SCuentasxCobrar.";
        QTest::newRow("payables") << int(Payables) << "Alimentos Polar Comercial"
                                  << "Error de Consulta al obtener datos de la Tabla "
                                     "SCuentasxPagar.";
    }
    void missingTable() {
        QFETCH(int, kind);
        QFETCH(QString, party);
        QFETCH(QString, message);
        Program p;
        p.openPage(Kind(kind));
        QVERIFY(chooseParty(p.selector(Kind(kind)), party));
        // The first search succeeds, so the failure below replaces a filled list.
        QCOMPARE(p.list(Kind(kind))->Count(), 2);

        // `QVERIFY` ends the test if the table could not be removed.
        QVERIFY(p.removeTable(Kind(kind)));
        // Made after the first search, so only boxes from later searches are recorded.
        RecordingMessageBox boxes;
        // Changing the entry starts the search that meets the missing table.
        p.pages->CTipoTrans->setCurrentIndex(1);
        // Exactly one message, with the text for this kind's table.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.calls.first().icon, Icon::Error);
        QCOMPARE(boxes.calls.first().buttons, platform::MessageBoxService::Buttons::Ok);
        controls::TNorvaList* list = p.list(Kind(kind));
        QVERIFY(list->IsPlaceholder() && !list->isEnabled());
        QCOMPARE(p.recordCount(), QStringLiteral("Registros: 0"));
        accounts::AccountPages& a = *p.pages;
        QCOMPARE(figures(a.LMontoDebito, a.LMontoCredito, a.LSaldo), "0,00/0,00/0,00");
        const int slot = kind == Receivables ? 4 : 10;
        // The saved state is the same as after an empty search: entry "1" and three zero amounts.
        QCOMPARE(p.module->ViewMemory.mid(slot, 4), (QStringList{"1", "0", "0", "0"}));
        // The records meter is hidden again after the failed read.
        QVERIFY(!p.module->OvcMeterRegistros->isVisible());
        // The page stays usable: the next search says so again.
        p.pages->CTipoTrans->setCurrentIndex(0);
        // The second search raises a second box, and no other box appears.
        QCOMPARE(boxes.calls.size(), 2);
    }

    // The selector opens its list when typing starts, on the first name that
    // begins so; Enter takes it.
    void selectorOpensOnTyping() {
        Program p;
        p.openPage(Receivables);
        controls::LookupCombo* customers = p.module->CClientes;
        // The selector must hold focus before the key is sent.
        customers->setFocus();
        // The key goes where the application's focus is, as a typed one does.
        QVERIFY(QApplication::focusWidget());
        // Typing "F" drops the list down and highlights the first name that begins with F.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::NoModifier);
        QVERIFY(customers->isDroppedDown());
        QCOMPARE(customers->rowText(customers->highlightedRow(), 0),
                 QStringLiteral("Ferretería La Esquina"));
        // Return is sent to the drop-down list itself, which closes it and keeps the highlighted
        // row.
        QTest::keyClick(customers->listView(), Qt::Key_Return);
        QVERIFY(!customers->isDroppedDown());
        QCOMPARE(customers->displayText(), QStringLiteral("Ferretería La Esquina"));
        // Leaving the cleared upper bound searches again, now for the chosen customer with no date
        // limit.
        setDateAndLeave(p.module->EHastaCtas, 0);
        QCOMPARE(numbers(p.pages->NorvaListCtasxCobrar), (QStringList{"000115", "000116"}));
    }

    // A row clicked in the supplier selector's list is the choice, also right
    // after the page opened.
    void mouseChoice() {
        Program p;
        p.openPage(Payables);
        setDateAndLeave(p.module->EHastaCtas, 0);
        controls::LookupCombo* suppliers = p.module->CProveedores;
        // The list is opened without any key, right after the page opened.
        suppliers->showPopup();
        // Finds the row of the wanted supplier by the text of its first column.
        int row = 0;
        while (row < suppliers->rowCount() &&
               suppliers->rowText(row, 0) != QStringLiteral("Papelera Guaicaipuro"))
            ++row;
        QTreeView* view = suppliers->listView();
        // Clicks at the centre of that row's rectangle in the list.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // Item views receive mouse events on their viewport, so the click is sent there.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(!suppliers->isDroppedDown());
        QCOMPARE(suppliers->displayText(), QStringLiteral("Papelera Guaicaipuro"));
        // The click alone chooses the supplier and searches for it.
        QCOMPARE(numbers(p.pages->NorvaListCtasxPagar), (QStringList{"PG-1020", "PG-1033"}));
    }

    // The menu "&Cuentas" opens the pages as their side-bar items do.
    void menuItems_data() {
        QTest::addColumn<int>("action"); // 0 "Por &Cobrar", 1 "Por &Pagar", 2 "&Fecha"
        QTest::addColumn<QString>("item");
        QTest::newRow("Por Cobrar") << 0 << "Por Cobrar";
        QTest::newRow("Por Pagar") << 1 << "Por Pagar";
        QTest::newRow("Fecha") << 2 << "Fecha";
    }
    void menuItems() {
        QFETCH(int, action);
        QFETCH(QString, item);
        Program p;
        Form& m = *p.module;
        // Starts from an item of another group, so the menu must switch groups and clear that
        // selection.
        m.OutlookBar->clickItem(Form::GroupPendientes, 0);
        QAction* actions[] = {m.MenuCtasCobrar, m.MenuCtasPagar, m.MenuCtasFecha};
        // The action must be enabled, or `trigger` would do nothing.
        QVERIFY(actions[action]->isEnabled());
        actions[action]->trigger();
        QCOMPARE(m.OutlookBar->activeGroup(), int(Form::GroupCuentas));
        const int selected = m.OutlookBar->selectedItem(Form::GroupCuentas);
        QCOMPARE(m.OutlookBar->itemCaption(Form::GroupCuentas, selected), item);
        // The item selected in the other group is cleared to -1.
        QCOMPARE(m.OutlookBar->selectedItem(Form::GroupPendientes), -1);
        // The accounts panel shows for the two account actions and the date panel for "&Fecha".
        QCOMPARE(m.PanelCuentas->isVisible(), action < 2);
        QCOMPARE(m.PanelFechaCtas->isVisible(), action == 2);
        if (action < 2)
            QCOMPARE(p.pages->LTopCuentas->text(), action == 0
                                                       ? QStringLiteral(" Cuentas por Cobrar")
                                                       : QStringLiteral(" Cuentas por Pagar"));
    }
};

// Creates the application object needed by the widgets and runs every test slot; the `.moc`
// include is needed because a `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_MAIN(TstAccountsPage)
#include "tst_accountspage.moc"
