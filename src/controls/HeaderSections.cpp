/*
 * Keeps a horizontal header's sections in a private item model: the model's column count is the
 * section count, its header data holds the captions, and the header's own section sizes hold the
 * widths. Sections are appended one at a time, or replaced all at once from an initializer list or
 * from "caption|width" strings, and can be widened to fit their captions and cell text. sizeHint
 * adds up the widths. Every accessor that takes an index checks it against the column count and
 * answers 0, an empty string or nothing when the index is out of range.
 */
#include "controls/HeaderSections.h"

#include <QStandardItemModel>
#include <QStyleOptionHeader>

namespace controls {

// The model is parented to the header, so it is destroyed with it. Once the header shows it,
// inserting a model column adds a section.
HeaderSections::HeaderSections(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_sections(new QStandardItemModel(0, 0, this)) {
    setModel(m_sections);
    setMinimumSectionSize(0);
    setStretchLastSection(false);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One row of captions, as wide as the list below it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

HeaderSections::~HeaderSections() = default;

// The new section goes at the end, because its index is the column count before the insert. A
// negative width becomes 0.
void HeaderSections::AddSection(const QString& caption, int width) {
    const int index = m_sections->columnCount();
    m_sections->insertColumn(index);
    m_sections->setHeaderData(index, Qt::Horizontal, caption);
    resizeSection(index, qMax(0, width));
}

// Clearing first makes the list replace the sections rather than add to them.
void HeaderSections::SetSections(std::initializer_list<Section> sections) {
    ClearSections();
    for (const Section& section : sections)
        AddSection(section.caption, section.width);
}

void HeaderSections::ClearSections() {
    m_sections->setColumnCount(0);
}

int HeaderSections::SectionCount() const {
    return m_sections->columnCount();
}

int HeaderSections::SectionWidth(int index) const {
    if (index < 0 || index >= SectionCount())
        return 0;
    return sectionSize(index);
}

void HeaderSections::SetSectionWidth(int index, int width) {
    if (index >= 0 && index < SectionCount())
        resizeSection(index, qMax(0, width));
}

QString HeaderSections::SectionCaption(int index) const {
    if (index < 0 || index >= SectionCount())
        return QString();
    return m_sections->headerData(index, Qt::Horizontal).toString();
}

// Adds up the widths rather than reading section positions, and stops at the count, so
// SectionLeft(SectionCount()) is the total width that sizeHint uses. Widths 40, 60 and 30 give
// SectionLeft(2) = 100.
int HeaderSections::SectionLeft(int index) const {
    int left = 0;
    for (int k = 0; k < index && k < SectionCount(); ++k)
        left += SectionWidth(k);
    return left;
}

QStringList HeaderSections::Sections() const {
    QStringList sections;
    for (int k = 0; k < SectionCount(); ++k)
        sections << SectionCaption(k) + QLatin1Char('|') + QString::number(SectionWidth(k));
    return sections;
}

void HeaderSections::SetSections(const QStringList& sections) {
    ClearSections();
    for (const QString& section : sections) {
        // Splits at the last bar, so a caption may itself contain bars: "A|B|80" gives caption
        // "A|B" and width 80. A string with no bar gives -1 here, so left(-1) keeps the whole
        // string as the caption and the width is 0.
        const qsizetype bar = section.lastIndexOf(QLatin1Char('|'));
        AddSection(section.left(bar), bar < 0 ? 0 : section.mid(bar + 1).toInt());
    }
    // Runs after every section exists. Fitting only widens, so a stored width larger than the
    // caption needs is kept.
    for (int k = 0; k < SectionCount(); ++k)
        FitSection(k);
}

int HeaderSections::CellWidth(const QString& text) const {
    // The cells draw their text 2 pixels in and keep 4 clear at the right.
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 7;
}

void HeaderSections::FitSection(int index, const QString& widest) {
    if (index < 0 || index >= SectionCount())
        return;
    const QString caption = SectionCaption(index);
    // The need is the larger of the cell text's room and the style's size for this section with
    // its caption, and it only ever widens the section.
    int need = CellWidth(widest);
    if (!caption.isEmpty()) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = index;
        option.text = caption;
        need = qMax(
            need,
            style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).width());
    }
    if (need > SectionWidth(index))
        SetSectionWidth(index, need);
    // The total width has changed, so the layout must ask again for sizeHint.
    updateGeometry();
}

QSize HeaderSections::sizeHint() const {
    // The designs' 20 pixels, or what one row of captions needs.
    QStyleOptionHeader option;
    initStyleOption(&option);
    // A sample with both a tall letter and a descender gives the height of a full line of caption
    // text.
    option.text = QStringLiteral("Xg");
    const int height =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height();
    return QSize(SectionLeft(SectionCount()), qMax(20, height));
}

QSize HeaderSections::minimumSizeHint() const {
    // A width of 0 lets the layout make the header narrower than the sum of its sections. The
    // height stays the one the captions need.
    return QSize(0, sizeHint().height());
}

} // namespace controls
