/*
 * Drives the application's edit controls inside a real, active window and checks what they show
 * and emit. It covers number fields that format, filter keys, clamp to limits and paste; date
 * fields that complete typed dates, paste and drop down a calendar; text edits that pad with
 * zeros; and a memo that stops at its last visible line. Each test builds a Window, adds edits
 * through add or wholeField, and shows the window active so focus changes reach the controls. Each
 * test then moves focus with setFocus and leave to trigger the controls' entry and exit handling.
 * init resets the current core::Formats before every test, and the expected texts assume that
 * default's separators. initTestCase installs font substitutions once, which the pixel-size checks
 * rely on.
 */
#include "controls/Calculator.h"
#include "controls/DropDown.h"
#include "controls/Fonts.h"
#include "controls/StatusHint.h"
#include "controls/TMemoNorva.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "controls/TNorvaNumberEdit.h"
#include "core/Formats.h"
#include "support/SetClock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

using namespace controls;

namespace {

// A window with a status line, the way the base form gives one to the edits.
class Window : public QWidget, public StatusTextTarget {
public:
    // The extra line edit gives focus a place to go, so leave() makes the edit under test lose
    // focus and run its exit handling.
    Window() : layout(new QVBoxLayout(this)), other(new QLineEdit(this)) {
        layout->setSizeConstraint(QLayout::SetNoConstraint); // no size hints for the platform
        layout->addWidget(other);
    }
    // Edits send their hint here when entered; tests read status to see what entering a field put
    // in the window's status line.
    void ShowStatusText(const QString& text) override { status = text; }

    // The window is the parent and so owns each edit; each one is appended to the layout below the
    // other line edit.
    template <class Edit> Edit* add() {
        auto* edit = new Edit(this);
        layout->addWidget(edit);
        return edit;
    }
    // Tests QVERIFY this before moving focus, because the enter and exit handling under test runs
    // on focus changes in the shown window.
    bool showActive() {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
    // Takes focus away from whichever edit has it, which is how the tests trigger each control's
    // exit formatting.
    void leave() { other->setFocus(); }

    QVBoxLayout* layout;
    QLineEdit* other;
    // A non-empty marker, so an empty status written by an edit is told apart from no write at
    // all.
    QString status = QStringLiteral("(nada)");
};

// Builds a whole-number field with no decimals, limited to min..max, then shows initial; used for
// the 1-to-24 field and the other whole-number fields below.
TNorvaNumberEdit* wholeField(Window& w, double min, double max, double initial) {
    auto* edit = w.add<TNorvaNumberEdit>();
    edit->NorvaNumberObject().SetTipoDato(TDato::Entero);
    edit->NorvaNumberObject().SetMinValor(min);
    edit->NorvaNumberObject().SetMaxValor(max);
    edit->NorvaNumberObject().SetDecimales(0);
    edit->SetInitText(initial);
    return edit;
}

// The offscreen platform says so whenever a pop-up opens.
void expectPopUpWarnings() {
    // Each ignoreMessage swallows one occurrence of the message, so this is called again before
    // every pop-up opens.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
}

} // namespace

class TestEdits : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; it maps the design fonts to an installed family, as
    // fontsMapToLiberationSans checks.
    void initTestCase() { installFontSubstitutions(); }
    // Runs before each test function and each data row, so formats changed by one test never reach
    // the next.
    void init() { core::Formats::setCurrent(core::Formats()); }

    void fontsMapToLiberationSans() {
        QVERIFY(QFont::substitutes(QStringLiteral("MS Sans Serif"))
                    .contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive));
        // Requesting the design font must resolve to the substituted family, not to a fallback.
        QCOMPARE(QFontInfo(designFont()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(designFont()).pixelSize(), 11); // as on the designer's screen
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"), 10)).family(),
                 QStringLiteral("Liberation Sans"));
    }

    // An amount shows its thousands separators except while it is edited;
    // entering shows the hint in the window's status line.
    void numberFieldShowsSeparatorsOnlyWhenNotEdited() {
        Window w;
        auto* edit = w.add<TNorvaNumberEdit>();
        edit->setToolTip(QStringLiteral("Indique monto total del documento"));
        // A fresh number edit shows zero with two decimals before any value is set.
        QCOMPARE(edit->text(), QStringLiteral("0,00"));
        edit->SetInitText(1234.5);
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
        QVERIFY(w.showActive());

        QSignalSpy entered(edit, &TNorvaNumberEdit::OnEnter);
        QSignalSpy left(edit, &TNorvaNumberEdit::OnExit);
        edit->setFocus(Qt::TabFocusReason);
        // While the field is focused, the thousands separators are dropped and the decimals are
        // kept, so the value can be edited directly.
        QCOMPARE(edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(edit->selectedText(), QStringLiteral("1234,50"));
        QCOMPARE(w.status, QStringLiteral("Indique monto total del documento"));
        QCOMPARE(entered.count(), 1);

        edit->setProperty("ShowHint", false); // a hint that is not shown
        w.leave();
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
        QCOMPARE(left.count(), 1);
        // After leaving, the value reads back the same as a double and as an exact Currency.
        QCOMPARE(edit->RealValue(), 1234.5);
        QCOMPARE(edit->CurrencyValue(), core::Currency::fromDouble(1234.5));
        edit->setFocus();
        QCOMPARE(w.status, QString());
    }

    void numberFieldFiltersWhatIsTyped() {
        Window w;
        // The field holds whole hours from 1 to 24 and starts at 4, so entering by tab selects the
        // "4".
        TNorvaNumberEdit* hours = wholeField(w, 1, 24, 4);
        auto* amount = w.add<TNorvaNumberEdit>();
        QVERIFY(w.showActive());

        hours->setFocus(Qt::TabFocusReason); // "4" selected: typed over
        // After "2", a "5" would make 25, which is above the maximum, so it is refused and the
        // text stays "2".
        QTest::keyClicks(hours, QStringLiteral("25"));
        QCOMPARE(hours->text(), QStringLiteral("2"));
        // The "4" makes 24, which is within the limits; the letter, the minus and the comma are
        // all dropped in this whole-number field.
        QTest::keyClicks(hours, QStringLiteral("4x-,"));
        QCOMPARE(hours->text(), QStringLiteral("24"));
        QCOMPARE(hours->WholeValue(), 24);

        amount->setFocus(Qt::TabFocusReason);
        // "12," is followed by "3" and "4" for two decimals; the third decimal "5", the second
        // comma and the "6" are refused, which leaves "12,34".
        QTest::keyClicks(amount, QStringLiteral("12,345,6"));
        QCOMPARE(amount->text(), QStringLiteral("12,34"));
        amount->selectAll();
        // Fourteen nines are typed, but only thirteen integer digits are kept; leaving then adds
        // the separators and ",00".
        QTest::keyClicks(amount, QStringLiteral("99999999999999"));
        QCOMPARE(amount->text(), QStringLiteral("9999999999999"));
        w.leave();
        QCOMPARE(amount->text(), QStringLiteral("9.999.999.999.999,00"));
    }

    void percentSign() {
        Window w;
        auto* edit = w.add<TNorvaNumberEdit>();
        // In percent mode the sign stays both in the formatted text and while the field is
        // focused, unlike the thousands separators of an amount.
        edit->SetPorcent(TPorcent::Porcentaje);
        QCOMPARE(edit->text(), QStringLiteral("0,00%"));
        edit->SetInitText(12.5);
        QCOMPARE(edit->text(), QStringLiteral("12,50%"));
        QVERIFY(w.showActive());
        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("12,50%"));
        edit->selectAll();
        // A typed "%" is accepted as the sign; leaving adds the two decimals in front of it.
        QTest::keyClicks(edit, QStringLiteral("7%"));
        QCOMPARE(edit->text(), QStringLiteral("7%"));
        w.leave();
        QCOMPARE(edit->text(), QStringLiteral("7,00%"));
        QCOMPARE(edit->RealValue(), 7.0);
        // Switching back to a plain number drops the sign; SetWholeValue then shows the value
        // without separators or decimals.
        edit->SetPorcent(TPorcent::Numero);
        QCOMPARE(edit->text(), QStringLiteral("7,00"));
        edit->SetWholeValue(1234);
        QCOMPARE(edit->text(), QStringLiteral("1234"));
    }

    // Each row says whether the field is a whole number, its minimum, and what an emptied field
    // shows after leaving: a whole field falls back to its minimum, an amount to zero.
    void leavingAnEmptyNumberField_data() {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minimum 1") << true << 1.0 << "1";
        QTest::newRow("amount") << false << 0.0 << "0,00";
    }

    void leavingAnEmptyNumberField() {
        QFETCH(bool, whole);
        QFETCH(double, minimum);
        QFETCH(QString, shown);
        Window w;
        TNorvaNumberEdit* edit =
            whole ? wholeField(w, minimum, 9999, 5) : w.add<TNorvaNumberEdit>();
        QVERIFY(w.showActive());
        edit->setFocus();
        edit->clear();
        w.leave();
        QCOMPARE(edit->text(), shown);
    }

    // A window that takes the exit over gets OnExit without the control's
    // own formatting.
    void exitTakenOverByTheWindow() {
        Window w;
        auto* edit = w.add<TNorvaNumberEdit>();
        // With its own exit handler off, leaving still emits OnExit but leaves the typed text
        // unformatted until NorvaNumberEditExit runs.
        edit->SetOwnExitHandler(false);
        QSignalSpy left(edit, &TNorvaNumberEdit::OnExit);
        QVERIFY(w.showActive());
        edit->setFocus();
        edit->setText(QStringLiteral("1234,5"));
        w.leave();
        QCOMPARE(edit->text(), QStringLiteral("1234,5"));
        QCOMPARE(left.count(), 1);
        edit->NorvaNumberEditExit();
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
    }

    void pasteIntoNumberFieldKeepsTheClipboard_data() {
        QTest::addColumn<bool>("amount"); // an amount, or a whole number from 1 to 24
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pasted");

        // The whole field holds 1 to 24 and starts at 7. "99.999" clamps to 24 and "0" to 1. Text
        // that is not a number keeps 7 or 0,00 and emits no OnPaste, and a read-only field takes
        // nothing.
        QTest::newRow("number with separators") << true << "1.234,50" << false << "1.234,50" << 1;
        QTest::newRow("above the maximum") << false << "99.999" << false << "24" << 1;
        QTest::newRow("below the minimum") << false << "0" << false << "1" << 1;
        QTest::newRow("not a number") << false << "veinte" << false << "7" << 0;
        QTest::newRow("amount, not a number") << true << "12 Bs" << false << "0,00" << 0;
        QTest::newRow("read-only field") << false << "12" << true << "7" << 0;
    }

    // A paste replaces the whole value or inserts nothing; the user's
    // clipboard keeps what was copied.
    void pasteIntoNumberFieldKeepsTheClipboard() {
        QFETCH(bool, amount);
        QFETCH(QString, clipboard);
        QFETCH(bool, readOnly);
        QFETCH(QString, shown);
        QFETCH(int, pasted);
        Window w;
        TNorvaNumberEdit* edit = amount ? w.add<TNorvaNumberEdit>() : wholeField(w, 1, 24, 7);
        edit->setReadOnly(readOnly);
        QSignalSpy spy(edit, &TNorvaNumberEdit::OnPaste);
        QVERIFY(w.showActive());
        edit->setFocus();
        // With the caret at the start, a paste that merely inserted would leave the old digits
        // after it; the expected texts show that the whole value is replaced instead.
        edit->setCursorPosition(0);

        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        w.leave();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(spy.count(), pasted);
        // The control must not leave anything of its own on the user's clipboard while it handles
        // the paste.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void altKeysWithoutButtonDoNothing() {
        Window w;
        TNorvaNumberEdit* number = wholeField(w, 0, 9999, 12);
        auto* date = w.add<TNorvaDateEdit>();
        // With no button, Alt+Down has nothing to open.
        date->SetShowButton(false);
        QVERIFY(w.showActive());
        number->setFocus();
        // The caret is put at the end, so any character that Alt+5 inserted would show after "12".
        number->end(false);
        QTest::keyClick(number, Qt::Key_5, Qt::AltModifier);
        QTest::keyClick(number, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(number->text(), QStringLiteral("12"));
        QVERIFY(!number->isDroppedDown());

        date->setFocus();
        QTest::keyClick(date, Qt::Key_5, Qt::AltModifier);
        QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(date->text(), QString());
        QVERIFY(!date->DropDownDate());
    }

    void calculatorHandsItsResultWithinTheLimits_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // The limits are 1 to 100, so 60*2 = 120 clamps to 100,00 and 5-10 = -5 clamps to 1,00;
        // 12,5+3 stays 15,50.
        QTest::newRow("within") << "12,5+3"
                                << "15,50";
        QTest::newRow("above the maximum") << "60*2"
                                           << "100,00";
        QTest::newRow("below the minimum") << "5-10"
                                           << "1,00";
    }

    void calculatorHandsItsResultWithinTheLimits() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Window w;
        auto* edit = w.add<TNorvaNumberEdit>();
        edit->NorvaNumberObject().SetMaxValor(100);
        edit->NorvaNumberObject().SetMinValor(1);
        // The button enables the Alt+Down drop-down with the calculator.
        edit->SetShowButton(true);
        QSignalSpy pasted(edit, &TNorvaNumberEdit::OnPaste);
        QVERIFY(w.showActive());
        edit->setFocus();
        expectPopUpWarnings();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(edit->isDroppedDown());

        // The keys go to the calculator pop-up itself, not to the edit.
        QTest::keyClicks(edit->calculator(), keys);
        QTest::keyClick(edit->calculator(), Qt::Key_Return);
        QVERIFY(!edit->isDroppedDown());
        QCOMPARE(edit->text(), shown);
        // Handing the result back counts as one paste and marks the edit modified, with the caret
        // at the end and nothing selected.
        QCOMPARE(pasted.count(), 1);
        QVERIFY(edit->isModified());
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), int(edit->text().size()));
    }

    void dateFieldTyping() {
        Window w;
        auto* date = w.add<TNorvaDateEdit>();
        date->setToolTip(QStringLiteral("Indique fecha de primer pago"));
        QVERIFY(w.showActive());
        date->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.status, QStringLiteral("Indique fecha de primer pago"));

        // Only digits are typed; the separators are inserted as the day and month fill up. Once
        // the year has four digits, a further digit is refused.
        QTest::keyClicks(date, QStringLiteral("31122024"));
        QCOMPARE(date->text(), QStringLiteral("31/12/2024"));
        QTest::keyClicks(date, QStringLiteral("5"));
        QCOMPARE(date->text(), QStringLiteral("31/12/2024"));
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("0"));
        QCOMPARE(date->text(), QStringLiteral("0"));
        // On top of the "0", the "1" gives "01" and a separator goes in before the next "0". The
        // "a", the blank, "+" and "-" are dropped, which gives "01/02".
        QTest::keyClicks(date, QStringLiteral("1a 0+2-"));
        QCOMPARE(date->text(), QStringLiteral("01/02"));
        // A year past 9999 cannot be typed.
        date->clear();
        // The year takes at most four digits, so after "1000" the remaining zeros are refused.
        QTest::keyClicks(date, QStringLiteral("1/1/100000"));
        QCOMPARE(date->text(), QStringLiteral("1/1/1000"));
    }

    void dateFieldLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        // The clock is fixed at 15/03/2026, so a date without a year completes to 2026, and a
        // two-digit year 25 becomes 2025. Impossible dates, five-digit years and empty text all
        // end empty and read as 0.
        QTest::newRow("full") << "31/12/2024"
                              << "31/12/2024" << QDate(2024, 12, 31);
        QTest::newRow("day and month") << "5/7"
                                       << "05/07/2026" << QDate(2026, 7, 5);
        QTest::newRow("two-digit year") << "1/2/25"
                                        << "01/02/2025" << QDate(2025, 2, 1);
        QTest::newRow("not a date") << "31/02"
                                    << "" << QDate();
        QTest::newRow("past the year 9999") << "1/1/10000"
                                            << "" << QDate();
        QTest::newRow("the last day") << "31/12/9999"
                                      << "31/12/9999" << QDate(9999, 12, 31);
        QTest::newRow("empty") << ""
                               << "" << QDate();
    }

    void dateFieldLeaving() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        // Fixes the date the field uses to complete a missing year.
        SetClock clock(2026, 3, 15, 10, 30);
        Window w;
        auto* edit = w.add<TNorvaDateEdit>();
        QVERIFY(w.showActive());
        edit->setFocus();
        edit->setText(typed);
        w.leave();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->Date(), date.isValid() ? core::dt::fromDate(date) : 0.0);
    }

    // A date edit of the designs' width (81 pixels, the design font) shows a
    // whole date beside its button: the text does not scroll whether the caret
    // is at its start or at its end.
    void aWholeDateFitsBesideTheButton() {
        Window w;
        // The edit is kept out of the layout so setGeometry keeps the design size; grab renders
        // the widget without showing the window.
        auto* edit = new TNorvaDateEdit(&w);
        edit->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        edit->setGeometry(0, 0, 81, 21);
        edit->SetDate(core::dt::encodeDate(2026, 12, 28));
        edit->setCursorPosition(0);
        const QImage atStart = edit->grab().toImage();
        edit->setCursorPosition(int(edit->text().size()));
        // If the date were wider than the room beside the button, moving the caret would scroll
        // the text and the two images would differ.
        QCOMPARE(edit->grab().toImage(), atStart);
    }

    // The "AM"/"PM" choice of an installment's time, 31 pixels wide, has room
    // for its text beside its arrow.
    void aSmallChoiceShowsItsText() {
        Window w;
        auto* combo = new QComboBox(&w);
        combo->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        combo->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
        combo->setGeometry(0, 0, 31, 17);
        // Narrows the drop-down arrow; the QVERIFY2 message prints the edit field's width when the
        // check fails.
        useNarrowArrow(combo);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.frame = true;
        // Asks the combo's style for the text area that a framed combo of this exact size gets.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        QVERIFY2(field.width() >= combo->fontMetrics().horizontalAdvance(QStringLiteral("PM")),
                 qPrintable(QString::number(field.width())));
        const QImage am = combo->grab().toImage();
        combo->setCurrentIndex(1);
        // Different images for AM and PM show that the text is drawn and not clipped away.
        QVERIFY(combo->grab().toImage() != am);
    }

    void dateReadAndWritten() {
        // The edit has no parent and is never shown; reading and writing the date needs no window.
        auto edit = std::make_unique<TNorvaDateEdit>();
        QCOMPARE(edit->Date(), 0.0);
        // The half-day fraction is dropped: both the text and Date keep only the date part.
        edit->SetDate(core::dt::encodeDate(2024, 12, 31) + 0.5);
        QCOMPARE(edit->text(), QStringLiteral("31/12/2024"));
        QCOMPARE(edit->Date(), core::dt::encodeDate(2024, 12, 31));
        edit->SetDate(0);
        QCOMPARE(edit->text(), QString());
    }

    void pasteIntoDateFieldKeepsTheClipboard_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        // The caret sits inside "31/12/2024". A full date replaces the text, with the day and
        // month padded to two digits. Text that is not a complete date, including a date without a
        // year, leaves the old text as it was.
        QTest::newRow("a date") << "1/2/2024"
                                << "01/02/2024";
        QTest::newRow("not a date") << "pronto"
                                    << "31/12/2024";
        QTest::newRow("a date without year") << "01/02"
                                             << "31/12/2024";
    }

    void pasteIntoDateFieldKeepsTheClipboard() {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        Window w;
        auto* edit = w.add<TNorvaDateEdit>();
        edit->setText(QStringLiteral("31/12/2024"));
        QVERIFY(w.showActive());
        edit->setFocus();
        edit->setCursorPosition(3);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void calendarDropsDownAndPicks() {
        Window w;
        auto* edit = w.add<TNorvaDateEdit>();
        edit->setText(QStringLiteral("15/06/2024"));
        QVERIFY(w.showActive());
        edit->setFocus();
        expectPopUpWarnings();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(edit->DropDownDate());
        QCalendarWidget* calendar = edit->calendar();
        // The calendar opens on the field's current date.
        QCOMPARE(calendar->selectedDate(), QDate(2024, 6, 15));
        QCOMPARE(calendar->maximumDate(), QDate(9999, 12, 31)); // what a short date shows

        calendar->setSelectedDate(QDate(2024, 6, 20));
        // The day grid is the calendar's item-view child; Return there picks the selected date,
        // closes the pop-up and gives focus back to the edit.
        auto* days = calendar->findChild<QAbstractItemView*>();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!edit->DropDownDate());
        QCOMPARE(edit->text(), QStringLiteral("20/06/2024"));
        QVERIFY(edit->hasFocus());

        expectPopUpWarnings();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(edit->DropDownDate());
        // Escape closes the pop-up and leaves the text unchanged.
        QTest::keyClick(days, Qt::Key_Escape);
        QVERIFY(!edit->DropDownDate());
        QCOMPARE(edit->text(), QStringLiteral("20/06/2024"));
    }

    void fillCero_data() {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // With FillCero on, leaving pads the text on the left with zeros up to maxLength. Empty
        // text stays empty and full text is untouched. 32767, QLineEdit's default maximum, means
        // no padding happens.
        QTest::newRow("padded") << true << 6 << "42"
                                << "000042";
        QTest::newRow("empty stays empty") << true << 6 << ""
                                           << "";
        QTest::newRow("already full") << true << 6 << "123456"
                                      << "123456";
        QTest::newRow("no maximum length") << true << 32767 << "42"
                                           << "42";
        QTest::newRow("off") << false << 6 << "42"
                             << "42";
    }

    void fillCero() {
        QFETCH(bool, fill);
        QFETCH(int, maxLength);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Window w;
        auto* edit = w.add<TNorvaEdit>();
        edit->SetFillCero(fill);
        edit->setMaxLength(maxLength);
        QVERIFY(w.showActive());
        edit->setFocus();
        edit->setText(text);
        w.leave();
        QCOMPARE(edit->text(), shown);
        // In every row the caret ends at the start after leaving.
        QCOMPARE(edit->cursorPosition(), 0);
    }

    void memoTakesEnterAndStopsAtItsLastLine() {
        Window w;
        auto* memo = w.add<TMemoNorva>();
        // The memo is tall enough for three lines plus 12 pixels for its frame and margins.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
        QVERIFY(w.showActive());
        memo->setFocus();
        // Six lines are typed, each followed by Return; only the breaks that fit within the
        // visible lines are kept.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClicks(memo, QStringLiteral("linea"));
            QTest::keyClick(memo, Qt::Key_Return);
        }
        // Line breaks stop at the last line; the text goes on along it.
        QCOMPARE(memo->visibleLines(), 3);
        QCOMPARE(memo->toPlainText().count(u'\n'), 2);
        QCOMPARE(memo->lineCount(), 3);
        // Text typed after the last kept break runs on, so the final "linea" pieces join without a
        // break.
        QVERIFY(memo->toPlainText().endsWith(QStringLiteral("linealinea")));
    }
};

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(TestEdits)
#include "tst_edits.moc"
