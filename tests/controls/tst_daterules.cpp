/*
 * Checks the date field's rules in daterules and the limit handling of TNorvaDateObject. The rules
 * cover filtering keys while typing, reading partial input against a fixed day, fixing the text
 * when focus leaves, and reading a paste. Each *_data slot builds rows that the slot of the same
 * name fetches and compares. The date separator lives in global state set through
 * core::Formats::setCurrent, so init puts '/' back before each test and a row that switches to '-'
 * cannot leak into later ones. typeAtEnd plays the field's part by feeding typedKey one key at a
 * time.
 */
#include "controls/DateRules.h"
#include "controls/TNorvaDateObject.h"
#include "core/Formats.h"

#include <QTest>

using namespace controls;
using daterules::KeyAction;

// QTest can only store this enum in a data column and QFETCH it back once it is a declared
// metatype; without this, addColumn<KeyAction::Kind> does not compile.
Q_DECLARE_METATYPE(controls::daterules::KeyAction::Kind)

namespace {

// Installs a default-constructed Formats with only the separator changed, so every other format
// setting goes back to its default too.
void useSeparator(QChar separator) {
    core::Formats f;
    f.dateSeparator = separator;
    core::Formats::setCurrent(f);
}

// Types `keys` one by one at the end of `text`, as the field does.
QString typeAtEnd(QString text, const QString& keys) {
    // The caret always sits at the end and nothing is selected. Replace swaps in the whole new
    // text, Pass appends the key as the field would, and any other kind leaves the text as it was.
    // For example, "31" followed by '1' comes back as Replace "31/1".
    for (QChar c : keys) {
        const KeyAction action = daterules::typedKey(text, int(text.size()), false, c);
        if (action.kind == KeyAction::Replace)
            text = action.text;
        else if (action.kind == KeyAction::Pass)
            text += c;
    }
    return text;
}

// A fixed "today" makes input without a year or month resolve the same way on every run, so "7"
// gives 7 March 2026.
const QDate Today(2026, 3, 15);

} // namespace

class TestDateRules : public QObject {
    Q_OBJECT
private slots:
    // The key and paste rows are written with '/' and rely on this reset.
    void init() { useSeparator(QLatin1Char('/')); }

    void typing_data() {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");

        // Separators are inserted by the rules after the day's and the month's second digit, so
        // "31122024" becomes "31/12/2024" without any '/' being typed.
        QTest::newRow("31 12 2024") << QChar(u'/') << "31122024"
                                    << "31/12/2024";
        QTest::newRow("01 02 2024") << QChar(u'/') << "01022024"
                                    << "01/02/2024";
        QTest::newRow("other separator") << QChar(u'-') << "31122024"
                                         << "31-12-2024";
        // Separators typed by hand are kept, and one-digit parts are not padded while typing.
        QTest::newRow("separators typed by hand") << QChar(u'/') << "1/2/2024"
                                                  << "1/2/2024";
        QTest::newRow("day typed short") << QChar(u'/') << "1/022024"
                                         << "1/02/2024";
        // Once the date is full, the ninth digit is dropped.
        QTest::newRow("nothing past the full date") << QChar(u'/') << "311220245"
                                                    << "31/12/2024";
        // Letters, the blank, '+' and '-' are all dropped, so only the digits 3, 1, 1 and 2 take
        // effect.
        QTest::newRow("letters and signs refused") << QChar(u'/') << "3a1 +1-2"
                                                   << "31/12";
        // The year stops at four digits.
        QTest::newRow("no fifth digit of the year") << QChar(u'/') << "1/1/100000"
                                                    << "1/1/1000";
    }

    void typing() {
        QFETCH(QChar, separator);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        useSeparator(separator);
        // Typing starts from an empty field.
        QCOMPARE(typeAtEnd(QString(), keys), expected);
    }

    void key_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("key");
        QTest::addColumn<KeyAction::Kind>("kind");
        QTest::addColumn<QString>("result");

        // With the date full and nothing selected, digits and separators are refused, but
        // backspace still passes.
        QTest::newRow("full date, nothing selected: digit refused")
            << "31/12/2024" << 10 << false << "5" << KeyAction::Drop << "";
        QTest::newRow("full date, nothing selected: separator refused")
            << "31/12/2024" << 10 << false << "/" << KeyAction::Drop << "";
        // A selection counts as typing over it, so the key replaces the whole text. A Replace row
        // compares the full new text, while Pass and Drop rows expect empty text.
        QTest::newRow("full date selected: the digit replaces it")
            << "31/12/2024" << 0 << true << "5" << KeyAction::Replace << "5";
        QTest::newRow("full date: backspace")
            << "31/12/2024" << 10 << false << "\b" << KeyAction::Pass << "";
        // An automatic separator is only inserted when the caret is at the end with no selection,
        // as the rows "caret not at the end" and "typed over a selection" show.
        QTest::newRow("separator after the day")
            << "31" << 2 << false << "1" << KeyAction::Replace << "31/1";
        QTest::newRow("separator after the month")
            << "31/12" << 5 << false << "2" << KeyAction::Replace << "31/12/2";
        QTest::newRow("year digits") << "31/12/2" << 7 << false << "0" << KeyAction::Pass << "";
        // A fifth year digit is refused wherever the caret is, yet a digit in the day of the same
        // text passes.
        QTest::newRow("a fifth year digit refused")
            << "1/1/1000" << 8 << false << "0" << KeyAction::Drop << "";
        QTest::newRow("a fifth year digit inside refused")
            << "1/1/1000" << 4 << false << "9" << KeyAction::Drop << "";
        QTest::newRow("a digit in the day beside a full year")
            << "1/1/1000" << 1 << false << "2" << KeyAction::Pass << "";
        QTest::newRow("caret not at the end") << "31" << 0 << false << "1" << KeyAction::Pass << "";
        QTest::newRow("typed over a selection")
            << "31" << 0 << true << "1" << KeyAction::Pass << "";
        QTest::newRow("letter") << "3" << 1 << false << "a" << KeyAction::Drop << "";
        QTest::newRow("blank") << "3" << 1 << false << " " << KeyAction::Drop << "";
        QTest::newRow("plus") << "" << 0 << false << "+" << KeyAction::Drop << "";
        QTest::newRow("minus") << "" << 0 << false << "-" << KeyAction::Drop << "";
    }

    void key() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, selection);
        QFETCH(QString, key);
        QFETCH(KeyAction::Kind, kind);
        QFETCH(QString, result);
        // Every row's key is one character; "\b" stands for backspace.
        const KeyAction action = daterules::typedKey(text, cursor, selection, key.at(0));
        QCOMPARE(action.kind, kind);
        QCOMPARE(action.text, result);
    }

    void partialInput_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");

        // Two-digit years map into 2000–2099, so 99 gives 2099. A missing year or month is taken
        // from Today. Plain digits split as ddMM, ddMMyy or ddMMyyyy, so a count such as three in
        // "312" is refused.
        QTest::newRow("full") << "31/12/2024" << QDate(2024, 12, 31);
        QTest::newRow("blanks around") << " 01/02/2024 " << QDate(2024, 2, 1);
        QTest::newRow("two-digit year") << "31/12/24" << QDate(2024, 12, 31);
        QTest::newRow("two-digit year 99") << "31/12/99" << QDate(2099, 12, 31);
        QTest::newRow("one-digit parts") << "1/2/5" << QDate(2005, 2, 1);
        QTest::newRow("day alone") << "7" << QDate(2026, 3, 7);
        QTest::newRow("day and month") << "5/7" << QDate(2026, 7, 5);
        QTest::newRow("trailing separator") << "31/12/" << QDate(2026, 12, 31);
        QTest::newRow("digits only") << "31122024" << QDate(2024, 12, 31);
        QTest::newRow("digits, short year") << "311224" << QDate(2024, 12, 31);
        QTest::newRow("digits, day and month") << "3112" << QDate(2026, 12, 31);
        QTest::newRow("no such day") << "31/02/2024" << QDate();
        QTest::newRow("day 32") << "32/01/2024" << QDate();
        QTest::newRow("month 13") << "1/13" << QDate();
        QTest::newRow("three-digit year") << "31/12/202" << QDate();
        QTest::newRow("too many parts") << "1/2/3/4" << QDate();
        QTest::newRow("odd digits") << "312" << QDate();
        QTest::newRow("words") << "hoy" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void partialInput() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // readDate gives an optional; value_or(QDate()) turns "no date" into an invalid QDate so
        // both outcomes fit one column.
        QCOMPARE(daterules::readDate(text, Today).value_or(QDate()), expected);
        // The text shown is the read date as dd/MM/yyyy, or the input unchanged when it is not a
        // date, e.g. "hoy" stays "hoy".
        const QString shown = daterules::interpretedText(text, Today);
        QCOMPARE(shown,
                 expected.isValid() ? expected.toString(QStringLiteral("dd/MM/yyyy")) : text);
    }

    void leaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<QString>("expected");

        // On leaving, an impossible date, or a year outside 1 to 9999, is emptied. Dates outside
        // the limits are clamped to them. Empty or invalid text becomes the minimum unless blank
        // is allowed.
        QTest::newRow("a date stays") << "31/12/2024"
                                      << ""
                                      << "" << false << "31/12/2024";
        QTest::newRow("empty stays without limits") << ""
                                                    << ""
                                                    << "" << false << "";
        QTest::newRow("not a date is emptied") << "31/02/2024"
                                               << ""
                                               << "" << false << "";
        QTest::newRow("past the year 9999 is emptied") << "1/1/10000"
                                                       << ""
                                                       << "" << false << "";
        QTest::newRow("the last day stays") << "31/12/9999"
                                            << ""
                                            << "" << false << "31/12/9999";
        QTest::newRow("year 0 is emptied") << "01/01/0000"
                                           << ""
                                           << "" << false << "";
        QTest::newRow("before the minimum") << "15/06/2023"
                                            << "01/01/2024"
                                            << "" << false << "01/01/2024";
        QTest::newRow("empty counts as the date zero") << ""
                                                       << "01/01/2024"
                                                       << "" << false << "01/01/2024";
        QTest::newRow("empty allowed blank") << ""
                                             << "01/01/2024"
                                             << "" << true << "";
        QTest::newRow("not a date, allowed blank") << "99/99"
                                                   << "01/01/2024"
                                                   << "" << true << "";
        QTest::newRow("after the maximum") << "01/01/2025"
                                           << ""
                                           << "31/12/2024" << false << "31/12/2024";
        QTest::newRow("within") << "15/06/2024"
                                << "01/01/2024"
                                << "31/12/2024" << false << "15/06/2024";
    }

    void leaving() {
        QFETCH(QString, text);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(bool, allowBlank);
        QFETCH(QString, expected);
        // Limits come from a fresh TNorvaDateObject; an empty string leaves that side open, as the
        // rows with "" show.
        TNorvaDateObject limits;
        limits.SetMaxFecha(max);
        limits.SetMinFecha(min);
        QCOMPARE(daterules::exitText(text, limits, allowBlank), expected);
    }

    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");

        // A paste needs day, month and year in that order. Blanks are trimmed, parts are padded
        // and a two-digit year is expanded. Anything else gives no value, which value_or turns
        // into "".
        QTest::newRow("a date") << "31/12/2024"
                                << "31/12/2024";
        QTest::newRow("short parts") << "1/2/2024"
                                     << "01/02/2024";
        QTest::newRow("two-digit year") << " 31/12/24 "
                                        << "31/12/2024";
        QTest::newRow("no such day") << "31/02/2024"
                                     << "";
        QTest::newRow("no year") << "31/12"
                                 << "";
        QTest::newRow("other format") << "2024-12-31"
                                      << "";
        QTest::newRow("words") << "mañana"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QCOMPARE(daterules::pastedDate(clipboard).value_or(QString()), expected);
    }

    // Traces how the setters keep min ≤ current ≤ max. Invalid text clears a limit, and limits are
    // stored padded. A maximum below the minimum is raised to it, and a minimum above the maximum
    // is lowered to it. An empty current date takes the minimum. Moving a limit past the current
    // date drags that date along, e.g. max 10/06 lowers 15/06 to 10/06, and min 01/07 later raises
    // it to 01/07.
    void limitsObjectKeepsTheCurrentDateWithinTheLimits() {
        TNorvaDateObject limits;
        limits.SetMinFecha(QStringLiteral("no es fecha"));
        QCOMPARE(limits.MinFecha(), QString());
        limits.SetMinFecha(QStringLiteral("1/1/2024"));
        QCOMPARE(limits.MinFecha(), QStringLiteral("01/01/2024"));

        limits.SetMaxFecha(QStringLiteral("31/12/2023")); // never before the minimum
        QCOMPARE(limits.MaxFecha(), QStringLiteral("01/01/2024"));
        limits.SetMaxFecha(QStringLiteral("31/12/2024"));

        limits.SetActFecha(QString()); // empty with both limits: the minimum
        QCOMPARE(limits.ActFecha(), QStringLiteral("01/01/2024"));
        limits.SetActFecha(QStringLiteral("01/01/2030"));
        QCOMPARE(limits.ActFecha(), QStringLiteral("31/12/2024"));
        limits.SetActFecha(QStringLiteral("15/06/2024"));
        QCOMPARE(limits.ActFecha(), QStringLiteral("15/06/2024"));

        limits.SetMaxFecha(QStringLiteral("30/06/2024")); // not lowering the current date
        QCOMPARE(limits.ActFecha(), QStringLiteral("15/06/2024"));
        limits.SetMaxFecha(QStringLiteral("10/06/2024")); // lowering it
        QCOMPARE(limits.ActFecha(), QStringLiteral("10/06/2024"));

        limits.SetMinFecha(QStringLiteral("01/02/2024")); // the current date is after it
        QCOMPARE(limits.ActFecha(), QStringLiteral("10/06/2024"));
        limits.SetMinFecha(QStringLiteral("31/12/2024")); // never after the maximum
        QCOMPARE(limits.MinFecha(), QStringLiteral("10/06/2024"));
        QCOMPARE(limits.ActFecha(), QStringLiteral("10/06/2024"));
        limits.SetMaxFecha(QStringLiteral("31/12/2024"));
        limits.SetMinFecha(QStringLiteral("01/07/2024")); // raises the current date
        QCOMPARE(limits.ActFecha(), QStringLiteral("01/07/2024"));
    }
};

// The tests run without a QApplication object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestDateRules)
#include "tst_daterules.moc"
