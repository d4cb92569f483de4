/*
 * Tests for the bank module's installment maintenance: renewing fixed series, marking installments
 * paid, deleting and renumbering, editing through the edit panel, the detail panel and the pop-up
 * menu. Each test builds a Company, which sets the clock and writes three banks plus one Banco Dos
 * transaction with its installments, and only then builds a Program. showInstallments lists that
 * transaction, and menuOn selects a row and prepares the pop-up menu whose actions the test
 * triggers. Message-box answers are queued on the RecordingMessageBox before the action that asks.
 * Results are checked by reading the rows back from the tables, the recorded message texts and
 * icons, and the page labels.
 */
#include "BankPages.h"
#include "bank/Schedule.h"
#include "bank/TableWrites.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaNumberEdit.h"
#include "support/CalculatorKeys.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace banktest;
namespace dt = core::dt;
using bank::InstallmentMaintenance;

namespace {

// Expected texts are compared exactly against what the program shows, so each must match it
// character for character. This one is the question asked before an installment is marked paid.
const QString PayQuestion = QStringLiteral(
    "La aplicación no avisará más esta transacción. Desea continuar con la operación?");
// Shown when the installment a record points at is no longer in its table.
const QString NotFound = QStringLiteral("Cuota no encontrada. Revise la tabla m3GirosPendientes");
// Shown when the installment's transaction is no longer in its table.
const QString TransNotFound =
    QStringLiteral("Transacción no encontrada. Revise la tabla m3TransPendientes");
// Shown, with the error icon, when any write of a renewal fails.
const QString RenewError = QStringLiteral("Error al introducir nueva cuota.");
// Asked first by every deletion.
const QString DeleteQuestion = QStringLiteral("Desea Eliminar la Cuota?");
// Asked second, only when the installment being deleted carries the series code.
const QString FixedQuestion =
    QStringLiteral("La cuota a eliminar es fija, si la elimina no se crearan mas cuotas. Desea "
                   "continuar con la operación?");

// Turns a row read back from the table into the record that RenewFixedInstallment takes. A test
// can then pass a record as the list would hold it, including one read before another write
// changed the table.
bank::TGirosReg record(const GiroRow& row) {
    // The keys are narrowed to qint32 and the type to quint8 to fit the record's fields.
    bank::TGirosReg r;
    r.AutoIncKey = qint32(row.key);
    r.KeyTransaccion = qint32(row.transaction);
    r.Giro = row.giro;
    r.FechaGiro = row.fecha;
    r.HoraGiro = row.hora;
    r.MontoGiro = row.amount;
    r.Status = row.paid;
    r.PeriodoFijo = row.periodo;
    r.TipoTrans = quint8(row.tipo);
    return r;
}

// A transaction of Banco Dos whose installments are given; the company has
// the three banks.
struct Company {
    // Declared first because members are built in declaration order: today reads this clock, and
    // the company's rows are written after it is set.
    SetClock clock;
    // Day number of the set date, used by tests for arithmetic such as c.today - 1 or c.today +
    // 10.
    double today;
    CompanyFixture company{CompanyFixture::Kind::Empty};
    // Key that addTransaction returns; rows() and trans() use it to find the transaction.
    qint64 key = 0;

    // By default the clock is 10 May 2024 at 9:00. A negative total means the sum of the
    // installment amounts: for three installments of 500 the transaction's amount is 1500. The
    // installment count is always giros.size().
    Company(const QList<Giro>& giros, QDate day = QDate(2024, 5, 10), double total = -1)
        : clock(dt::fromDate(day) + dt::encodeTime(9, 0)), today(clock.today()) {
        // The banks come first so that the transaction can name Banco Dos.
        addBanks(company);
        double sum = 0;
        for (const Giro& g : giros)
            sum += g.amount;
        // Explicit totals let a test give a fixed series an amount other than the sum, for example
        // 100 for three installments of 100.
        key = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                             QStringLiteral("Alquiler"), total < 0 ? sum : total, int(giros.size()),
                             QStringLiteral("Inmobiliaria"));
        // Each installment is written under the new transaction's key, in the order given.
        for (const Giro& g : giros)
            addInstallment(company, key, g);
    }
    // Reads the table again on each call, so it reflects whatever the program has written since.
    QList<GiroRow> rows() const { return installments(company, key); }
    // Dereferences without checking, so it is only called while the transaction exists;
    // renewalOfRowsGoneElsewhere calls transaction() itself because there it may be gone.
    TransRow trans() const { return *transaction(company, key); }
};

// The module window on the installments of the company's transaction.
bank::PendingPage& showInstallments(Program& p) {
    // Opens the bank page, chooses Banco Dos and shows transaction 0, the only one the company
    // has. The bank list then holds that transaction's installments.
    bank::PendingPage& page = openBankPage(p);
    chooseBank(p.module.CBanco, QStringLiteral("Banco Dos"));
    viewTransaction(page, 0);
    return page;
}

// A row of -1 clears the selection, which the menu actions answer with a message. PreparePopup
// sets which actions are enabled for this list (see popupItemsPerList), so it runs before an
// action is triggered.
InstallmentMaintenance& menuOn(Program& p, controls::TNorvaList* list, int row) {
    list->SetItemIndex(row);
    p.module.Maintenance->PreparePopup(list);
    return *p.module.Maintenance;
}

// Installment numbers in the order installments() returns them, used to check renumbering.
QList<int> numbers(const QList<GiroRow>& rows) {
    QList<int> out;
    for (const GiroRow& r : rows)
        out << r.giro;
    return out;
}

} // namespace

// Every test slot builds its own Company and then its own Program, so tests share no rows and no
// windows.
class TstMaintenance : public QObject {
    Q_OBJECT
private slots:
    // The checks expect Spanish number and date formats, such as "1.234,50" with a comma for
    // decimals.
    void initTestCase() { useSpanishFormats(); }

    // The renewal: the next installment one period later with the same amount,
    // time and code; the code leaves the renewed one; the count grows.
    void renewal_data() {
        // date is the newest installment's due date, code its period code, and next the date the
        // renewal must write.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("code");
        QTest::addColumn<QDate>("next");
        // The row names give the period of each code. Month periods keep the day or, when the
        // target month is shorter, take its last day: 31 January gives 28 February.
        QTest::newRow("monthly 31 January") << QDate(2023, 1, 31) << 1 << QDate(2023, 2, 28);
        QTest::newRow("monthly 31 January, leap") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("quarterly") << QDate(2024, 1, 31) << 3 << QDate(2024, 4, 30);
        // Fortnights move between the 10th and the 26th, and from a month end to the 15th of the
        // next month.
        QTest::newRow("fortnight 10 March") << QDate(2024, 3, 10) << 2 << QDate(2024, 3, 26);
        QTest::newRow("fortnight 26 March") << QDate(2024, 3, 26) << 2 << QDate(2024, 4, 10);
        QTest::newRow("fortnight 31 December") << QDate(2023, 12, 31) << 2 << QDate(2024, 1, 15);
        QTest::newRow("weekly from a Friday") << QDate(2024, 3, 8) << 7 << QDate(2024, 3, 15);
        // From 29 February a year ahead there is no 29th, so the result is 28 February.
        QTest::newRow("yearly") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    }
    void renewal() {
        QFETCH(QDate, date);
        QFETCH(int, code);
        QFETCH(QDate, next);
        // Day number of the series' newest date; the clock is set to this same day.
        const double d = dt::fromDate(date);
        // A series of three, renewed on the day of its newest installment: one
        // installment is written.
        const auto before = [&](int k) {
            // Places installments 1 and 2 k periods before d. Month codes step back k times code
            // months; other codes step back 7 days per period when weekly, else 15. For a weekly
            // series due on Friday 8 March, the earlier installments fall on 1 March and 23
            // February.
            if (bank::IsMonthPeriod(code))
                return dt::incMonth(d, -k * code);
            return d - k * (code == bank::WeeklyPeriod ? 7 : 15);
        };
        // Only installment 3 carries the code, a time of 14:45 and type 1, all of which the new
        // installment must copy.
        Company c({{1, before(2), 500, true},
                   {2, before(1), 500, true},
                   {3, d, 500, false, code, dt::encodeTime(14, 45), 1}},
                  date);
        RecordingMessageBox boxes;
        Program p;
        // Renewing on the day of the newest installment gives a next date after today, so exactly
        // one installment is written and no message appears.
        QCOMPARE(p.module.Maintenance->RenewFixedInstallment(record(c.rows().at(2))).size(), 1u);
        QVERIFY(boxes.calls.isEmpty());
        const QList<GiroRow> rows = c.rows();
        QCOMPARE(rows.size(), 4);
        // The code now sits on the new installment, so only the newest of a series ever carries
        // it.
        QCOMPARE(rows[2].periodo, 0);
        const GiroRow& added = rows[3];
        // The new installment takes the next number after the highest.
        QCOMPARE(added.giro, 4);
        QCOMPARE(dt::toDate(added.fecha), next);
        QCOMPARE(added.amount, money(500));
        QCOMPARE(added.hora, dt::encodeTime(14, 45));
        QCOMPARE(added.periodo, code);
        QCOMPARE(added.tipo, 1);
        QVERIFY(!added.paid);
        QVERIFY(added.paidDate.isEmpty());
        QCOMPARE(c.trans().count, 4);
        // The renewal opens and closes the module's tables itself, leaving both closed.
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        QVERIFY(!p.module.TablaTransPendientes.isOpen());

        // The renewed one holds 0 now: it is never renewed twice.
        QVERIFY(p.module.Maintenance->RenewFixedInstallment(record(c.rows().at(2))).empty());
        QCOMPARE(c.rows().size(), 4);
        QCOMPARE(c.trans().count, 4);
    }

    // A renewal that cannot be written whole writes nothing: the code stays on
    // the renewed installment, no new one, the count as it was.
    void failedRenewalKeepsTheSeries_data() {
        // Each row installs an SQL trigger that aborts one of the renewal's three writes: the
        // insert of the new installment, moving the code, or raising the transaction's count.
        // tableFile names the data file the trigger is written to.
        QTest::addColumn<QString>("tableFile");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("new installment refused")
            << QStringLiteral("m3GirosPendientes.dat")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON m3GirosPendientes BEGIN "
                              "SELECT RAISE(ABORT, 'disk full'); END");
        QTest::newRow("code cannot leave the renewed one")
            << QStringLiteral("m3GirosPendientes.dat")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF FGP_PERIODOFIJO ON "
                              "m3GirosPendientes BEGIN SELECT RAISE(ABORT, 'locked'); END");
        QTest::newRow("count cannot be raised")
            << QStringLiteral("m3TransPendientes.dat")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON m3TransPendientes BEGIN "
                              "SELECT RAISE(ABORT, 'locked'); END");
    }
    // Whichever write is refused, the checks are the same, so the insert, the code move and the
    // count raise either all happen or none does.
    void failedRenewalKeepsTheSeries() {
        QFETCH(QString, tableFile);
        QFETCH(QString, trigger);
        Company c({{1, 0, 100, true}, {2, 0, 100, true}, {3, 0, 100, false, 1}});
        const double d = dt::encodeDate(2024, 5, 1);
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = %1").arg(d));
        c.company.exec(tableFile, trigger);
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(p.module.Maintenance->RenewFixedInstallment(record(c.rows().at(2))).empty());
        // Exactly one message, the renewal error.
        QCOMPARE(boxes.texts(), QStringList{RenewError});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Error);
        const QList<GiroRow> after = c.rows();
        QCOMPARE(after.size(), 3);
        QCOMPARE(after[2].periodo, 1);
        QCOMPARE(c.trans().count, 3);
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        QVERIFY(!p.module.TablaTransPendientes.isOpen());
    }

    // An installment or transaction deleted elsewhere is not renewed.
    void renewalOfRowsGoneElsewhere_data() {
        // left lists the installment numbers expected to remain after the row is deleted
        // elsewhere.
        QTest::addColumn<QString>("tableFile");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("installment gone")
            << QStringLiteral("m3GirosPendientes.dat")
            << QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_GIRO = 3") << NotFound
            << QList<int>({1, 2});
        QTest::newRow("transaction gone") << QStringLiteral("m3TransPendientes.dat")
                                          << QStringLiteral("DELETE FROM m3TransPendientes")
                                          << TransNotFound << QList<int>({1, 2, 3});
    }
    void renewalOfRowsGoneElsewhere() {
        QFETCH(QString, tableFile);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(QList<int>, left);
        // Only installment 3 has a code.
        Company c({{1, 45000, 100, true}, {2, 45030, 100, true}, {3, 45060, 100, false, 1}});
        RecordingMessageBox boxes;
        Program p;
        // The record is read before the deletion, as a list that was read earlier would still hold
        // it.
        const bank::TGirosReg r = record(c.rows().at(2));
        // Simulates a deletion made outside this program.
        c.company.exec(tableFile, sql);
        QVERIFY(p.module.Maintenance->RenewFixedInstallment(r).empty());
        QCOMPARE(boxes.texts(), QStringList{message});
        const QList<GiroRow> rows = c.rows();
        QCOMPARE(numbers(rows), left);
        // The code is checked only when the installment is still there; it must not have moved.
        if (rows.size() == 3)
            QCOMPARE(rows[2].periodo, 1);
        // When the transaction survives, its count is still 3: nothing was added.
        if (const std::optional<TransRow> t = transaction(c.company, c.key))
            QCOMPARE(t->count, 3);
    }

    // "&Ya Pagada": status and today's date, the totals lowered, the due list
    // read again.
    void markPaidFromTheBankList() {
        // Installment 1 is paid; installments 2 and 3 for 200 and 300 are not.
        Company c({{1, 0, 100, true}, {2, 0, 200, false}, {3, 0, 300, false}});
        // Dates become today - 1 + (number - 2) * 2: installment 1 falls three days back,
        // installment 2 one day back (overdue), installment 3 one day ahead.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = %1 + "
                                      "(FGP_GIRO - 2) * 2")
                           .arg(c.today - 1));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // The two unpaid installments are due.
        QCOMPARE(int(p.module.DueInstallments.size()), 2);
        const int row = rowOfGiro(*page.NorvaListPendientesBanco, 2);

        // Answering No leaves the row unpaid, and the amount to pay stays 200 + 300.
        boxes.answerNo();
        menuOn(p, page.NorvaListPendientesBanco, row).YaPagada1->trigger();
        QVERIFY(!c.rows()[1].paid);
        QCOMPARE(trimmed(page.LPorPagar), QStringLiteral("500,00"));

        // Answering Yes writes the payment. Each attempt asked the question, giving two identical
        // texts.
        boxes.answerYes();
        menuOn(p, page.NorvaListPendientesBanco, row).YaPagada1->trigger();
        QCOMPARE(boxes.texts(), QStringList(2, PayQuestion));
        QCOMPARE(boxes.calls.last().icon, platform::MessageBoxService::Icon::Confirmation);
        const GiroRow paid = c.rows()[1];
        QVERIFY(paid.paid);
        // The paid date is today's date in short format.
        QCOMPARE(paid.paidDate, core::formatShortDate(c.today));
        QCOMPARE(c.rows().size(), 3); // not fixed: nothing renewed
        // Only installment 3's 300 is still to pay. Installment 2 was the only overdue one, so
        // overdue drops to 0. The total of all three, 600, does not change.
        QCOMPARE(trimmed(page.LPorPagar), QStringLiteral("300,00"));
        QCOMPARE(trimmed(page.LVencidos), QStringLiteral("0,00"));
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("600,00"));
        // The list's in-memory record is updated too, not only the table.
        QVERIFY(page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(row)->Status);
        QCOMPARE(int(p.module.DueInstallments.size()), 1);
        // After the payment, focus is back on the list.
        QVERIFY(page.NorvaListPendientesBanco->hasFocus());
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());

        // Once more: it is paid already.
        boxes.clear();
        menuOn(p, page.NorvaListPendientesBanco, row).YaPagada1->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Ya se encuentra procesada!")});
        boxes.clear();
        // "&Procesar" refuses with a full stop, not an exclamation mark.
        menuOn(p, page.NorvaListPendientesBanco, row).Procesar1->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Ya se encuentra procesada.")});
        boxes.clear();
        // With no row selected the action asks for a selection.
        menuOn(p, page.NorvaListPendientesBanco, -1).YaPagada1->trigger();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Seleccione un ítem antes de modificar!")});
    }

    // Paying the newest installment of a fixed series goes on with the series,
    // from the lists and from the detail panel alike.
    void payingTheNewestFixedInstallmentRenewsIt_data() {
        // The same payment made through three paths: "&Ya Pagada" on the bank list, "&Ya Pagada"
        // on the date list, and "&Pagado" on the detail panel.
        QTest::addColumn<QString>("from");
        QTest::newRow("Ya Pagada, bank list") << QStringLiteral("bank");
        QTest::newRow("Ya Pagada, date list") << QStringLiteral("date");
        QTest::newRow("Pagado, detail panel") << QStringLiteral("detail");
    }
    void payingTheNewestFixedInstallmentRenewsIt() {
        QFETCH(QString, from);
        // A monthly series (code 1 on installment 3), every installment 350.
        Company c({{1, 0, 350, true}, {2, 0, 350, true}, {3, 0, 350, false, 1}});
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = CASE "
                                      "FGP_GIRO WHEN 1 THEN 45306 WHEN 2 THEN 45337 ELSE 45366 "
                                      "END")); // 15 January, 15 February, 15 March 2024
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage* page = nullptr;
        controls::TNorvaList* list = nullptr;
        // The date page lists installments by date and is searched with its status filter at its
        // first entry. The other paths show the transaction on the bank page.
        if (from == QLatin1String("date")) {
            page = &openDatePage(p);
            page->CBStatus->setCurrentIndex(0);
            list = page->NorvaListFecha;
        } else {
            page = &showInstallments(p);
            list = page->NorvaListPendientesBanco;
        }
        // Finds the list row of installment 3, since list order may differ from numbering.
        const int row = rowOfGiro(*list, 3);
        QVERIFY(row >= 0);
        // Kept to show that the detail path leaves the page's labels untouched.
        const QString before = page->LPorPagar->text();
        boxes.answerYes();
        if (from == QLatin1String("detail")) {
            // The detail panel opens with "&Pagado" enabled because installment 3 is unpaid.
            menuOn(p, list, row).Detalle1->trigger();
            QVERIFY(p.module.PanelAviso->isVisible());
            QVERIFY(p.module.Maintenance->BProcesar022->isEnabled());
            p.module.Maintenance->BProcesar022->click();
        } else {
            menuOn(p, list, row).YaPagada1->trigger();
        }
        // A single question is asked whichever path is used.
        QCOMPARE(boxes.texts(), QStringList{PayQuestion});
        // Paid on 10 May: the series is written up to its first date after
        // today, the code on the last.
        const QList<GiroRow> rows = c.rows();
        // Installment 3 was due 15 March and paid on 10 May. The renewal writes 15 April, which is
        // not after today, and moves on to 15 May, which is. Rows 4 and 5 are added, and only the
        // last carries the code.
        QCOMPARE(rows.size(), 5);
        QVERIFY(rows[2].paid);
        QCOMPARE(rows[2].periodo, 0);
        QCOMPARE(rows[3].giro, 4);
        QCOMPARE(dt::toDate(rows[3].fecha), QDate(2024, 4, 15));
        QCOMPARE(rows[3].periodo, 0);
        QCOMPARE(rows[4].giro, 5);
        QCOMPARE(dt::toDate(rows[4].fecha), QDate(2024, 5, 15));
        QCOMPARE(rows[4].periodo, 1);
        QVERIFY(!rows[3].paid && !rows[4].paid);
        QCOMPARE(c.trans().count, 5);
        if (from == QLatin1String("detail")) {
            // The detail panel's payment leaves the browse totals alone, and
            // the refresh clears the panel.
            QCOMPARE(page->LPorPagar->text(), before);
            QCOMPARE(p.module.Maintenance->LNroDoc->text(), QStringLiteral("-"));
            QVERIFY(!p.module.Maintenance->BProcesar022->isEnabled());
        } else {
            // The lists' amount to pay is computed again after the payment.
            QCOMPARE(trimmed(page->LPorPagar), QStringLiteral("0,00"));
        }
        if (from == QLatin1String("date")) {
            // After a payment from the date page, entries 2 and 3 of ViewMemory read back as an
            // empty Currency.
            QCOMPARE(bank::CurrencyFromText(p.module.ViewMemory[2]), core::Currency());
            QCOMPARE(bank::CurrencyFromText(p.module.ViewMemory[3]), core::Currency());
        }
    }

    void markPaidOfAnInstallmentGoneElsewhere() {
        // Installment 2 carries the code.
        Company c({{1, 45400, 100, false}, {2, 45430, 100, false, 1}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // Deleted after the list was read, so the list still shows it.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_GIRO = 2"));
        boxes.answerYes();
        menuOn(p, page.NorvaListPendientesBanco, 1).YaPagada1->trigger();
        // The question is asked before the table is checked, so both texts appear.
        QCOMPARE(boxes.texts(), QStringList({PayQuestion, NotFound}));
        QCOMPARE(c.rows().size(), 1);
        QVERIFY(!c.rows()[0].paid);
        // The transaction's count is not lowered: the failed payment writes nothing.
        QCOMPARE(c.trans().count, 2);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 1); // read again
        // Only installment 1's 100 remains in the list that was read again.
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("100,00"));
    }

    // Deleting installment 2 of four renumbers the rest in index order and
    // lowers the transaction's count and amount.
    void deletingInstallmentTwoOfFour() {
        // Amounts 100.25 + 150.5 + 200 + 250 give the explicit total 700.75.
        Company c({{1, 45400, 100.25, false},
                   {2, 45430, 150.5, false},
                   {3, 45460, 200, false},
                   {4, 45490, 250, true}},
                  QDate(2024, 5, 10), 700.75);
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        const QList<GiroRow> before = c.rows();
        // Answering No to the question deletes nothing.
        boxes.answerNo();
        menuOn(p, page.NorvaListPendientesBanco, 1).Eliminar1->trigger();
        QCOMPARE(c.rows().size(), 4);

        // The row is selected again before the second attempt.
        page.NorvaListPendientesBanco->SetItemIndex(1);
        boxes.answerYes();
        menuOn(p, page.NorvaListPendientesBanco, 1).Eliminar1->trigger();
        // One question per attempt, no fixed question, because no installment carries a code.
        QCOMPARE(boxes.texts(), QStringList(2, DeleteQuestion));
        const QList<GiroRow> rows = c.rows();
        // Installments 1, 3 and 4 remain and are renumbered 1, 2 and 3; their keys show that the
        // rows themselves were kept.
        QCOMPARE(numbers(rows), QList<int>({1, 2, 3}));
        QCOMPARE(rows[0].key, before[0].key);
        QCOMPARE(rows[1].key, before[2].key);
        QCOMPARE(rows[2].key, before[3].key);
        QCOMPARE(c.trans().count, 3);
        // The deleted amount comes off: 700.75 - 150.5 = 550.25.
        QCOMPARE(c.trans().total, 550.25);
        // The installments of the transaction are listed again.
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetMuestra);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 3);
        // The list total includes the paid installment 4: 100.25 + 200 + 250.
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("550,25"));
        // The transaction list's record shows the new count without being read by hand.
        QCOMPARE(page.NorvaListTransPendiente->RecordAs<bank::TTransReg>(0)->NroGiros, 3);
        QVERIFY(!p.module.TablaGirosPendientes.isOpen());
        QVERIFY(!p.module.TablaTransPendientes.isOpen());
    }

    void deletingTheFixedInstallmentAsksAgain_data() {
        // yes is the answer to the second question, about the fixed installment.
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps everything") << false;
        QTest::newRow("Yes ends the series") << true;
    }
    void deletingTheFixedInstallmentAsksAgain() {
        QFETCH(bool, yes);
        // Installment 2 is the newest and carries the code.
        Company c({{1, 45400, 100, true}, {2, 45430, 100, false, 1}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        const QString total = page.LTotal->text();
        // This first answer confirms the deletion; the second, below, answers the
        // fixed-installment question.
        boxes.answerYes();
        if (yes)
            boxes.answerYes();
        else
            boxes.answerNo();
        menuOn(p, page.NorvaListPendientesBanco, 1).Eliminar1->trigger();
        QCOMPARE(boxes.texts(), QStringList({DeleteQuestion, FixedQuestion}));
        // Yes deletes the installment and lowers the count; No keeps both rows.
        QCOMPARE(c.rows().size(), yes ? 1 : 2);
        QCOMPARE(c.trans().count, yes ? 1 : 2);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), yes ? 1 : 2);
        // After No, not even the total label changes.
        if (!yes)
            QCOMPARE(page.LTotal->text(), total);
    }

    // The installments of a fixed series each carry the whole amount of the
    // transaction: deleting them lowers its amount down to zero, never below.
    void fixedTotalNeverBelowZero() {
        // Every installment is 100 and so is the transaction's amount.
        Company c({{1, 45400, 100, true}, {2, 45430, 100, true}, {3, 45460, 100, false, 1}},
                  QDate(2024, 5, 10), 100);
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // Row 0 is deleted twice. After the first deletion, renumbering puts the former
        // installment 2, which has no code, at row 0, so only the delete question is asked each
        // time.
        for (int i = 0; i < 2; ++i) {
            boxes.clear();
            boxes.answerYes();
            menuOn(p, page.NorvaListPendientesBanco, 0).Eliminar1->trigger();
            QCOMPARE(boxes.texts(), QStringList{DeleteQuestion});
        }
        QCOMPARE(c.rows().size(), 1);
        QCOMPARE(c.trans().count, 1);
        // The first deletion takes 100 to 0. The second would go to -100 and stops at 0.
        QCOMPARE(c.trans().total, 0.0);
    }

    // An installment another copy of the program paid after this one read
    // the list: it is not paid again nor its series renewed twice; the user
    // is told and sees it as it now is.
    void payingAnInstallmentPaidElsewhere() {
        Company c({{1, 45400, 100, true}, {2, 45430, 100, false, 1}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // Installment 2 carries the code.
        const GiroRow fixed = c.rows()[1];
        bank::TGirosReg seen = record(fixed);
        // Writes the payment three days ago directly into the data folder, as another program
        // would. Because the installment is the newest of a fixed series, that write also renews
        // it.
        QVERIFY(!bank::WritePayment(c.company.dataFolder(), qint32(fixed.key), c.today - 3)
                     .renewal.written.empty()); // the other copy
        // Rows after the other program's payment, used as the expected state.
        const QList<GiroRow> paidThere = c.rows();
        boxes.answerYes();
        menuOn(p, page.NorvaListPendientesBanco, 1).YaPagada1->trigger();
        // The question comes first; the refusal is found only when the table is read.
        QCOMPARE(boxes.texts(),
                 QStringList({PayQuestion, QStringLiteral("Ya se encuentra procesada!")}));
        const QList<GiroRow> rows = c.rows();
        // No second renewal: the row count stays as the other program left it.
        QCOMPARE(rows.size(), paidThere.size());
        // The other program's paid date stays.
        QCOMPARE(rows[1].paidDate, core::formatShortDate(c.today - 3));
        QCOMPARE(c.trans().count, paidThere.size());
        // Listed again as it is now.
        QVERIFY(page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(1)->Status);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), int(rows.size()));
        // The renewal of the record read before is refused as well.
        QVERIFY(p.module.Maintenance->RenewFixedInstallment(seen).empty());
        QCOMPARE(c.rows().size(), rows.size());
    }

    // "&Aceptar" on an installment another copy changed meanwhile writes
    // nothing over it: the user is told and sees it as it now is.
    void editingAnInstallmentChangedElsewhere() {
        Company c({{1, 45400, 100, false}, {2, 45430, 150, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = *p.module.Maintenance;
        // Opens the edit panel on installment 2 with its amount of 150.
        menuOn(p, page.NorvaListPendientesBanco, 1).Modificar1->trigger();
        QVERIFY(m.PanelEditar->isVisible());
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_MONTOGIRO = 1750000 "
                                      "WHERE FGP_GIRO = 2"));
        // The value the user typed, which must not be written.
        m.EMontoPagar->SetInitText(999);
        m.BEditar001->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("La cuota fue modificada por otro "
                                                           "usuario. Revise sus datos y vuelva "
                                                           "a intentarlo.")});
        // The amount written elsewhere is kept.
        QCOMPARE(c.rows()[1].amount, money(175));
        QCOMPARE(page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(1)->MontoGiro,
                 money(175));
        // The list is read again: 100 + 175.
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("275,00"));
        QVERIFY(!m.PanelEditar->isVisible());
    }

    // An amount of more than two decimals, written before amounts were whole
    // cents, stays as it is when "&Aceptar" finds it unchanged.
    void unchangedAmountKeepsItsDecimals() {
        Company c({{1, 45400, 100, false}, {2, 45430, 150, false}});
        // Raw 3333333 on both installments has more than two decimals.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_MONTOGIRO = 3333333"));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = *p.module.Maintenance;
        menuOn(p, page.NorvaListPendientesBanco, 0).Modificar1->trigger();
        // Only the due date changes; the amount field is left as the panel loaded it.
        m.EFechaVencimiento->SetDate(45410);
        m.BEditar001->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(c.rows()[0].fecha, 45410.0);
        // The stored raw value is compared, so any rounding to cents would show here.
        QCOMPARE(c.rows()[0].amount, core::Currency::fromRaw(3333333));
    }

    // A deletion whose renumbering of the others fails keeps nothing of it:
    // the row, the numbers, the count and the amount stay as they were.
    void failedRenumberingKeepsEverything() {
        Company c({{1, 45400, 100, false}, {2, 45430, 150, false}, {3, 45460, 200, false}});
        // The trigger aborts any change of installment numbers, so renumbering after a deletion
        // fails.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF FGP_GIRO ON "
                                      "m3GirosPendientes BEGIN SELECT RAISE(ABORT, 'locked'); "
                                      "END"));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        boxes.answerYes();
        // Deleting installment 1 requires installments 2 and 3 to become 1 and 2.
        menuOn(p, page.NorvaListPendientesBanco, 0).Eliminar1->trigger();
        QCOMPARE(boxes.texts(),
                 QStringList({DeleteQuestion, QStringLiteral("Error al eliminar los datos en la "
                                                             "tabla m3GirosPendientes")}));
        QCOMPARE(numbers(c.rows()), QList<int>({1, 2, 3}));
        QCOMPARE(c.trans().count, 3);
        // 100 + 150 + 200, the amount before the deletion.
        QCOMPARE(c.trans().total, 450.0);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 3);
    }

    void deletingAnInstallmentGoneElsewhere() {
        Company c({{1, 45400, 100, false}, {2, 45430, 150, false}, {3, 45460, 200, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // Installment 2 is removed outside the program after the list was read.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_GIRO = 2"));
        boxes.answerYes();
        menuOn(p, page.NorvaListPendientesBanco, 1).Eliminar1->trigger();
        QCOMPARE(boxes.texts(), QStringList({DeleteQuestion, NotFound}));
        // Nothing is renumbered: 1 and 3 stay.
        QCOMPARE(numbers(c.rows()), QList<int>({1, 3}));
        // Count and amount keep the three installments, since the program deleted nothing.
        QCOMPARE(c.trans().count, 3);
        QCOMPARE(c.trans().total, 450.0);
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 2); // read again
    }

    void deletingNeedsASelectedRow() {
        Company c({{1, 45400, 100, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        // Row -1: nothing selected.
        menuOn(p, page.NorvaListPendientesBanco, -1).Eliminar1->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Seleccione un ítem a eliminar!")});
        QCOMPARE(c.rows().size(), 1);
    }

    // "&Modificar" with the edit panel.
    void editingAnInstallment() {
        // Installment 1 is paid; the others are not.
        Company c({{1, 0, 100, true}, {2, 0, 200, false}, {3, 0, 300, false}});
        // Dates as in markPaidFromTheBankList; every installment's time is set to 0.5 so that its
        // survival can be checked.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = %1 + "
                                      "(FGP_GIRO - 2) * 2, FGP_HORAGIRO = 0.5")
                           .arg(c.today - 1));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = *p.module.Maintenance;

        // A paid installment cannot be edited; the panel stays closed.
        menuOn(p, page.NorvaListPendientesBanco, 0).Modificar1->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Ya se encuentra pagada!")});
        QVERIFY(!m.PanelEditar->isVisible());

        boxes.clear();
        menuOn(p, page.NorvaListPendientesBanco, 1).Modificar1->trigger();
        QVERIFY(m.PanelEditar->isVisible());
        QCOMPARE(m.LTituloEditar->text(), QStringLiteral(" Modificar Cuota"));
        // The document field shows the installment's key.
        QCOMPARE(m.ENorDocumento->WholeValue(), c.rows()[1].key);
        QCOMPARE(m.EFechaVencimiento->Date(), c.today - 1);
        QCOMPARE(m.EMontoPagar->RealValue(), 200.0);
        // While the panel is open, the pending panel, the outlook bar, the page's back button and
        // the tray action are disabled.
        QVERIFY(!p.module.PanelPendiente->isEnabled());
        QVERIFY(!p.module.OutlookBar->isEnabled());
        QVERIFY(!page.BTAnterior0032->isEnabled());
        QVERIFY(!p.tray.VisualizarVentanadeAviso1->isEnabled());

        // An empty amount is refused with a warning, and the panel stays open for another try.
        m.EMontoPagar->clear();
        m.BEditar001->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Faltan campos por llenar.")});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Warning);
        QVERIFY(m.PanelEditar->isVisible());

        // Moves installment 2 from yesterday to ten days ahead, with a new amount.
        m.EFechaVencimiento->SetDate(c.today + 10);
        m.EMontoPagar->SetInitText(250.5);
        m.BEditar001->click();
        // Still only the earlier warning: the accepted edit shows no message.
        QCOMPARE(boxes.calls.size(), 1);
        const GiroRow edited = c.rows()[1];
        QCOMPARE(edited.fecha, c.today + 10);
        QCOMPARE(edited.amount, money(250.5));
        QCOMPARE(edited.hora, 0.5);       // the time stays
        QCOMPARE(c.trans().total, 600.0); // the transaction is not touched
        // The totals of the rows as they now are: the installment moved past
        // today is no longer overdue.
        QCOMPARE(trimmed(page.LTotal), QStringLiteral("650,50"));
        QCOMPARE(trimmed(page.LPorPagar), QStringLiteral("550,50"));
        QCOMPARE(trimmed(page.LVencidos), QStringLiteral("0,00"));
        const auto* r = page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(1);
        QCOMPARE(r->MontoGiro, money(250.5));
        QCOMPARE(r->FechaGiro, c.today + 10);
        QVERIFY(!m.PanelEditar->isVisible());
        QVERIFY(p.module.PanelPendiente->isEnabled());
        QVERIFY(page.BTAnterior0032->isEnabled());
        // One transaction's installments keep the frame held until "&Regresar".
        QVERIFY(!menusEnabled(p));
        QVERIFY(!p.module.OutlookBar->isEnabled());
        QVERIFY(!p.tray.VisualizarVentanadeAviso1->isEnabled());
        page.BTAnterior0032->click();
        QVERIFY(menusEnabled(p));
        QVERIFY(p.module.OutlookBar->isEnabled());
    }

    // The installment's amount has its drop-down calculator too, its result
    // kept within the edit's limits.
    void amountCalculator() {
        // A single unpaid installment, so the edit panel can open on row 0.
        Company c({{1, 0, 100, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = menuOn(p, page.NorvaListPendientesBanco, 0);
        m.Modificar1->trigger();
        QVERIFY(m.PanelEditar->isVisible());
        QVERIFY(m.EMontoPagar->ShowButton());
        // The calculation overflows the edit's range, and its result is held at the maximum
        // without any message.
        QVERIFY(calculatorkeys::calculate(m.EMontoPagar, QStringLiteral("99999999999999*10")));
        QCOMPARE(m.EMontoPagar->RealValue(), m.EMontoPagar->NorvaNumberObject().MaxValor());
        QVERIFY(boxes.calls.isEmpty());
        // Cancels so that nothing is written.
        m.BCancelar3002->click();
    }

    void editingFromTheDateListGivesTheFrameBack_data() {
        // accept chooses between "&Aceptar" and "&Cancelar"; both must give the frame back.
        QTest::addColumn<bool>("accept");
        QTest::newRow("Aceptar") << true;
        QTest::newRow("Cancelar") << false;
    }
    void editingFromTheDateListGivesTheFrameBack() {
        QFETCH(bool, accept);
        Company c({{1, 0, 100, false}});
        // Due today, so the date page's search lists it.
        c.company.exec(
            QStringLiteral("m3GirosPendientes.dat"),
            QStringLiteral("UPDATE m3GirosPendientes SET FGP_FECHAGIRO = %1").arg(c.today));
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = openDatePage(p);
        // The date list is filled only by the search.
        page.BBuscar006->click();
        InstallmentMaintenance& m = menuOn(p, page.NorvaListFecha, 0);
        m.Modificar1->trigger();
        // Editing holds the menus, as on the bank list.
        QVERIFY(!menusEnabled(p));
        m.EMontoPagar->SetInitText(80);
        (accept ? m.BEditar001 : m.BCancelar3002)->click();
        QVERIFY(!m.PanelEditar->isVisible());
        // Unlike the bank list, the date list holds nothing after the panel closes.
        QVERIFY(menusEnabled(p));
        QVERIFY(p.module.OutlookBar->isEnabled());
        QVERIFY(p.tray.Acercade1->isEnabled());
        QVERIFY(p.notice.isEnabled());
        // Only "&Aceptar" writes the typed 80.
        QCOMPARE(c.rows()[0].amount, money(accept ? 80 : 100));
        QCOMPARE(boxes.calls.size(), 0);
    }

    void editingAnInstallmentGoneElsewhere() {
        Company c({{1, 45400, 100, false}, {2, 45430, 100, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = menuOn(p, page.NorvaListPendientesBanco, 1);
        m.Modificar1->trigger();
        // The installment is deleted while its edit panel is open.
        c.company.exec(QStringLiteral("m3GirosPendientes.dat"),
                       QStringLiteral("DELETE FROM m3GirosPendientes WHERE FGP_GIRO = 2"));
        m.BEditar001->click();
        // Accepting finds the row gone, closes the panel and reads the list again.
        QCOMPARE(boxes.texts(), QStringList{NotFound});
        QCOMPARE(c.rows().size(), 1);
        QVERIFY(!m.PanelEditar->isVisible());
        QCOMPARE(page.NorvaListPendientesBanco->Count(), 1);
    }

    // An amount of 0,00 is as missing as an empty field: the panel stays and
    // the installment keeps its amount.
    void editingRefusesAZeroAmount_data() {
        // Both ways of typing zero must be refused.
        QTest::addColumn<QString>("typed");
        QTest::newRow("0,00") << QStringLiteral("0,00");
        QTest::newRow("0") << QStringLiteral("0");
    }
    void editingRefusesAZeroAmount() {
        QFETCH(QString, typed);
        Company c({{1, 45400, 100, false}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = menuOn(p, page.NorvaListPendientesBanco, 0);
        m.Modificar1->trigger();
        // Typed through key clicks so the amount edit parses the text itself.
        m.EMontoPagar->setFocus();
        m.EMontoPagar->clear();
        QTest::keyClicks(m.EMontoPagar, typed);
        // Focus leaves the edit before the click, as with a real mouse click.
        m.BEditar001->setFocus();
        m.BEditar001->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Faltan campos por llenar.")});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Warning);
        QVERIFY(m.PanelEditar->isVisible());
        // The table and the list record both keep 100.
        QCOMPARE(c.rows()[0].amount, money(100));
        QCOMPARE(page.NorvaListPendientesBanco->RecordAs<bank::TGirosReg>(0)->MontoGiro,
                 money(100));
    }

    // The detail panel shows the installment and goes back with "&Regresar".
    void detailPanel() {
        // Installment 2: amount 1234.5, code 0, time 0, type 1.
        Company c({{1, 45400, 100, true}, {2, 45430, 1234.5, false, 0, 0, 1}});
        RecordingMessageBox boxes;
        Program p;
        bank::PendingPage& page = showInstallments(p);
        InstallmentMaintenance& m = menuOn(p, page.NorvaListPendientesBanco, 1);
        m.Detalle1->trigger();
        QVERIFY(p.module.PanelAviso->isVisible());
        QVERIFY(!p.module.PanelPendiente->isVisible());
        // The outlook bar's pending group shows item 2 while the detail panel is open.
        QCOMPARE(p.module.OutlookBar->selectedItem(Form::GroupPendientes), 2);
        // Type 1 shows "Nota Débito".
        QCOMPARE(m.LTipoTrans->text(), QStringLiteral("Nota Débito"));
        QCOMPARE(m.LDescrip->text(), QStringLiteral("Alquiler"));
        QCOMPARE(m.LFecha->text(), core::formatShortDate(45430));
        QCOMPARE(m.LDetalleMonto->text(), QStringLiteral("1.234,50"));
        QCOMPARE(m.LNroDoc->text(), QString::number(c.rows()[1].key));
        QCOMPARE(m.LBanco->text(), QStringLiteral("Banco Dos"));
        QCOMPARE(m.LBeneficiario->text(), QStringLiteral("Inmobiliaria"));
        QCOMPARE(m.LCoutaDetalle->text(), QStringLiteral("2"));
        // Unpaid, so the paid date is empty.
        QCOMPARE(m.LFechaPagado->text(), QString());
        QVERIFY(m.LTBanco->isEnabled());
        QVERIFY(m.LTFechaPagado->isEnabled());
        QVERIFY(m.ImagenDetalle->isVisible());
        QVERIFY(m.BProcesar022->isEnabled());
        QVERIFY(m.BVolver2032->isVisible());

        // "&Regresar" hides itself and returns to the installments tab with item 0 selected.
        m.BVolver2032->click();
        QVERIFY(!m.BVolver2032->isVisible());
        QVERIFY(p.module.PanelPendiente->isVisible());
        QCOMPARE(p.module.OutlookBar->selectedItem(Form::GroupPendientes), 0);
        QCOMPARE(page.PageControlPendientes->currentWidget(), page.TabSheetMuestra);

        // A paid installment: "&Pagado" stays off, the paid date shows.
        menuOn(p, page.NorvaListPendientesBanco, 0).Detalle1->trigger();
        QVERIFY(!m.BProcesar022->isEnabled());
        QCOMPARE(m.LFechaPagado->text(), core::formatShortDate(45400));
        QCOMPARE(m.LTipoTrans->text(), QStringLiteral("Cheque"));

        // The refresh clears the panel.
        p.module.RefreshDueInstallments();
        for (QLabel* value : {m.LNroDoc, m.LTipoTrans, m.LDescrip, m.LFecha, m.LDetalleMonto,
                              m.LBanco, m.LBeneficiario, m.LCoutaDetalle, m.LFechaPagado})
            QCOMPARE(value->text(), QStringLiteral("-"));
        for (QLabel* caption : {m.LTNroDoc, m.LTTipoTrans, m.LTDescrip, m.LTFecha, m.LTMonto,
                                m.LTMasDetalle, m.LTBanco, m.LTBenefi, m.LTCouta, m.LTFechaPagado})
            QVERIFY(!caption->isEnabled());
        QVERIFY(!m.BProcesar022->isEnabled());
        QVERIFY(!m.ImagenDetalle->isVisible());
        QVERIFY(!m.BLimpiar010->isVisible());
        QVERIFY(boxes.calls.isEmpty());
    }

    // Which items of the pop-up menu serve which list.
    void popupItemsPerList() {
        Company c({{1, 45400, 100, false}});
        RecordingMessageBox boxes;
        Program p;
        InstallmentMaintenance& m = *p.module.Maintenance;
        controls::TNorvaList documents;
        // A list attached as Documents gets the same pop-up, with its own set of enabled actions.
        m.AttachPopup(&documents, InstallmentMaintenance::ListKind::Documents);
        // Enabled flags of the five visible actions, in a fixed order, for comparison.
        auto enabled = [&] {
            QList<bool> out;
            // "&Procesar" is hidden on every list.
            for (QAction* a : {m.YaPagada1, m.Imprimir1, m.Eliminar1, m.Detalle1, m.Modificar1})
                out << a->isEnabled();
            return out;
        };
        m.PreparePopup(&documents);
        // On a documents list only "&Imprimir" is enabled.
        QCOMPARE(enabled(), QList<bool>({false, true, false, false, false}));
        m.PreparePopup(p.module.Pending->NorvaListPendientesBanco);
        QCOMPARE(enabled(), QList<bool>({true, true, true, true, true}));
        m.PreparePopup(p.module.Pending->NorvaListFecha);
        // The date list enables every action except "&Eliminar".
        QCOMPARE(enabled(), QList<bool>({true, true, false, true, true}));
        QVERIFY(!m.Procesar1->isVisible());
        QStringList captions;
        // Separators are written as "-" so that the menu's order and layout can be compared as
        // text.
        for (QAction* a : m.PopupMenuProcesar->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, QStringList({QStringLiteral("&Procesar"), QStringLiteral("&Ya Pagada"),
                                        QStringLiteral("-"), QStringLiteral("&Imprimir"),
                                        QStringLiteral("-"), QStringLiteral("&Eliminar"),
                                        QStringLiteral("&Detalle"), QStringLiteral("&Modificar")}));
    }
};

QTEST_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
