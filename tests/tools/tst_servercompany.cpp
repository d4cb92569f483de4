// Runs on both engines.
// The company tool on a company on a PostgreSQL server: its commands given a
// connection URI or libpq's keywords instead of a folder, pointing a working
// folder at the server, copying a company of table files there and checked,
// and the rights of the role the program works under. The commands that
// take a folder or a server run on both engines; what only a server has
// (migrate, grant, switch) runs in tools/tst_servercompany@server.

#include "Company.h"
#include "accounts/TCuentas.h"
#include "bank/Records.h"
#include "bank/TableWrites.h"
#include "controls/TNorvaList.h"
#include "data/Engine.h"
#include "data/EngineError.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "data/TableFileWriter.h"
#include "notice/NoticeFixture.h"
#include "platform/TextFile.h"
#include "shell/EncodePassword.h"
#include "support/CompanyFixture.h"
#include "support/RecordingMessageBox.h"
#include "support/SetClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

namespace dt = core::dt;

namespace {

// The result of one run of the tool. A code of -1 stands for a run that did not finish in time or
// did not exit normally; out and err hold its two streams, decoded as UTF-8.
struct ToolRun {
    int code = -1;
    QString out, err;
};

// The command-line tool, as a user runs it.
ToolRun runTool(const QStringList& args) {
    QProcess p;
    // The tool's path comes from MONVELA_COMPANY_TOOL. If it is empty or cannot be started,
    // waitForFinished fails and the run keeps code -1.
    p.start(qEnvironmentVariable("MONVELA_COMPANY_TOOL"), args);
    ToolRun run;
    // Waits at most 240000 ms, four minutes. On a timeout it returns before reading anything, so
    // out and err stay empty.
    if (!p.waitForFinished(240000))
        return run;
    // A crash also gives -1, so a test that expects 0 or 1 fails either way.
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The test cluster's connection keywords ("host=... port=... dbname=... user=...").
QString cluster() {
    QFile file(qEnvironmentVariable("MONVELA_TEST_SERVER_FILE"));
    // An unreadable file gives an empty text. trimmed drops the file's final newline, which would
    // otherwise cling to the last keyword's value.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

QString clusterKeyword(const QString& name) {
    // The word boundary stops a name from matching inside a longer one, and the value runs up to
    // the next blank. For "host=/tmp port=5433 dbname=t user=postgres", "port" gives "5433"; a
    // keyword that is absent gives an empty text. The file is read again on each call.
    const QRegularExpression re(QStringLiteral("\\b%1=(\\S+)").arg(name));
    return re.match(cluster()).captured(1);
}

// A company on the test cluster as a URI, as an office would write it.
QString uriOf(const QString& schema, const QString& user = QStringLiteral("postgres")) {
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
               .arg(clusterKeyword(QStringLiteral("dbname")),
                    QString::fromLatin1(
                        QUrl::toPercentEncoding(clusterKeyword(QStringLiteral("host")))),
                    clusterKeyword(QStringLiteral("port")), user) +
           QStringLiteral("&options=-csearch_path%3D") + schema;
}

// Runs SQL on the cluster as its owner (names in lower case).
void onCluster(const QString& sql) {
    // The connection carries no schema, so statements sent here must qualify names with the schema
    // or touch cluster-wide objects.
    data::TableFileWriter::executeOn(cluster(), sql);
}

qint64 clusterCount(const QString& sql) {
    // Returns the first column of the first row as an integer; callers pass COUNT queries.
    data::Query q;
    q.setDatabaseName(cluster());
    q.addSql(sql);
    q.open();
    return q.field(0).asInteger();
}

// Schemas and login roles a case makes on the cluster, gone at its end.
struct Scratch {
    // Every schema and role handed out is recorded here so the destructor can drop it, whether or
    // not the case got as far as making it.
    QStringList schemas, roles;
    QString schema() {
        static int made = 0;
        // Names look like "t4321_3". The process id keeps simultaneous runs on one cluster apart,
        // and the static counter keeps names unique across every Scratch and case within a run.
        // schema() only chooses a name; the tool or the case creates the schema.
        schemas << QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        return schemas.last();
    }
    QString role() {
        static int made = 0;
        roles << QStringLiteral("oficina%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        // Unlike schema(), role() creates the login role at once, so a case can grant it rights
        // straight away.
        onCluster(QStringLiteral("CREATE ROLE %1 LOGIN").arg(roles.last()));
        return roles.last();
    }
    ~Scratch() {
        // The process's server connections are closed before the drops, so no session of this test
        // is still open on the schemas and roles being removed, and closed again after the drops.
        data::closeServerConnections();
        try {
            for (const QString& s : schemas)
                onCluster(QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF "
                                         "EXISTS %1 CASCADE")
                              .arg(s));
            for (const QString& r : roles)
                onCluster(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(r));
        } catch (const data::EngineError&) {
        }
        data::closeServerConnections();
    }
};

bool schemaExists(const QString& schema) {
    // The schema name is spliced into the SQL text as it stands; Scratch's names are plain
    // lower-case words.
    return clusterCount(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = '%1'")
                            .arg(schema)) > 0;
}

qint64 tablesIn(const QString& schema) {
    // pg_tables lists the schema's ordinary tables, so this counts whatever the tool or the case
    // has made there.
    return clusterCount(
        QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = '%1'").arg(schema));
}

qint64 scalar(const QString& location, const QString& sql) {
    // Works like clusterCount, but on any company location: a folder of table files or a server
    // connection text, as the program's Query accepts either.
    data::Query q;
    q.setDatabaseName(location);
    q.addSql(sql);
    q.open();
    return q.field(0).asInteger();
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so comparing it with expected content
    // fails instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first company row of a working folder: FE_NOMBRE, FE_DIRDATOS,
// FE_DIRREPORTES, FE_DIRECCION1, each row.
QList<QStringList> companyRows(const QString& work) {
    data::Table t;
    // The working folder is given without a trailing slash, while a table location is expected to
    // end in one, as dataFolder does.
    t.setDatabaseName(work + QLatin1Char('/'));
    t.setTableName(QStringLiteral("sempresas.dat"));
    t.open();
    QList<QStringList> rows;
    // Reads every row of the company table in its stored order, four fields per row.
    for (; !t.eof(); t.next())
        rows.append({t.fieldByName(QStringLiteral("FE_NOMBRE")).asString(),
                     t.fieldByName(QStringLiteral("FE_DIRDATOS")).asString(),
                     t.fieldByName(QStringLiteral("FE_DIRREPORTES")).asString(),
                     t.fieldByName(QStringLiteral("FE_DIRECCION1")).asString()});
    return rows;
}

// Row count and amount sum of each table of a company, read as the program reads them.
QStringList figures(const QString& location) {
    QStringList out;
    // Tables are walked in companyTables order, so two lists compare line by line. Each line is
    // "table rows amount", where amount adds the raw ten-thousandths of every Currency or Float
    // field. Two rows holding 12.5 and 0.25 give "Sbancos 2 127500".
    for (const QString& table : data::schema::companyTables()) {
        data::Query q;
        q.setDatabaseName(location);
        q.addSql(QStringLiteral("SELECT * FROM %1").arg(table));
        q.open();
        qint64 rows = 0, amount = 0;
        for (; !q.eof(); q.next()) {
            ++rows;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const data::FieldKind k = q.field(i).kind();
                if (k == data::FieldKind::Currency || k == data::FieldKind::Float)
                    amount += q.field(i).asCurrency().raw();
            }
        }
        out << QStringLiteral("%1 %2 %3").arg(table).arg(rows).arg(amount);
    }
    return out;
}

// What the notice check hands to the notice: the installments, the
// receivables and the payables, each as the program holds it.
struct Notice {
    // Each list holds one "|"-joined line per record. messages holds the texts of the message
    // boxes shown during the start and the check.
    QStringList installments, receivables, payables, messages;
};

QString exact(double value) {
    // Seventeen significant digits print each distinct double differently, so a date or time that
    // differs in its last bit between engines still shows. 0.1 + 0.2 prints as
    // "0.30000000000000004".
    return QString::number(value, 'g', 17);
}

QStringList documents(controls::TNorvaList* list) {
    QStringList out;
    for (int i = 0; i < list->Count(); ++i) {
        // Records that are not TCuentas are skipped. Each line holds number, description,
        // transaction type, exact due date and raw balance.
        if (const auto* d = list->RecordAs<accounts::TCuentas>(i))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(d->Numero, d->Descripcion)
                       .arg(d->TipoTransaccion)
                       .arg(exact(d->FechaVencimiento))
                       .arg(d->SaldoDocumento.raw());
    }
    return out;
}

// The program started in the working folder `work` at `start`, with the
// notice check run at `check`.
Notice noticeOf(const QString& work, SetClock& clock, double start, double check) {
    const QString previous = QDir::currentPath();
    // The program finds its company through sempresas.dat in the process's current folder, so the
    // folder is switched for the run and restored afterwards.
    QDir::setCurrent(work);
    Notice n;
    {
        // The program is built while the clock reads `start`, and the clock is moved to `check`
        // only afterwards. The check then sees the later time.
        clock.set(start);
        RecordingMessageBox boxes;
        noticetest::Program p;
        clock.set(check);
        // The timer's handler is called directly, so the check runs at once instead of waiting for
        // the timer to fire.
        p.module.TimerEsperaTimer();
        for (int i = 0; i < p.notice.NorvaListAvisoPen->Count(); ++i) {
            if (const auto* g = p.notice.NorvaListAvisoPen->RecordAs<bank::TGirosReg>(i))
                n.installments << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
                                      .arg(g->AutoIncKey)
                                      .arg(g->KeyTransaccion)
                                      .arg(g->Giro)
                                      .arg(exact(g->FechaGiro))
                                      .arg(exact(g->HoraGiro))
                                      .arg(g->MontoGiro.raw())
                                      .arg(g->PeriodoFijo)
                                      .arg(g->TipoTrans)
                                      .arg(g->Descripcion, g->Banco, g->Beneficiario);
        }
        n.receivables = documents(p.notice.NorvaListAvisoCobrar);
        n.payables = documents(p.notice.NorvaListAvisoPagar);
        n.messages = boxes.texts();
    }
    QDir::setCurrent(previous);
    return n;
}

// Takes its argument by value, so the caller's list stays in its original order.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The due date and time of each installment of the notice, in its order.
QStringList dueTimes(const QStringList& installments) {
    QStringList out;
    for (const QString& i : installments)
        out << i.section(QLatin1Char('|'), 3, 4);
    return out;
}

// QSKIP returns from the test function, so the macro must come first, before a fixture or Scratch
// has made anything. It expands to a bare if, so it must stand as a statement of its own.
#define REQUIRE_SERVER()                                                                           \
    if (!CompanyFixture::onServer())                                                               \
        QSKIP("a company on a server: runs in tools/tst_servercompany@server");

} // namespace

class TstServerCompany : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        noticetest::useFormats();
        data::setBusyTimeoutMs(2000);
    }

    // The demo made through its location (a folder, or a server with the
    // working folder pointed at it), users added through the location and
    // through the working folder, and the program started there.
    void commandsOnTheCompanysLocation() {
        // A Bare fixture leaves the working folder for the tool to fill.
        CompanyFixture company(CompanyFixture::Kind::Bare);
        const QString work = company.workFolder();
        // On the server the tool is given the company's connection text; otherwise it is given the
        // working folder itself.
        const QString location = company.onServer() ? company.dataFolder() : work;
        QStringList demo{QStringLiteral("demo"), location};
        if (company.onServer())
            demo << QStringLiteral("--switch") << work;
        ToolRun r = runTool(demo);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // One user is added through the location and one through the working folder, so both ways
        // of naming the company are exercised.
        r = runTool({QStringLiteral("add-user"), location, QStringLiteral("MARIA"),
                     QStringLiteral("secreta"), QStringLiteral("--no-access")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = runTool(
            {QStringLiteral("add-user"), work, QStringLiteral("ANA"), QStringLiteral("ñandú")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Run the same demo command a second time; it must fail.
        r = runTool(demo); // an existing company is never overwritten
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("ya existe")));

        data::Table users;
        users.setDatabaseName(company.dataFolder());
        users.setTableName(QStringLiteral("Susuarios.dat"));
        users.open();
        // Four rows: MARIA, ANA and the demo's own two.
        QCOMPARE(users.recordCount(), 4);
        users.setIndexName(QStringLiteral("CLAVE"));
        // The CLAVE index is keyed on the encoded password, so findKey with the encoded password
        // lands on that user's row.
        QVERIFY(users.findKey({shell::EncodePassword(QStringLiteral("ñandú"))}));
        QCOMPARE(users.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("ANA"));
        // ANA was added without --no-access and keeps access; MARIA, added with it, does not.
        QVERIFY(users.fieldByName(QStringLiteral("AccesoProduc")).asBoolean());
        QVERIFY(users.findKey({shell::EncodePassword(QStringLiteral("secreta"))}));
        QVERIFY(!users.fieldByName(QStringLiteral("AccesoProduc")).asBoolean());
        users.close();

        // The demo's settings (receivables and payables, its own chime) in its files folder.
        const auto settings =
            platform::textfile::readLines(company.filesFolder() + QStringLiteral("FileConfig.txt"));
        QVERIFY(settings);
        QCOMPARE(settings->mid(0, 2), QStringList({QStringLiteral("1"), QStringLiteral("1")}));
        // The eleventh line holds the sound file, which must lie inside the company's own files
        // folder and exist there.
        QCOMPARE(settings->at(10), company.filesFolder() + QStringLiteral("ICONOS/notify.wav"));
        QVERIFY(QFile::exists(settings->at(10)));
        QCOMPARE(platform::textfile::readLines(company.filesFolder() + QStringLiteral("Datos.txt"))
                     ->value(0),
                 QStringLiteral("Distribuidora Monvela, C.A."));

        SetClock clock(platform::Clock::instance().now());
        // The start is at 08:00 today and the check at 23:59:30, late in the same day.
        const double today = dt::datePart(clock.now());
        const Notice n =
            noticeOf(work, clock, today + dt::encodeTime(8, 0), today + dt::encodeTime(23, 59, 30));
        QVERIFY2(n.messages.isEmpty(), qPrintable(n.messages.join(QLatin1Char('|'))));
        QVERIFY(!n.installments.isEmpty());
        QVERIFY(!n.receivables.isEmpty());
        QVERIFY(!n.payables.isEmpty());
    }

    // The benchmark company made through its location has the rows the same
    // seed gives in a folder, its installments pointing at their transactions.
    void generateOnTheCompanysLocation() {
        // Fixed counts and a fixed seed make the company reproducible, so the one the tool makes
        // can be compared with one made in-process.
        CompanyFixture company(CompanyFixture::Kind::Bare);
        const QString work = company.workFolder();
        QStringList args{
            QStringLiteral("generate"),       company.onServer() ? company.dataFolder() : work,
            QStringLiteral("--installments"), QStringLiteral("403"),
            QStringLiteral("--documents"),    QStringLiteral("150"),
            QStringLiteral("--per-bank"),     QStringLiteral("40"),
            QStringLiteral("--seed"),         QStringLiteral("7")};
        if (company.onServer())
            args << QStringLiteral("--switch") << work;
        const ToolRun r = runTool(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));

        // The same options generate a company of table files in a scratch folder; its tables end
        // up in w/Empre001/.
        QTemporaryDir folder;
        company::GenerateOptions o;
        o.installments = 403;
        o.documents = 150;
        o.perBank = 40;
        o.seed = 7;
        company::generate(folder.filePath(QStringLiteral("w")), platform::Clock::instance().today(),
                          o);
        QCOMPARE(figures(company.dataFolder()),
                 figures(folder.filePath(QStringLiteral("w/Empre001/"))));
        // Installment keys and transaction keys are unique, so 403 joined pairs means every
        // installment points at exactly one existing transaction.
        QCOMPARE(scalar(company.dataFolder(),
                        QStringLiteral("SELECT COUNT(*) FROM m3GirosPendientes, "
                                       "m3TransPendientes WHERE FGP_KEYTRANSACCION = "
                                       "FTP_AUTOINCKEY")),
                 qint64(403));
        // No transaction may declare a number of installments other than the number that point at
        // it.
        QCOMPARE(scalar(company.dataFolder(),
                        QStringLiteral("SELECT COUNT(*) FROM m3TransPendientes WHERE "
                                       "FTP_NROGIROS <> (SELECT COUNT(*) FROM "
                                       "m3GirosPendientes WHERE FGP_KEYTRANSACCION = "
                                       "FTP_AUTOINCKEY)")),
                 qint64(0));
    }

    // Made on a server without a working folder; all the tables or none; a
    // working folder pointed at it later; never a password in a file.
    void createOnAServer() {
        REQUIRE_SERVER();
        CompanyFixture company(CompanyFixture::Kind::Bare);
        Scratch scratch;
        const QString taken = scratch.schema();
        // A table already in the schema must make create refuse; one table left afterwards shows
        // it made none of its own.
        onCluster(
            QStringLiteral("CREATE SCHEMA %1; CREATE TABLE %1.sfixed (x integer)").arg(taken));
        ToolRun r = runTool({QStringLiteral("create"), uriOf(taken)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("\"SFixed\" ya existe")), qPrintable(r.err));
        QCOMPARE(tablesIn(taken), qint64(1));

        const QString schema = scratch.schema();
        r = runTool({QStringLiteral("create"), uriOf(schema)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("monvela-company switch")));
        QCOMPARE(tablesIn(schema), qint64(10));
        // create without --switch writes nothing into the working folder.
        QVERIFY(QDir(company.workFolder()).isEmpty());

        const QString work = company.path(QStringLiteral("oficina"));
        // switch makes the "oficina" folder, which did not exist yet.
        r = runTool({QStringLiteral("switch"), work, uriOf(schema)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(companyRows(work),
                 (QList<QStringList>{{QStringLiteral("Empresa 001"), uriOf(schema),
                                      schema + QStringLiteral("/Reports"), QString()}}));
        const QDir w(work);
        // The default company text, with CRLF line ends, written byte for byte.
        QCOMPARE(bytesOf(w.filePath(schema + QStringLiteral("/Datos.txt"))),
                 QByteArray("EMPRESA S.A\r\n\r\n\r\n"));
        QVERIFY(w.exists(schema + QStringLiteral("/ICONOS/notify.wav")));
        QVERIFY(w.exists(schema + QStringLiteral("/Reports")));
        // An Empre001 folder with the sound file is made as well.
        QVERIFY(w.exists(QStringLiteral("Empre001/ICONOS/notify.wav")));
        QVERIFY(w.exists(QStringLiteral("m3Help/Monvela.html")));

        // A password in the location is refused before anything is made.
        QString withPassword = uriOf(scratch.schema());
        // The password sits in the URI's user part here; the third command puts it in a password
        // parameter instead.
        withPassword.replace(QStringLiteral("postgresql:///"),
                             QStringLiteral("postgresql://postgres:secreta@/"));
        const QString another = company.path(QStringLiteral("otra"));
        for (const QStringList& args :
             {QStringList{QStringLiteral("switch"), another, withPassword},
              QStringList{QStringLiteral("create"), withPassword, QStringLiteral("--switch"),
                          another},
              QStringList{QStringLiteral("create"), uriOf(schema) + QStringLiteral("&password=x"),
                          QStringLiteral("--switch"), another}}) {
            r = runTool(args);
            QCOMPARE(r.code, 1);
            // Each refusal points the user at ~/.pgpass, exits with 1, and leaves the target
            // folder uncreated.
            QVERIFY2(r.err.contains(QStringLiteral("~/.pgpass")), qPrintable(r.err));
            QVERIFY(!QFileInfo::exists(another));
        }
        // The last schema recorded is the one in the password URI; it must not exist.
        QVERIFY(!schemaExists(scratch.schemas.last()));
    }

    // An office's working folder pointed at a server: only the first company
    // row's data folder changes, and the company's files come along.
    void switchAnExistingWorkFolder() {
        REQUIRE_SERVER();
        CompanyFixture company(CompanyFixture::Kind::Bare);
        Scratch scratch;
        const QString schema = scratch.schema();
        // The server company is made with no working folder at all.
        company::create(QString(), uriOf(schema));
        const QString work = company.path(QStringLiteral("suite"));
        company::create(work);
        // A second company row pointing at its own folder; the switch must leave it untouched.
        data::TableFileWriter(work, data::schema::Empresas)
            .insert({{QStringLiteral("FE_NOMBRE"), QStringLiteral("Empresa 002")},
                     {QStringLiteral("FE_DIRDATOS"), QStringLiteral("Empre002")}});
        // Accents, a quote, CRLF line ends and a settings text without a final newline, which the
        // switch must carry unchanged.
        const QByteArray datos("Ferretería O'Higgins\r\nlínea 2\r\nJ-1\r\n2\r\n");
        const QByteArray settings(
            "1\r\n0\r\n0\r\n0\r\n4\r\n5\r\n0\r\n3\r\n12:00\r\n0\r\nx.wav\r\n0");
        {
            QFile f(work + QStringLiteral("/Empre001/Datos.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(datos);
            QFile g(work + QStringLiteral("/Empre001/FileConfig.txt"));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(settings);
        }
        const ToolRun r = runTool({QStringLiteral("switch"), work, uriOf(schema)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Only the first row's data folder becomes the URI. Its reports folder becomes
        // Empre001/Reports, and the second row is unchanged.
        QCOMPARE(companyRows(work),
                 (QList<QStringList>{{QStringLiteral("Empresa 001"), uriOf(schema),
                                      QStringLiteral("Empre001/Reports"), QString()},
                                     {QStringLiteral("Empresa 002"), QStringLiteral("Empre002"),
                                      QString(), QString()}}));
        // The company's files now live in a folder named after the schema, inside the working
        // folder.
        const QString files = work + QLatin1Char('/') + schema + QLatin1Char('/');
        QCOMPARE(bytesOf(files + QStringLiteral("Datos.txt")), datos);
        QCOMPARE(bytesOf(files + QStringLiteral("FileConfig.txt")), settings);
        QVERIFY(QFile::exists(files + QStringLiteral("ICONOS/notify.wav")));
        // The old table files stay where they were.
        QVERIFY(QFile::exists(work + QStringLiteral("/Empre001/Sbancos.dat")));

        // Switching again keeps the files the computer has now.
        QFile changed(files + QStringLiteral("Datos.txt"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write("Otra\r\n");
        changed.close();
        // pointAtServer is the call the switch command makes; a files folder that already exists
        // keeps its content.
        company::pointAtServer(work, uriOf(schema));
        QCOMPARE(bytesOf(files + QStringLiteral("Datos.txt")), QByteArray("Otra\r\n"));
    }

    // The demo copied to a server and checked; then the program on the
    // server company gives the notice it gave on the table files.
    void migrateTheDemo() {
        REQUIRE_SERVER();
        // A fixed date makes the notice the same on both engines.
        SetClock clock(2026, 3, 11, 8, 0);
        const double today = clock.today();
        CompanyFixture company(CompanyFixture::Kind::Bare, today);
        Scratch scratch;
        const QString work = company.path(QStringLiteral("suite"));
        company::createDemo(work, today);
        const QString folder = work + QStringLiteral("/Empre001/");
        // Texts the copy must carry untouched, one longer than its field is
        // declared; a transaction deleted at the end, whose key is not given again.
        const QString odd = QStringLiteral("Tab\there, line\nbreak, back\\slash \\N 'quote' "
                                           "\"double\" ñandú ") +
                            QString(60, QLatin1Char('x'));
        qint64 gone = 0;
        {
            data::TableFileWriter trans(folder, data::schema::TransPendientes);
            trans.insert({{QStringLiteral("FTP_NROCUENTA"), QStringLiteral("0102-0000-00-1")},
                          {QStringLiteral("FTP_BANCO"), QStringLiteral("Banco Uno")},
                          {QStringLiteral("FTP_BENEFICIARIO"), odd},
                          {QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("Rara")},
                          {QStringLiteral("FTP_MONTO"), 0.1 + 0.2},
                          {QStringLiteral("FTP_NROGIROS"), 0}});
            // The key of this transaction, the highest one handed out, is kept after the delete,
            // so the server must continue from it instead of reusing it.
            gone = trans.insert({{QStringLiteral("FTP_DESCRIPCION"), QStringLiteral("Borrada")}});
            trans.execute(QStringLiteral("DELETE FROM m3TransPendientes WHERE FTP_AUTOINCKEY = %1")
                              .arg(gone));
        }
        const QString schema = scratch.schema();
        const QString uri = uriOf(schema);
        ToolRun r = runTool({QStringLiteral("migrate"), work, uri});
        // On failure both streams are printed, since the report goes to out.
        QVERIFY2(r.code == 0, qPrintable(r.err + r.out));
        // The report has one line per table, beginning with the table's name and a blank.
        for (const QString& table : data::schema::companyTables())
            QVERIFY2(r.out.contains(QRegularExpression(QStringLiteral("^%1 ").arg(table),
                                                       QRegularExpression::MultilineOption)),
                     qPrintable(r.out));
        // The copy declares the field as wide as its longest value.
        QVERIFY2(r.out.contains(QStringLiteral("FTP_BENEFICIARIO varchar(%1)").arg(odd.size())),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("Las cifras coinciden")));
        QVERIFY(!r.out.contains(QStringLiteral("distinto")));
        QCOMPARE(figures(uri), figures(folder));
        // migrate without --switch leaves the working folder on its table files.
        QCOMPARE(companyRows(work).value(0).value(1), QStringLiteral("Empre001"));
        // The files folder named after the schema is made even without --switch.
        const QString files = work + QLatin1Char('/') + schema + QLatin1Char('/');
        QCOMPARE(bytesOf(files + QStringLiteral("Datos.txt")),
                 bytesOf(folder + QStringLiteral("Datos.txt")));
        QCOMPARE(bytesOf(files + QStringLiteral("FileConfig.txt")),
                 bytesOf(folder + QStringLiteral("FileConfig.txt")));
        {
            data::Query q;
            q.setDatabaseName(uri);
            q.addSql(QStringLiteral("SELECT FTP_BENEFICIARIO, FTP_MONTO FROM m3TransPendientes "
                                    "WHERE FTP_DESCRIPCION = 'Rara'"));
            q.open();
            QCOMPARE(q.field(0).asString(), odd);
            QCOMPARE(q.field(1).asFloat(), 0.1 + 0.2);
        }
        {
            data::TableFileWriter trans(uri, data::schema::TransPendientes);
            // The first new key on the server must follow the deleted one; deleting it again keeps
            // the data identical for the notice.
            const qint64 next = trans.insert({{QStringLiteral("FTP_DESCRIPCION"), QString()}});
            QCOMPARE(next, gone + 1);
            trans.execute(QStringLiteral("DELETE FROM m3TransPendientes WHERE FTP_AUTOINCKEY = %1")
                              .arg(next));
        }

        // The same start and notice check on the table files and on the
        // server: the same installments (renewals included) and documents.
        const double start = today + dt::encodeTime(8, 0);
        const double check = today + dt::encodeTime(23, 59, 30);
        // The check on files runs after the copy, so renewals it writes into the files never reach
        // the server copy, and both checks start from the same data.
        const Notice onFiles = noticeOf(work, clock, start, check);
        r = runTool({QStringLiteral("switch"), work, uri});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Only now does the working folder point at the server.
        QCOMPARE(companyRows(work).value(0).value(1), uri);
        const Notice onServer = noticeOf(work, clock, start, check);
        QVERIFY2(onFiles.messages.isEmpty(), qPrintable(onFiles.messages.join(QLatin1Char('|'))));
        QVERIFY2(onServer.messages.isEmpty(), qPrintable(onServer.messages.join(QLatin1Char('|'))));
        // More than three installments keeps the comparison meaningful; here the order must match
        // too.
        QVERIFY(onFiles.installments.size() > 3);
        QVERIFY(!onFiles.receivables.isEmpty() && !onFiles.payables.isEmpty());
        QCOMPARE(onServer.installments, onFiles.installments);
        QCOMPARE(onServer.receivables, onFiles.receivables);
        QCOMPARE(onServer.payables, onFiles.payables);
    }

    // The copy's tables are those the tool makes on a server; --switch
    // points another working folder at the copy, with the company's files.
    void migratedTablesAreTheToolsOwn() {
        REQUIRE_SERVER();
        CompanyFixture company(CompanyFixture::Kind::Bare);
        Scratch scratch;
        const QString work = company.path(QStringLiteral("suite"));
        company::create(work);
        // One schema receives the copy and the other is made directly by create, so the two can be
        // compared.
        const QString copied = scratch.schema(), made = scratch.schema();
        const QString other = company.path(QStringLiteral("otra"));
        // The copy is switched into a second folder, "otra", leaving the source folder alone.
        const company::Migration m = company::migrate(work, uriOf(copied), other);
        QVERIFY(m.same);
        company::create(QString(), uriOf(made));
        // The list covers, for each column, its type, length, precision, scale, collation and
        // identity, followed by the index definitions with the schema name replaced by "x", so two
        // schemas can compare equal.
        auto shape = [](const QString& schema) {
            QStringList out;
            data::Query q;
            q.setDatabaseName(cluster());
            q.addSql(QStringLiteral(
                "SELECT table_name || ' ' || column_name || ' ' || data_type || ' ' || "
                "COALESCE(CAST(character_maximum_length AS text), '') || ' ' || "
                "COALESCE(CAST(numeric_precision AS text), '') || ' ' || "
                "COALESCE(CAST(numeric_scale AS text), '') || ' ' || "
                "COALESCE(collation_name, '') || ' ' || is_identity FROM "
                "information_schema.columns WHERE table_schema = :Schema ORDER BY table_name, "
                "ordinal_position"));
            q.setParamString(QStringLiteral("Schema"), schema);
            q.open();
            for (; !q.eof(); q.next())
                out << q.field(0).asString();
            // The query is closed and its text cleared before the second statement, or the new SQL
            // would join the old.
            q.close();
            q.clearSql();
            q.addSql(QStringLiteral("SELECT replace(indexdef, :Schema, 'x') FROM pg_indexes "
                                    "WHERE schemaname = :Schema ORDER BY indexname"));
            q.setParamString(QStringLiteral("Schema"), schema);
            q.open();
            for (; !q.eof(); q.next())
                out << q.field(0).asString();
            return out;
        };
        const QStringList shapeOfCopy = shape(copied);
        QCOMPARE(shapeOfCopy.size(), 58); // 50 fields, 6 indexes and the 2 keys'
        QCOMPARE(shapeOfCopy, shape(made));

        QCOMPARE(companyRows(other).value(0).value(1), uriOf(copied));
        QCOMPARE(bytesOf(other + QLatin1Char('/') + copied + QStringLiteral("/Datos.txt")),
                 bytesOf(work + QStringLiteral("/Empre001/Datos.txt")));
        // The source working folder still points at its table files.
        QCOMPARE(companyRows(work).value(0).value(1), QStringLiteral("Empre001"));
    }

    // A copy that cannot be made whole leaves nothing on the server and
    // changes no working folder.
    void migrateLeavesNothingHalfDone() {
        REQUIRE_SERVER();
        CompanyFixture company(CompanyFixture::Kind::Bare);
        Scratch scratch;
        const QString work = company.path(QStringLiteral("suite"));
        company::createDemo(work, platform::Clock::instance().today());
        const QString schema = scratch.schema();
        {
            data::TableFileWriter docs(work + QStringLiteral("/Empre001/"),
                                       data::schema::CuentasxPagar);
            // A text in a balance field cannot be carried to the server column; the copy must fail
            // and name the field.
            docs.execute(QStringLiteral("INSERT INTO SCuentasxPagar (FCP_CODIGO, "
                                        "FCP_SALDODOCUMENTO) VALUES ('P0001', 'mucho')"));
        }
        ToolRun r = runTool(
            {QStringLiteral("migrate"), work, uriOf(schema), QStringLiteral("--switch"), work});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("FCP_SALDODOCUMENTO")), qPrintable(r.err));
        // Even with --switch there is no schema, no files folder and no change to the company row.
        QVERIFY(!schemaExists(schema));
        QVERIFY(!QFileInfo::exists(work + QLatin1Char('/') + schema));
        QCOMPARE(companyRows(work).value(0).value(1), QStringLiteral("Empre001"));

        // Onto a company that is there already.
        const QString taken = scratch.schema();
        // A company with one user already sits in the target schema.
        company::create(QString(), uriOf(taken));
        company::addUser(QString(), QStringLiteral("ANA"), QStringLiteral("x"), true, uriOf(taken));
        const QString clean = company.path(QStringLiteral("limpia"));
        company::create(clean);
        r = runTool({QStringLiteral("migrate"), clean, uriOf(taken)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("ya existe")), qPrintable(r.err));
        // Its ten tables and one user are untouched by the refused copy.
        QCOMPARE(tablesIn(taken), qint64(10));
        QCOMPARE(scalar(uriOf(taken), QStringLiteral("SELECT COUNT(*) FROM Susuarios")), qint64(1));

        // From a working folder whose company is on a server already, or none.
        company::pointAtServer(clean, uriOf(taken));
        r = runTool({QStringLiteral("migrate"), clean, uriOf(scratch.schema())});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("ya está en un servidor")));
        // The "nada" folder does not exist, so the error names the company table the tool could
        // not find.
        r = runTool({QStringLiteral("migrate"), company.path(QStringLiteral("nada")),
                     uriOf(scratch.schema())});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("sempresas.dat")));
        QVERIFY(!schemaExists(scratch.schemas.last()));
    }

    void checkTableShowsWhatDiffers() {
        // The fields are table, rows in the files, rows on the server, whether amounts are shown,
        // and the two raw amounts. same() is false when either the rows or the amounts differ.
        company::TableCheck same{
            QStringLiteral("SCuentasxCobrar"), 24, 24, true, 123456789, 123456789};
        // With amounts not shown, both amount columns print "-".
        company::TableCheck rows{QStringLiteral("Sbancos"), 3, 2, false, 0, 0};
        company::TableCheck amount{QStringLiteral("m3GirosPendientes"), 5, 5, true, -50, -49};
        QVERIFY(same.same());
        QVERIFY(!rows.same());
        QVERIFY(!amount.same());
        const QStringList lines =
            company::checkTable({same, rows, amount}).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0),
                 QStringLiteral("Tabla              Filas archivos  Filas servidor  "
                                "Importes archivos  Importes servidor"));
        // The table's columns: 17, 14, 14, 17 and 17 wide, two blanks apart.
        QCOMPARE(lines.value(1), QStringLiteral("SCuentasxCobrar                24              24"
                                                "         12345.6789         12345.6789"));
        QCOMPARE(lines.value(2),
                 QStringLiteral("Sbancos                         3               2"
                                "                  -                  -  <- distinto"));
        // -50 and -49 print with four decimals as -0.0050 and -0.0049; any difference adds the "<-
        // distinto" mark.
        QCOMPARE(lines.value(3),
                 QStringLiteral("m3GirosPendientes               5               5"
                                "            -0.0050            -0.0049  <- distinto"));
        // The report ends in a newline, so splitting leaves an empty last element.
        QCOMPARE(lines.value(4), QString());
    }

    // A generated company of more than 100 000 rows copied, checked, and the
    // program pointed at the copy gives the notice it gave on the files.
    void migrateALargeCompany() {
        REQUIRE_SERVER();
        SetClock clock(2026, 5, 4, 8, 0);
        const double today = clock.today();
        CompanyFixture company(CompanyFixture::Kind::Bare, today);
        Scratch scratch;
        const QString work = company.path(QStringLiteral("suite"));
        company::GenerateOptions o;
        // These counts keep the total above 100 000 rows, which is checked below.
        o.installments = 60000;
        o.documents = 20000;
        o.duePercent = 2;
        company::generate(work, today, o);
        const QString schema = scratch.schema();
        const double check = today + dt::encodeTime(23, 59, 30);
        // The check on files runs before the copy, as in migrateTheDemo.
        const Notice onFiles = noticeOf(work, clock, today + dt::encodeTime(8, 0), check);

        QElapsedTimer timer;
        timer.start();
        // The copy switches the source folder itself, so the second check reads the server.
        const company::Migration m = company::migrate(work, uriOf(schema), work);
        // The copy time goes into the log.
        qInfo("copied in %lld ms", qint64(timer.elapsed()));
        // On failure, the per-table report is shown.
        QVERIFY2(m.same, qPrintable(company::checkTable(m.tables)));
        qint64 rows = 0;
        for (const company::TableCheck& t : m.tables) {
            QCOMPARE(t.serverRows, t.fileRows);
            rows += t.fileRows;
        }
        QVERIFY(rows > 100000);
        QCOMPARE(companyRows(work).value(0).value(1), uriOf(schema));

        const Notice onServer = noticeOf(work, clock, today + dt::encodeTime(8, 0), check);
        QVERIFY2(onServer.messages.isEmpty(), qPrintable(onServer.messages.join(QLatin1Char('|'))));
        QVERIFY(onFiles.installments.size() > 500);
        QVERIFY(onFiles.receivables.size() > 100);
        // Installments due at the same minute come in the order each engine
        // finds them (the statement orders by date and time only).
        QCOMPARE(sorted(onServer.installments), sorted(onFiles.installments));
        // The order of due date and time must still match, even where ties are ordered
        // differently.
        QCOMPARE(dueTimes(onServer.installments), dueTimes(onFiles.installments));
        QCOMPARE(onServer.receivables, onFiles.receivables);
        QCOMPARE(onServer.payables, onFiles.payables);
    }

    // A login role given the module's rights runs the program (start, the
    // notice check with its renewals, the users table, a new transaction)
    // and is refused, by the database itself, every write of the suite's tables.
    void grantedRoleWorksTheModuleOnly() {
        REQUIRE_SERVER();
        SetClock clock(2026, 3, 11, 8, 0);
        const double today = clock.today();
        CompanyFixture company(CompanyFixture::Kind::Bare, today);
        Scratch scratch;
        const QString schema = scratch.schema();
        const QString owner = uriOf(schema);
        const QString work = company.path(QStringLiteral("oficina"));
        // The demo is made straight on the server, owned by the cluster's owner role.
        company::createDemo(work, today, owner);
        const QString role = scratch.role();
        // Rights given by hand before are taken back.
        onCluster(QStringLiteral("GRANT INSERT ON %1.sbancos TO %2").arg(schema, role));
        ToolRun r = runTool({QStringLiteral("grant"), owner, role});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString asRole = uriOf(schema, role);
        // The working folder connects as the role from now on.
        r = runTool({QStringLiteral("switch"), work, asRole});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Users are added as the owner, since the role may not write the users table.
        r = runTool(
            {QStringLiteral("add-user"), owner, QStringLiteral("LUIS"), QStringLiteral("clave")});
        QVERIFY2(r.code == 0, qPrintable(r.err));

        const QString countInstallments = QStringLiteral("SELECT COUNT(*) FROM m3GirosPendientes");
        // Counted as the owner before the check, so the renewals can be seen afterwards.
        const qint64 before = scalar(owner, countInstallments);
        const Notice n =
            noticeOf(work, clock, today + dt::encodeTime(8, 0), today + dt::encodeTime(23, 59, 30));
        QVERIFY2(n.messages.isEmpty(), qPrintable(n.messages.join(QLatin1Char('|'))));
        QVERIFY(!n.installments.isEmpty() && !n.receivables.isEmpty());
        // The renewals of the notice check were written under the role.
        QVERIFY(scalar(owner, countInstallments) > before);

        // The role can read the users table through the working folder's connection.
        data::Table users;
        users.setDatabaseName(asRole);
        users.setTableName(QStringLiteral("Susuarios.dat"));
        users.setIndexName(QStringLiteral("CLAVE"));
        users.open();
        QVERIFY(users.findKey({shell::EncodePassword(QStringLiteral("clave"))}));
        QCOMPARE(users.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("LUIS"));
        users.close();

        // A new transaction with one installment five days out, written as the role; a key above 0
        // means it was stored.
        bank::TTransReg t;
        t.NroCuenta = QStringLiteral("0102-001");
        t.Banco = QStringLiteral("Banco Uno");
        t.Descripcion = QStringLiteral("Bajo el rol");
        t.Monto = core::Currency::fromDouble(10);
        auto g = std::make_shared<bank::TGirosReg>();
        g->Giro = 1;
        g->FechaGiro = today + 5;
        g->MontoGiro = core::Currency::fromDouble(10);
        t.Giros.push_back(g);
        t.NroGiros = 1;
        QVERIFY(bank::WriteNewTransaction(asRole, t, 0) > 0);

        const QString refused = QStringLiteral("permission denied");
        // Each statement must raise an engine error that mentions "permission denied"; one that
        // runs fails the test.
        for (const QString& sql : {QStringLiteral("INSERT INTO sbancos (fb_nocuenta) VALUES ('x')"),
                                   QStringLiteral("UPDATE sclientes SET fc_descripcion = 'x'"),
                                   QStringLiteral("DELETE FROM scuentasxcobrar"),
                                   QStringLiteral("UPDATE susuarios SET accesoproduc = true"),
                                   QStringLiteral("CREATE TABLE sotra (x integer)")}) {
            try {
                data::TableFileWriter::executeOn(asRole, sql);
                QFAIL(qPrintable(sql));
            } catch (const data::EngineError& e) {
                QVERIFY2(e.text().contains(refused), qPrintable(e.text()));
            }
        }
        // Updating installments stays allowed, since renewals need it; setting the field to itself
        // changes nothing.
        data::TableFileWriter::executeOn(
            asRole, QStringLiteral("UPDATE m3girospendientes SET fgp_giro = fgp_giro"));

        // An unknown role is refused as missing.
        r = runTool({QStringLiteral("grant"), owner, QStringLiteral("nadie_%1").arg(schema)});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("no existe")));
        // The cluster owner's rights cannot be limited, so grant refuses it.
        r = runTool({QStringLiteral("grant"), owner, QStringLiteral("postgres")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("no se pueden limitar")));
    }
};

// Provides main(), which runs every private slot as a test case.
QTEST_MAIN(TstServerCompany)
#include "tst_servercompany.moc"
