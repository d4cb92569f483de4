#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "data/Sqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace data::sqlite {

// The statement runs on an in-memory connection to which every table file it
// names is attached read-only (nothing can be written or created through a
// query). SQLite finds an unqualified table in the attached files without
// regard to letter case; a table named by its path is rewritten to the
// attached file's table. Each next() is one step of the prepared statement,
// and a field reads its column only when asked.
class SqliteQuery final : public QueryEngine {
public:
    SqliteQuery(const QString& folder_, const QString& sql, const Params& params_)
        : folder(folder_), params(params_) {
        try {
            open(sql);
        } catch (...) {
            closeAll();
            throw;
        }
    }
    ~SqliteQuery() override { closeAll(); }

    void next() override {
        if (atEof)
            return;
        if (statement.step()) {
            rowChanged(true);
            return;
        }
        atEof = true;
        rowChanged(false);
        statement.reset();
    }
    bool eof() const override { return atEof; }
    std::vector<Field>& fields() override { return columns; }

    QString folder;
    Params params;

    Connection db;
    Statement statement;
    std::vector<Field> columns;
    bool atEof = true;
    // Reads the current row of the statement for the fields, on demand.
    struct Source final : RowSource {
        sqlite3_stmt* statement = nullptr;
        QVariant storedValue(int column) const override { return columnValue(statement, column); }
    } source;

    struct Attached {
        QString path;
        QString alias;
        QString storedName;
    };
    std::vector<Attached> attached;
    QHash<QString, QString> declaredTypes; // lower-case column name -> declared type

    static QString lead() { return QStringLiteral("Error en la consulta"); }
    static constexpr int AttachedCacheKiB = 16384; // the page cache of each attached file

    void closeAll() {
        columns.clear();
        statement.finalize();
        db.close();
        attached.clear();
        declaredTypes.clear();
        atEof = true;
    }

    const Attached& attach(const QString& path, const QString& table) {
        const QString key = QFileInfo(path).canonicalFilePath();
        for (const Attached& a : attached) {
            if (a.path == key)
                return a;
        }
        Attached a;
        a.path = key.isEmpty() ? path : key;
        a.alias = QStringLiteral("t%1").arg(attached.size());
        const QString openLead = QStringLiteral("No se pudo abrir la tabla \"%1\"").arg(table);
        if (schema::isModuleTable(table))
            recoverHotJournal(QFileInfo(path).absoluteFilePath());
        {
            Statement s(db.handle(),
                        QStringLiteral("ATTACH DATABASE ?1 AS ") + quoteIdentifier(a.alias),
                        openLead);
            s.bind(1, readOnlyUri(QFileInfo(path).absoluteFilePath()));
            s.step();
        }
        // The due installments are read in date order through an index, so
        // their rows come from all over the file: with the engine's default
        // page cache (2 MB) a large table is read from the system page by page
        // more than once. The cache lives only while the query is open.
        db.exec(QStringLiteral("PRAGMA %1.cache_size = %2")
                    .arg(quoteIdentifier(a.alias))
                    .arg(-AttachedCacheKiB),
                openLead);
        a.storedName = storedTableName(db.handle(), a.alias, table, openLead);
        if (a.storedName.isEmpty())
            throw EngineError(QStringLiteral("El archivo \"%1\" no contiene la tabla \"%2\".")
                                  .arg(QDir::toNativeSeparators(path), table));
        Statement columns(db.handle(),
                          QStringLiteral("PRAGMA %1.table_info(%2)")
                              .arg(quoteIdentifier(a.alias), quoteIdentifier(a.storedName)),
                          openLead);
        while (columns.step()) {
            const QString name = columns.text(1).toLower();
            if (!declaredTypes.contains(name))
                declaredTypes.insert(name, columns.text(2));
        }
        attached.push_back(a);
        return attached.back();
    }

    // Attaches the tables the statement names and gives the text to prepare.
    QString prepareTables(const QString& sql) {
        const QString dir = resolveFolder(folder);
        QHash<QString, QString> files; // lower-case table name -> file
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        for (const QString& entry : entries) {
            if (entry.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
                const QString base = baseTableName(entry).toLower();
                if (!files.contains(base) || entry.compare(base + QStringLiteral(".dat")) != 0)
                    files.insert(base, QDir(dir).filePath(entry));
            }
        }

        // The files are attached in the order of their table names, whatever
        // the statement's order: a transaction locks the module's files in that
        // order too, so a reader starting and a writer committing never wait
        // for each other the wrong way round.
        struct Wanted {
            QString path;
            QString table;
        };
        std::vector<Wanted> wanted;
        struct Rewrite {
            qsizetype begin, end;
            QString path; // the attached file whose table replaces the token
            QString text;
        };
        std::vector<Rewrite> rewrites;
        for (const sqltext::Token& t : sqltext::identifiers(sql)) {
            if (t.kind == sqltext::Token::Kind::Quoted && sqltext::namesFile(t.text)) {
                QString path = t.text;
                path.replace(QLatin1Char('\\'), QLatin1Char('/'));
                const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
                const QString table = baseTableName(path);
                QString tableDir = dir;
                if (slash == 0)
                    tableDir = QStringLiteral("/");
                else if (slash > 0)
                    tableDir = path.left(slash); // relative to the working folder
                const QString file = findTableFile(tableDir, table);
                if (file.isEmpty())
                    continue; // no such file: SQLite reports the table when it is one
                wanted.push_back({file, table});
                rewrites.push_back({t.begin, t.end, file, QString()});
                continue;
            }
            const auto it = files.constFind(t.text.toLower());
            if (it != files.constEnd())
                wanted.push_back({it.value(), t.text});
        }
        std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
            return baseTableName(a.table).compare(baseTableName(b.table), Qt::CaseInsensitive) < 0;
        });
        for (const Wanted& w : wanted)
            attach(w.path, w.table);
        for (Rewrite& r : rewrites) {
            const Attached& a = attach(r.path, baseTableName(r.path));
            r.text = quoteIdentifier(a.alias) + QLatin1Char('.') + quoteIdentifier(a.storedName);
        }
        QString text = sql;
        std::sort(rewrites.begin(), rewrites.end(),
                  [](const Rewrite& a, const Rewrite& b) { return a.begin > b.begin; });
        for (const Rewrite& r : rewrites)
            text.replace(r.begin, r.end - r.begin, r.text);
        return text;
    }

    void bindParams() {
        sqlite3_stmt* s = statement.handle();
        const int count = sqlite3_bind_parameter_count(s);
        for (int i = 1; i <= count; ++i) {
            const char* raw = sqlite3_bind_parameter_name(s, i);
            if (!raw)
                continue;
            const QString name = QString::fromUtf8(raw + 1);
            for (const Param& p : params) {
                if (p.name().compare(name, Qt::CaseInsensitive) == 0) {
                    statement.bind(i, p.storedValue());
                    break;
                }
            }
        }
    }

    FieldKind kindOf(int column, bool onRow) const {
        return columnKind(statement.handle(), column, declaredTypes, onRow);
    }

    void rowChanged(bool onRow) {
        for (Field& f : columns)
            f.rowChanged(onRow);
    }

    void open(const QString& sql);
};

void SqliteQuery::open(const QString& text) {
    {
        db.open(QStringLiteral(":memory:"),
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_URI,
                lead());
        const QString prepared = prepareTables(text);

        // The statement reads the files attached above and nothing else: it
        // may attach no file of its own (an ATTACH or VACUUM INTO would make one).
        sqlite3_limit(db.handle(), SQLITE_LIMIT_ATTACHED, int(attached.size()));
        QString rest;
        statement = Statement(db.handle(), prepared, lead(), false, &rest);
        if (!statement.isValid())
            throw EngineError(QStringLiteral("La consulta no tiene instrucción."));
        if (!sqlite3_stmt_readonly(statement.handle()))
            throw EngineError(lead() + QStringLiteral(": attempt to write a readonly database"));
        if (!std::all_of(rest.begin(), rest.end(),
                         [](QChar c) { return c == QLatin1Char(';') || c.isSpace(); }))
            throw EngineError(QStringLiteral("La consulta lleva más de una instrucción."));
        bindParams();
        const bool onRow = statement.step();
        atEof = !onRow;

        sqlite3_stmt* s = statement.handle();
        const int columns = sqlite3_column_count(s);
        source.statement = s;
        this->columns.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i) {
            this->columns.emplace_back(QString::fromUtf8(sqlite3_column_name(s, i)),
                                       kindOf(i, onRow));
            this->columns.back().bindSource(&source, i);
            this->columns.back().rowChanged(onRow);
        }
        if (!onRow)
            statement.reset(); // releases the read locks
    }
}

std::unique_ptr<QueryEngine> openQuery(const QString& folder, const QString& sql,
                                       const Params& params) {
    return std::make_unique<SqliteQuery>(folder, sql, params);
}

} // namespace data::sqlite
