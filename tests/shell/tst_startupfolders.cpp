/*
 * Tests how the start-up reads the company table in the working folder and turns its stored data
 * and reports folder texts into folders that exist on the disk. Each test builds a company with
 * CompanyFixture, which makes a temporary working folder and sets it current. The test then shapes
 * or damages the company table, its files and folders with SQL or file operations, and constructs
 * Program, whose constructor runs the whole start-up. RecordingMessageBox is made before Program
 * so the messages the start-up shows are collected. The test compares them with the module's
 * folder fields, the tray icon and the timers.
 */
#include "StartupFixture.h"
#include "controls/LookupCombo.h"
#include "shell/SettingsPage.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"
#include "support/UnprivilegedUser.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>

using namespace shell;
using namespace startuptest;

// The start-up of a company in a folder of table files: the company table's
// folder texts, the folders and files as the disk has them.
class TstStartupFolders : public QObject {
    Q_OBJECT
private slots:
    // A company folder made by another program with nothing but SQL, as the
    // suite or a user with the sqlite3 shell would make it, is read as ours.
    void readsAFolderMadeWithPlainSql() {
        // Kind::Bare gives nothing but an empty working folder, so every table below comes from
        // plain SQL alone.
        CompanyFixture company(CompanyFixture::Kind::Bare);
        // SQLite creates a missing database file but not its folder, so the data folder has to
        // exist before its tables are written.
        QVERIFY(QDir().mkpath(company.path(QStringLiteral("Empre9"))));
        // The "../" prefix makes exec write into the working folder rather than the data folder,
        // and keeps the file a SQLite file even when the tests run on the server.
        company.exec(
            QStringLiteral("../sempresas.dat"),
            QStringLiteral("CREATE TABLE sempresas (FE_DIRDATOS VARCHAR(80), "
                           "FE_DIRREPORTES VARCHAR(80), FE_DIRECCION1 VARCHAR(80));"
                           "INSERT INTO sempresas VALUES ('Empre9', 'Empre9', 'Calle 1');"));
        // Seen from the files folder, this reaches the working folder's Empre9, the same folder
        // the FE_DIRDATOS text 'Empre9' names.
        const QString data = QStringLiteral("../Empre9/");
        // The bank table gets one row so the bank lookup has data to bind to; the beneficiary
        // table only has to exist.
        company.exec(data + QStringLiteral("SBANCOS.DAT"),
                     QStringLiteral("CREATE TABLE SBANCOS (FB_NOCUENTA VARCHAR(20), "
                                    "FB_DESCRIPCION VARCHAR(40));"
                                    "INSERT INTO SBANCOS VALUES ('0001', 'Banco Uno');"));
        company.exec(data + QStringLiteral("Sbeneficiario.dat"),
                     QStringLiteral("CREATE TABLE Sbeneficiario (FBE_CODIGO VARCHAR(5));"));
        // The company text file holds the company's lines; the first becomes CompanyName and the
        // fourth CompanyLine4.
        QFile datos(company.path(QStringLiteral("Empre9/Datos.txt")));
        QVERIFY(datos.open(QIODevice::WriteOnly));
        // The name is written as raw bytes that are not UTF-8, and the comparison below expects
        // them read back as the accented name.
        datos.write("Compa\xf1\xed"
                    "a Nueve\nx\nCalle 1\nCiudad\n");
        datos.close();
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(!application::terminateRequested());
        // The stored 'Empre9' comes back with a final separator added.
        QCOMPARE(p.module.DataFolder, QStringLiteral("Empre9/"));
        QCOMPARE(p.module.CompanyName, QStringLiteral("Compañía Nueve"));
        QCOMPARE(p.module.CompanyLine4, QStringLiteral("Ciudad"));
        // The bank selector is bound to the bank table yet shows no text until a bank is chosen.
        QCOMPARE(p.module.CBanco->lookupTable(), &p.module.TablaBancos);
        QVERIFY(p.module.CBanco->displayText().isEmpty());
        QVERIFY(p.module.TimerBusqueda->isActive());
    }

    // Four ways the company table can fail: no file, a file that is not a SQLite database, a table
    // without the folder fields start-up reads, and a database without the sempresas table.
    void companyTableFailuresEndTheStart_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("not a database") << QStringLiteral("garbage");
        QTest::newRow("missing field") << QStringLiteral("field");
        QTest::newRow("no table inside") << QStringLiteral("empty-db");
    }
    void companyTableFailuresEndTheStart() {
        QFETCH(QString, damage);
        // Kind::Empty makes a whole company, so only the company table is damaged.
        CompanyFixture company(CompanyFixture::Kind::Empty);
        const QString file = company.path(QStringLiteral("sempresas.dat"));
        // Every row starts from no file; the "missing" row leaves it that way.
        QFile::remove(file);
        if (damage == QLatin1String("garbage")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Text where SQLite expects its file header, so opening the database fails.
            f.write("DBISAM table of another time, not SQLite at all........");
        } else if (damage == QLatin1String("field")) {
            // Only FE_DIRDATOS exists, so reading FE_DIRREPORTES or the address fields fails.
            company.exec(QStringLiteral("../sempresas.dat"),
                         QStringLiteral("CREATE TABLE sempresas (FE_DIRDATOS VARCHAR(255));"
                                        "INSERT INTO sempresas VALUES ('Empre001');"));
        } else if (damage == QLatin1String("empty-db")) {
            // A valid database whose only table has another name.
            company.exec(QStringLiteral("../sempresas.dat"),
                         QStringLiteral("CREATE TABLE other (x INTEGER);"));
        }
        RecordingMessageBox boxes;
        Program p;
        // Whatever the damage, the start-up ends with exit code 1, one information message, no
        // tray icon and no waiting timer.
        QVERIFY(application::terminateRequested());
        QCOMPARE(application::exitCode(), 1);
        QCOMPARE(boxes.texts(), QStringList{CompanyTableError});
        QCOMPARE(boxes.calls.first().icon, platform::MessageBoxService::Icon::Information);
        QVERIFY(!p.tray.isIconShown());
        QVERIFY(!p.module.TimerEspera->isActive());
        // The start-up must not create an empty company table where there was none.
        if (damage == QLatin1String("missing"))
            QVERIFY(!QFile::exists(file)); // nothing was created in its place
    }

    // Each stored FE_DIRDATOS text with the DataFolder it must become: backslashes become slashes,
    // a final separator is added once, and an empty text yields "/".
    void storedFoldersAreNormalised_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("final separator")
            << QStringLiteral("Empre001/") << QStringLiteral("Empre001/");
        QTest::newRow("written on Windows")
            << QStringLiteral("Empre001\\") << QStringLiteral("Empre001/");
        QTest::newRow("empty") << QString() << QStringLiteral("/");
    }
    void storedFoldersAreNormalised() {
        QFETCH(QString, stored);
        QFETCH(QString, dataFolder);
        CompanyFixture company(CompanyFixture::Kind::Empty);
        // The reports folder is stored with a backslash in every row; the C++ "\\" is one
        // backslash in the SQL, which SQLite keeps as it is.
        company.exec(QStringLiteral("../sempresas.dat"),
                     QStringLiteral("UPDATE sempresas SET FE_DIRDATOS = '%1', "
                                    "FE_DIRREPORTES = 'Empre001\\Reports'")
                         .arg(stored));
        RecordingMessageBox boxes;
        Program p;
        QCOMPARE(p.module.DataFolder, dataFolder);
        // 'Empre001\Reports' comes back as 'Empre001/Reports/'.
        QCOMPARE(p.module.ReportsFolder, QStringLiteral("Empre001/Reports/"));
    }

    // A company table written on Windows: folders in another letter case than
    // on the disk, or with trailing blanks, are the folders on the disk. The
    // company data, the settings, the tables and the queries are all found and
    // nothing is reported.
    void foldersWrittenOnWindowsAreFound_data() {
        // Each row pairs stored texts written in another case or with trailing blanks with the
        // name the data folder has on the disk.
        QTest::addColumn<QString>("storedData");
        QTest::addColumn<QString>("storedReports");
        QTest::addColumn<QString>("disk"); // the data folder's name on the disk
        QTest::newRow("capitals") << QStringLiteral("EMPRE001")
                                  << QStringLiteral("EMPRE001\\REPORTS")
                                  << QStringLiteral("Empre001");
        QTest::newRow("trailing blanks")
            << QStringLiteral("Empre001   ") << QStringLiteral("Empre001\\Reports   ")
            << QStringLiteral("Empre001");
        QTest::newRow("capitals on the disk")
            << QStringLiteral("empre001\\") << QStringLiteral("Empre001\\reports")
            << QStringLiteral("EMPRE001");
    }
    void foldersWrittenOnWindowsAreFound() {
        QFETCH(QString, storedData);
        QFETCH(QString, storedReports);
        QFETCH(QString, disk);
        // The demo company is built for the set clock's day, so the start-up sees the same today
        // the demo data was made for.
        SetClock clock(2026, 12, 11, 9, 0);
        CompanyFixture company(CompanyFixture::Kind::Demo, clock.today());
        company.exec(
            QStringLiteral("../sempresas.dat"),
            QStringLiteral("UPDATE sempresas SET FE_DIRDATOS = '%1', FE_DIRREPORTES = '%2'")
                .arg(storedData, storedReports));
        // Only the third row renames the folder, so the disk has capitals the stored text lacks.
        if (disk != QLatin1String("Empre001"))
            QVERIFY(QDir(company.workFolder()).rename(QStringLiteral("Empre001"), disk));
        RecordingMessageBox boxes;
        Program p;
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!application::terminateRequested());
        // DataFolder takes the disk's spelling and not the stored one; for the "capitals" row
        // 'EMPRE001' becomes 'Empre001/'.
        QCOMPARE(p.module.DataFolder, disk + QStringLiteral("/"));
        // The stored REPORTS, reports or 'Reports   ' all resolve to the Reports folder the demo
        // has on the disk.
        QCOMPARE(p.module.ReportsFolder, disk + QStringLiteral("/Reports/"));
        QVERIFY(QFileInfo(p.module.ReportsFolder).isDir());
        QCOMPARE(p.module.CompanyName, QStringLiteral("Distribuidora Monvela, C.A."));
        QVERIFY(p.module.PanelConfig->CIncCuentasxCobrar->isChecked()); // the demo's settings
        // The bank table is found in the folder on the disk.
        p.module.TablaBancos.open();
        QVERIFY(p.module.TablaBancos.recordCount() > 0);
        p.module.TablaBancos.close();
        QVERIFY(!p.module.DueInstallments.empty());
        QVERIFY(!p.module.OpenReceivables.empty());
        QVERIFY(p.module.TimerBusqueda->isActive());
    }

    // A data folder this user may not read: the company data and the settings
    // get their own messages for a file that cannot be read, the bank table the
    // system's reason, and nothing says the files are missing. The settings
    // file is not written over with the defaults.
    void unreadableDataFolderSaysWhy() {
        CompanyFixture company(CompanyFixture::Kind::Demo);
        const QString folder = company.dataFolder();
        const QString settings = folder + QStringLiteral("FileConfig.txt");
        // The settings file's bytes are kept so the end of the test can show the start-up did not
        // rewrite them.
        const QByteArray before = [&] {
            QFile f(settings);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!before.isEmpty());
        // The folder's mode is saved so it can be restored before the fixture removes the folder.
        const QFile::Permissions mode = QFile::permissions(folder);
        RecordingMessageBox boxes;
        {
            UnprivilegedUser user({QFileInfo(QDir::cleanPath(company.workFolder())).path()});
            QVERIFY(user.ok());
            // With no permissions at all, the switched user can neither list nor read the data
            // folder.
            QVERIFY(QFile::setPermissions(folder, QFile::Permissions()));
            Program p;
            QVERIFY(!application::terminateRequested());
            QVERIFY(p.tray.isIconShown());
            // The mode is put back while the switched user is still in effect, before the scope
            // ends.
            QVERIFY(QFile::setPermissions(folder, mode));
        }
        // The company data and the settings each get their own message for an unreadable file,
        // then one message for the bank table.
        QCOMPARE(boxes.texts().mid(0, 2),
                 QStringList({QStringLiteral("No se pudo cargar los datos de la empresa."),
                              SettingsReadError}));
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(boxes.calls.at(1).icon, platform::MessageBoxService::Icon::Error);
        const QString bank = boxes.calls.at(2).text;
        // The bank message must carry the system's text for a permission error and must not claim
        // the table is missing.
        QVERIFY2(bank.contains(QStringLiteral("Sbancos")) &&
                     bank.contains(QString::fromLocal8Bit(std::strerror(EACCES))) &&
                     !bank.contains(QStringLiteral("no existe")),
                 qPrintable(bank));
        // The settings file still holds what it held before the start-up.
        QFile f(settings);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void missingDataFolderIsReported() {
        CompanyFixture company(CompanyFixture::Kind::Empty);
        // The whole data folder, with its tables and settings, is gone.
        QVERIFY(QDir(company.dataFolder()).removeRecursively());
        RecordingMessageBox boxes;
        Program p;
        QVERIFY(!application::terminateRequested());
        // The company data, the settings file (missing, and it cannot be written
        // either) and the bank table.
        QCOMPARE(boxes.calls.size(), 4);
        QCOMPARE(boxes.calls.at(0).text,
                 QStringLiteral("No se pudo cargar los datos de la empresa."));
        QCOMPARE(boxes.calls.at(1).text,
                 missingSettingsMessage(company.dataFolder() + QStringLiteral("FileConfig.txt")));
        QCOMPARE(boxes.calls.at(2).text, SettingsWriteError);
        QVERIFY(boxes.calls.at(3).text.contains(QStringLiteral("Sbancos"), Qt::CaseInsensitive));
        QVERIFY(p.tray.isIconShown());
        // The start-up reports the folder but must not recreate it.
        QVERIFY(!QDir(company.dataFolder()).exists()); // nothing created in its place
    }
};

QTEST_MAIN(TstStartupFolders)
#include "tst_startupfolders.moc"
