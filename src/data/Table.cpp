/*
 * Implements the Table cursor as a front over a TableEngine held in a pimpl. Folder, table and
 * index names are kept while the table is closed. open builds a server or table-file engine from
 * the location, or asks a transaction for one. Cursor methods then forward to that engine, and
 * raise a named error when none is open. A table opened in a transaction remembers it, so that
 * close can remove itself from the transaction's list before dropping the engine.
 */
#include "data/Table.h"

#include "data/EngineError.h"
#include "data/Engines.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

namespace data {

// What is set before opening, and the engine of the open table: the table
// files of a folder, or the company's database on a server.
struct Table::Impl {
    QString location;
    QString tableName;
    QString indexName;
    std::unique_ptr<TableEngine> engine;
    // Non-null only while the table is opened through a transaction; close uses it to call
    // release.
    Transaction* transaction = nullptr; // opened inside it

    QString displayName() const { return sqlite::baseTableName(tableName); }

    // Every forwarding method goes through this, so a closed table raises an error naming it
    // instead of reaching a null engine.
    TableEngine& open() const {
        if (!engine)
            throw EngineError(
                QStringLiteral("La tabla \"%1\" no está abierta.").arg(displayName()));
        return *engine;
    }
};

Table::Table() : d(std::make_unique<Impl>()) {}

Table::~Table() {
    // Closing removes the cursor from its transaction's list, which would otherwise keep a pointer
    // to a destroyed Table.
    close();
}

void Table::setDatabaseName(const QString& folder) {
    // The engine was built from the folder and name, so neither may change while it is open.
    if (isOpen())
        throw EngineError(QStringLiteral("La tabla \"%1\" está abierta: no se puede cambiar su "
                                         "carpeta.")
                              .arg(d->displayName()));
    d->location = folder;
}

QString Table::databaseName() const {
    return d->location;
}

void Table::setTableName(const QString& name) {
    if (isOpen())
        throw EngineError(QStringLiteral("La tabla \"%1\" está abierta: no se puede cambiar su "
                                         "nombre.")
                              .arg(d->displayName()));
    d->tableName = name;
}

QString Table::tableName() const {
    return d->tableName;
}

void Table::open() {
    if (isOpen())
        return;
    if (d->displayName().isEmpty())
        throw EngineError(QStringLiteral("No se indicó el nombre de la tabla."));
    d->engine = isServerLocation(d->location)
                    ? pg::openTable(d->location, d->tableName, d->indexName)
                    : sqlite::openTable(d->location, d->tableName, d->indexName);
}

void Table::open(Transaction& transaction) {
    if (isOpen()) {
        // Reopening in the same transaction does nothing. A table open on its own or in another
        // transaction raises.
        if (d->transaction == &transaction)
            return;
        throw EngineError(QStringLiteral("La tabla \"%1\" ya está abierta fuera de la transacción.")
                              .arg(d->displayName()));
    }
    if (!transaction.isActive())
        throw EngineError(QStringLiteral("La transacción ya terminó."));
    // If openTable throws, neither the engine nor the transaction pointer changes, and the table
    // stays closed.
    d->engine = transaction.engine().openTable(d->tableName, d->indexName, this);
    d->transaction = &transaction;
}

void Table::close() {
    // Closing a closed table does nothing.
    if (!d || !d->engine)
        return;
    if (d->transaction) {
        // Release comes before the engine is reset, so the transaction never lists a cursor
        // without an engine.
        d->transaction->engine().release(this);
        d->transaction = nullptr;
    }
    d->engine.reset();
}

bool Table::isOpen() const {
    return d->engine != nullptr;
}

bool Table::isReadOnly() const {
    // A closed table counts as read-only unless its name is one of the module's tables.
    if (!isOpen())
        return !schema::isModuleTable(d->tableName);
    return d->engine->isReadOnly();
}

void Table::setIndexName(const QString& name) {
    if (isOpen())
        d->engine->setIndexName(name); // raises, keeping the current index, when there is none
    // Reached only when the open engine accepted the index, so a rejected name leaves the stored
    // one unchanged.
    d->indexName = name;
}

QString Table::indexName() const {
    return d->indexName;
}

bool Table::findKey(const QVariantList& values) {
    return d->open().findKey(values);
}

void Table::setRange(const QVariant& from, const QVariant& to) {
    d->open().setRange(from, to);
}

void Table::cancelRange() {
    d->open().cancelRange();
}

void Table::first() {
    d->open().first();
}

void Table::next() {
    d->open().next();
}

bool Table::eof() const {
    // A closed table reads as eof rather than raising.
    return !isOpen() || d->engine->eof();
}

int Table::recordCount() const {
    return d->open().recordCount();
}

void Table::insert() {
    d->open().insert();
}

void Table::edit() {
    d->open().edit();
}

void Table::post() {
    d->open().post();
}

void Table::cancel() {
    // Unlike the other forwards, cancel on a closed table does nothing.
    if (isOpen())
        d->engine->cancel();
}

void Table::remove() {
    d->open().remove();
}

Field& Table::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw EngineError(QStringLiteral("El campo \"%1\" no existe en la tabla \"%2\".")
                          .arg(name, d->displayName()));
}

// The returned pointer is into the engine's field list, so it is valid only until the table
// closes.
Field* Table::findField(const QString& name) {
    if (!isOpen())
        return nullptr;
    for (Field& f : d->engine->fields()) {
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

int Table::fieldCount() const {
    return isOpen() ? int(d->engine->fields().size()) : 0;
}

Field& Table::field(int index) {
    // Negative, too large or closed all raise the same error, which names the index.
    if (!isOpen() || index < 0 || size_t(index) >= d->engine->fields().size())
        throw EngineError(QStringLiteral("La tabla \"%1\" no tiene el campo número %2.")
                              .arg(d->displayName())
                              .arg(index));
    return d->engine->fields()[size_t(index)];
}

} // namespace data
