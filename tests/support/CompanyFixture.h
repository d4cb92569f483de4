#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QTemporaryDir>

// A company working folder in a temporary folder, built by the company tool's
// own code, made the process's current folder for its lifetime (the program
// reads "sempresas.dat" from there). The user's data and runtime folders point
// into it too, so access markers and locks never touch the real ones. The
// working folder is called `workName` ("suite" unless a test names it).
//
// A test that runs on both engines (MONVELA_TEST_ENGINE=server) gets its
// company on the test cluster instead, in a schema of its own that goes with
// the fixture: dataFolder() is then the company's connection text, and its
// own files (settings, company data) are in filesFolder().
class CompanyFixture {
public:
    enum class Kind { Empty, Demo, Bare };
    explicit CompanyFixture(Kind kind = Kind::Demo, core::TDateTime today = 0,
                            const QString& workName = QStringLiteral("suite"));
    ~CompanyFixture();
    CompanyFixture(const CompanyFixture&) = delete;
    CompanyFixture& operator=(const CompanyFixture&) = delete;

    // True when this run's companies are on the test server.
    static bool onServer();

    QString workFolder() const; // ends in "/"
    // Where the company's tables are: its data folder (absolute, ending in
    // "/"), or its connection text on the server.
    QString dataFolder() const;
    // Where its own files are (the settings file, the company data): its data
    // folder, or on the server the working folder under its name.
    QString filesFolder() const;
    QString path(const QString& relative) const;
    QString userDataFolder() const;

    // Runs SQL on a table file of the data folder with the sqlite3 C API, as an
    // outside program would (the file is made when missing); on the server, on
    // the company's database. A file outside the data folder
    // ("../sempresas.dat") is that file of the working folder on either.
    void exec(const QString& tableFile, const QString& sql) const;
    // A date (a day count) as a literal of the engine's SQL.
    QString sqlDate(double day) const;
    // An amount (a count of ten-thousandths, exact at any size) and a time of
    // day (a fraction of the day) as literals of the engine's SQL.
    QString sqlAmount(qint64 tenThousandths) const;
    QString sqlTime(double fraction) const;
    // Makes every write `event` ("INSERT", "UPDATE", "UPDATE OF FIELD",
    // "DELETE") of `table` fail, where `condition` (on NEW or OLD, "" for
    // always) holds, as a full disk or another program's lock would;
    // allowWrites takes it back.
    void refuseWrites(const QString& table, const QString& event,
                      const QString& condition = QString()) const;
    void allowWrites(const QString& table) const;

    // Takes a table of the company away (its file, or its table on the
    // server), as a damaged or incomplete company would lack it.
    bool removeTable(const QString& table) const;
    bool hasTable(const QString& table) const;

    // The files folder of the company of the process's current folder, as the
    // program finds it from its company table.
    static QString currentFilesFolder();

private:
    static QString serverConnection();

    QTemporaryDir m_dir;
    QString m_workName;
    QString m_server; // the company's connection text when on the server
    QString m_schema;
    QString m_previousCurrent;
    QByteArray m_previousData, m_previousRuntime;
};
