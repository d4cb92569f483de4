#pragma once

#include "core/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The company tool stands in for the accounting suite, which creates and owns
// the company tables: it lays out a working folder with the company table, the
// data folder with every table the module reads or writes, the company data
// file, the report folder, the notice sound and the help page.
namespace company {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The folders the tool writes into "sempresas.dat".
inline const QString DataFolderName = QStringLiteral("Empre001");
inline const QString ReportsFolderName = QStringLiteral("Empre001/Reports");

// A working folder with empty tables (dir is created when missing; tables that
// already exist are an error, so nothing of the suite's is overwritten).
//
// With `server` (a connection URI or libpq keywords) the company's tables are
// made on that server, in the schema its search path names (made when
// missing), all of them or none. `dir` may then be empty: only the tables are
// made. Otherwise the working folder is pointed at the server as
// pointAtServer does, and the command's company data (and settings) go to its
// files folder, the working folder under the company's name.
void create(const QString& dir, const QString& server = QString());
// The same with Spanish sample data whose dates are relative to `today`.
void createDemo(const QString& dir, core::TDateTime today, const QString& server = QString());
// A large company for the benchmarks: `installments` installments in
// transactions of up to four, `perBank` transactions to a bank account, and
// `documents` receivables and as many payables spread over `parties`
// customers and as many suppliers (0: one party for every two documents).
// `duePercent` of the installments and documents are unpaid, open and due by
// the notice horizon of `daysAhead` days; of the rest, half are paid (or have
// no balance, or a type the notice does not admit) and half fall due later.
// The same seed gives the same rows. The settings include receivables and
// payables, reload every `refreshHours` hours and announce `daysAhead` days
// ahead; the user ADMIN (password monvela) may use the module.
struct GenerateOptions {
    qint64 installments = 0;
    qint64 documents = 0;
    qint64 parties = 0;
    int perBank = 10000;
    int duePercent = 90;
    int daysAhead = 3;
    int refreshHours = 1;
    quint32 seed = 1;
};
void generate(const QString& dir, core::TDateTime today, const GenerateOptions& options,
              const QString& server = QString());

// Adds a user of the suite with the password encoded as the suite does: to
// the company on `server`, or to the company of the working folder `dir`
// (on the server its company table names, if it names one).
void addUser(const QString& dir, const QString& name, const QString& password, bool access,
             const QString& server = QString());

// Points the working folder `dir` at the company on `server`. A folder without
// a company table is laid out as a working folder of that company: the
// company table with FE_DIRDATOS = the server and FE_DIRREPORTES = the
// company's name + "/Reports", the files folder (the working folder under the
// company's name) with the chime, the reports folder and the help. In an
// existing working folder only FE_DIRDATOS of the first company row changes.
// The files folder keeps the company data and settings it has; those it lacks
// come from the working folder's previous data folder, when that was a
// folder, else the company data names "EMPRESA S.A". ToolError, before
// anything is written, for a location that holds a password: passwords stay
// in libpq's own files (~/.pgpass, a service file).
void pointAtServer(const QString& dir, const QString& server);

// Row counts and amount sums (of the FLOAT and CURRENCY fields, in
// ten-thousandths) of one table, on the table files and on the server.
struct TableCheck {
    QString table;
    qint64 fileRows = 0, serverRows = 0;
    bool hasAmounts = false;
    qint64 fileAmount = 0, serverAmount = 0;
    bool same() const;
};
struct Migration {
    QList<TableCheck> tables;
    QStringList notes; // fields widened for longer texts, files copied
    bool same = false; // when false nothing was kept on the server
};

// Copies the company of the working folder `folder` (its data folder, as its
// company table names it) to `server`: every table with its fields, indexes,
// rows and keys, then compares row counts and amount sums per table. All in
// one transaction, kept only when everything is the same. Then the company
// data and settings files go to the server company's files folder of
// `folder`, and with `switchDir` that working folder is pointed at the
// server (pointAtServer, with the same files). ToolError or EngineError when
// anything cannot be done; nothing stays on the server then.
Migration migrate(const QString& folder, const QString& server,
                  const QString& switchDir = QString());
// The comparison as the tool prints it: a line per table, files beside server.
QString checkTable(const QList<TableCheck>& tables);

// Lets a login role work the company on `server` under least privilege
// (data::grantModuleAccess).
void grant(const QString& server, const QString& role);

// Start at login: an XDG autostart entry that starts `program` in the company's
// working folder. The entry's file; removing it when there is none is no error.
QString autostartEntry();
void writeAutostart(const QString& dir, const QString& program);
void removeAutostart();

// Writes the short notice chime as a WAV file.
void writeNoticeSound(const QString& path);

} // namespace company
