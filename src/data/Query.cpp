#include "data/Query.h"

#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Transaction.h"

#include <QHash>
#include <QStringList>
#include <cstring>

namespace data {

// The statement and its parameters as set, and the engine of the open
// result: the table files of a folder, or the company's database on a server.
struct Query::Impl {
    QString location;
    QStringList lines;
    Params params;
    std::unique_ptr<QueryEngine> engine;
    // The fields asked for by name, as spelled by the caller: a load asks for
    // the same names on every row, and the search without regard to letter
    // case costs more than reading the value.
    QHash<QString, int> lookups; // name as asked -> index in fields, -1 when absent
    // The names asked for first, where their text lay and a copy of it: a
    // load asks for the same names on every row, in the same order, by the
    // same strings (constants), so the entry after the last one found is
    // nearly always the one, confirmed by its letters without hashing.
    struct Asked {
        const QChar* text;
        QString letters; // a copy of its own
        int index;
        bool is(const QString& name) const {
            return text == name.constData() && letters.size() == name.size() &&
                   std::memcmp(letters.constData(), name.constData(),
                               size_t(name.size()) * sizeof(QChar)) == 0;
        }
    };
    std::vector<Asked> asked;
    size_t nextAsked = 0;
    static constexpr size_t AskedKept = 32;

    Field* at(int index) { return index < 0 ? nullptr : &engine->fields()[size_t(index)]; }

    void setParam(const Param& param) {
        for (Param& p : params) {
            if (p.name().compare(param.name(), Qt::CaseInsensitive) == 0) {
                p = param;
                return;
            }
        }
        params.push_back(param);
    }

    Field* find(const QString& name) {
        if (!engine)
            return nullptr;
        for (size_t k = 0; k < asked.size(); ++k) {
            const size_t i = (nextAsked + k) % asked.size();
            if (asked[i].is(name)) {
                nextAsked = i + 1;
                return at(asked[i].index);
            }
        }
        if (const auto known = lookups.constFind(name); known != lookups.constEnd())
            return at(known.value());
        // Where two result columns share a name, the last one answers.
        std::vector<Field>& fields = engine->fields();
        int found = -1;
        for (size_t i = fields.size(); i-- > 0;) {
            if (fields[i].name().compare(name, Qt::CaseInsensitive) == 0) {
                found = int(i);
                break;
            }
        }
        lookups.insert(name, found);
        if (asked.size() < AskedKept)
            asked.push_back({name.constData(), QString(name.constData(), name.size()), found});
        return at(found);
    }
};

Query::Query() : d(std::make_unique<Impl>()) {}

Query::~Query() {
    close();
}

void Query::setDatabaseName(const QString& folder) {
    if (isOpen())
        throw EngineError(
            QStringLiteral("La consulta está abierta: no se puede cambiar su carpeta."));
    d->location = folder;
}

QString Query::databaseName() const {
    return d->location;
}

void Query::close() {
    if (!d)
        return;
    d->engine.reset();
    d->lookups.clear();
    d->asked.clear();
    d->nextAsked = 0;
}

bool Query::isOpen() const {
    return d->engine != nullptr;
}

void Query::clearSql() {
    close();
    d->lines.clear();
}

void Query::addSql(const QString& text) {
    close();
    d->lines << text;
}

QString Query::sql() const {
    return d->lines.join(QLatin1Char('\n'));
}

void Query::setParamDateTime(const QString& name, core::TDateTime value) {
    d->setParam(Param::dateTime(name, value));
}

void Query::setParamDate(const QString& name, core::TDateTime value) {
    d->setParam(Param::date(name, value));
}

void Query::setParamString(const QString& name, const QString& value) {
    d->setParam(Param::text(name, value));
}

void Query::open() {
    if (isOpen())
        return;
    const QString text = sql();
    if (text.trimmed().isEmpty())
        throw EngineError(QStringLiteral("La consulta no tiene instrucción."));
    d->lookups.clear();
    d->asked.clear();
    d->nextAsked = 0;
    d->engine = isServerLocation(d->location) ? pg::openQuery(d->location, text, d->params)
                                              : sqlite::openQuery(d->location, text, d->params);
}

void Query::next() {
    if (!isOpen())
        throw EngineError(QStringLiteral("La consulta no está abierta."));
    d->engine->next();
}

bool Query::eof() const {
    return !isOpen() || d->engine->eof();
}

Field& Query::fieldByName(const QString& name) {
    if (Field* f = d->find(name))
        return *f;
    throw EngineError(QStringLiteral("El campo \"%1\" no existe en la consulta.").arg(name));
}

Field* Query::findField(const QString& name) {
    return d->find(name);
}

int Query::fieldCount() const {
    return isOpen() ? int(d->engine->fields().size()) : 0;
}

Field& Query::field(int index) {
    if (!isOpen() || index < 0 || size_t(index) >= d->engine->fields().size())
        throw EngineError(QStringLiteral("La consulta no tiene el campo número %1.").arg(index));
    return d->engine->fields()[size_t(index)];
}

} // namespace data
