/*
 * Drives the pending-transactions module of the bank program through its pages with QtTest: the
 * bank page that lists a chosen bank's transactions, the view of one transaction's installments,
 * the date search over all installments, and the detail panel. Each test builds its own company
 * data, a RecordingMessageBox that records and answers message boxes, and a Program whose module
 * it opens. It then checks widgets, totals, the status panel and what the module keeps in
 * ViewMemory. BankCompany supplies a fixed clock and four transactions with six installments
 * placed around today, so every expected row and total follows from its numbers. paint and pixels
 * let a test count coloured pixels in a list's painted rows.
 */
#include "BankPages.h"
#include "controls/ListPainting.h"
#include "controls/TNorvaDateEdit.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

using namespace banktest;
namespace dt = core::dt;

namespace {

// The confirmation text the delete button asks; tests compare the recorded box texts against it,
// one copy per click.
const QString DeleteQuestion = QStringLiteral("Desea Eliminar la Transacción?");

// Banco Dos holds three transactions, Banco Uno one (between them by key).
struct BankCompany {
    // Pins today, so installment dates written as offsets from today land on fixed days and
    // overdue checks do not depend on when the tests run.
    SetClock clock{2024, 5, 10, 9, 0};
    // Dates below are written as today plus or minus a count of days.
    double today = clock.today();
    // Starts from an empty company, so only the banks and rows added here exist.
    CompanyFixture company{CompanyFixture::Kind::Empty};
    // Keys returned by addTransaction; tests use them to find a transaction's row and
    // installments.
    qint64 rent = 0, phone = 0, light = 0, other = 0;

    BankCompany() {
        addBanks(company);
        // Transactions are added in the order rent, other, phone, light, so other's key lies
        // between rent and phone, and Banco Dos lists Alquiler, Teléfono, Luz. Rent's 600 equals
        // the sum of its three installments, and its 3 is read back as NroGiros.
        rent = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                              QStringLiteral("Alquiler"), 600, 3, QStringLiteral("Inmobiliaria"));
        other = addTransaction(company, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                               QStringLiteral("Seguro"), 50, 1);
        phone = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                               QStringLiteral("Teléfono"), 60, 2);
        // Light has no installments; transactionWithoutInstallments opens it.
        light = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                               QStringLiteral("Luz"), 0, 0);
        // Each installment is number, due day, amount, paid. Rent: 100 paid twenty days ago, 200
        // unpaid yesterday (overdue), 300 unpaid tomorrow.
        addInstallment(company, rent, {1, today - 20, 100, true});
        addInstallment(company, rent, {2, today - 1, 200, false});
        addInstallment(company, rent, {3, today + 1, 300, false});
        // Other's 50 falls due in two days; phone's 30 five days ago (overdue) and 30 in 25 days.
        // With rent this makes 710 in all, 610 unpaid and 230 overdue.
        addInstallment(company, other, {1, today + 2, 50, false});
        addInstallment(company, phone, {1, today - 5, 30, false});
        addInstallment(company, phone, {2, today + 25, 30, false});
    }
};

// Paints a list the way pixel counts need it: a fixed 11-pixel font without antialiasing, so
// glyphs use exact colours rather than blends, then shows it, runs pending events and grabs the
// viewport.
QImage paint(controls::TNorvaList* list) {
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    list->setFont(font);
    list->show();
    QCoreApplication::processEvents();
    // RGB32 gives pixel() a single format to compare against, whatever the grab returned.
    return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts pixels of area whose RGB equals colour, with the alpha byte masked off. Both edges are
// included since QRect's right and bottom are the last pixels inside it; an empty area gives 0.
int pixels(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                ++n;
    return n;
}

} // namespace

class TstPending : public QObject {
    Q_OBJECT
private slots:
    // Spanish number formats for every test, which is why amounts read like "600,00"; the format
    // test sets its own and restores these.
    void initTestCase() { useSpanishFormats(); }

    // On the demo company, a bank chosen with the mouse lists its transactions,
    // also on the bank page the window opens with (no side-bar click first).
    void demoBankChosenWithTheMouse() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        showModule(p);
        bank::PendingPage& page = *p.module.Pending;
        controls::LookupCombo* bank = p.module.CBanco;
        // The popup is opened and its first row clicked with the mouse, so the mouse path through
        // the popup is what sets the bank.
        bank->showPopup();
        QTreeView* view = bank->listView();
        // Waits until the popup is exposed, so visualRect and the click hit a laid-out view.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect row = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(bank->displayText(), QStringLiteral("Banco de Venezuela"));
        // Only the chosen demo bank's transactions are expected, and no message box may appear.
        QCOMPARE(descriptions(*page.NorvaListTransPendiente),
                 QStringList({QStringLiteral("Alquiler de la oficina"),
                              QStringLiteral("Cargo por servicio de internet")}));
        QVERIFY(boxes.calls.isEmpty());
    }

    // The bank page the window opens with shows no bank and an empty list,
    // until a bank is chosen.
    void firstOpeningShowsNoBank() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        RecordingMessageBox boxes;
        Program p;
        showModule(p);
        bank::PendingPage& page = *p.module.Pending;
        // On first show the panel is visible on the bank page, the combo has neither text nor
        // lookup value, and with only a placeholder row there is nothing to view.
        QVERIFY(p.module.PanelPendiente->isVisible());
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetBanco);
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QCOMPARE(p.module.CBanco->lookupValue(), QString());
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(!page.BVer008->isEnabled());
        // Hidden and shown again, it still agrees with its list.
        p.module.hide();
        // Hiding and showing again checks that the combo and list stay in step on a later show.
        showModule(p);
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(boxes.calls.isEmpty());
    }

    // The totals at zero are written as every other amount, in the formats of
    // the computer.
    void totalsAtZeroInTheComputersFormat_data() {
        // Each row sets the decimal and thousands separators and the text a zero total must read;
        // the two rows swap the separators.
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<QString>("zero");
        QTest::newRow("comma") << QChar(',') << QChar('.') << "0,00";
        QTest::newRow("point") << QChar('.') << QChar(',') << "0.00";
    }

    void totalsAtZeroInTheComputersFormat() {
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(QString, zero);
        // The formats are set before the company and Program exist, so the window is built with
        // them.
        core::Formats f = core::Formats::current();
        f.decimalSeparator = decimal;
        f.thousandSeparator = thousands;
        core::Formats::setCurrent(f);
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        // The page the module shows before any navigation; its three totals must already read
        // zero.
        bank::PendingPage& first = *p.module.Pending; // as the window opens
        for (QLabel* total : {first.LTotal, first.LPorPagar, first.LVencidos})
            QCOMPARE(total->text().trimmed(), zero);
        bank::PendingPage& page = openDatePage(p);
        for (QLabel* total : {page.LTotal, page.LPorPagar, page.LVencidos})
            QCOMPARE(total->text().trimmed(), zero);
        // Searching with the page's defaults finds installments, so the total leaves zero before
        // the close is checked.
        page.BBuscar006->click();
        QVERIFY(page.LTotal->text().trimmed() != zero);
        p.module.close();
        // After closing, the text must equal zero exactly, with no trimming.
        for (QLabel* total : {page.LTotal, page.LPorPagar, page.LVencidos})
            QCOMPARE(total->text(), zero);
        // Restores the Spanish formats for the tests that follow, which compare comma-decimal
        // text.
        useSpanishFormats();
    }

    // A bank's transactions in key order; the choice is remembered.
    void bankListsItsTransactions() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetBanco);
        QCOMPARE(page.LBusqueda->text(), QStringLiteral("Banco"));
        QCOMPARE(p.module.CBanco->parentWidget(), p.module.PanelPendiente);
        // Lets layout finish before positions are compared.
        placement::settle(&p.module);
        QVERIFY(placement::leftOf(page.LBusqueda, p.module.CBanco));
        QVERIFY(placement::above(p.module.CBanco, page.NorvaListTransPendiente));
        // Before a bank is chosen nothing can be viewed or deleted, and the date-search controls
        // stay hidden.
        QVERIFY(!page.BVer008->isEnabled());
        QVERIFY(!page.BBorrar010->isEnabled());
        QVERIFY(!page.BBuscar006->isVisible());
        QVERIFY(!p.module.EFechaDesde->isVisible());
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));

        // Three rows in key order; Banco Uno's Seguro is left out even though its key lies between
        // them.
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        QCOMPARE(descriptions(*page.NorvaListTransPendiente),
                 QStringList({QStringLiteral("Alquiler"), QStringLiteral("Teléfono"),
                              QStringLiteral("Luz")}));
        // RecordAs gives a row's record; row 0 is rent, with its beneficiary and count of
        // installments.
        const auto* first = page.NorvaListTransPendiente->RecordAs<bank::TTransReg>(0);
        QCOMPARE(first->Key, qint32(c.rent));
        QCOMPARE(first->Beneficiario, QStringLiteral("Inmobiliaria"));
        QCOMPARE(first->NroGiros, 3);
        QVERIFY(page.NorvaListTransPendiente->isEnabled());
        QVERIFY(page.BVer008->isEnabled());
        QVERIFY(page.BBorrar010->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 3"));
        // ViewMemory[0] holds the chosen bank's name. The transactions table is closed again once
        // the list is loaded, and the record meter is hidden.
        QCOMPARE(p.module.ViewMemory[0], QStringLiteral("Banco Dos"));
        QVERIFY(!p.module.TablaTransPendientes.isOpen());
        QVERIFY(p.module.OvcMeterRegistros->isHidden());

        // Away and back: the choice and the list are still there.
        p.module.OutlookBar->clickItem(Form::GroupTransaccion, 0);
        QCOMPARE(p.module.CBanco->displayText(), QString());
        p.module.OutlookBar->clickItem(Form::GroupPendientes, 0);
        QCOMPARE(p.module.CBanco->displayText(), QStringLiteral("Banco Dos"));
        QCOMPARE(p.module.CBanco->lookupValue(), QStringLiteral("0134-002"));
        QCOMPARE(page.NorvaListTransPendiente->Count(), 3);
        QVERIFY(page.BVer008->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 3"));

        // A bank without transactions.
        chooseBank(p.module.CBanco, QStringLiteral("Banco Tres"));
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(!page.NorvaListTransPendiente->isEnabled());
        QVERIFY(!page.BVer008->isEnabled());
        QVERIFY(!page.BBorrar010->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
        QCOMPARE(p.module.ViewMemory[0], QStringLiteral("Banco Tres"));
        QVERIFY(boxes.calls.isEmpty());
    }

    // 100 paid, 200 unpaid from yesterday, 300 unpaid for tomorrow: Total
    // 600,00, Por Pagar 500,00, Vencidos 200,00, and the 200 row red.
    void installmentsOfOneTransaction() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        // Opens row 0, rent. Totals: 100 + 200 + 300 = 600; unpaid 200 + 300 = 500; only
        // yesterday's 200 is overdue.
        viewTransaction(page, 0);
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetMuestra);
        QCOMPARE(page.StaticText1->text(), QStringLiteral(" Descripción: Alquiler"));
        QVERIFY(page.StaticText1->isVisible());
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 3);
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("600,00"));
        QCOMPARE(trimmed(page.LPorPagar), QStringLiteral("500,00"));
        QCOMPARE(trimmed(page.LVencidos), QStringLiteral("200,00"));
        QCOMPARE(page.TotalMonto, money(600));
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 3"));
        // Each installment record carries its bank, beneficiary and transaction key; row 0, the
        // paid one, shows twenty days ago as its paid date.
        const auto* second = page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(1);
        QCOMPARE(second->MontoGiro, money(200));
        QCOMPARE(second->Banco, QStringLiteral("Banco Dos"));
        QCOMPARE(second->Beneficiario, QStringLiteral("Inmobiliaria"));
        QCOMPARE(second->KeyTransaccion, qint32(c.rent));
        const auto* paid = page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(0);
        QCOMPARE(paid->FechaPagado, core::formatShortDate(c.today - 20));
        // The frame is held while one transaction is shown.
        QVERIFY(!menusEnabled(p));
        QVERIFY(!p.module.OutlookBar->isEnabled());
        QVERIFY(!p.module.CBanco->isEnabled());
        QVERIFY(!p.tray.Configurar1->isEnabled());
        QVERIFY(!p.tray.Acercade1->isEnabled());
        QVERIFY(!p.notice.isEnabled());
        QVERIFY(page.BTAnterior0032->isVisible());
        QVERIFY(!page.BBorrar010->isVisible());
        QVERIFY(!page.BVer008->isEnabled());

        const QImage image = paint(page.NorvaListPendientesBanco);
        // Each row's rectangle, minus its right 20 pixels.
        auto rowArea = [&](int row) {
            return page.NorvaListPendientesBanco->ItemRect(row).adjusted(0, 0, -20, 0);
        };
        // Red in more than 20 pixels only in row 1, the unpaid 200 due yesterday; paid row 0 and
        // not-yet-due row 2 have none.
        QCOMPARE(pixels(image, rowArea(0), controls::GridRed), 0);
        QVERIFY(pixels(image, rowArea(1), controls::GridRed) > 20);
        QCOMPARE(pixels(image, rowArea(2), controls::GridRed), 0);

        // Back returns to the bank page, releases everything held and zeroes the totals, while the
        // bank's three rows stay.
        page.BTAnterior0032->click();
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetBanco);
        QVERIFY(menusEnabled(p));
        QVERIFY(p.module.OutlookBar->isEnabled());
        QVERIFY(p.module.CBanco->isEnabled());
        QVERIFY(p.tray.Configurar1->isEnabled());
        QVERIFY(p.notice.isEnabled());
        QVERIFY(!page.BTAnterior0032->isVisible());
        QVERIFY(page.BBorrar010->isVisible());
        QVERIFY(page.BVer008->isEnabled());
        QVERIFY(!page.StaticText1->isVisible());
        QCOMPARE(page.LTotal->text(), QStringLiteral("0,00"));
        QCOMPARE(page.LVencidos->text(), QStringLiteral("0,00"));
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 3"));
        QVERIFY(boxes.calls.isEmpty());
    }

    void transactionWithoutInstallments() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        // Row 2 is Luz, which has no installments. The single click selects the row before the
        // double click opens it.
        const QPoint at = page.NorvaListTransPendiente->ItemRect(2).center();
        QTest::mouseClick(page.NorvaListTransPendiente->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(page.NorvaListTransPendiente->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetMuestra);
        // The detail page opens anyway, with a disabled placeholder list, zero records and a zero
        // total.
        QVERIFY(page.NorvaListPendientesBanco->IsPlaceholder());
        QVERIFY(!page.NorvaListPendientesBanco->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
        QCOMPARE(page.LTotal->text().trimmed(), QStringLiteral("0,00"));
    }

    // The date search: its three date conditions and the status filter, the
    // totals, and what the page remembers.
    void dateSearch_data() {
        QTest::addColumn<int>("from"); // days from today, 99 = empty
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("status"); // Todas, Pagados, Por Pagar
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("unpaid");
        QTest::addColumn<double>("overdue");
        // Rows are expected in date order, named by description and installment number. Phone #1
        // (30, five days ago) and rent #2 (200, yesterday) give 230, all of it unpaid and overdue.
        QTest::newRow("up to today, unpaid")
            << 99 << 0 << 2
            << QStringList({QStringLiteral("Teléfono #1"), QStringLiteral("Alquiler #2")}) << 230.0
            << 230.0 << 230.0;
        // Rent #3 300 + other 50 + phone #2 30 = 380, none overdue since all fall after today.
        QTest::newRow("from today on, all")
            << 0 << 99 << 0
            << QStringList({QStringLiteral("Alquiler #3"), QStringLiteral("Seguro #1"),
                            QStringLiteral("Teléfono #2")})
            << 380.0 << 380.0 << 0.0;
        // Rent #1's 100 is the only paid installment; paid amounts count toward neither unpaid nor
        // overdue.
        QTest::newRow("a range, paid only")
            << -30 << 30 << 1 << QStringList({QStringLiteral("Alquiler #1")}) << 100.0 << 0.0
            << 0.0;
        // All six: 710 total, 710 - 100 paid = 610 unpaid, and 30 + 200 = 230 overdue.
        QTest::newRow("no dates, all")
            << 99 << 99 << 0
            << QStringList({QStringLiteral("Alquiler #1"), QStringLiteral("Teléfono #1"),
                            QStringLiteral("Alquiler #2"), QStringLiteral("Alquiler #3"),
                            QStringLiteral("Seguro #1"), QStringLiteral("Teléfono #2")})
            << 710.0 << 610.0 << 230.0;
        // Both ends are included: phone #1 at -5 and other at +2, so 30 + 200 + 300 + 50 = 580.
        QTest::newRow("a range, unpaid")
            << -5 << 2 << 2
            << QStringList({QStringLiteral("Teléfono #1"), QStringLiteral("Alquiler #2"),
                            QStringLiteral("Alquiler #3"), QStringLiteral("Seguro #1")})
            << 580.0 << 580.0 << 230.0;
        // Days 40 to 50 hold no installment: every total is zero and the list shows a placeholder.
        QTest::newRow("nothing found") << 40 << 50 << 0 << QStringList() << 0.0 << 0.0 << 0.0;
    }
    void dateSearch() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, status);
        QFETCH(QStringList, rows);
        QFETCH(double, total);
        QFETCH(double, unpaid);
        QFETCH(double, overdue);
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openDatePage(p);
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetFecha);
        QCOMPARE(page.LBusqueda->text(), QStringLiteral("Desde:"));
        QVERIFY(!p.module.CBanco->isVisible());
        QVERIFY(!page.BVer008->isVisible());
        QVERIFY(page.BBuscar006->isVisible());
        QVERIFY(page.CBStatus->isVisible());
        QCOMPARE(page.CBStatus->currentText(), QStringLiteral("Por Pagar"));
        // Showing the window empties the from-date and sets the to-date to today.
        QVERIFY(p.module.EFechaDesde->text().isEmpty());
        QCOMPARE(p.module.EFechaHasta->Date(), c.today);

        // 99 passes 0, the column's empty date.
        p.module.EFechaDesde->SetDate(from == 99 ? 0 : c.today + from);
        p.module.EFechaHasta->SetDate(to == 99 ? 0 : c.today + to);
        // A change of filter runs a search on its own, so signals are blocked while setting it;
        // the button click is then the search being checked.
        page.CBStatus->blockSignals(true);
        page.CBStatus->setCurrentIndex(status);
        page.CBStatus->blockSignals(false);
        page.BBuscar006->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(descriptions(*page.NorvaListFecha), rows);
        QCOMPARE(page.TotalMonto, money(total));
        QCOMPARE(page.TotalPorPagar, money(unpaid));
        QCOMPARE(page.TotalVencidos, money(overdue));
        // The labels must match format15's text for the same amounts.
        QCOMPARE(trimmed(page.LTotal), core::format15(money(total)).trimmed());
        QCOMPARE(trimmed(page.LVencidos), core::format15(money(overdue)).trimmed());
        QCOMPARE(p.module.StatusPanels[3]->text(),
                 QStringLiteral("Registros: %1").arg(rows.size()));
        // An empty result leaves a disabled placeholder list.
        QCOMPARE(page.NorvaListFecha->isEnabled(), !rows.isEmpty());
        QCOMPARE(page.NorvaListFecha->IsPlaceholder(), rows.isEmpty());
        // ViewMemory[1] to [3] keep the three totals as text, read back with CurrencyFromText; the
        // search's query is closed afterwards.
        QCOMPARE(bank::CurrencyFromText(p.module.ViewMemory[1]), money(total));
        QCOMPARE(bank::CurrencyFromText(p.module.ViewMemory[2]), money(unpaid));
        QCOMPARE(bank::CurrencyFromText(p.module.ViewMemory[3]), money(overdue));
        QVERIFY(!p.module.Query.isOpen());

        // Back on the page later: the last search's totals and rows.
        p.module.OutlookBar->clickItem(Form::GroupPendientes, 0);
        p.module.OutlookBar->clickItem(Form::GroupPendientes, 1);
        QCOMPARE(trimmed(page.LPorPagar), core::format15(money(unpaid)).trimmed());
        QCOMPARE(page.NorvaListFecha->Count(), rows.isEmpty() ? 1 : int(rows.size()));
    }

    void searchRunsOnFilterChangeAndLeavingADate() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openDatePage(p);
        // Changing the filter to Todas searches with the default dates, from empty to today: rent
        // #1, phone #1 and rent #2.
        page.CBStatus->setCurrentIndex(0);         // "Todas"
        QCOMPARE(page.NorvaListFecha->Count(), 3); // everything up to today
        p.module.EFechaDesde->setFocus();
        // The from-date moves to five days ago; moving focus off it searches again and drops rent
        // #1 from twenty days ago.
        p.module.EFechaDesde->SetDate(c.today - 5);
        p.module.EFechaHasta->setFocus(); // leaves the from-date
        QCOMPARE(descriptions(*page.NorvaListFecha),
                 QStringList({QStringLiteral("Teléfono #1"), QStringLiteral("Alquiler #2")}));
    }

    void closingFromTheDatePageEmptiesIt() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openDatePage(p);
        // Searching fills the list, so the close below has rows to empty.
        page.BBuscar006->click();
        QVERIFY(!page.NorvaListFecha->IsPlaceholder());
        // Closing empties the list and resets totals and the record count.
        p.module.close();
        QVERIFY(page.NorvaListFecha->IsPlaceholder());
        QVERIFY(!page.NorvaListFecha->isEnabled());
        QCOMPARE(page.LTotal->text(), QStringLiteral("0,00"));
        QCOMPARE(page.LPorPagar->text(), QStringLiteral("0,00"));
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
    }

    void closingFromOneTransactionGoesBack() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        viewTransaction(page, 0);
        // Closing while one transaction is open returns to the bank page, releases the menus and
        // side bar, and clears the list, buttons and count.
        p.module.close();
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetBanco);
        QVERIFY(menusEnabled(p));
        QVERIFY(p.module.OutlookBar->isEnabled());
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(!page.BVer008->isEnabled());
        QVERIFY(!page.BBorrar010->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
    }

    // Deleting a transaction takes all its installments; the others stay.
    void deletingATransaction() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        page.NorvaListTransPendiente->SetItemIndex(0);
        // The first click is answered No: nothing is deleted, but the question is still recorded.
        boxes.answerNo();
        page.BBorrar010->click();
        QCOMPARE(transactions(c.company).size(), 4);
        QCOMPARE(page.NorvaListTransPendiente->Count(), 3);
        // Counts entries of the module's DueInstallments for a transaction key; before deleting,
        // rent has two there.
        auto dueOf = [&](qint64 key) {
            int n = 0;
            for (const bank::TGirosRegPtr& g : p.module.DueInstallments)
                n += g->KeyTransaccion == key ? 1 : 0;
            return n;
        };
        QCOMPARE(dueOf(c.rent), 2);

        // Answered Yes, rent and all three of its installments go, while phone's two and other's
        // one stay; the question shows once per click, hence two copies.
        boxes.answerYes();
        page.BBorrar010->click();
        QCOMPARE(boxes.texts(), QStringList(2, DeleteQuestion));
        QVERIFY(!transaction(c.company, c.rent));
        QVERIFY(installments(c.company, c.rent).isEmpty());
        QCOMPARE(installments(c.company, c.phone).size(), 2);
        QCOMPARE(installments(c.company, c.other).size(), 1);
        QCOMPARE(descriptions(*page.NorvaListTransPendiente),
                 QStringList({QStringLiteral("Teléfono"), QStringLiteral("Luz")}));
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 2"));
        // DueInstallments drops rent's entries and keeps phone's one; both tables are closed after
        // the delete.
        QCOMPARE(dueOf(c.rent), 0);
        QCOMPARE(dueOf(c.phone), 1);
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        QVERIFY(!p.module.TablaTransPendientes.isOpen());

        // The last ones: the list becomes empty.
        page.NorvaListTransPendiente->SetItemIndex(0);
        boxes.answerYes();
        page.BBorrar010->click();
        page.NorvaListTransPendiente->SetItemIndex(0);
        boxes.answerYes();
        page.BBorrar010->click();
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QVERIFY(!page.NorvaListTransPendiente->isEnabled());
        QVERIFY(!page.BVer008->isEnabled());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
    }

    // A transaction that cannot be deleted keeps its installments and its row.
    void failedTransactionDeleteKeepsEverything() {
        BankCompany c;
        // A trigger aborts any delete on the transactions table, so the delete fails after the
        // question; rent's row and all three of its installments must survive.
        c.company.exec(QStringLiteral("m3TransPendientes.dat"),
                       QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON m3TransPendientes "
                                      "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        page.NorvaListTransPendiente->SetItemIndex(0);
        boxes.answerYes();
        page.BBorrar010->click();
        QCOMPARE(boxes.texts(),
                 QStringList({DeleteQuestion, QStringLiteral("Error al eliminar los datos en la "
                                                             "tabla m3TransPendientes")}));
        QVERIFY(transaction(c.company, c.rent));
        QCOMPARE(installments(c.company, c.rent).size(), 3);
        QCOMPARE(page.NorvaListTransPendiente->Count(), 3);
    }

    // A transaction deleted elsewhere: the user is told, its installments and
    // its row go.
    void deletingATransactionGoneElsewhere() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        // Rent is removed behind the page's back after its list was loaded, so its row is still
        // shown. Deleting it reports it not found, yet still removes its installments and its row:
        // three transactions and two rows stay.
        c.company.exec(
            QStringLiteral("m3TransPendientes.dat"),
            QStringLiteral("DELETE FROM m3TransPendientes WHERE FTP_AUTOINCKEY = %1").arg(c.rent));
        page.NorvaListTransPendiente->SetItemIndex(0);
        boxes.answerYes();
        page.BBorrar010->click();
        QCOMPARE(boxes.texts(),
                 QStringList({DeleteQuestion, QStringLiteral("Transacción no encontrada. Revise "
                                                             "la tabla m3TransPendientes")}));
        QVERIFY(installments(c.company, c.rent).isEmpty());
        QCOMPARE(transactions(c.company).size(), 3);
        QCOMPARE(page.NorvaListTransPendiente->Count(), 2);
    }

    void bankListErrorIsReported() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openBankPage(p);
        // Removing the transactions file makes loading the bank fail; the exact recorded error
        // text is compared, and the list stays empty with the meter hidden.
        QVERIFY(QFile::remove(c.company.dataFolder() + QStringLiteral("m3TransPendientes.dat")));
        chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "Error al conectarse con la tabla m3TransPendiestes.")});
        QVERIFY(page.NorvaListTransPendiente->IsPlaceholder());
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 0"));
        QVERIFY(p.module.OvcMeterRegistros->isHidden());
    }

    void detailItemShowsTheDetailPanel() {
        BankCompany c;
        RecordingMessageBox boxes;
        Program p;
        showModule(p);
        // Item 2 of the pending group shows the notice panel with the pending title instead of the
        // list panel, and leaves the record count blank.
        p.module.OutlookBar->clickItem(Form::GroupPendientes, 2);
        QVERIFY(p.module.PanelAviso->isVisible());
        QVERIFY(!p.module.PanelPendiente->isVisible());
        QCOMPARE(p.module.Maintenance->LTituloPendiente->text(),
                 QStringLiteral(" Transacción Bancaria Pendiente"));
        QVERIFY(p.module.StatusPanels[3]->text().isEmpty());
    }
};

QTEST_MAIN(TstPending)
#include "tst_pending.moc"
