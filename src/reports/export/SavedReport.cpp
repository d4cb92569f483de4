/*
 * Writes a PageStore into a versioned binary form and reads it back, refusing foreign, newer or
 * damaged data. writeStore lays out the magic bytes, the format version, the title, the paper and
 * the margins, then each page's operation count and its operations, with Writer emitting one
 * tagged record per DrawOp. fromBytes walks the same layout in the same order and hands each
 * record to readOp, which range-checks what it can. bytes and save both go through writeStore, so
 * a buffer and a file hold the same content.
 */
#include "reports/export/SavedReport.h"

#include "platform/MessageBoxService.h"
#include "reports/export/ExportFile.h"

#include <QColor>
#include <QDataStream>
#include <QFile>

namespace reports::exporting {

namespace {

// Both writeStore and fromBytes set this only after the magic and the format version, so a reader
// can parse those two fields before anything else.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

// The tag byte before each operation; readOp treats any other value as damage.
enum : quint8 { KindText = 0, KindLine = 1, KindRect = 2 };

void writeRect(QDataStream& out, const QRectF& r) {
    out << r.x() << r.y() << r.width() << r.height();
}

QRectF readRect(QDataStream& in) {
    double x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return QRectF(x, y, w, h);
}

// Visitor for std::visit with one overload per DrawOp alternative; each overload's field order
// must match its case in readOp exactly, because the format carries no field names.
struct Writer {
    QDataStream& out;
    void operator()(const engine::TextOp& op) const {
        out << quint8(KindText);
        writeRect(out, op.rect);
        // column, cell and pageFrame come last because readOp reads them only for files of version
        // 2 or later.
        out << op.text << op.font.family << qint32(op.font.pixelSize) << quint8(op.font.bold)
            << op.color << quint8(op.align) << quint8(op.amount) << qint32(op.column)
            << quint8(op.cell) << quint8(op.pageFrame);
    }
    void operator()(const engine::LineOp& op) const {
        out << quint8(KindLine) << op.line.x1() << op.line.y1() << op.line.x2() << op.line.y2()
            << op.color << double(op.width);
    }
    void operator()(const engine::RectOp& op) const {
        out << quint8(KindRect);
        writeRect(out, op.rect);
        out << op.fill;
    }
};

void writeStore(QDataStream& out, const engine::PageStore& store) {
    // Written as raw bytes with no length prefix, so fromBytes can test it with startsWith and
    // skip exactly that many bytes.
    out.writeRawData(SavedReport::magic().constData(), int(SavedReport::magic().size()));
    out << quint16(SavedReport::Version);
    out.setVersion(StreamVersion);
    out << store.title << double(store.paperSize.width()) << double(store.paperSize.height())
        << double(store.margins.left()) << double(store.margins.top())
        << double(store.margins.right()) << double(store.margins.bottom());
    out << quint32(store.pages.size());
    const Writer writer{out};
    for (const engine::StoredPage& page : store.pages) {
        out << quint32(page.ops.size());
        for (const engine::DrawOp& op : page.ops)
            std::visit(writer, op);
    }
}

// Reads one operation of a file of that version; false when the data make none.
bool readOp(QDataStream& in, quint16 version, engine::DrawOp& op) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case KindText: {
        engine::TextOp text;
        text.rect = readRect(in);
        qint32 pixelSize = 0;
        quint8 bold = 0, align = 0, amount = 0;
        in >> text.text >> text.font.family >> pixelSize >> bold >> text.color >> align >> amount;
        // Values the writer cannot produce count as damage: a pixel size of 0 or 1001, a bold byte
        // of 2, an alignment of 3 or an amount above 1 all reject the record.
        if (pixelSize <= 0 || pixelSize > 1000 || bold > 1 || align > 2 || amount > 1)
            return false;
        text.font.pixelSize = pixelSize;
        text.font.bold = bold != 0;
        text.align = engine::Align(align);
        text.amount = amount != 0;
        // A version-1 record ends here, so its text keeps TextOp's default column, cell and
        // pageFrame.
        if (version >= 2) {
            qint32 column = -1;
            quint8 cell = 0, pageFrame = 0;
            in >> column >> cell >> pageFrame;
            // Column -1 means none; any cell byte above CellKind::Date is refused.
            if (column < -1 || cell > quint8(engine::CellKind::Date) || pageFrame > 1)
                return false;
            text.column = column;
            text.cell = engine::CellKind(cell);
            text.pageFrame = pageFrame != 0;
        }
        op = std::move(text);
        return true;
    }
    case KindLine: {
        engine::LineOp line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
        in >> x1 >> y1 >> x2 >> y2 >> line.color >> width;
        line.line = QLineF(x1, y1, x2, y2);
        line.width = width;
        op = line;
        return true;
    }
    case KindRect: {
        engine::RectOp rect;
        rect.rect = readRect(in);
        in >> rect.fill;
        op = rect;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

const QByteArray& SavedReport::magic() {
    // The explicit length of 8 makes the array hold exactly these bytes.
    static const QByteArray bytes("\x89MTF\r\n\x1a\n", 8);
    return bytes;
}

QByteArray SavedReport::bytes(const engine::PageStore& store) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    writeStore(stream, store);
    return out;
}

bool SavedReport::save(const engine::PageStore& store, const QString& path, QString* error) {
    return saveFile(
        path,
        [&store](QIODevice& device, QString* reason) {
            QDataStream out(&device);
            writeStore(out, store);
            if (out.status() == QDataStream::Ok)
                return true;
            *reason = device.errorString();
            return false;
        },
        error);
}

std::optional<engine::PageStore> SavedReport::fromBytes(const QByteArray& bytes,
                                                        const QString& name, QString* error) {
    auto fail = [&](const QString& reason) -> std::optional<engine::PageStore> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QString damaged = QStringLiteral("El archivo \"%1\" está dañado o incompleto.").arg(name);
    // This check comes before any parsing, so data of another kind gets its own message instead of
    // the generic damaged one.
    if (!bytes.startsWith(magic()))
        return fail(QStringLiteral("El archivo \"%1\" no es un reporte guardado.").arg(name));
    QDataStream in(bytes);
    in.skipRawData(int(magic().size()));
    quint16 version = 0;
    in >> version;
    // A failed read or a version of 0 counts as damage. A version above Version is refused with
    // its number shown.
    if (in.status() != QDataStream::Ok || version == 0)
        return fail(damaged);
    if (version > Version)
        return fail(QStringLiteral("El archivo \"%1\" fue grabado por una versión más reciente del "
                                   "programa (formato %2).")
                        .arg(name)
                        .arg(version));
    in.setVersion(StreamVersion);

    engine::PageStore store;
    double width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
    in >> store.title >> width >> height >> left >> top >> right >> bottom;
    store.paperSize = QSizeF(width, height);
    store.margins = QMarginsF(left, top, right, bottom);
    quint32 pages = 0;
    in >> pages;
    // No room is taken ahead by the counts: a damaged count ends at the end of the data.
    for (quint32 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        engine::StoredPage page;
        quint32 ops = 0;
        in >> ops;
        for (quint32 i = 0; i < ops && in.status() == QDataStream::Ok; ++i) {
            engine::DrawOp op;
            if (!readOp(in, version, op))
                return fail(damaged);
            page.ops.push_back(std::move(op));
        }
        store.pages.push_back(std::move(page));
    }
    // Trailing bytes after the last page count as damage, as does a paper width or height that is
    // not positive; the form !(x > 0) also rejects NaN.
    if (in.status() != QDataStream::Ok || !in.atEnd() || !(width > 0) || !(height > 0))
        return fail(damaged);
    return store;
}

std::optional<engine::PageStore> SavedReport::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede leer el archivo \"%1\": %2")
                         .arg(path, file.errorString());
        return std::nullopt;
    }
    // Anything else is refused before it is read whole.
    if (file.peek(magic().size()) != magic())
        return fromBytes(file.peek(magic().size()), path, error);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("No se puede leer el archivo \"%1\": %2")
                         .arg(path, file.errorString());
        return std::nullopt;
    }
    return fromBytes(bytes, path, error);
}

std::optional<engine::PageStore> openSavedReport(const QString& path, QWidget* parent) {
    QString error;
    // Every failure path of load fills error, so the box always has a message.
    std::optional<engine::PageStore> store = SavedReport::load(path, &error);
    if (!store)
        platform::showError(parent, error);
    return store;
}

} // namespace reports::exporting
