/*
 * Keeps one list of table definitions for both kinds of storage. Each entry pairs a name constant
 * with SQLite-style column text and its indexes. tableDdl turns an entry into SQLite CREATE
 * statements. serverTableDdl parses the same column text into declared columns and maps each type
 * to a server type; its second overload takes declarations directly, so a copied table file can
 * supply its own. createTableFile makes a table file, or hands a server location to
 * createServerTable. serverSchema and prepareServerCompany read the search path and make sure the
 * schema and the "es" collation exist.
 */
#include "data/Schema.h"

#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Pg.h"
#include "data/Sqlite.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace data::schema {

namespace {

// columns is the comma-separated list that goes unchanged into CREATE INDEX.
struct IndexDef {
    const char* name;
    const char* columns;
};

struct TableDef {
    // Points at the header's constant, so the table name has one spelling throughout.
    const QString* name;
    const char* columns;
    std::vector<IndexDef> indexes;
};

const std::vector<TableDef>& definitions() {
    // A function-local static is built on the first call, so the pointers that definition()
    // returns stay valid for the rest of the program.
    static const std::vector<TableDef> tables{
        {&TransPendientes,
         "FTP_AUTOINCKEY INTEGER PRIMARY KEY AUTOINCREMENT, FTP_NROCUENTA VARCHAR(30), "
         "FTP_BANCO VARCHAR(60), FTP_BENEFICIARIO VARCHAR(80), FTP_DESCRIPCION VARCHAR(120), "
         "FTP_MONTO FLOAT, FTP_NROGIROS INTEGER",
         {{"FTP_NROCUENTA", "FTP_NROCUENTA"}}},
        {&GirosPendientes,
         "FGP_AUTOINCKEY INTEGER PRIMARY KEY AUTOINCREMENT, FGP_KEYTRANSACCION INTEGER, "
         "FGP_GIRO SMALLINT, FGP_FECHAGIRO DATE, FGP_HORAGIRO TIME, FGP_MONTOGIRO CURRENCY, "
         "FGP_STATUS BOOLEAN, FGP_FECHAPAGADO DATE, FGP_PERIODOFIJO SMALLINT, "
         "FGP_TIPOTRANS SMALLINT",
         {{"FGP_KEYTRANSACCION2", "FGP_KEYTRANSACCION, FGP_GIRO"},
          {"FGP_FECHAGIRO", "FGP_FECHAGIRO"}}},
        {&Empresas,
         "FE_NOMBRE VARCHAR(60), FE_DIRDATOS VARCHAR(255), FE_DIRREPORTES VARCHAR(255), "
         "FE_DIRECCION1 VARCHAR(120)",
         {}},
        {&Bancos, "FB_NOCUENTA VARCHAR(30), FB_DESCRIPCION VARCHAR(60)", {}},
        {&Beneficiarios, "FBE_CODIGO VARCHAR(10), FBE_DESCRIPCION VARCHAR(80)", {}},
        {&Clientes,
         "FC_CODIGO VARCHAR(10), FC_DESCRIPCION VARCHAR(80), FC_TELEFONO VARCHAR(30), "
         "FC_DIRECCION1 VARCHAR(120), FC_STATUS BOOLEAN",
         {{"FC_KEYDESCRIPCION", "FC_DESCRIPCION"}}},
        {&Proveedores,
         "FP_CODIGO VARCHAR(10), FP_DESCRIPCION VARCHAR(80), FP_TELEFONO VARCHAR(30), "
         "FP_DIRECCION1 VARCHAR(120), FP_STATUS BOOLEAN",
         {{"FP_KEYDESCRIPCION", "FP_DESCRIPCION"}}},
        {&CuentasxCobrar,
         "FCC_CODIGO VARCHAR(10), FCC_NUMERO VARCHAR(20), FCC_SALDODOCUMENTO CURRENCY, "
         "FCC_FECHAEMISION DATE, FCC_FECHAVENCIMIENTO DATE, FCC_TIPOTRANSACCION SMALLINT, "
         "FCC_DESCRIPCIONMOV VARCHAR(120)",
         {}},
        {&CuentasxPagar,
         "FCP_CODIGO VARCHAR(10), FCP_NUMERO VARCHAR(20), FCP_SALDODOCUMENTO CURRENCY, "
         "FCP_FECHAEMISION DATE, FCP_FECHAVENCIMIENTO DATE, FCP_TIPOTRANSACCION SMALLINT, "
         "FCP_DESCRIPCIONMOV VARCHAR(120)",
         {}},
        {&Fixed, "FX_CODIGO VARCHAR(30), FX_SALDO CURRENCY", {}},
        {&Usuarios,
         "Nombre VARCHAR(40), CLAVE VARCHAR(60), AccesoProduc BOOLEAN",
         {{"CLAVE", "CLAVE"}}},
    };
    return tables;
}

// A linear search over the eleven entries, matching on baseTableName without regard to letter
// case. A table that is not listed gives null.
const TableDef* definition(const QString& table) {
    const QString base = sqlite::baseTableName(table);
    for (const TableDef& def : definitions()) {
        if (def.name->compare(base, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

} // namespace

bool isModuleTable(const QString& name) {
    const QString base = sqlite::baseTableName(name);
    // Only these two names count; every other table, including the suite's, is read-only.
    return base.compare(TransPendientes, Qt::CaseInsensitive) == 0 ||
           base.compare(GirosPendientes, Qt::CaseInsensitive) == 0;
}

QStringList moduleTables() {
    return {TransPendientes, GirosPendientes};
}

QStringList suiteTables() {
    return {Empresas,       Bancos,        Beneficiarios, Clientes, Proveedores,
            CuentasxCobrar, CuentasxPagar, Fixed,         Usuarios};
}

QStringList companyTables() {
    // mid(1) drops suiteTables' first entry, "sempresas". The result is the eight remaining suite
    // tables followed by the two module tables, ten names in all.
    QStringList tables = suiteTables().mid(1);
    tables << moduleTables();
    return tables;
}

QStringList tableDdl(const QString& table) {
    const TableDef* def = definition(table);
    if (!def)
        throw EngineError(QStringLiteral("\"%1\" no es una tabla de la empresa.")
                              .arg(sqlite::baseTableName(table)));
    const QString name = sqlite::baseTableName(table);
    QStringList statements;
    // One CREATE TABLE, then one CREATE INDEX for each IndexDef. GirosPendientes, for example,
    // yields three statements.
    statements << QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(sqlite::quoteIdentifier(name), QString::fromLatin1(def->columns));
    for (const IndexDef& index : def->indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(sqlite::quoteIdentifier(QString::fromLatin1(index.name)),
                               sqlite::quoteIdentifier(name), QString::fromLatin1(index.columns));
    return statements;
}

QStringList serverTableDdl(const QString& table) {
    const TableDef* def = definition(table);
    if (!def)
        throw EngineError(QStringLiteral("\"%1\" no es una tabla de la empresa.")
                              .arg(sqlite::baseTableName(table)));
    QList<DeclaredColumn> columns;
    // Splitting on commas works because none of the listed column texts has a comma inside
    // parentheses. For example, "FTP_AUTOINCKEY INTEGER PRIMARY KEY AUTOINCREMENT" becomes name
    // FTP_AUTOINCKEY, type INTEGER and a set autoIncrementKey flag. A column such as "FTP_MONTO
    // FLOAT" has no third word, so the flag stays false.
    for (const QString& column : QString::fromLatin1(def->columns).split(QLatin1Char(','))) {
        const QStringList words = column.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        columns.append({words.value(0), words.value(1),
                        words.mid(2).join(QLatin1Char(' ')).toUpper() ==
                            QLatin1String("PRIMARY KEY AUTOINCREMENT")});
    }
    QList<DeclaredIndex> indexes;
    for (const IndexDef& index : def->indexes) {
        // The built-in definitions declare no unique index.
        DeclaredIndex declared{QString::fromLatin1(index.name), {}, false};
        for (const QString& c : QString::fromLatin1(index.columns).split(QLatin1Char(',')))
            declared.columns << c.trimmed();
        indexes.append(declared);
    }
    return serverTableDdl(table, columns, indexes);
}

QStringList serverTableDdl(const QString& table, const QList<DeclaredColumn>& columns,
                           const QList<DeclaredIndex>& indexes) {
    // Table and column names are lower-cased and then quoted, so every server identifier is
    // exactly the lower-case spelling.
    const QString name = sqlite::quoteIdentifier(sqlite::baseTableName(table).toLower());
    QStringList fields;
    for (const DeclaredColumn& column : columns) {
        const QString type = column.type.trimmed().toUpper();
        QString server;
        // The identity replaces the declared type. BY DEFAULT lets copied rows supply their own
        // key values, which copyTableFile relies on.
        if (column.autoIncrementKey)
            server = QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        else if (type == QLatin1String("INTEGER"))
            server = QStringLiteral("integer");
        else if (type == QLatin1String("SMALLINT"))
            server = QStringLiteral("smallint");
        else if (type == QLatin1String("FLOAT"))
            server = QStringLiteral("double precision");
        else if (type == QLatin1String("CURRENCY"))
            server = QStringLiteral("numeric(19,4)");
        else if (type == QLatin1String("DATE") || type == QLatin1String("TIME") ||
                 type == QLatin1String("TIMESTAMP") || type == QLatin1String("BOOLEAN"))
            server = type.toLower();
        else if (type.startsWith(QLatin1String("VARCHAR")))
            server = type.toLower().remove(QLatin1Char(' ')) + QStringLiteral(" COLLATE \"C\"");
        else
            throw EngineError(QStringLiteral("Tipo de campo desconocido: %1 %2 en la tabla \"%3\".")
                                  .arg(column.name, column.type, sqlite::baseTableName(table)));
        fields << sqlite::quoteIdentifier(column.name.toLower()) + QLatin1Char(' ') + server;
    }
    QStringList statements;
    statements
        << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, fields.join(QStringLiteral(", ")));
    for (const DeclaredIndex& index : indexes) {
        QStringList indexed;
        for (const QString& c : index.columns)
            indexed << sqlite::quoteIdentifier(c.toLower());
        // The UNIQUE prefix is added only for declared indexes that carry the flag, such as those
        // read from a table file.
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                               sqlite::quoteIdentifier(index.name.toLower()), name,
                               indexed.join(QStringLiteral(", ")));
    }
    return statements;
}

void createTableFile(const QString& folder, const QString& table) {
    if (isServerLocation(folder)) {
        createServerTable(folder, table);
        return;
    }
    const QStringList statements = tableDdl(table);
    const QString name = sqlite::baseTableName(table);
    const QString dir = sqlite::resolveFolder(folder);
    if (!QFileInfo(dir).isDir())
        throw EngineError(QStringLiteral("La carpeta \"%1\" no existe.").arg(folder));
    // A table file that already exists in any letter case stops the creation before anything is
    // written.
    if (!sqlite::findTableFile(dir, name).isEmpty())
        throw EngineError(
            QStringLiteral("La tabla \"%1\" ya existe en la carpeta \"%2\".").arg(name, folder));
    const QString path = QDir(dir).filePath(name + QStringLiteral(".dat"));
    const QString lead = QStringLiteral("No se pudo crear la tabla \"%1\"").arg(name);
    {
        // The empty file is made first, failing when one exists, so that a file
        // that appeared meanwhile is never touched; SQLite takes an empty file
        // as an empty database.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw EngineError(lead + QStringLiteral(": ") + file.errorString());
    }
    try {
        sqlite::Connection db;
        db.open(path, SQLITE_OPEN_READWRITE, lead);
        for (const QString& sql : statements)
            db.exec(sql, lead);
    } catch (...) {
        // On any failure, including the first open or a single statement, the new file is removed,
        // so no half-built table is left behind.
        QFile::remove(path);
        throw;
    }
}

void createServerTable(const QString& location, const QString& table) {
    const QStringList statements = serverTableDdl(table);
    const QString name = sqlite::baseTableName(table);
    pg::Connection& c = pg::Connection::of(location);
    // A non-null column list means the table already exists on the server.
    if (c.columns(name))
        throw EngineError(QStringLiteral("La tabla \"%1\" ya existe en la base de datos \"%2\".")
                              .arg(name, c.shownLocation()));
    const QString lead = QStringLiteral("No se pudo crear la tabla \"%1\"").arg(name);
    // The CREATE TABLE and all its indexes commit together or not at all.
    c.begin();
    try {
        for (const QString& sql : statements)
            c.run(sql.toUtf8(), lead);
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
    c.forget(name);
}

QString serverSchema(const QString& location) {
    pg::Connection& c = pg::Connection::of(location);
    // The search path is returned as one text value. For example, "$user", "My Co", public skips
    // "$user" and yields My Co with its quotes removed; any doubled quote inside becomes a single
    // quote.
    const pg::Result path =
        c.run("SHOW search_path", QStringLiteral("No se pudo leer la empresa del servidor"));
    for (QString part : path.stored(0, 0, FieldKind::String).toString().split(QLatin1Char(','))) {
        part = part.trimmed();
        if (part.isEmpty() || part == QLatin1String("\"$user\""))
            continue;
        if (part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))
            part =
                part.mid(1, part.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return part;
    }
    // Also reached when the path names only "$user" or is empty.
    return QStringLiteral("public");
}

QString prepareServerCompany(const QString& location) {
    pg::Connection& c = pg::Connection::of(location);
    const QString lead = QStringLiteral("No se pudo preparar la empresa en el servidor");
    const QString schema = serverSchema(location);
    const QByteArray quoted = sqlite::quoteIdentifier(schema).toUtf8();
    // IF NOT EXISTS makes a repeated preparation harmless.
    c.run("CREATE SCHEMA IF NOT EXISTS " + quoted, lead);
    // The Spanish order of names, as the table files' connections know it.
    const pg::Result has =
        c.exec(QStringLiteral("SELECT COUNT(*) FROM pg_collation WHERE collname = 'es' AND "
                              "collnamespace = to_regnamespace(:Schema)"),
               {Param::text(QStringLiteral("Schema"), schema)}, lead);
    // A count of zero means the schema has no "es" collation yet. It is created with ICU, and
    // kn-true sorts runs of digits by their numeric value.
    if (has.stored(0, 0, FieldKind::Integer).toLongLong() == 0)
        c.run("CREATE COLLATION " + quoted + ".es (provider = icu, locale = 'es-u-kn-true')", lead);
    return schema;
}

} // namespace data::schema
