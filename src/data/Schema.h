#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tables of a company: the module's own two tables, which it reads and
// writes, and the suite's tables, which it only reads. Each table is a file
// "<name>.dat" holding one SQLite table of that name and its indexes.
namespace data::schema {

// The module's tables.
inline const QString TransPendientes = QStringLiteral("m3TransPendientes");
inline const QString GirosPendientes = QStringLiteral("m3GirosPendientes");

// The suite's tables. "sempresas" lives in the working folder, the others in
// the company's data folder.
inline const QString Empresas = QStringLiteral("sempresas");
inline const QString Bancos = QStringLiteral("Sbancos");
inline const QString Beneficiarios = QStringLiteral("Sbeneficiario");
inline const QString Clientes = QStringLiteral("Sclientes");
inline const QString Proveedores = QStringLiteral("SProveedor");
inline const QString CuentasxCobrar = QStringLiteral("SCuentasxCobrar");
inline const QString CuentasxPagar = QStringLiteral("SCuentasxPagar");
inline const QString Fixed = QStringLiteral("SFixed");
inline const QString Usuarios = QStringLiteral("Susuarios");

// Named indexes ("" is the primary index: the auto-increment key, or the row order).
inline const QString KeyTransaccionIndex =
    QStringLiteral("FGP_KEYTRANSACCION2"); // key, installment
inline const QString FechaGiroIndex = QStringLiteral("FGP_FECHAGIRO");
inline const QString NroCuentaIndex = QStringLiteral("FTP_NROCUENTA");
inline const QString ClaveIndex = QStringLiteral("CLAVE");
inline const QString ClientesDescripcionIndex = QStringLiteral("FC_KEYDESCRIPCION");
inline const QString ProveedorDescripcionIndex = QStringLiteral("FP_KEYDESCRIPCION");

// True for the module's two tables, named with or without ".dat", in any letter
// case. Only these are opened for writing; every other table is read-only.
bool isModuleTable(const QString& name);

QStringList moduleTables();
// The suite's nine tables, "sempresas" first.
QStringList suiteTables();
// The tables of a company's data folder: every table but "sempresas".
QStringList companyTables();

// The statements that create the table and its indexes, under the given
// spelling of the name. EngineError for a table that is not one of the above.
QStringList tableDdl(const QString& table);

// The same for a company on a server: the types a psql user reads naturally
// (integer, smallint, double precision, numeric(19,4) for amounts, date, time,
// timestamp, boolean, varchar in byte order), names in lower case.
QStringList serverTableDdl(const QString& table);

// A field and an index as a table file declares them.
struct DeclaredColumn {
    QString name;
    QString type; // "VARCHAR(30)", "CURRENCY", "INTEGER"...
    bool autoIncrementKey = false;
};
struct DeclaredIndex {
    QString name;
    QStringList columns;
    bool unique = false;
};
// The statements that make a table on a server with these fields and
// indexes, the types as above. EngineError naming the field for a type the
// server side does not know.
QStringList serverTableDdl(const QString& table, const QList<DeclaredColumn>& columns,
                           const QList<DeclaredIndex>& indexes);

// Creates "<table>.dat" in the folder with its table and indexes, or the table
// in the company's schema when the location is a server. EngineError when the
// table exists already (in any letter case) or cannot be made. For the
// company tool and tests: the module never creates a table.
void createTableFile(const QString& folder, const QString& table);
void createServerTable(const QString& location, const QString& table);

// Makes the schema the location's search path names (its first entry), and
// the collation "es" in it, when they are missing; gives the schema's name.
QString prepareServerCompany(const QString& location);

// The schema of a company on a server: the first entry of its search path,
// "public" when it names none.
QString serverSchema(const QString& location);

} // namespace data::schema
