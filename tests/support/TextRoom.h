/*
 * Compares, for each visible control of one window, the room its text needs with the room the
 * control has, and returns a readable line for every text that does not fit. CutTexts walks the
 * window's widgets once, picks a measure by the kind of control, and passes each need and room to
 * a local check, which keeps only the texts whose need is larger. describe turns a widget, its
 * text and the two sizes into that line. Sizes are read as they stand, so the window must already
 * be shown and laid out, or every hidden control is skipped.
 */
#pragma once

// Whether every text a window shows has the room it needs: a caption, a value,
// a status panel, a button's or a group's caption, a tab, a column's caption,
// a drop-down's entries, a number or a date. What does not fit is cut on the
// screen and read wrong ("Registros: 1" for 15, "000.000.000,00" for a balance
// of 100.000.000.000,00).

#include "controls/CaptionLeftCheckBox.h"
#include "controls/DropDown.h"
#include "controls/HeaderSections.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaNumberEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace textroom {

// Names the control by its object name. An unnamed control with a parent becomes
// "parentName/ClassName", e.g. "Resumen/QLabel: "Registros: 15" needs 92, has 60". An unnamed
// control without a parent gets an empty name.
inline QString describe(const QWidget* w, const QString& text, int need, int has) {
    QString name = w->objectName();
    if (name.isEmpty() && w->parentWidget())
        name = w->parentWidget()->objectName() + QStringLiteral("/") + w->metaObject()->className();
    return QStringLiteral("%1: \"%2\" needs %3, has %4").arg(name, text).arg(need).arg(has);
}

// The texts of the window's controls on the screen that are wider (or, when
// they break into lines, taller) than their room.
inline QStringList CutTexts(QWidget* window) {
    QStringList cut;
    // Only a need strictly greater than the room counts, so a text exactly as wide as its control
    // fits.
    auto check = [&cut](const QWidget* w, const QString& text, int need, int has) {
        if (need > has)
            cut << describe(w, text, need, has);
    };
    // findChildren searches the whole tree. Children of nested top-level windows (dialogs, pop-ups
    // parented here) report another window() and are left to their own check.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Labels that show a picture, or no text, have no text room to judge.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // A wrapping label needs height, not width: the height its text takes at the label's
            // present width, against the height it was given.
            if (label->wordWrap())
                check(label, label->text(), label->heightForWidth(label->width()), label->height());
            else
                check(label, label->text(), label->sizeHint().width(), label->width());
        } else if (auto* box = qobject_cast<controls::CaptionLeftCheckBox*>(w)) {
            // This box's caption is taken from words(), not from a button text.
            check(box, box->words(), box->sizeHint().width(), box->width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A tool button showing only its picture keeps its text for a
            // screen reader.
            auto* tool = qobject_cast<QToolButton*>(w);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            if (!button->text().isEmpty())
                check(button, button->text(), button->sizeHint().width(), button->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The group's minimum size hint is what its title needs, so a box narrower than that
            // cuts the title.
            check(group, group->title(), group->minimumSizeHint().width(), group->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            QTabBar* bar = tabs->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i))
                    continue;
                // The option is built as the bar would build it for its own tab, so the style's
                // size for the tab matches what it paints. Width is the text's advance plus the
                // style's horizontal tab padding; height is one line.
                QStyleOptionTab option;
                option.initFrom(bar);
                option.shape = bar->shape();
                option.text = bar->tabText(i);
                const QFontMetrics metrics = bar->fontMetrics();
                const QSize text(
                    metrics.horizontalAdvance(option.text) +
                        bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar),
                    metrics.height());
                // Each visible tab is measured against the rectangle the bar actually gave it.
                check(bar, option.text,
                      bar->style()
                          ->sizeFromContents(QStyle::CT_TabBarTab, &option, text, bar)
                          .width(),
                      bar->tabRect(i).width());
            }
            // Even when every tab fits its own rectangle, the bar as a whole may be wider than the
            // tab widget, which then scrolls or hides tabs.
            check(bar, QStringLiteral("every tab"), bar->sizeHint().width(), tabs->width());
        } else if (auto* header = qobject_cast<controls::HeaderSections*>(w)) {
            for (int i = 0; i < header->SectionCount(); ++i) {
                QStyleOptionHeader option;
                option.initFrom(header);
                option.text = header->SectionCaption(i);
                // Sections without a caption have nothing to cut.
                if (option.text.isEmpty())
                    continue;
                const int need =
                    header->style()
                        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
                        .width();
                check(header, option.text, need, header->SectionWidth(i));
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The room is the edit field's rectangle inside the combo, as the style lays it out
            // for this frame and editability, not the whole widget width.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            // The shown text is always checked. For every combo except a LookupCombo, each entry
            // is checked too, since any of them may be picked and shown in that same field.
            QStringList texts{combo->currentText()};
            if (!qobject_cast<controls::LookupCombo*>(combo))
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            for (const QString& text : texts)
                if (!text.isEmpty())
                    check(combo, text, combo->fontMetrics().horizontalAdvance(text) + 4, room);
        } else if (qobject_cast<controls::TNorvaNumberEdit*>(w) ||
                   qobject_cast<controls::TNorvaDateEdit*>(w)) {
            auto* edit = static_cast<QLineEdit*>(w);
            // An empty number or date edit has nothing to measure; otherwise the width its present
            // text needs comes from EditWidthFor.
            if (!edit->text().isEmpty())
                check(edit, edit->text(), controls::EditWidthFor(edit, edit->text()),
                      edit->width());
        } else if (auto* bar = qobject_cast<controls::OutlookBar*>(w)) {
            // Each item caption of each group must fit the group's grid cell, with the same
            // 4-pixel margin as combo texts.
            for (int g = 0; g < bar->groupCount(); ++g) {
                const QListWidget* list = bar->groupList(g);
                for (int i = 0; i < bar->itemCount(g); ++i)
                    check(bar, bar->itemCaption(g, i),
                          list->fontMetrics().horizontalAdvance(bar->itemCaption(g, i)) + 4,
                          list->gridSize().width());
            }
        } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
            // The bar's size hint covers all its menu titles side by side, so a narrower bar
            // pushes titles out.
            check(menus, QStringLiteral("every menu"), menus->sizeHint().width(), menus->width());
        }
    }
    // An empty list means every checked text has its room.
    return cut;
}

} // namespace textroom
