/*
 * Builds a vertical bar of groups, each one a push button above an icon list, stacked in one box
 * layout. Only the active group's list is shown, and it stretches to fill the height left over.
 * Groups are addressed by their index in m_groups, which the button and list lambdas capture when
 * the group is made. Every list shares one grid cell size, widened to the widest caption in any
 * group, and sizeHint follows it. The group and item accessors check the group index and answer
 * -1, 0, an empty string or null when it is out of range.
 */
#include "controls/OutlookBar.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace controls {

OutlookBar::OutlookBar(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Auto-fill with a grey window colour paints the bar behind and between the buttons.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
}

int OutlookBar::addGroup(const QString& caption) {
    // The new group's index is the count before appending.
    const int index = int(m_groups.size());
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("OutlookGroup%1").arg(index));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(false);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("OutlookList%1").arg(index));
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setMovement(QListView::Static);
    list->setWrapping(false);
    list->setIconSize(QSize(32, 32));
    list->setGridSize(QSize(62, 58));
    list->setSpacing(0);
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette lp = list->palette();
    lp.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    lp.setColor(QPalette::Text, Qt::white);
    list->setPalette(lp);
    // Lists start hidden. setActiveGroup shows only the active one.
    list->hide();
    m_layout->addWidget(button);
    // Stretch 1 lets the shown list take all the height the buttons leave.
    m_layout->addWidget(list, 1);
    m_groups.append({button, list, true});
    connect(button, &QPushButton::clicked, this, [this, index] { setActiveGroup(index); });
    connect(list, &QListWidget::itemClicked, this,
            [this, index, list](QListWidgetItem* item) { clickItem(index, list->row(item)); });
    // The first group added becomes active, since no group is active yet (m_active below 0).
    if (m_active < 0)
        setActiveGroup(index);
    fitItems();
    return index;
}

void OutlookBar::addItem(int group, const QString& caption, const QIcon& picture) {
    insertItem(group, itemCount(group), caption, picture);
}

void OutlookBar::insertItem(int group, int index, const QString& caption, const QIcon& picture) {
    if (group < 0 || group >= m_groups.size())
        return;
    auto* item = new QListWidgetItem(picture, caption);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_groups[group].list->insertItem(index, item);
    fitItems();
}

void OutlookBar::fitItems() {
    // The designs' cell of 62 x 58, wider where a caption needs it.
    int width = 62;
    // A caption 70 pixels wide gives 78, which beats 62. The cell is shared by every group so all
    // the lists line up.
    for (const Group& g : m_groups)
        for (int i = 0; i < g.list->count(); ++i)
            width =
                qMax(width, g.list->fontMetrics().horizontalAdvance(g.list->item(i)->text()) + 8);
    // The height is the 32-pixel icon, one line of text and 14 pixels, and at least 58: a font
    // height of 13 gives 59.
    const int height = qMax(58, 32 + fontMetrics().height() + 14);
    for (const Group& g : m_groups)
        if (g.list->gridSize() != QSize(width, height))
            g.list->setGridSize(QSize(width, height));
    updateGeometry();
}

QSize OutlookBar::sizeHint() const {
    // At least 66 pixels, and wide enough for every button and for every list's cell plus 4.
    int width = 66;
    for (const Group& g : m_groups) {
        width = qMax(width, g.button->sizeHint().width());
        width = qMax(width, g.list->gridSize().width() + 4);
    }
    return QSize(width, QWidget::sizeHint().height());
}

QSize OutlookBar::minimumSizeHint() const {
    // The minimum width is the preferred width, so the layout cannot narrow the bar below what its
    // captions need.
    return QSize(sizeHint().width(), QWidget::minimumSizeHint().height());
}

void OutlookBar::removeItem(int group, int index) {
    if (group < 0 || group >= m_groups.size())
        return;
    // takeItem gives null for an index out of range, and deleting null does nothing.
    delete m_groups[group].list->takeItem(index);
}

int OutlookBar::itemCount(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].list->count() : 0;
}

QString OutlookBar::groupCaption(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].button->text() : QString();
}

QString OutlookBar::itemCaption(int group, int item) const {
    if (group < 0 || group >= m_groups.size())
        return {};
    QListWidgetItem* it = m_groups[group].list->item(item);
    return it ? it->text() : QString();
}

void OutlookBar::setActiveGroup(int group) {
    // A hidden group cannot become active. activeGroupChanged fires even when the group was active
    // already.
    if (group < 0 || group >= m_groups.size() || !m_groups[group].visible)
        return;
    m_active = group;
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups[i].list->setVisible(i == group);
    emit activeGroupChanged(group);
}

void OutlookBar::setGroupVisible(int group, bool visible) {
    if (group < 0 || group >= m_groups.size())
        return;
    m_groups[group].visible = visible;
    m_groups[group].button->setVisible(visible);
    // Hiding the active group passes activity to the first visible group in index order. When no
    // group is visible, m_active stays on the hidden group and no list shows. Showing the active
    // group again brings its list back.
    if (!visible && m_active == group) {
        m_groups[group].list->hide();
        for (int i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i].visible) {
                setActiveGroup(i);
                break;
            }
        }
    } else if (visible && m_active == group) {
        m_groups[group].list->show();
    }
}

bool OutlookBar::isGroupVisible(int group) const {
    return group >= 0 && group < m_groups.size() && m_groups[group].visible;
}

int OutlookBar::selectedItem(int group) const {
    if (group < 0 || group >= m_groups.size())
        return -1;
    const QList<QListWidgetItem*> selected = m_groups[group].list->selectedItems();
    return selected.isEmpty() ? -1 : m_groups[group].list->row(selected.first());
}

void OutlookBar::setSelectedItem(int group, int item) {
    if (group < 0 || group >= m_groups.size())
        return;
    QListWidget* list = m_groups[group].list;
    // The selection is cleared first, so at most one item is selected. An item out of range leaves
    // none selected.
    list->clearSelection();
    if (QListWidgetItem* it = list->item(item))
        it->setSelected(true);
}

void OutlookBar::clearSelection(int group) {
    if (group >= 0 && group < m_groups.size())
        m_groups[group].list->clearSelection();
}

void OutlookBar::clickItem(int group, int item) {
    // A click on an item out of range is ignored. A valid click selects the item before
    // itemClicked is emitted, so handlers see the selection.
    if (group < 0 || group >= m_groups.size() || item < 0 || item >= itemCount(group))
        return;
    setSelectedItem(group, item);
    emit itemClicked(group, item);
}

QListWidget* OutlookBar::groupList(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].list : nullptr;
}

QPushButton* OutlookBar::groupButton(int group) const {
    return group >= 0 && group < m_groups.size() ? m_groups[group].button : nullptr;
}

} // namespace controls
