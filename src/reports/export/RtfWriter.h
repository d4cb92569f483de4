#pragma once

#include "reports/engine/PageStore.h"

#include <QByteArray>
#include <QString>

namespace reports::exporting {

// "Documento": rich text (RTF) a word processor opens. Every printed line is
// a table row whose cells stand where the labels stand on the page: one cell
// per label, as wide as the label's box, aligned as the label (empty cells
// fill the gaps between them), so a text longer than its box wraps inside its
// cell and never moves the cells beside it. Texts keep their size and
// boldness; a heading's background and the lines along a label become the
// cell's shading and borders. The space between lines, a page break before
// every page but the first, and the report's paper and margins are those of
// the page.
class RtfWriter {
public:
    static QByteArray bytes(const engine::PageStore& store);
    static bool write(const engine::PageStore& store, const QString& path,
                      QString* error = nullptr);
};

} // namespace reports::exporting
