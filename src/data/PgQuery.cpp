/*
 * Runs a read-only query on the company's server and exposes its result as a forward-only cursor.
 * The SQL is checked first, then run once on the process's connection for the location. Each
 * result column becomes a Field bound to one shared ResultSource, so a move changes only the
 * source's row number and tells each field whether a row is under it. Values are read from the
 * result only when a field asks for them.
 */
#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Pg.h"
#include "data/SqlText.h"

namespace data::pg {

namespace {

const QString Lead = QStringLiteral("Error en la consulta");

// A query reads: one SELECT (or WITH ... SELECT) that makes nothing, as the
// table files are attached read-only for it. The role the program works
// under holds no right to write the suite's tables either.
void requireReading(const QString& sql) {
    const QString first = sqltext::firstWord(sql);
    bool into = false;
    // Any INTO word among the tokens counts, wherever it stands, since SELECT ... INTO makes a
    // table.
    for (const sqltext::Token& t : sqltext::tokens(sql)) {
        if (t.kind == sqltext::Token::Kind::Word &&
            t.text.compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0)
            into = true;
    }
    if ((first != QLatin1String("SELECT") && first != QLatin1String("WITH")) || into)
        throw EngineError(Lead + QStringLiteral(": attempt to write a readonly database"));
    if (sqltext::holdsSeveralStatements(sql))
        throw EngineError(QStringLiteral("La consulta lleva más de una instrucción."));
}

class PgQuery final : public QueryEngine {
public:
    PgQuery(const QString& location, const QString& sql, const Params& params) {
        requireReading(sql);
        // m_result lives as long as the cursor, because m_source points at it and every field
        // reads from it on demand.
        m_result = Connection::of(location).exec(sql, params, Lead);
        m_source.result = &m_result;
        for (int i = 0; i < m_result.columns(); ++i) {
            const FieldKind kind = kindOfType(m_result.type(i));
            m_source.kinds.push_back(kind);
            m_fields.emplace_back(m_result.name(i), kind);
            m_fields.back().bindSource(&m_source, i);
        }
        moveTo(0);
    }

    void next() override {
        // The row can reach rows(), one past the last, where eof holds and the fields are told no
        // row is under them; next there does nothing.
        if (m_source.row < m_result.rows())
            moveTo(m_source.row + 1);
    }
    bool eof() const override { return m_source.row >= m_result.rows(); }
    std::vector<Field>& fields() override { return m_fields; }

private:
    void moveTo(int row) {
        m_source.row = row;
        for (Field& f : m_fields)
            f.rowChanged(row < m_result.rows());
    }

    Result m_result;
    ResultSource m_source;
    std::vector<Field> m_fields;
};

} // namespace

std::unique_ptr<QueryEngine> openQuery(const QString& location, const QString& sql,
                                       const Params& params) {
    return std::make_unique<PgQuery>(location, sql, params);
}

} // namespace data::pg
