// The server engine's handling of whatever text it is given: a statement's
// translation (named parameters, quoted names, table paths) never fails nor
// loses a parameter; a value read from the server in any kind never fails;
// and an amount, a date and a time written for the server read back as they
// were.

#include "data/Pg.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const data::FieldKind Kinds[] = {data::FieldKind::String,    data::FieldKind::Integer,
                                 data::FieldKind::Float,     data::FieldKind::Currency,
                                 data::FieldKind::Date,      data::FieldKind::Time,
                                 data::FieldKind::Timestamp, data::FieldKind::Boolean};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString text = QString::fromUtf8(input);

    const data::pg::Statement s = data::pg::prepare(text, QStringLiteral("host=/tmp dbname=x"));
    for (qsizetype i = 0; i < s.parameters.size(); ++i)
        if (!s.text.contains("$" + QByteArray::number(i + 1)))
            std::abort(); // a named parameter lost on the way

    for (data::FieldKind kind : Kinds)
        (void)data::pg::storedValue(kind, input.constData(), int(input.size()));

    if (size >= 8) {
        qint64 raw = 0;
        std::memcpy(&raw, bytes, sizeof raw);
        const QByteArray written = data::pg::valueText(data::FieldKind::Currency, QVariant(raw));
        const QVariant back = data::pg::storedValue(data::FieldKind::Currency, written.constData(),
                                                    int(written.size()));
        if (back.toLongLong() != raw)
            std::abort();
        // Dates of the date model, with a time of day in milliseconds.
        const qint64 day = qint64(quint64(raw) % 2958466); // 30/12/1899 to 31/12/9999
        const double ms = double(quint64(raw) % 86400000) / 86400000.0;
        const double when = double(day) + ms;
        const QByteArray stamp = data::pg::valueText(data::FieldKind::Timestamp, QVariant(when));
        const QVariant read =
            data::pg::storedValue(data::FieldKind::Timestamp, stamp.constData(), int(stamp.size()));
        if (std::fabs(read.toDouble() - when) > 1.0 / 86400000.0 + 1e-9)
            std::abort();
    }
    return 0;
}
