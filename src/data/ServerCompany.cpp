/*
 * Moves a company from table files onto a server schema inside a single server transaction.
 * ServerCompanyBuild begins that transaction on the location's connection and prepares the schema.
 * createTable makes empty tables. copyTableFile reads a file's declaration, widens varchar columns
 * to fit their longest value, creates the table, streams the rows as COPY text in slices, and
 * moves the identity past the file's highest key. commit ends the build. rollback, which the
 * destructor calls if commit was not reached, undoes everything and forgets each table that was
 * made. grantModuleAccess limits a role to reading the suite's tables and writing the module's
 * two.
 */
#include "data/ServerCompany.h"

#include "data/EngineError.h"
#include "data/Field.h"
#include "data/Pg.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QRegularExpression>
#include <vector>

namespace data {

namespace {

// Rows sent to the server at a time while a table is copied.
constexpr qsizetype CopySlice = 4 << 20;

// A value of the file as the program reads it from a field of that kind, in
// the stored form both engines share; null stays null. EngineError (naming the
// field) for a value that cannot be read as its kind.
QVariant readable(Field& field, const QVariant& value) {
    // A null value is returned as null without passing through the Field.
    if (value.isNull())
        return QVariant();
    // Passing the value through the Field converts it exactly as the program would read it.
    // Booleans become 0 or 1, and currency becomes its raw integer.
    field.setStoredValue(value);
    switch (field.kind()) {
    case FieldKind::String:
        return field.asString();
    case FieldKind::Integer:
        return field.asInteger();
    case FieldKind::Boolean:
        return qint64(field.asBoolean() ? 1 : 0);
    case FieldKind::Float:
        return field.asFloat();
    case FieldKind::Currency:
        return field.asCurrency().raw();
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::Timestamp:
        return field.asDateTime();
    }
    return value;
}

struct FileTable {
    // The file's own spelling is used for SQLite statements; the base name is used on the server.
    QString stored; // the table's name as the file spells it
    QList<schema::DeclaredColumn> columns;
    QList<schema::DeclaredIndex> indexes;
    QString key; // the auto-increment key, "" when none
};

FileTable declaration(sqlite3* db, const QString& base, const QString& lead) {
    FileTable t;
    // An empty result means the file has no table under that name in any spelling.
    t.stored = sqlite::storedTableName(db, QStringLiteral("main"), base, lead);
    if (t.stored.isEmpty())
        throw EngineError(lead + QStringLiteral(": el archivo no contiene la tabla."));
    const QString quoted = sqlite::quoteIdentifier(t.stored);
    int keys = 0;
    {
        sqlite::Statement s(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted), lead);
        while (s.step()) {
            // In table_info, column 5 is the column's position in the primary key, with 0 for
            // columns outside it; column 1 is the name and column 2 is the declared type.
            const bool key = s.int64(5) > 0;
            keys += key ? 1 : 0;
            t.columns.append({s.text(1), s.text(2), key});
        }
    }
    // Only a lone INTEGER primary key is the row's own number, which the
    // table gives out: the server gives it from an identity.
    for (schema::DeclaredColumn& c : t.columns) {
        // A two-column primary key gives keys == 2, so neither column becomes an identity. A lone
        // INTEGER key does, and t.key names it.
        c.autoIncrementKey =
            c.autoIncrementKey && keys == 1 &&
            c.type.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (c.autoIncrementKey)
            t.key = c.name;
    }
    sqlite::Statement list(db, QStringLiteral("PRAGMA index_list(%1)").arg(quoted), lead);
    while (list.step()) {
        // In index_list, origin "c" marks an index made by CREATE INDEX; "u" and "pk" come from
        // constraints and are skipped. Column 2 is the unique flag.
        if (list.text(3) != QLatin1String("c")) // the key's and constraints' own
            continue;
        schema::DeclaredIndex index{list.text(1), {}, list.int64(2) != 0};
        sqlite::Statement info(
            db, QStringLiteral("PRAGMA index_info(%1)").arg(sqlite::quoteIdentifier(index.name)),
            lead);
        while (info.step())
            index.columns << info.text(2);
        t.indexes.append(index);
    }
    return t;
}

// The highest key the file ever gave: its largest key, or more where rows
// were deleted at the end (the table remembers it).
qint64 highestKey(sqlite3* db, const FileTable& t, const QString& lead) {
    qint64 highest = 0;
    {
        sqlite::Statement s(
            db,
            QStringLiteral("SELECT MAX(%1) FROM %2")
                .arg(sqlite::quoteIdentifier(t.key), sqlite::quoteIdentifier(t.stored)),
            lead);
        if (s.step())
            highest = s.int64(0);
    }
    // SQLite keeps sqlite_sequence only once an AUTOINCREMENT table has given out a key. For
    // example, if keys 1 to 10 were given and rows 9 and 10 deleted, MAX is 8 but seq is 10, and
    // the result is 10.
    sqlite::Statement has(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"), lead);
    if (!has.step())
        return highest;
    // NOCASE lets the stored spelling match however the sequence entry writes the name.
    sqlite::Statement s(db,
                        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 "
                                       "COLLATE NOCASE"),
                        lead);
    s.bind(1, t.stored);
    if (s.step())
        highest = std::max(highest, s.int64(0));
    return highest;
}

} // namespace

ServerCompanyBuild::ServerCompanyBuild(const QString& location) : m_location(location) {
    pg::Connection& c = pg::Connection::of(location);
    // As with PgTransaction, a build never nests inside another transaction.
    if (c.inTransaction())
        throw EngineError(QStringLiteral("Error en la transacción: ya hay una transacción en "
                                         "curso."));
    c.begin();
    m_open = true;
    // A constructor that throws never runs its destructor, so the rollback must happen here.
    try {
        schema::prepareServerCompany(location);
    } catch (...) {
        rollback();
        throw;
    }
}

ServerCompanyBuild::~ServerCompanyBuild() {
    if (m_open)
        rollback();
}

// Tables made inside the rolled-back transaction no longer exist, so each one is forgotten on the
// connection.
void ServerCompanyBuild::rollback() {
    pg::Connection& c = pg::Connection::of(m_location);
    c.rollback();
    m_open = false;
    for (const QString& table : m_made)
        c.forget(table);
}

void ServerCompanyBuild::createTable(const QString& table) {
    pg::Connection& c = pg::Connection::of(m_location);
    const QString name = sqlite::baseTableName(table);
    if (c.columns(name))
        throw EngineError(QStringLiteral("La tabla \"%1\" ya existe en la base de datos \"%2\".")
                              .arg(name, c.shownLocation()));
    const QString lead = QStringLiteral("No se pudo crear la tabla \"%1\"").arg(name);
    for (const QString& sql : schema::serverTableDdl(table))
        c.run(sql.toUtf8(), lead);
    // The table is recorded so that a rollback forgets it.
    m_made << name;
    c.forget(name);
}

CopiedTable ServerCompanyBuild::copyTableFile(const QString& folder, const QString& table) {
    pg::Connection& c = pg::Connection::of(m_location);
    const QString base = sqlite::baseTableName(table);
    const QString lead = QStringLiteral("No se pudo copiar la tabla \"%1\"").arg(base);
    // A missing file is reported through raiseMissingTable.
    const QString path = sqlite::findTableFile(folder, base);
    if (path.isEmpty())
        sqlite::raiseMissingTable(folder, base);
    sqlite::recoverHotJournal(path);
    sqlite::Connection db;
    db.open(path, SQLITE_OPEN_READONLY, lead);
    // One read transaction: what is copied and what is counted is one state
    // of the file, even with the suite writing it meanwhile.
    db.exec(QStringLiteral("BEGIN"), lead);
    FileTable t = declaration(db.handle(), base, lead);

    CopiedTable copied{base, 0, {}};
    // Matches a declared varchar with any spacing or letter case; for example, "varchar ( 30 )"
    // captures 30.
    static const QRegularExpression varchar(
        QStringLiteral("^\\s*VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    std::vector<Field> fields;
    for (schema::DeclaredColumn& column : t.columns) {
        const QString quotedColumn = sqlite::quoteIdentifier(column.name);
        names << quotedColumn;
        fields.emplace_back(column.name, kindFromDeclaredType(column.type));
        const QRegularExpressionMatch m = varchar.match(column.type);
        if (!m.hasMatch())
            continue;
        sqlite::Statement longest(db.handle(),
                                  QStringLiteral("SELECT MAX(LENGTH(%1)) FROM %2")
                                      .arg(quotedColumn, sqlite::quoteIdentifier(t.stored)),
                                  lead);
        const qint64 width = longest.step() ? longest.int64(0) : 0;
        // SQLite's LENGTH counts characters. For example, a VARCHAR(30) column holding a
        // 42-character value is declared VARCHAR(42), and "FC_NOMBRE varchar(42)" is listed in
        // widened.
        if (width > m.captured(1).toLongLong()) {
            column.type = QStringLiteral("VARCHAR(%1)").arg(width);
            copied.widened << QStringLiteral("%1 varchar(%2)").arg(column.name).arg(width);
        }
    }
    // The existence check comes after reading the file but before anything is created on the
    // server.
    if (c.columns(base))
        throw EngineError(QStringLiteral("La tabla \"%1\" ya existe en la base de datos \"%2\".")
                              .arg(base, c.shownLocation()));
    for (const QString& sql : schema::serverTableDdl(base, t.columns, t.indexes))
        c.run(sql.toUtf8(), lead);
    m_made << base;
    c.forget(base);

    QStringList columnNames;
    for (const schema::DeclaredColumn& column : t.columns)
        columnNames << column.name;
    // Columns are selected in table_info order, so result column i matches fields[i]; ORDER BY
    // rowid keeps the file's row order.
    sqlite::Statement rows(
        db.handle(),
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
            .arg(names.join(QStringLiteral(", ")), sqlite::quoteIdentifier(t.stored)),
        lead);
    QByteArray buffer;
    while (rows.step()) {
        // Counted before the row is written, so an error names the row from 1.
        ++copied.rows;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                buffer += '\t';
            try {
                pg::appendCopyValue(
                    buffer, fields[i].kind(),
                    readable(fields[i], sqlite::columnValue(rows.handle(), int(i))));
            } catch (const EngineError& e) {
                throw EngineError(
                    QStringLiteral("%1: fila %2: %3").arg(lead).arg(copied.rows).arg(e.text()));
            }
        }
        buffer += '\n';
        // Once the buffer reaches CopySlice bytes (4 << 20 = 4194304), it is sent; exchange leaves
        // it empty for the next slice.
        if (buffer.size() >= CopySlice)
            c.copyRows(base, columnNames, std::exchange(buffer, QByteArray()), lead);
    }
    if (!buffer.isEmpty())
        c.copyRows(base, columnNames, buffer, lead);

    // Only a lone integer key has an identity. Setting its sequence to the highest key makes the
    // next generated value highest + 1.
    if (!t.key.isEmpty()) {
        const qint64 highest = highestKey(db.handle(), t, lead);
        // Zero means the file never gave a key, and setval is skipped.
        if (highest > 0)
            c.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(:Table, :Key), :Last)"),
                   {Param::text(QStringLiteral("Table"), sqlite::quoteIdentifier(base.toLower())),
                    Param::text(QStringLiteral("Key"), t.key.toLower()),
                    Param::integer(QStringLiteral("Last"), highest)},
                   lead);
    }
    return copied;
}

void ServerCompanyBuild::commit() {
    if (!m_open)
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    // Cleared before COMMIT, so if the commit throws, the destructor does not also roll back.
    m_open = false;
    pg::Connection::of(m_location).commit();
}

QString amountText(qint64 tenThousandths) {
    return QString::fromLatin1(pg::valueText(FieldKind::Currency, QVariant(tenThousandths)));
}

void grantModuleAccess(const QString& location, const QString& role) {
    pg::Connection& c = pg::Connection::of(location);
    const QString lead = QStringLiteral("No se pudieron dar los permisos al rol \"%1\"").arg(role);
    const QString schemaName = schema::serverSchema(location);
    // The query gives one row holding true when the role is a superuser or belongs to the owner of
    // any table in the schema. An unknown role gives no rows.
    const pg::Result who = c.exec(
        QStringLiteral("SELECT r.rolsuper OR EXISTS (SELECT 1 FROM pg_tables t WHERE "
                       "t.schemaname = :Schema AND pg_has_role(r.oid, t.tableowner, 'MEMBER')) "
                       "FROM pg_roles r WHERE r.rolname = :Role"),
        {Param::text(QStringLiteral("Schema"), schemaName),
         Param::text(QStringLiteral("Role"), role)},
        lead);
    if (who.rows() == 0)
        throw EngineError(lead + QStringLiteral(": el rol no existe en el servidor."));
    if (who.stored(0, 0, FieldKind::Boolean).toLongLong() != 0)
        throw EngineError(lead + QStringLiteral(": es superusuario o dueño de las tablas de la "
                                                "empresa, y sus permisos no se pueden limitar."));
    const QString grantee = sqlite::quoteIdentifier(role);
    const QString inSchema = sqlite::quoteIdentifier(schemaName);
    QStringList suite, module;
    // companyTables leaves out "sempresas", so that table gets no grant here. The other eight
    // suite tables are read-only, and the two module tables get read and write access.
    for (const QString& table : schema::companyTables()) {
        const QString qualified =
            inSchema + QLatin1Char('.') + sqlite::quoteIdentifier(table.toLower());
        (schema::isModuleTable(table) ? module : suite) << qualified;
    }
    // Everything is revoked first, so that earlier grants, sequence rights and CREATE on the
    // schema do not survive alongside the new ones.
    const QStringList statements{
        QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(inSchema, grantee),
        QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(inSchema, grantee),
        QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM %2").arg(inSchema, grantee),
        QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(inSchema, grantee),
        QStringLiteral("GRANT SELECT ON TABLE %1 TO %2")
            .arg(suite.join(QStringLiteral(", ")), grantee),
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE %1 TO %2")
            .arg(module.join(QStringLiteral(", ")), grantee)};
    // Sent as one text, which the server runs as one transaction: all of it or none.
    c.run(statements.join(QStringLiteral(";\n")).toUtf8(), lead);
}

} // namespace data
