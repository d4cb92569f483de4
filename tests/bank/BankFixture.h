/*
 * Sets up the bank tests: number and date formats, a start-up horizon, and rows in the
 * pending-transaction, installment and bank tables, written and read as an outside program would.
 * The insert helpers each open their own TableFileWriter on the company's data folder. The key
 * returned by addTransaction is what addInstallment stores as its transaction, which links
 * installment rows to their transaction. The readers run a Query on the same folder, walk it to
 * eof and return plain structs in a fixed order. sqlAmount turns a Currency into a literal for the
 * engine the company uses.
 */
#pragma once

// The program's four long-lived objects started on a company folder, and the
// rows of the module's two tables written and read as an outside program would.

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Formats.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/TableFileWriter.h"
#include "support/CompanyFixture.h"
#include "support/ResidentProgram.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

namespace banktest {

// Commas for decimals and dots for thousands, slashes in dates, in every test.
inline void useSpanishFormats() {
    // A default Formats with only the three separators replaced, so its other fields keep their
    // defaults once it is made current.
    core::Formats f;
    f.dateSeparator = QLatin1Char('/');
    f.decimalSeparator = QLatin1Char(',');
    f.thousandSeparator = QLatin1Char('.');
    core::Formats::setCurrent(f);
}

// The first settings look `daysAhead` days ahead.
inline void prepareComputer(int daysAhead = 3) {
    // daysAhead is captured by value, so the lambda does not depend on this call's stack whenever
    // prepareAllowedComputer runs it.
    prepareAllowedComputer([daysAhead](shell::Settings& first) { first.daysAhead = daysAhead; });
}

struct Program : ResidentProgram {
    // Every Program hands ResidentProgram a preparation step with the default three-day horizon.
    Program() : ResidentProgram([] { prepareComputer(); }) {}
};

// Returns the key from insert, which callers pass to addInstallment so installment rows point at
// this transaction.
inline qint64 addTransaction(const CompanyFixture& company, const QString& account,
                             const QString& bank, const QString& description, double total,
                             int count, const QString& beneficiary = QStringLiteral("Proveedor")) {
    data::TableFileWriter w(company.dataFolder(), data::schema::TransPendientes);
    return w.insert({{QStringLiteral("FTP_NROCUENTA"), account},
                     {QStringLiteral("FTP_BANCO"), bank},
                     {QStringLiteral("FTP_BENEFICIARIO"), beneficiary},
                     {QStringLiteral("FTP_DESCRIPCION"), description},
                     {QStringLiteral("FTP_MONTO"), total},
                     {QStringLiteral("FTP_NROGIROS"), count}});
}

// Field order drives the brace initialisers in the tests, and hora comes after periodo: {3, today
// + 3, 100, false, 1, encodeTime(7, 0), 1} gives periodo 1, hora 7:00 and tipo 1.
struct Giro {
    int giro = 1;
    // A day number such as clock.today(), compared directly with the dates the module loads.
    double fecha = 0;
    double amount = 0;
    bool paid = false;
    int periodo = 0;
    double hora = 0;
    int tipo = 0;
};

inline qint64 addInstallment(const CompanyFixture& company, qint64 transaction, const Giro& g) {
    data::TableFileWriter w(company.dataFolder(), data::schema::GirosPendientes);
    QVariantMap row{{QStringLiteral("FGP_KEYTRANSACCION"), transaction},
                    {QStringLiteral("FGP_GIRO"), g.giro},
                    {QStringLiteral("FGP_FECHAGIRO"), g.fecha},
                    {QStringLiteral("FGP_HORAGIRO"), g.hora},
                    {QStringLiteral("FGP_MONTOGIRO"), g.amount},
                    {QStringLiteral("FGP_STATUS"), g.paid},
                    {QStringLiteral("FGP_PERIODOFIJO"), g.periodo},
                    {QStringLiteral("FGP_TIPOTRANS"), g.tipo}};
    // Only paid rows get a paid date, equal to the due date, so unpaid rows read back with an
    // empty FechaPagado.
    if (g.paid)
        row.insert(QStringLiteral("FGP_FECHAPAGADO"), g.fecha);
    return w.insert(row);
}

// The three banks every test company gets.
inline void addBanks(const CompanyFixture& company) {
    // One writer inserts all three rows, in the order given.
    data::TableFileWriter w(company.dataFolder(), data::schema::Bancos);
    w.insert({{QStringLiteral("FB_NOCUENTA"), QStringLiteral("0102-001")},
              {QStringLiteral("FB_DESCRIPCION"), QStringLiteral("Banco Uno")}});
    w.insert({{QStringLiteral("FB_NOCUENTA"), QStringLiteral("0134-002")},
              {QStringLiteral("FB_DESCRIPCION"), QStringLiteral("Banco Dos")}});
    w.insert({{QStringLiteral("FB_NOCUENTA"), QStringLiteral("0108-003")},
              {QStringLiteral("FB_DESCRIPCION"), QStringLiteral("Banco Tres")}});
}

// The amount is read back as Currency, not double, so it compares exactly with money().
struct GiroRow {
    qint64 key = 0;
    qint64 transaction = 0;
    int giro = 0;
    double fecha = 0;
    double hora = 0;
    core::Currency amount;
    bool paid = false;
    QString paidDate;
    int periodo = 0;
    int tipo = 0;
};

// The installment rows, of one transaction or (0) of all, by transaction,
// number and key.
inline QList<GiroRow> installments(const CompanyFixture& company, qint64 transaction = 0) {
    data::Query q;
    q.setDatabaseName(company.dataFolder());
    // Transaction 0 drops the WHERE clause. The key is a number formatted straight into the SQL.
    // FGP_AUTOINCKEY breaks ties between rows with the same transaction and number.
    q.addSql(QStringLiteral("SELECT * FROM m3GirosPendientes") +
             (transaction ? QStringLiteral(" WHERE FGP_KEYTRANSACCION = %1").arg(transaction)
                          : QString()) +
             QStringLiteral(" ORDER BY FGP_KEYTRANSACCION, FGP_GIRO, FGP_AUTOINCKEY"));
    q.open();
    QList<GiroRow> rows;
    // Each row is copied field by field before next() moves the cursor.
    for (; !q.eof(); q.next()) {
        GiroRow r;
        r.key = q.fieldByName(QStringLiteral("FGP_AUTOINCKEY")).asInteger();
        r.transaction = q.fieldByName(QStringLiteral("FGP_KEYTRANSACCION")).asInteger();
        r.giro = int(q.fieldByName(QStringLiteral("FGP_GIRO")).asInteger());
        r.fecha = q.fieldByName(QStringLiteral("FGP_FECHAGIRO")).asDateTime();
        r.hora = q.fieldByName(QStringLiteral("FGP_HORAGIRO")).asDateTime();
        r.amount = q.fieldByName(QStringLiteral("FGP_MONTOGIRO")).asCurrency();
        r.paid = q.fieldByName(QStringLiteral("FGP_STATUS")).asBoolean();
        r.paidDate = q.fieldByName(QStringLiteral("FGP_FECHAPAGADO")).asString();
        r.periodo = int(q.fieldByName(QStringLiteral("FGP_PERIODOFIJO")).asInteger());
        r.tipo = int(q.fieldByName(QStringLiteral("FGP_TIPOTRANS")).asInteger());
        rows << r;
    }
    return rows;
}

struct TransRow {
    qint64 key = 0;
    QString account, bank, beneficiary, description;
    double total = 0;
    int count = 0;
};

inline QList<TransRow> transactions(const CompanyFixture& company) {
    data::Query q;
    q.setDatabaseName(company.dataFolder());
    // Ordered by key, so rows come back in the order they were inserted.
    q.addSql(QStringLiteral("SELECT * FROM m3TransPendientes ORDER BY FTP_AUTOINCKEY"));
    q.open();
    QList<TransRow> rows;
    for (; !q.eof(); q.next()) {
        TransRow r;
        r.key = q.fieldByName(QStringLiteral("FTP_AUTOINCKEY")).asInteger();
        r.account = q.fieldByName(QStringLiteral("FTP_NROCUENTA")).asString();
        r.bank = q.fieldByName(QStringLiteral("FTP_BANCO")).asString();
        r.beneficiary = q.fieldByName(QStringLiteral("FTP_BENEFICIARIO")).asString();
        r.description = q.fieldByName(QStringLiteral("FTP_DESCRIPCION")).asString();
        r.total = q.fieldByName(QStringLiteral("FTP_MONTO")).asFloat();
        r.count = int(q.fieldByName(QStringLiteral("FTP_NROGIROS")).asInteger());
        rows << r;
    }
    return rows;
}

// Scans every transaction and returns nullopt when no row has that key.
inline std::optional<TransRow> transaction(const CompanyFixture& company, qint64 key) {
    for (const TransRow& r : transactions(company))
        if (r.key == key)
            return r;
    return std::nullopt;
}

inline core::Currency money(double amount) {
    return core::Currency::fromDouble(amount);
}

// An amount as a literal of the company's SQL: ten-thousandths in the table
// files, a decimal on the server.
inline QString sqlAmount(core::Currency amount) {
    // Table files take the raw count of ten-thousandths: 12.5 becomes "125000".
    if (!CompanyFixture::onServer())
        return QString::number(amount.raw());
    const qint64 raw = amount.raw();
    // Negating raw + 1 before adding one keeps the most negative qint64 from overflowing. For raw
    // -125000, -(-124999) is 124999, and adding 1 gives 125000.
    const quint64 magnitude = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    // Whole units, then the remainder padded to four digits: 125000 gives "12.5000" and raw 5
    // gives "0.0005".
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace banktest
