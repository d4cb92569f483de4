#pragma once

// The texts of a report's pages as lines, as a reader of the preview takes
// them: the report tests compare them with the figures they expect.

#include "reports/engine/PageStore.h"

#include <QList>
#include <QStringList>
#include <map>

namespace figures {

using reports::engine::PageStore;
using reports::engine::StoredPage;
using reports::engine::TextOp;

// The printed lines of the pages, top to bottom, page after page, without
// what the page header and footer repeat: each line's texts from left to
// right without their surrounding blanks. With `columns` an amount reads
// "text@column" with its column in the spreadsheet.
inline QList<QStringList> bodyLines(const PageStore& store, bool columns = false,
                                    bool withFrame = false) {
    QList<QStringList> out;
    for (const StoredPage& page : store.pages) {
        std::map<qint64, std::multimap<qreal, QString>> byTop;
        for (const TextOp* t : PageStore::texts(page)) {
            if (t->pageFrame && !withFrame)
                continue;
            QString text = t->text.trimmed();
            if (columns && t->amount)
                text += QLatin1Char('@') + QString::number(t->column);
            byTop[qRound64(t->rect.top() * 10)].emplace(t->rect.left(), text);
        }
        for (const auto& [top, texts] : byTop) {
            QStringList line;
            for (const auto& [left, text] : texts)
                line << text;
            out << line;
        }
    }
    return out;
}

// The lines of one page, as bodyLines, the page header's included.
inline QList<QStringList> pageLines(const StoredPage& page) {
    PageStore one;
    one.pages = {page};
    return bodyLines(one, false, true);
}

} // namespace figures
