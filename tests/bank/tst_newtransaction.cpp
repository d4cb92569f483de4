/*
 * Drives the bank module's new-transaction page through its widgets, much as a user would, and
 * checks both the screen and the rows written to the company's tables. Each test fixes the clock
 * where dates matter, builds an empty company (adding banks when it needs them), records message
 * boxes instead of showing them, starts a Program, opens the page with openNewPage and fills it
 * from an Entry. Pressing BSiguiente0033 builds the installment schedule on the second tab and
 * locks the surrounding frame. BGuardar0012, BVolver0032 and BCancelar002 each leave that state in
 * their own way, and verifyFirstPageState checks the unlocked frame. Answers to questions are set
 * on the recorder before the click that asks them.
 */
#include "BankFixture.h"
#include "bank/NewTransactionPage.h"
#include "bank/PendingPage.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "support/CalculatorKeys.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

using namespace banktest;
using bank::NewTransactionPage;
namespace dt = core::dt;

namespace {

// Exact texts the page shows through the message box service; tests compare the recorded texts
// with these, so any wording change in the page must be made here too.
const QString Saved = QStringLiteral("Sus datos fueron guardados correctamente.");
const QString SaveQuestion = QStringLiteral("Desea guardar la nueva transacción?");
const QString Missing = QStringLiteral("Faltan datos por llenar.");
const QString Wrong = QStringLiteral("Error, verifique los datos llenados.");

// The module window on screen, active, on the new-transaction page.
NewTransactionPage& openNewPage(Program& p) {
    // Showing, activating and then processing events lets the window really become visible and
    // active before the side bar is clicked; focus-dependent checks such as hasFocus rely on an
    // active window.
    p.module.show();
    p.module.activateWindow();
    QCoreApplication::processEvents();
    // Item 0 of the transaction group in the side bar switches the module to PanelNuevo;
    // pageControls checks that PanelPendiente is then hidden.
    p.module.OutlookBar->clickItem(shell::Tm3TransaccionesPendientesForm::GroupTransaccion, 0);
    return *p.module.NewTransaction;
}

// Chooses a bank of the selector's list with the keyboard.
void chooseBank(controls::LookupCombo* bank, int row) {
    // Goes through the popup and Return so the selector commits the choice as a keyboard pick
    // would, rather than setting its value directly; row is the position in the list as shown,
    // with Banco Dos first.
    bank->showPopup();
    bank->setHighlightedRow(row);
    QTest::keyClick(bank->listView(), Qt::Key_Return);
}

// A valid default entry: 300 split into 3 monthly installments at 01:15 P.M., which the page turns
// into 13:15. Tests change only the field under test. A bank of -1 skips the selector entirely,
// and a period of -1 leaves the combo with no selection, as QComboBox does for index -1. Start is
// a day serial that every test sets from the clock.
struct Entry {
    int bank = 0; // "Banco Dos", the first in the Spanish order
    QString beneficiary = QStringLiteral("Inmobiliaria Centro");
    QString description = QStringLiteral("Alquiler");
    double total = 300;
    double start = 0;
    int count = 3;
    int period = 2; // "Mensual"
    QString time = QStringLiteral("01:15");
    int half = 1; // "P.M."
    bool fixed = false;
};

// Order matters: the bank goes first because it lives on the module panel, not on the page, and
// "Fija" is set before the count because checking it disables EGiros, so the count is only typed
// for non-fixed entries.
void fill(Program& p, NewTransactionPage& page, const Entry& e) {
    if (e.bank >= 0)
        chooseBank(p.module.CBanco, e.bank);
    page.CBeneficiarios->setText(e.beneficiary);
    page.EDescripcion->setText(e.description);
    page.EMonto->SetInitText(e.total);
    page.EFechaInicio->SetDate(e.start);
    page.CheckBoxFijo->setChecked(e.fixed);
    if (!e.fixed)
        page.EGiros->SetInitText(e.count);
    // Index into the six periods listed in pageControls: 0 Semanal, 1 Quincenal, 2 Mensual, 3
    // Trimestral, 4 Semestral, 5 Anual.
    page.CBPeriodos->setCurrentIndex(e.period);
    page.MaskEHora->setText(e.time);
    page.CHoraampm->setCurrentIndex(e.half);
}

// True only when both top menus are enabled; after "S&iguiente" both are off, so a single enabled
// menu still counts as locked.
bool menusEnabled(Program& p) {
    return p.module.MenuTransacciones->menuAction()->isEnabled() &&
           p.module.MenuSistema->menuAction()->isEnabled();
}

// The page as "S&iguiente" finds it: nothing of the frame taken away.
void verifyFirstPageState(Program& p, NewTransactionPage& page) {
    // Used after every way out of the second tab (save, failed schedule, Volver, confirmed cancel,
    // retried save) to show the frame was given back whole and no transaction is left pending in
    // page.Transaction.
    QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans1);
    QVERIFY(menusEnabled(p));
    QVERIFY(p.module.OutlookBar->isEnabled());
    QVERIFY(p.tray.VisualizarVentanadeAviso1->isEnabled());
    QVERIFY(p.notice.isEnabled());
    QVERIFY(page.BSiguiente0033->isEnabled());
    // isVisibleTo the panel rather than isVisible, so the check reflects the page's own show and
    // hide state even if the panel is not on screen.
    QVERIFY(!page.BGuardar0012->isVisibleTo(p.module.PanelNuevo));
    QVERIFY(!page.BVolver0032->isVisibleTo(p.module.PanelNuevo));
    QVERIFY(p.module.CBanco->isEnabled());
    QVERIFY(!page.Transaction);
}

} // namespace

// Each test declares SetClock, CompanyFixture and RecordingMessageBox before Program, so the fixed
// time, the database files and the recorder exist for the whole life of the program and are
// destroyed only after it, in reverse order.
class TstNewTransaction : public QObject {
    Q_OBJECT
private slots:
    // Sets the Spanish number and date formats for every test, so amounts read and show as
    // "33,33"; totalSplitIntoWholeCents changes them for one row and restores them with the same
    // call.
    void initTestCase() { useSpanishFormats(); }

    void pageControls() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        QVERIFY(p.module.PanelNuevo->isVisible());
        QVERIFY(!p.module.PanelPendiente->isVisible());
        QCOMPARE(page.LTitulo->text(), QStringLiteral(" Nueva Transacción"));
        QCOMPARE(p.module.CBanco->parentWidget(), p.module.PanelNuevo);
        // Widget geometry is only final after layout runs, so settle comes before the leftOf and
        // above position checks.
        placement::settle(&p.module);
        QVERIFY(placement::leftOf(p.module.Pending->LBusqueda, p.module.CBanco));
        QVERIFY(placement::above(p.module.CBanco, page.CBeneficiarios));
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QCOMPARE(page.CBeneficiarios->parentWidget(), page.TabNuevaTrans1);
        // A lower bound only, so a wider layout still passes while a cramped beneficiary field
        // fails.
        QVERIFY(page.CBeneficiarios->width() >= 245);
        QStringList periods;
        for (int i = 0; i < page.CBPeriodos->count(); ++i)
            periods << page.CBPeriodos->itemText(i);
        QCOMPARE(periods, QStringList({QStringLiteral("Semanal"), QStringLiteral("Quincenal"),
                                       QStringLiteral("Mensual"), QStringLiteral("Trimestral"),
                                       QStringLiteral("Semestral"), QStringLiteral("Anual")}));
        // Fresh-page defaults: Semanal, 12:00 A.M., one installment. The same defaults come back
        // after a save or a confirmed cancel.
        QCOMPARE(page.CBPeriodos->currentIndex(), 0);
        QCOMPARE(page.MaskEHora->text(), QStringLiteral("12:00"));
        QCOMPARE(page.CHoraampm->currentText(), QStringLiteral("A.M."));
        QCOMPARE(page.EGiros->WholeValue(), qint64(1));
        // Upper limits of the number edits: 9999 installments and an amount of 9999999999999.99.
        QCOMPARE(page.EGiros->NorvaNumberObject().MaxValor(), 9999.0);
        QCOMPARE(page.EMonto->NorvaNumberObject().MaxValor(), 9999999999999.99);
        // The type group is hidden from the user, yet cheque is still the checked type; the saved
        // rows then carry tipo 0 in recordsThreeMonthlyInstallments.
        QVERIFY(!page.RadioGTipos->isVisibleTo(p.module.PanelNuevo));
        QVERIFY(page.RadioCheque->isChecked());
        QCOMPARE(page.EDescripcion->toolTip(), QStringLiteral("Indique descripción del documento"));
        QCOMPARE(page.EFechaInicio->toolTip(), QStringLiteral("Indique fecha de primer pago"));
        QCOMPARE(p.module.CBanco->toolTip(), QStringLiteral("Indique Banco"));
        QVERIFY(boxes.calls.isEmpty());
    }

    // The amount has its drop-down calculator: the button or Alt+Down opens
    // it, and its result goes in by the edit's rules (two decimals, at most the
    // maximum).
    void amountCalculator() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        QVERIFY(page.EMonto->ShowButton());
        QVERIFY(page.EMonto->findChild<QAction*>(QStringLiteral("calculatorButton")));
        // 100/3 is 33.333...; the edit keeps two decimals, so the text is "33,33" with the Spanish
        // comma and the value read back is exactly 33.33.
        QVERIFY(calculatorkeys::calculate(page.EMonto, QStringLiteral("100/3")));
        QCOMPARE(page.EMonto->text(), QStringLiteral("33,33"));
        QCOMPARE(page.EMonto->RealValue(), 33.33);
        QVERIFY(boxes.calls.isEmpty());
    }

    // Three monthly installments recorded through the page: one transaction
    // row, three installment rows, and the due ones loaded.
    void recordsThreeMonthlyInstallments() {
        // 10 May 2024 at 09:00; today is the day serial of that date, and incMonth shifts it by
        // whole months.
        SetClock clock(2024, 5, 10, 9, 0);
        const double today = clock.today();
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        // Starting one month back puts installment 1 on 10 April, 2 on 10 May (today) and 3 on 10
        // June, each 300 / 3 = 100.
        e.start = dt::incMonth(today, -1);
        fill(p, page, e);
        // The selector shows the bank name but looks up its account, which is what the transaction
        // row stores as account.
        QCOMPARE(p.module.CBanco->displayText(), QStringLiteral("Banco Dos"));
        QCOMPARE(p.module.CBanco->lookupValue(), QStringLiteral("0134-002"));
        page.BSiguiente0033->click();
        QVERIFY(boxes.calls.isEmpty());

        // The second page with the schedule; the frame is held until it ends.
        QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans2);
        QCOMPARE(page.NorvaListGiros->Count(), 3);
        QVERIFY(page.NorvaListGiros->isEnabled());
        // The fourth status panel counts the schedule rows while the second tab is open; it is
        // empty again once the page is back on its first tab.
        QCOMPARE(p.module.StatusPanels[3]->text(), QStringLiteral("Registros: 3"));
        // While the schedule is open everything that could leave the page is disabled: menus, side
        // bar, tray item, notice window and the bank selector, so only Guardar, Volver or Cancelar
        // can end it.
        QVERIFY(!menusEnabled(p));
        QVERIFY(!p.module.OutlookBar->isEnabled());
        QVERIFY(!p.tray.VisualizarVentanadeAviso1->isEnabled());
        QVERIFY(!p.notice.isEnabled());
        QVERIFY(!p.module.CBanco->isEnabled());
        QVERIFY(!page.BSiguiente0033->isEnabled());
        QVERIFY(page.BGuardar0012->isVisibleTo(p.module.PanelNuevo));
        QVERIFY(page.BVolver0032->isVisibleTo(p.module.PanelNuevo));
        // Row index 1 is installment 2; with the default time 01:15 and P.M. its time is
        // encodeTime(13, 15), and its date is today because the schedule starts a month earlier.
        const auto* second = page.NorvaListGiros->RecordAs<bank::TGirosReg>(1);
        QVERIFY(second);
        QCOMPARE(second->Giro, 2);
        QCOMPARE(second->FechaGiro, today);
        QCOMPARE(second->MontoGiro, money(100));
        QCOMPARE(second->HoraGiro, dt::encodeTime(13, 15));

        // The recorder answers the next question with Yes, so Guardar goes on to write and then
        // reports success.
        boxes.answerYes();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts(), QStringList({SaveQuestion, Saved}));
        QCOMPARE(boxes.calls.at(0).icon, platform::MessageBoxService::Icon::Confirmation);
        QCOMPARE(boxes.calls.at(1).icon, platform::MessageBoxService::Icon::Information);

        const QList<TransRow> trans = transactions(company);
        QCOMPARE(trans.size(), 1);
        QCOMPARE(trans[0].account, QStringLiteral("0134-002"));
        QCOMPARE(trans[0].bank, QStringLiteral("Banco Dos"));
        QCOMPARE(trans[0].beneficiary, QStringLiteral("Inmobiliaria Centro"));
        QCOMPARE(trans[0].description, QStringLiteral("Alquiler"));
        QCOMPARE(trans[0].total, 300.0);
        QCOMPARE(trans[0].count, 3);
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 3);
        // Installment i + 1 falls on incMonth(today, i - 1): April, May and June. In the rows
        // periodo stays 0 for a non-fixed entry, tipo 0 for cheque, and none is paid yet.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i].transaction, trans[0].key);
            QCOMPARE(rows[i].giro, i + 1);
            QCOMPARE(rows[i].fecha, dt::incMonth(today, i - 1));
            QCOMPARE(rows[i].hora, dt::encodeTime(13, 15));
            QCOMPARE(rows[i].amount, money(100));
            QCOMPARE(rows[i].periodo, 0);
            QCOMPARE(rows[i].tipo, 0);
            QVERIFY(!rows[i].paid);
            QVERIFY(rows[i].paidDate.isEmpty());
        }
        // Due by the horizon: the overdue one and today's.
        QCOMPARE(int(p.module.DueInstallments.size()), 2);
        QCOMPARE(p.module.DueInstallments[0]->Giro, 1);
        QCOMPARE(p.module.DueInstallments[1]->Giro, 2);
        QCOMPARE(p.module.DueInstallments[1]->Descripcion, QStringLiteral("Alquiler"));

        // Back on an empty first page.
        verifyFirstPageState(p, page);
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QCOMPARE(p.module.CBanco->lookupValue(), QString());
        QVERIFY(page.CBeneficiarios->text().isEmpty());
        QVERIFY(page.EDescripcion->text().isEmpty());
        // The first date is reset to today rather than to the start that was entered.
        QCOMPARE(page.EFechaInicio->Date(), today);
        QCOMPARE(page.EGiros->WholeValue(), qint64(1));
        QCOMPARE(page.CBPeriodos->currentIndex(), 0);
        QVERIFY(p.module.StatusPanels[3]->text().isEmpty());
    }

    // A total typed with the separators of the system is split into whole
    // cents, the last installment taking the remainder, and the installments
    // recorded add up to the total.
    void totalSplitIntoWholeCents_data() {
        // Each row sets the decimal separator and uses the other mark for thousands, then types
        // the total with that decimal mark, so the amount edit must honour the current system
        // formats.
        QTest::addColumn<QChar>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma for decimals") << QChar(',') << QStringLiteral("1000,00");
        QTest::newRow("point for decimals") << QChar('.') << QStringLiteral("1000.00");
    }
    void totalSplitIntoWholeCents() {
        QFETCH(QChar, decimals);
        QFETCH(QString, typed);
        core::Formats f = core::Formats::current();
        f.decimalSeparator = decimals;
        f.thousandSeparator = decimals == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // The formats are global, so they are restored with useSpanishFormats before any
        // comparison; a failing QCOMPARE returns at once and would otherwise leave the next test
        // on the changed formats.
        core::Formats::setCurrent(f);
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today();
        fill(p, page, e);
        // Typing happens with focus in the edit and ends by moving focus away, so the text is read
        // when the field is left, as with a real user.
        page.EMonto->setFocus();
        page.EMonto->clear();
        QTest::keyClicks(page.EMonto, typed);
        page.EDescripcion->setFocus();
        page.BSiguiente0033->click();
        boxes.answerYes();
        page.BGuardar0012->click();
        useSpanishFormats();
        QCOMPARE(boxes.texts().last(), Saved);
        QCOMPARE(transactions(company).at(0).total, 1000.0);
        QList<qint64> amounts;
        for (const GiroRow& r : installments(company))
            amounts << r.amount.raw();
        // raw() counts ten-thousandths: 1000 / 3 is 333.33 in whole cents, so two installments are
        // 3333300, and the last takes the remainder, 10000000 - 2 * 3333300 = 3333400, i.e.
        // 333.34, summing exactly to 1000.
        QCOMPARE(amounts, (QList<qint64>{3333300, 3333300, 3333400}));
    }

    // A fixed transaction: every installment is one period's whole amount and
    // only the newest carries the period code; one that starts in the past
    // catches up to today.
    void fixedTransactions_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("period");
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<int>("code");
        QTest::newRow("monthly, start today")
            << QDate(2024, 5, 10) << QDate(2024, 5, 10) << 2 << QList<QDate>{{2024, 5, 10}} << 1;
        QTest::newRow("monthly, two months back to the day")
            << QDate(2024, 5, 10) << QDate(2024, 3, 10) << 2
            << QList<QDate>{{2024, 3, 10}, {2024, 4, 10}, {2024, 5, 10}} << 1;
        // Monthly from 31 January clamps to month ends, 28 February and 30 April, yet returns to
        // 31 in March. With today 29 April the run ends on 30 April, the first date not before
        // today.
        QTest::newRow("monthly from 31 January, today 29 April")
            << QDate(2023, 4, 29) << QDate(2023, 1, 31) << 2
            << QList<QDate>{{2023, 1, 31}, {2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30}} << 1;
        // A start in the future is not moved back: one installment on 17 May, carrying 7 as the
        // weekly code.
        QTest::newRow("weekly, start next week")
            << QDate(2024, 5, 10) << QDate(2024, 5, 17) << 0 << QList<QDate>{{2024, 5, 17}} << 7;
        // Fortnightly from the 15th alternates with the month end: 15 January, 31 January, then 15
        // February, which is today, so three installments with code 2 on the last.
        QTest::newRow("fortnightly from the 15th")
            << QDate(2023, 2, 15) << QDate(2023, 1, 15) << 1
            << QList<QDate>{{2023, 1, 15}, {2023, 1, 31}, {2023, 2, 15}} << 2;
    }
    void fixedTransactions() {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(int, period);
        QFETCH(QList<QDate>, dates);
        QFETCH(int, code);
        // Sets the clock to the row's date at 09:00 by adding a time fraction to the day serial.
        SetClock clock(dt::fromDate(today) + dt::encodeTime(9, 0));
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.total = 250;
        e.start = dt::fromDate(start);
        e.period = period;
        e.fixed = true;
        fill(p, page, e);
        // Checking "Fija" disables the count and holds it at 1 until "S&iguiente" replaces it with
        // the number of catch-up dates.
        QVERIFY(!page.EGiros->isEnabled());
        QCOMPARE(page.EGiros->WholeValue(), qint64(1));
        page.BSiguiente0033->click();
        QCOMPARE(page.EGiros->WholeValue(), qint64(dates.size()));
        QCOMPARE(page.NorvaListGiros->Count(), int(dates.size()));
        boxes.answerYes();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts().last(), Saved);
        QCOMPARE(transactions(company).at(0).count, int(dates.size()));
        QCOMPARE(transactions(company).at(0).total, 250.0);
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), dates.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(dt::toDate(rows[i].fecha), dates[i]);
            QCOMPARE(rows[i].amount, money(250));
            // Each fixed installment is the full 250, not a share of it, and only the last row
            // gets the period code; the earlier ones keep 0.
            QCOMPARE(rows[i].periodo, i == rows.size() - 1 ? code : 0);
        }
        // The page is left with "Fija" off and the count free again.
        QVERIFY(!page.CheckBoxFijo->isChecked());
        QVERIFY(page.EGiros->isEnabled());
    }

    void missingDataStopsTheSchedule_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("bank") << QStringLiteral("bank");
        QTest::newRow("beneficiary") << QStringLiteral("beneficiary");
        QTest::newRow("description") << QStringLiteral("description");
        QTest::newRow("first date") << QStringLiteral("date");
        QTest::newRow("period") << QStringLiteral("period");
        QTest::newRow("an amount of 0,00") << QStringLiteral("amount");
    }
    void missingDataStopsTheSchedule() {
        QFETCH(QString, missing);
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today();
        // One field per row is left empty; the date case is cleared after fill, because fill
        // always sets a date.
        if (missing == QLatin1String("bank"))
            e.bank = -1;
        else if (missing == QLatin1String("beneficiary"))
            e.beneficiary.clear();
        else if (missing == QLatin1String("description"))
            e.description.clear();
        else if (missing == QLatin1String("period"))
            e.period = -1;
        else if (missing == QLatin1String("amount"))
            e.total = 0;
        fill(p, page, e);
        if (missing == QLatin1String("date"))
            page.EFechaInicio->clear();
        // ValidateNewTransaction is checked directly first, then the button, which must show only
        // the "Faltan datos" box and leave the frame untouched.
        QVERIFY(!page.ValidateNewTransaction());
        page.BSiguiente0033->click();
        QCOMPARE(boxes.texts(), QStringList{Missing});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Information);
        verifyFirstPageState(p, page);
    }

    // A schedule that cannot be built gives back everything "S&iguiente" took:
    // the menus, the side bar, the tray item and the notice window. Nor is one
    // built with installments of 0,00 or dates past 31/12/9999.
    void failedScheduleGivesTheFrameBack_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("total");
        QTest::addColumn<QDate>("start");
        QTest::newRow("a time that does not read") // not left through its exit
            << QStringLiteral("1 :30") << 300.0 << QDate(2024, 5, 10);
        QTest::newRow("installments of 0,00")
            << QStringLiteral("01:15") << 0.02 << QDate(2024, 5, 10);
        QTest::newRow("past the year 9999")
            << QStringLiteral("01:15") << 300.0 << QDate(9999, 11, 30);
    }
    void failedScheduleGivesTheFrameBack() {
        QFETCH(QString, time);
        QFETCH(double, total);
        QFETCH(QDate, start);
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = dt::fromDate(start);
        e.time = time;
        e.total = total;
        fill(p, page, e);
        page.BSiguiente0033->click();
        QCOMPARE(boxes.texts(), QStringList{Wrong});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Information);
        verifyFirstPageState(p, page);
        // After a failed build the grid goes back to its placeholder state and nothing is written.
        QVERIFY(page.NorvaListGiros->IsPlaceholder());
        QVERIFY(transactions(company).isEmpty());
    }

    void leavingTheNoticeTimeChecksIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Anything that does not read as a valid time when the field is left falls back to the
        // default 12:00; "1300" is refused as past 12 in a field paired with A.M./P.M., while
        // "0945" becomes 09:45.
        QTest::newRow("empty") << QString() << QStringLiteral("12:00");
        QTest::newRow("half typed") << QStringLiteral("1") << QStringLiteral("12:00");
        QTest::newRow("too late") << QStringLiteral("1300") << QStringLiteral("12:00");
        QTest::newRow("good") << QStringLiteral("0945") << QStringLiteral("09:45");
    }
    void leavingTheNoticeTimeChecksIt() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        page.MaskEHora->setFocus();
        page.MaskEHora->clear();
        QTest::keyClicks(page.MaskEHora, typed);
        page.EDescripcion->setFocus();
        QCOMPARE(page.MaskEHora->text(), kept);
    }

    // The editing row over the grid: its keys, its commit, and what "&Guardar"
    // then writes.
    void editingRowChangesAnInstallment() {
        SetClock clock(2024, 5, 10, 9, 0);
        const double today = clock.today();
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = today;
        // 12:00 with P.M. is noon; the last part checks that committing it unchanged stores
        // encodeTime(12, 0).
        e.time = QStringLiteral("12:00");
        e.half = 1; // noon
        fill(p, page, e);
        page.BSiguiente0033->click();
        controls::TNorvaList* grid = page.NorvaListGiros;
        grid->setFocus();
        // While the grid has focus the module turns its arrow handling off and gives Enter its
        // default meaning, so the keys reach the grid and the editing row.
        QVERIFY(p.module.ArrowsOff());
        QVERIFY(p.module.EnterDefault());

        // Enter with no row selected does nothing.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!page.ItemsPanel->isVisible());

        grid->SetItemIndex(1);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(page.ItemsPanel->isVisible());
        QCOMPARE(page.ItemsPanel->y(), grid->ItemRect(1).top());
        QCOMPARE(page.LCuota->text(), QStringLiteral("2"));
        QCOMPARE(page.EFecha->Date(), dt::incMonth(today, 1));
        QCOMPARE(page.EHora->text(), QStringLiteral("12:00"));
        QCOMPARE(page.cboAM->currentText(), QStringLiteral("PM"));
        QCOMPARE(page.EMontoCuota->RealValue(), 100.0);
        QVERIFY(page.EFecha->hasFocus());

        // Escape closes it without saving.
        page.EFecha->SetDate(today + 40);
        QTest::keyClick(page.EFecha, Qt::Key_Escape);
        QVERIFY(!page.ItemsPanel->isVisible());
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->RecordAs<bank::TGirosReg>(1)->FechaGiro, dt::incMonth(today, 1));

        // Up from the date closes it too.
        QTest::keyClick(grid, Qt::Key_Return);
        page.EFecha->SetDate(today + 40);
        QTest::keyClick(page.EFecha, Qt::Key_Up);
        QVERIFY(!page.ItemsPanel->isVisible());
        QCOMPARE(grid->RecordAs<bank::TGirosReg>(1)->FechaGiro, dt::incMonth(today, 1));

        // Down moves along, Up moves back, Enter in the amount commits.
        QTest::keyClick(grid, Qt::Key_Return);
        page.EFecha->SetDate(today + 40);
        QTest::keyClick(page.EFecha, Qt::Key_Down);
        QVERIFY(page.EHora->hasFocus());
        QTest::keyClick(page.EHora, Qt::Key_Up);
        QVERIFY(page.EFecha->hasFocus());
        // Enter in the date moves on to the time like Down; only Enter in the amount commits the
        // row.
        QTest::keyClick(page.EFecha, Qt::Key_Return);
        QVERIFY(page.EHora->hasFocus());
        page.EHora->setText(QStringLiteral("03:30"));
        // Index 0 of cboAM is AM, so 03:30 is stored as encodeTime(3, 30).
        page.cboAM->setCurrentIndex(0);
        QTest::keyClick(page.EHora, Qt::Key_Down);
        QVERIFY(page.EMontoCuota->hasFocus());
        page.EMontoCuota->SetInitText(150.5);
        QTest::keyClick(page.EMontoCuota, Qt::Key_Return);
        QVERIFY(!page.ItemsPanel->isVisible());
        QVERIFY(grid->hasFocus());
        const auto* changed = grid->RecordAs<bank::TGirosReg>(1);
        QCOMPARE(changed->FechaGiro, today + 40);
        QCOMPARE(changed->HoraGiro, dt::encodeTime(3, 30));
        QCOMPARE(changed->MontoGiro, money(150.5));

        // Committing the noon installment unchanged keeps 12:00.
        grid->SetItemIndex(0);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(page.EFecha, Qt::Key_Return);
        QTest::keyClick(page.EHora, Qt::Key_Return);
        QTest::keyClick(page.EMontoCuota, Qt::Key_Return);
        QCOMPARE(grid->RecordAs<bank::TGirosReg>(0)->HoraGiro, dt::encodeTime(12, 0));

        // Leaving the grid gives the window its Enter and arrows back.
        page.BGuardar0012->setFocus();
        // Moving focus off the grid restores the module's arrow keys and makes Enter move between
        // fields again.
        QVERIFY(!p.module.ArrowsOff());
        QVERIFY(p.module.EnterMoves());

        boxes.answerYes();
        page.BGuardar0012->click();
        const QList<GiroRow> rows = installments(company);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].fecha, today + 40);
        QCOMPARE(rows[1].hora, dt::encodeTime(3, 30));
        QCOMPARE(rows[1].amount, money(150.5));
        QCOMPARE(rows[0].hora, dt::encodeTime(12, 0));
        // The saved installments now add up to 100 + 150.5 + 100 = 350.5, but the transaction
        // keeps the total of 300 entered on the first page.
        QCOMPARE(transactions(company).at(0).total, 300.0); // the total is not recomputed
    }

    // An installment of 0,00 in the editing row is as missing as an empty
    // field: the row stays open on the amount and the installment keeps its own.
    void editingRowRefusesAZeroAmount() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today();
        fill(p, page, e);
        page.BSiguiente0033->click();
        controls::TNorvaList* grid = page.NorvaListGiros;
        grid->setFocus();
        // Row index 2 is the third installment; Enter through date and time reaches the amount.
        grid->SetItemIndex(2);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(page.EFecha, Qt::Key_Return);
        QTest::keyClick(page.EHora, Qt::Key_Return);
        QVERIFY(page.EMontoCuota->hasFocus());
        page.EMontoCuota->clear();
        QTest::keyClicks(page.EMontoCuota, QStringLiteral("0,00"));
        QTest::keyClick(page.EMontoCuota, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{Missing});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Information);
        QVERIFY(page.ItemsPanel->isVisible());
        QVERIFY(page.EMontoCuota->hasFocus());
        // The refused 0,00 leaves the record on its 100, and the row stays open with focus on the
        // amount for another try.
        QCOMPARE(grid->RecordAs<bank::TGirosReg>(2)->MontoGiro, money(100));
        page.EMontoCuota->clear();
        QTest::keyClicks(page.EMontoCuota, QStringLiteral("0,01"));
        QTest::keyClick(page.EMontoCuota, Qt::Key_Return);
        QVERIFY(!page.ItemsPanel->isVisible());
        QCOMPARE(grid->RecordAs<bank::TGirosReg>(2)->MontoGiro, money(0.01));
        // 0,01 is accepted without any box, so the single recorded call is the earlier refusal.
        QCOMPARE(boxes.calls.size(), 1);
    }

    void volverDropsTheSchedule() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        // Fixed monthly from two months back gives three dates: 10 March, 10 April and 10 May.
        e.start = dt::incMonth(clock.today(), -2);
        e.fixed = true;
        fill(p, page, e);
        page.BSiguiente0033->click();
        QCOMPARE(page.EGiros->WholeValue(), qint64(3));
        // Volver asks nothing and writes nothing; it leaves the second tab with every typed entry
        // kept and "Fija" still checked.
        page.BVolver0032->click();
        verifyFirstPageState(p, page);
        QCOMPARE(page.EGiros->WholeValue(), qint64(1)); // "Fija" sets the count back
        QVERIFY(page.CheckBoxFijo->isChecked());
        QCOMPARE(page.EDescripcion->text(), QStringLiteral("Alquiler")); // the entries stay
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(transactions(company).isEmpty());
    }

    void cancelAsksFirst() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today() - 5;
        e.fixed = true;
        e.period = 3;
        fill(p, page, e);
        page.BSiguiente0033->click();
        // The first cancel is answered No and must change nothing; the second is answered Yes, so
        // the same question is recorded twice.
        boxes.answerNo();
        page.BCancelar002->click();
        QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans2); // nothing changed
        QVERIFY(page.Transaction);
        boxes.answerYes();
        page.BCancelar002->click();
        QCOMPARE(boxes.texts(), QStringList(2, QStringLiteral("Desea cancelar la operación?")));
        // A confirmed cancel resets the entries: "Fija" off, period back to Semanal, description
        // empty, first date today and no bank.
        verifyFirstPageState(p, page);
        QVERIFY(!page.CheckBoxFijo->isChecked());
        QCOMPARE(page.CBPeriodos->currentIndex(), 0);
        QVERIFY(page.EDescripcion->text().isEmpty());
        QCOMPARE(page.EFechaInicio->Date(), clock.today());
        QCOMPARE(p.module.CBanco->displayText(), QString());
        QVERIFY(transactions(company).isEmpty());
    }

    void noToTheSaveQuestionWritesNothing() {
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today();
        fill(p, page, e);
        page.BSiguiente0033->click();
        // Answering No to the save question leaves the schedule open and both tables empty.
        boxes.answerNo();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts(), QStringList{SaveQuestion});
        QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans2);
        QVERIFY(transactions(company).isEmpty());
        QVERIFY(installments(company).isEmpty());
    }

    // A write that fails keeps nothing of the transaction (no row without its
    // installments for the suite to see) and keeps the page as the user left
    // it, so that "&Guardar" can be pressed again once the cause is gone.
    void failedWrites_data() {
        QTest::addColumn<QString>("tableFile");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        // SQLite triggers abort the insert. The first row refuses the transaction row itself, the
        // second only installment 2, after the transaction and installment 1 have already gone in;
        // both rows must leave the tables empty.
        QTest::newRow("transaction")
            << QStringLiteral("m3TransPendientes.dat")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON m3TransPendientes "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            << QStringLiteral("Error al introducir los datos en la tabla m3TransPendientes");
        QTest::newRow("second installment")
            << QStringLiteral("m3GirosPendientes.dat")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON m3GirosPendientes "
                              "WHEN NEW.FGP_GIRO = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            << QStringLiteral("Error al introducir los datos en la tabla m3GirosPendientes");
    }
    void failedWrites() {
        QFETCH(QString, tableFile);
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        SetClock clock(2024, 5, 10, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        // The trigger is installed through company.exec on the named table file before the program
        // starts, and dropped the same way later.
        company.exec(tableFile, trigger);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        Entry e;
        e.start = clock.today();
        e.count = 3;
        fill(p, page, e);
        page.BSiguiente0033->click();
        boxes.answerYes();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts(), QStringList({SaveQuestion, message}));
        QCOMPARE(boxes.calls.last().icon, platform::MessageBoxService::Icon::Error);
        QVERIFY(transactions(company).isEmpty());
        QVERIFY(installments(company).isEmpty());
        // After a failed write both tables are closed and the progress meter hidden, and the page
        // stays on the schedule with the frame still locked.
        QVERIFY(!p.module.TablaTransPendientes.isOpen());
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        QVERIFY(p.module.OvcMeterRegistros->isHidden());
        // The page as it was: the schedule on screen, what was typed kept.
        QCOMPARE(page.PageControlNuevo->currentWidget(), page.TabNuevaTrans2);
        QVERIFY(page.BGuardar0012->isVisibleTo(p.module.PanelNuevo));
        QCOMPARE(page.NorvaListGiros->Count(), 3);
        QCOMPARE(p.module.CBanco->displayText(), QStringLiteral("Banco Dos"));
        QCOMPARE(page.CBeneficiarios->text(), e.beneficiary);
        QCOMPARE(page.EDescripcion->text(), e.description);
        QVERIFY(!menusEnabled(p));

        // With the trigger gone and the recorder cleared, pressing Guardar again on the same page
        // writes the transaction and its three installments and frees the frame.
        company.exec(tableFile, QStringLiteral("DROP TRIGGER refuse"));
        boxes.calls.clear();
        boxes.answerYes();
        page.BGuardar0012->click();
        QCOMPARE(boxes.texts(), QStringList({SaveQuestion, Saved}));
        QCOMPARE(transactions(company).size(), 1);
        QCOMPARE(transactions(company).at(0).count, 3);
        QCOMPARE(installments(company).size(), 3);
        verifyFirstPageState(p, page);
    }

    // The bank selector takes only a bank of its list.
    void bankSelectorTakesOnlyItsBanks() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        addBanks(company);
        RecordingMessageBox boxes;
        Program p;
        NewTransactionPage& page = openNewPage(p);
        controls::LookupCombo* bank = p.module.CBanco;
        // Row 1 of the list is Banco Tres; the choice survives the selector losing focus.
        chooseBank(bank, 1);
        QCOMPARE(bank->displayText(), QStringLiteral("Banco Tres"));
        page.CBeneficiarios->setFocus();
        QCOMPARE(bank->displayText(), QStringLiteral("Banco Tres"));
        bank->setFocus();
        // A name not in the list is dropped when focus leaves, clearing both the shown text and
        // the looked-up account.
        bank->setDisplayText(QStringLiteral("Banco Inventado"));
        page.CBeneficiarios->setFocus();
        QCOMPARE(bank->displayText(), QString());
        QCOMPARE(bank->lookupValue(), QString());
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot, data rows
// included.
QTEST_MAIN(TstNewTransaction)
#include "tst_newtransaction.moc"
