/*
 * Qt Test cases for the platform layer: text files written in Windows-1252 with CRLF (or in UTF-8
 * after a byte-order mark when the text does not fit), failed writes that leave the old file in
 * place, folder names normalised and matched against the disk whatever their case, permission
 * errors reported with the system's reason, company file paths, the access marker, the help URL
 * and the single-instance lock. Each test works in its own QTemporaryDir. Tests that change the
 * file-size limit or the working folder put it back before their checks, so a failed check cannot
 * leave the change in force.
 */
#include "core/DiskNames.h"
#include "platform/AccessMarker.h"
#include "platform/HelpViewer.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TextFile.h"
#include "support/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace platform;

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    void textFilesAreWindows1252WithCrLf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Datos.txt"));
        // "Compañía €" maps to 0xF1, 0xED and 0x80 in code page 1252; the literal is split because
        // a hex escape takes every hex digit that follows, so "\xed" "a" would otherwise read as
        // one escape. Lines are joined by CRLF, with no line break after the last one.
        QVERIFY(
            textfile::writeLines(path, {QStringLiteral("Compañía €"), QStringLiteral("línea 2")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Compa\xf1\xed"
                                            "a \x80\r\nl\xed"
                                            "nea 2"));
    }

    // What the code page holds is written in it; a text it cannot hold goes in
    // UTF-8 after a byte-order mark instead of turning into "?". Either reads back
    // as it was written.
    void textFilesOutsideTheCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Spanish and the euro") << QStringLiteral("Compañía €")
                                              << QByteArray("Compa\xf1\xed"
                                                            "a \x80");
        // U+0081 has no 1252 character but comes out as byte 0x81, so the file stays single-byte
        // with no mark.
        QTest::newRow("an unassigned code kept") << QStringLiteral("a\u0081b")
                                                 << QByteArray("a\x81"
                                                               "b");
        // Ω is outside the code page, so the whole file switches to UTF-8: the mark EF BB BF, then
        // Ω as CE A9.
        QTest::newRow("a path with omega")
            << QStringLiteral("/srv/Oficina Ω/Empre001/ICONOS/notify.wav")
            << QByteArray("\xef\xbb\xbf/srv/Oficina \xce\xa9/Empre001/ICONOS/notify.wav");
        QTest::newRow("Spanish beside Chinese") << QStringLiteral("año \u4e2d")
                                                << QByteArray("\xef\xbb\xbf"
                                                              "a\xc3\xb1o \xe4\xb8\xad");
    }
    void textFilesOutsideTheCodePage() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FileConfig.txt"));
        QVERIFY(textfile::writeLines(path, {QStringLiteral("0"), text, QStringLiteral("1")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        const bool bom = bytes.startsWith("\xef\xbb\xbf");
        QCOMPARE(written, (bom ? QByteArray("\xef\xbb\xbf") : QByteArray()) + "0\r\n" +
                              bytes.mid(bom ? 3 : 0) + "\r\n1");
        QCOMPARE(*textfile::readLines(path),
                 QStringList({QStringLiteral("0"), text, QStringLiteral("1")}));
    }

    // A disk that fills up in the middle of a write leaves the old file whole.
    void aShortWriteKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FileConfig.txt"));
        QVERIFY(textfile::writeLines(path, {QStringLiteral("old")}));
        // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error rather than kill the
        // process; the 16-byte limit lets "old" through earlier but not 300 'x' characters.
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool written = textfile::writeLines(path, {QString(300, QLatin1Char('x'))}, &error);
        // Restored before any check, since a failing QVERIFY returns at once and would leave the
        // limit set.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(*textfile::readLines(path), QStringList{QStringLiteral("old")});
        // Only the original file is left, so the failed write leaves no other file behind in the
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("FileConfig.txt")});
    }

    void readsCrLfAndLf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Mixed CRLF and LF endings, an empty line and a final 0x80 with no line break, which must
        // decode to €.
        file.write("uno\r\ndos\n\ntres\x80");
        file.close();
        const auto lines = textfile::readLines(path);
        QVERIFY(lines);
        QCOMPARE(*lines, QStringList({QStringLiteral("uno"), QStringLiteral("dos"), QString(),
                                      QStringLiteral("tres€")}));
        // A missing file gives an empty result rather than an empty list.
        QVERIFY(!textfile::readLines(dir.filePath(QStringLiteral("missing.txt"))));
        // The raw encoder turns characters outside 1252 into '?', unlike writeLines; Ÿ, ž and Š
        // are in the code page and survive.
        QCOMPARE(textfile::decode1252(textfile::encode1252(QStringLiteral("ñ€ŸžŠ\u4e2d"))),
                 QStringLiteral("ñ€ŸžŠ?"));
    }

    void storedFolders_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");
        QTest::newRow("without separator")
            << QStringLiteral("Empre001") << QStringLiteral("Empre001/");
        QTest::newRow("with separator")
            << QStringLiteral("Empre001/") << QStringLiteral("Empre001/");
        QTest::newRow("empty") << QString() << QStringLiteral("/");
        QTest::newRow("written on Windows")
            << QStringLiteral("Empre001\\Reports") << QStringLiteral("Empre001/Reports/");
        QTest::newRow("backslash at the end")
            << QStringLiteral("Empre001\\") << QStringLiteral("Empre001/");
    }
    // asFolder turns backslashes into slashes and ends the result with a single slash; an empty
    // name gives "/".
    void storedFolders() {
        QFETCH(QString, stored);
        QFETCH(QString, folder);
        QCOMPARE(paths::asFolder(stored), folder);
    }

    // Names written on Windows are found on this disk whatever their letter
    // case, with their trailing blanks dropped; what is not there stays as
    // written.
    void namesMatchedOnTheDisk_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("found");
        QTest::newRow("as on the disk")
            << QStringLiteral("Empre001/") << QStringLiteral("Empre001/");
        QTest::newRow("capitals") << QStringLiteral("EMPRE001/") << QStringLiteral("Empre001/");
        QTest::newRow("trailing blanks")
            << QStringLiteral("Empre001   /") << QStringLiteral("Empre001/");
        QTest::newRow("capitals and blanks")
            << QStringLiteral("EMPRE001  ") << QStringLiteral("Empre001");
        QTest::newRow("a file deeper down") << QStringLiteral("empre001/iconos/NOTIFY.WAV")
                                            << QStringLiteral("Empre001/ICONOS/notify.wav");
        // Only the first name exists on disk and takes its spelling; "Nuevo " is not there, so it
        // loses its blank but keeps its case.
        QTest::newRow("the rest of a missing name")
            << QStringLiteral("EMPRE001/Nuevo /Otro") << QStringLiteral("Empre001/Nuevo/Otro");
        // A folder really named "Blanco " keeps its blank, so an exact match on the disk wins over
        // trimming.
        QTest::newRow("a blank name on the disk")
            << QStringLiteral("Blanco /") << QStringLiteral("Blanco /");
        QTest::newRow("nothing") << QString() << QString();
    }
    void namesMatchedOnTheDisk() {
        QFETCH(QString, written);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Empre001/ICONOS")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Blanco ")));
        QFile wav(dir.filePath(QStringLiteral("Empre001/ICONOS/notify.wav")));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.close();
        const QString previous = QDir::currentPath();
        // diskSpelling resolves relative names against the working folder, so the test moves into
        // the temporary folder and moves back before comparing.
        QDir::setCurrent(dir.path());
        const QString relative = core::disknames::diskSpelling(written);
        // The backslash form is what storedFolder receives from settings written on Windows; it
        // must end up as asFolder of the disk spelling.
        const QString stored = paths::storedFolder(QString(written).replace('/', '\\'));
        QDir::setCurrent(previous);
        QCOMPARE(relative, found);
        QCOMPARE(stored, paths::asFolder(found));
        if (!written.isEmpty())
            QCOMPARE(core::disknames::diskSpelling(dir.path() + '/' + written),
                     dir.path() + '/' + found);
        // The notice sound's default is found the same way.
        QVERIFY(QDir(dir.path())
                    .rename(QStringLiteral("Empre001/ICONOS"), QStringLiteral("Empre001/iconos")));
        // After both renames defaultSoundFile has to find "EMPRE001" and "iconos" rather than the
        // spellings it asks for.
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("Empre001"), QStringLiteral("EMPRE001")));
        QCOMPARE(paths::defaultSoundFile(dir.path() + '/'),
                 dir.path() + QStringLiteral("/EMPRE001/iconos/notify.wav"));
    }

    // A folder this user may not read: its files cannot be reached, and the
    // system says why, instead of their looking missing.
    void unreachableNamesGiveTheSystemsReason() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Empre001")));
        const QString folder = dir.filePath(QStringLiteral("Empre001"));
        const QString file = folder + QStringLiteral("/FileConfig.txt");
        QVERIFY(textfile::writeLines(file, {QStringLiteral("1")}));
        QCOMPARE(core::disknames::unreachable(file), QString());
        QCOMPARE(core::disknames::unreachable(folder + QStringLiteral("/Otro.txt")), QString());
        QCOMPARE(core::disknames::listingRefused(folder), QString());
        // The expected reason is the C library's text for EACCES, in the local encoding.
        const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
        QStringList reasons;
        {
            // Owner permission bits are checked here as an unprivileged user set up over the
            // temporary folder, and only inside this scope.
            UnprivilegedUser user({dir.path()});
            QVERIFY(user.ok());
            // Two modes: no permissions at all, so the folder can be neither listed nor entered,
            // and execute only, so it can be entered but not listed.
            for (QFile::Permissions mode :
                 {QFile::Permissions(), QFile::Permissions(QFile::ExeOwner | QFile::ExeUser)}) {
                QVERIFY(QFile::setPermissions(folder, mode));
                reasons << core::disknames::listingRefused(folder)
                        << core::disknames::unreachable(folder + QStringLiteral("/fileconfig.txt"));
                // The exact name is reachable once the folder may be entered, so it is checked
                // only in the first mode.
                if (mode == QFile::Permissions())
                    reasons << core::disknames::unreachable(file);
                // Owner read, write and execute come back after each mode so the next step and
                // QTemporaryDir's removal can work.
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner));
            }
        }
        // Three reasons from the first mode plus two from the second gives five.
        QCOMPARE(reasons, QStringList(5, denied));
    }

    void companyPaths() {
        QCOMPARE(paths::settingsFile(QStringLiteral("/srv/suite/"), QStringLiteral("Empre001/")),
                 QStringLiteral("/srv/suite/Empre001/FileConfig.txt"));
        // An absolute data folder is not put after the working folder.
        QCOMPARE(paths::settingsFile(QStringLiteral("/srv/suite/"), QStringLiteral("/data/e1/")),
                 QStringLiteral("/data/e1/FileConfig.txt"));
        QCOMPARE(paths::helpFile(QStringLiteral("/srv/suite/")),
                 QStringLiteral("/srv/suite/m3Help/Monvela.hlp"));
        QCOMPARE(paths::defaultSoundFile(QStringLiteral("/srv/suite/")),
                 QStringLiteral("/srv/suite/Empre001/ICONOS/notify.wav"));
        QVERIFY(paths::currentFolder().endsWith(QLatin1Char('/')));
    }

    void accessMarkerLivesInTheUserDataFolder() {
        QTemporaryDir home;
        // XDG_DATA_HOME points the user data folder at the temporary folder; it is unset at the
        // end.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString marker = paths::accessMarker(QStringLiteral("OFICINA1"));
        // The name passed in is embedded in the marker's file name.
        QCOMPARE(marker, home.path() + QStringLiteral("/Monvela/.FileSysOFICINA1.tr"));
        QVERIFY(!accessmarker::exists(marker));
        QVERIFY(accessmarker::create(marker));
        QVERIFY(accessmarker::exists(marker));
        QCOMPARE(QFileInfo(marker).size(), qint64(0));
        qunsetenv("XDG_DATA_HOME");
    }

    void helpFallsBackToTheHtmlPage() {
        QTemporaryDir dir;
        // No .hlp file exists, so the URL points at the .html beside it with topic 10 as the
        // fragment "tema10".
        const QUrl url =
            HelpViewer::helpUrl(dir.filePath(QStringLiteral("m3Help/Monvela.hlp")), 10);
        QCOMPARE(url.toLocalFile(), dir.filePath(QStringLiteral("m3Help/Monvela.html")));
        QCOMPARE(url.fragment(), QStringLiteral("tema10"));
    }

    void singleInstance() {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        // Owner-only, as the XDG rules require of a runtime folder.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString name = QStringLiteral("MonvelaTest");
        QVERIFY(SingleInstance::acquire(name));
        // Asking again from the process that holds the lock still succeeds.
        QVERIFY(SingleInstance::acquire(name)); // this process holds it already
        QVERIFY(SingleInstance::lockFile(name).startsWith(runtime.path()));
        // Another process cannot take it while this one lives.
        QProcess other;
        // With -n, flock exits with status 1 at once when the lock is held elsewhere.
        other.start(QStringLiteral("flock"),
                    {QStringLiteral("-n"), SingleInstance::lockFile(name), QStringLiteral("true")});
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 1);
        // A lock left by a process that died counts as free.
        QProcess holder;
        // -o keeps the lock descriptor out of the sleeping child, so killing flock itself frees
        // the lock; "ready" shows it has been taken.
        holder.start(QStringLiteral("flock"),
                     {QStringLiteral("-o"), SingleInstance::lockFile(QStringLiteral("Other")),
                      QStringLiteral("-c"), QStringLiteral("echo ready; exec sleep 30")});
        QVERIFY(holder.waitForReadyRead(10000));
        QVERIFY(!SingleInstance::acquire(QStringLiteral("Other")));
        holder.kill();
        holder.waitForFinished();
        // Once the holder is dead its lock counts as free.
        QVERIFY(SingleInstance::acquire(QStringLiteral("Other")));
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

// No window is opened, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
