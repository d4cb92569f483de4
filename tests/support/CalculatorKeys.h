#pragma once

// The drop-down calculator of a number edit, worked from the keyboard as a
// user works it.

#include "controls/Calculator.h"
#include "controls/TNorvaNumberEdit.h"

#include <QString>
#include <QTest>

namespace calculatorkeys {

// Opens the calculator of `edit` with Alt+Down, types `keys` into it and takes
// its result with Enter; false where the calculator did not open or close.
inline bool calculate(controls::TNorvaNumberEdit* edit, const QString& keys) {
    edit->setFocus();
    // What the offscreen platform says of every pop-up.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    if (!edit->isDroppedDown())
        return false;
    QTest::keyClicks(edit->calculator(), keys);
    QTest::keyClick(edit->calculator(), Qt::Key_Return);
    return !edit->isDroppedDown();
}

} // namespace calculatorkeys
