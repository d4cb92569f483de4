/*
 * Drives a combo box with a read-only edit part, whose list is its own pop-up frame holding a tree
 * view over the same item model. showPopup reads the table into the model again, then sizes and
 * places the frame. Key presses, clicks and the frame's hiding all arrive through eventFilter and
 * end in closeList, which records the accepted row. Unless choice is deferred, closeList passes
 * that row on to acceptRow, which sets the value and the text. The value and its text are kept in
 * m_value and m_chosenText, and valueChanged fires only when the value differs. Each key press is
 * reported once through keyDown, recognised by its event pointer until the next key release.
 */
#include "controls/LookupCombo.h"

#include "data/Collation.h"
#include "data/EngineError.h"
#include "data/Table.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace controls {

namespace {
// The role under which a row's first-column item carries the row's lookup value, kept apart from
// its shown text.
constexpr int ValueRole = Qt::UserRole + 1;

bool isOpenKey(const QKeyEvent* event) {
    // The keypad flag is dropped, so the keypad's arrows open the list just as the main arrows do.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        return true;
    return (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
           modifiers == Qt::AltModifier;
}
} // namespace

LookupCombo::LookupCombo(QWidget* parent)
    : QComboBox(parent), m_model(new QStandardItemModel(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_view(new QTreeView(m_popup)) {
    setEditable(true);
    // Editable but read-only: the edit part shows the chosen text and receives keys and focus, but
    // typing cannot change it.
    lineEdit()->setReadOnly(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The combo and the list view share one model. The combo's model column picks which column the
    // edit part shows.
    setModel(m_model);

    m_popup->setObjectName(QStringLiteral("LookupPopup"));
    m_popup->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setUniformRowHeights(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->setSectionsMovable(false);

    // Four filters are installed: the frame for its Hide event (the list closed by a click
    // outside), the view for keys, the viewport for mouse releases, and the line edit for keys and
    // focus loss.
    m_popup->installEventFilter(this);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setLookupTable(data::Table* table) {
    m_table = table;
}

void LookupCombo::setLookupField(const QString& field) {
    m_lookupField = field;
}

void LookupCombo::setDisplayField(const QString& field) {
    m_displayField = field;
}

void LookupCombo::setSelectedColumns(const QStringList& specs) {
    m_columns.clear();
    for (const QString& spec : specs) {
        // "NAME\t30\tName" gives field NAME, 30 characters and title Name, and any further part is
        // ignored. A missing part gives an empty field or title, or a width of 0.
        const QStringList parts = spec.split(QLatin1Char('\t'));
        Column c;
        c.field = parts.value(0);
        c.widthChars = parts.value(1).toInt();
        c.title = parts.value(2);
        m_columns.append(c);
    }
    // Clearing the model drops rows read for the old columns. The titles become the list's column
    // headers.
    m_model->clear();
    QStringList titles;
    for (const Column& c : m_columns)
        titles << c.title;
    m_model->setHorizontalHeaderLabels(titles);
}

int LookupCombo::rowOfValue(const QString& value) const {
    // A linear search over the first-column items. It returns -1 when no row carries the value or
    // when no rows have been read.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, 0) && m_model->item(r, 0)->data(ValueRole).toString() == value)
            return r;
    return -1;
}

void LookupCombo::setLookupValue(const QString& value) {
    QString text;
    // The text is taken from the list when the list has the row, and otherwise from a scan of the
    // open table from its first row, which leaves the table's cursor where the scan stopped. An
    // empty value, a value not found or a failed read all leave the text empty. The chosen text is
    // updated even when the value is unchanged. The edit part's text is not touched here.
    if (!value.isEmpty()) {
        const int row = rowOfValue(value);
        if (row >= 0) {
            text = rowText(row, modelColumn());
        } else if (m_table && m_table->isOpen()) {
            try {
                for (m_table->first(); !m_table->eof(); m_table->next())
                    if (m_table->fieldByName(m_lookupField).asString() == value) {
                        text = m_table->fieldByName(m_displayField).asString();
                        break;
                    }
            } catch (const data::EngineError&) {
                // The text stays unknown.
            }
        }
    }
    m_chosenText = text;
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged(value);
}

void LookupCombo::clearLookupValue() {
    setLookupValue(QString());
    // Clearing the value leaves the edit text alone, so the text is emptied separately.
    setDisplayText(QString());
}

QString LookupCombo::displayText() const {
    return lineEdit()->text();
}

void LookupCombo::setDisplayText(const QString& text) {
    lineEdit()->setText(text);
    // Cursor at 0 so that a long text shows its beginning.
    lineEdit()->setCursorPosition(0);
}

bool LookupCombo::selectByDisplayText(const QString& text) {
    QString value;
    bool found = false;
    // The match is exact (==) and the first in table order wins. An engine error during the scan
    // counts as no match, which clears the value.
    if (!text.isEmpty() && m_table && m_table->isOpen()) {
        try {
            for (m_table->first(); !m_table->eof(); m_table->next())
                if (m_table->fieldByName(m_displayField).asString() == text) {
                    value = m_table->fieldByName(m_lookupField).asString();
                    found = true;
                    break;
                }
        } catch (const data::EngineError&) {
            found = false;
        }
    }
    if (found) {
        m_chosenText = text;
        if (m_value != value) {
            m_value = value;
            emit valueChanged(value);
        }
    } else {
        setLookupValue(QString());
    }
    // The text is shown even when no row matched, so the edit part can hold a text with no row
    // chosen.
    setDisplayText(text);
    return found;
}

void LookupCombo::takeChoice() {
    const int row = m_pendingRow;
    // The pending row is cleared before it is accepted, so a second call does nothing.
    m_pendingRow = -1;
    if (row >= 0)
        acceptRow(row);
}

void LookupCombo::reload() {
    // The shown text is put back at the end, since emptying and refilling the model may change the
    // combo's current item and, with it, the edit text.
    const QString shown = displayText();
    m_model->removeRows(0, m_model->rowCount());
    if (!m_table || !m_table->isOpen())
        return;
    int displayColumn = 0;
    // The last column whose field matches the display field, ignoring case, or 0 when none
    // matches.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(m_displayField, Qt::CaseInsensitive) == 0)
            displayColumn = i;
    // Rows are collected outside the model so they can be sorted first. Until they are appended,
    // the items belong to this function.
    std::vector<QList<QStandardItem*>> rows;
    try {
        for (m_table->first(); !m_table->eof(); m_table->next()) {
            QList<QStandardItem*> row;
            for (const Column& c : m_columns) {
                auto* item = new QStandardItem(m_table->fieldByName(c.field).asString());
                item->setEditable(false);
                row << item;
            }
            if (!row.isEmpty() && !m_lookupField.isEmpty())
                row.first()->setData(m_table->fieldByName(m_lookupField).asString(), ValueRole);
            rows.push_back(row);
        }
    } catch (...) {
        // On any exception the items made so far are deleted, because no model owns them yet. The
        // exception then goes on to the caller: showPopup catches engine errors and shows an empty
        // list.
        for (const QList<QStandardItem*>& row : rows)
            qDeleteAll(row);
        throw;
    }
    // By the shown names in the Spanish order; rows of one name keep the table's order.
    data::sortBySpanishName(rows.begin(), rows.end(), [displayColumn](const auto& row) {
        return displayColumn < row.size() ? row[displayColumn]->text() : QString();
    });
    for (const QList<QStandardItem*>& row : rows)
        m_model->appendRow(row);
    // The edit part and acceptRow both read the display column through modelColumn.
    setModelColumn(displayColumn);
    // A column as wide as its characters, and never narrower than its title
    // or the widest of its rows.
    const QFontMetrics fm(font());
    for (int i = 0; i < m_columns.size(); ++i) {
        // An average character width of 7 and 10 characters give 78. The title's header size, and
        // each row's text plus 12, can only widen the column.
        int width = fm.averageCharWidth() * m_columns[i].widthChars + 8;
        QStyleOptionHeader title;
        title.initFrom(m_view->header());
        title.text = m_columns[i].title;
        width = qMax(width, m_view->header()
                                ->style()
                                ->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(),
                                                   m_view->header())
                                .width());
        for (int r = 0; r < m_model->rowCount(); ++r)
            width = qMax(width, fm.horizontalAdvance(rowText(r, i)) + 12);
        m_view->setColumnWidth(i, width);
    }
    setDisplayText(shown);
}

int LookupCombo::rowCount() const {
    return m_model->rowCount();
}

QString LookupCombo::rowText(int row, int column) const {
    const QStandardItem* item = m_model->item(row, column);
    return item ? item->text() : QString();
}

QString LookupCombo::rowValue(int row) const {
    const QStandardItem* item = m_model->item(row, 0);
    return item ? item->data(ValueRole).toString() : QString();
}

int LookupCombo::highlightedRow() const {
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void LookupCombo::setHighlightedRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->setCurrentIndex(QModelIndex());
        m_view->clearSelection();
        return;
    }
    m_view->setCurrentIndex(m_model->index(row, 0));
}

void LookupCombo::showPopup() {
    // Does nothing while the list is open.
    if (m_dropped)
        return;
    // The list is a window of its own: it takes the selector's font.
    m_popup->setFont(font());
    try {
        reload();
    } catch (const data::EngineError&) {
        // A table that cannot be read shows an empty list.
    }
    // m_dropped is set before dropDown, so an owner that closes the list from its handler through
    // closeUp or hidePopup really closes it.
    m_pendingRow = -1;
    m_dropped = true;
    emit dropDown();
    if (!m_dropped) // the owner closed it again at once
        return;
    // Highlights the chosen value's row, or no row when the value is not among those read.
    setHighlightedRow(rowOfValue(m_value));

    // Columns of 80 and 120 give 2 + 200, then 20 more, and never less than the selector's width.
    // Between 3 and 10 rows are shown: 25 rows show 10 and the rest scroll. The height is the
    // header, the rows and 6 pixels.
    int width = 2;
    for (int i = 0; i < m_columns.size(); ++i)
        width += m_view->columnWidth(i);
    width = qMax(width + 20, this->width());
    const int rows = qBound(3, m_model->rowCount(), 10);
    const int rowHeight = qMax(m_view->sizeHintForRow(0), fontMetrics().height() + 2);
    const int height = m_view->header()->sizeHint().height() + rows * rowHeight + 6;
    // The list opens below the selector. It is moved left to end at the window's right edge where
    // it fits the window, moved above the selector where it would pass the screen's bottom, and
    // finally kept between the screen's left and right edges.
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    // The list stays inside the selector's window where it fits there, and
    // inside the screen.
    const QRect owner(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    if (width <= owner.width())
        at.setX(qMin(at.x(), owner.right() + 1 - width));
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + height > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
        // The qMax keeps the upper bound from falling below the left edge, so a list wider than
        // the screen starts at the screen's left edge.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - width)));
    }
    m_popup->setGeometry(QRect(at, QSize(width, height)));
    m_popup->show();
    m_view->setFocus(Qt::PopupFocusReason);
}

void LookupCombo::hidePopup() {
    // Counts as a close by the program and never accepts a row.
    closeList(false, -1, true);
}

void LookupCombo::closeUp(bool accept) {
    closeList(accept, accept ? highlightedRow() : -1, true);
}

void LookupCombo::closeList(bool accepted, int row, bool byProgram) {
    // m_closing stops a second entry: hiding the frame sends its Hide event to eventFilter, which
    // would otherwise close the list again as the user.
    if (!m_dropped || m_closing)
        return;
    m_closedByProgram = byProgram;
    m_closing = true;
    m_dropped = false;
    // Set before the frame is hidden and before closedUp is emitted, so handlers can read
    // pendingRow. Without deferred choice, takeChoice runs before closedUp, so the handlers
    // already see the new value.
    m_pendingRow = accepted ? row : -1;
    m_popup->hide();
    m_closing = false;
    if (!m_deferred)
        takeChoice();
    emit closedUp(accepted);
}

void LookupCombo::acceptRow(int row) {
    // Out-of-range rows are ignored. The text is shown again even when the value is unchanged.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString text = rowText(row, modelColumn());
    const QString value = rowValue(row);
    m_chosenText = text;
    setDisplayText(text);
    if (m_value != value) {
        m_value = value;
        emit valueChanged(value);
    }
}

void LookupCombo::reportKey(QKeyEvent* event) {
    // One key can reach both the line edit's filter and keyPressEvent. Comparing the event pointer
    // reports it only once.
    if (event == m_reportedKey)
        return;
    m_reportedKey = event;
    emit keyDown(event->key(), event->modifiers() & ~Qt::KeypadModifier);
}

bool LookupCombo::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease) {
        // Any key release forgets the last reported key, so a later press that happens to reuse
        // the same event address is still reported.
        m_reportedKey = nullptr;
        return QComboBox::eventFilter(watched, event);
    }
    if (watched == m_popup) {
        // A Hide while the list is open and not closing comes from Qt closing the pop-up after a
        // click outside. It counts as a user close that accepts nothing.
        if (type == QEvent::Hide && m_dropped && !m_closing)
            closeList(false, -1, false); // a click outside the list closed it
        return QComboBox::eventFilter(watched, event);
    }
    if (watched == m_view && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        reportKey(key);
        // The owner's keyDown handler may have closed the list. The key is then swallowed.
        if (!m_dropped) // the owner closed the list while it saw the key
            return true;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            closeList(true, highlightedRow(), false);
            return true;
        case Qt::Key_Escape:
            closeList(false, -1, false);
            return true;
        default:
            if (isOpenKey(key)) {
                closeList(false, -1, false);
                return true;
            }
            // Other keys go on to the view, so the arrows move the highlight.
            return false;
        }
    }
    if (watched == m_view->viewport() && type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // A left-button release on a row highlights it in column 0, so highlightedRow agrees with
        // the row accepted. Releases anywhere else pass on.
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            m_view->setCurrentIndex(m_model->index(index.row(), 0));
            closeList(true, index.row(), false);
            return true;
        }
        return false;
    }
    if (watched == lineEdit()) {
        // A key in the edit part is reported, and a focus loss there runs the same check as the
        // combo's own focus loss.
        if (type == QEvent::KeyPress)
            reportKey(static_cast<QKeyEvent*>(event));
        else if (type == QEvent::FocusOut)
            leave(static_cast<QFocusEvent*>(event)->reason());
    }
    return QComboBox::eventFilter(watched, event);
}

void LookupCombo::leave(Qt::FocusReason reason) {
    // Only with accept-only-listed on, and only while the list is closed. Focus going to a pop-up
    // (the list's own frame) or lost because the window was deactivated keeps the choice.
    if (!m_acceptOnlyListed || m_dropped || reason == Qt::PopupFocusReason ||
        reason == Qt::ActiveWindowFocusReason)
        return;
    if (m_value.isEmpty() || displayText() != m_chosenText)
        clearLookupValue();
}

void LookupCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    leave(event->reason());
}

void LookupCombo::keyPressEvent(QKeyEvent* event) {
    reportKey(event);
    // Only the open keys are handled. Every other key is ignored, so it travels on to the parent
    // widgets.
    if (isOpenKey(event)) {
        showPopup();
        event->accept();
        return;
    }
    // The choice changes only through the list; everything else goes to the window.
    event->ignore();
}

void LookupCombo::keyReleaseEvent(QKeyEvent* event) {
    // The key was pressed on the selector itself: the next press is another.
    m_reportedKey = nullptr;
    QComboBox::keyReleaseEvent(event);
}

void LookupCombo::wheelEvent(QWheelEvent* event) {
    // Ignoring the wheel leaves the choice alone and lets the event go to the parent, such as a
    // scrolling form.
    event->ignore();
}

} // namespace controls
