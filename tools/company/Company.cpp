/*
 * Sets up and maintains a company's working folder: the folders, table files, company data,
 * settings, notice sound and help page, plus demo or randomly generated rows. A company keeps its
 * tables either in a data folder under the working folder or on a server. For a server,
 * makeCompany builds every table inside one ServerCompanyBuild and commits it only after the fill;
 * pointAt then writes the server address into the working folder's company table. migrate copies a
 * folder company's tables to a server and counts rows and amount sums on both sides. It commits
 * only when every table agrees, and only then copies the own files and optionally repoints a
 * folder. The remaining public functions add users, grant server access, manage a desktop
 * autostart entry and synthesise the notice WAV, and their own checks report problems by throwing
 * ToolError.
 */
#include "Company.h"

#include "data/Engine.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/ServerCompany.h"
#include "data/Table.h"
#include "data/TableFileWriter.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shell/EncodePassword.h"
#include "shell/Settings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace company {

namespace {

using core::TDateTime;

// The data folder of a working folder is DataFolderName joined under `dir`; this only builds the
// path and does not check that the folder exists.
QString dataPath(const QString& dir) {
    return QDir(dir).filePath(DataFolderName);
}

// Where its own files go (company data, settings, the chime): its data
// folder, or for a company on a server the working folder under its name.
QString filesAt(const QString& dir, const QString& server) {
    // With no server this is "<dir>/<DataFolderName>". With a server it is `dir` joined with
    // data::serverCompanyName(server), so several server companies can share one working folder
    // without their own files colliding.
    return server.isEmpty() ? dataPath(dir) : QDir(dir).filePath(data::serverCompanyName(server));
}

void ensureFolder(const QString& path) {
    // QDir::mkpath also creates missing parents and succeeds when the folder already exists, so
    // this throws only when the folder cannot be made.
    if (!QDir().mkpath(path))
        throw ToolError(QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(path));
}

// Copies the help page bundled in the Qt resources into `<dir>/m3Help`, with its pictures in an
// `img` subfolder beside it; running it again replaces the earlier copies.
void copyHelp(const QString& dir) {
    const QString folder = QDir(dir).filePath(QStringLiteral("m3Help"));
    ensureFolder(folder);
    const QString target = QDir(folder).filePath(QStringLiteral("Monvela.html"));
    // QFile::copy refuses to overwrite, so any earlier copy is removed first; a failed remove
    // (nothing there) is ignored and the copy decides.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/m3Help/Monvela.html"), target))
        throw ToolError(QStringLiteral("No se pudo copiar la ayuda a \"%1\".").arg(target));
    // Files copied out of Qt resources come out read-only; giving the owner write permission lets
    // a later run remove and replace them.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
    // The pictures the page shows, beside it.
    const QDir pictures(QStringLiteral(":/m3Help/img"));
    // When the resource folder holds nothing, the page is copied alone and no `img` folder is
    // made.
    if (pictures.isEmpty())
        return;
    const QString pictureFolder = QDir(folder).filePath(QStringLiteral("img"));
    ensureFolder(pictureFolder);
    // Only regular files are copied; subfolders of the resource picture folder are not descended
    // into.
    for (const QString& name : pictures.entryList(QDir::Files)) {
        const QString picture = QDir(pictureFolder).filePath(name);
        QFile::remove(picture);
        if (!QFile::copy(pictures.filePath(name), picture))
            throw ToolError(QStringLiteral("No se pudo copiar la ayuda a \"%1\".").arg(picture));
        QFile::setPermissions(picture, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
    }
}

// Turns the platform writer's boolean result into a ToolError that carries both the path and the
// writer's own error text.
void writeLines(const QString& path, const QStringList& lines) {
    QString error;
    if (!platform::textfile::writeLines(path, lines, &error))
        throw ToolError(QStringLiteral("No se pudo escribir \"%1\": %2").arg(path, error));
}

// Settings always go to `FileConfig.txt` in the given files folder; the format comes from
// shell::writeSettingsFile.
void writeSettings(const QString& files, const shell::Settings& settings) {
    QString error;
    const QString path = QDir(files).filePath(QStringLiteral("FileConfig.txt"));
    if (!shell::writeSettingsFile(path, settings, &error))
        throw ToolError(QStringLiteral("No se pudo escribir \"%1\": %2").arg(path, error));
}

// What a command writes into the company's own files: the company data
// ("Datos.txt") and, where it has them, the settings, whose sound is then the
// company's own chime.
struct OwnFiles {
    // The lines of Datos.txt in order. The demo and generated companies use four: the name, a free
    // line, and the lines printed after "R.I.F:" and "N.I.T:".
    QStringList companyData;
    // When absent, FileConfig.txt is left as it is, which is what create relies on.
    std::optional<shell::Settings> settings;
};

// Four lines like the demo's, with only the name filled, so the later lines keep their positions.
const QStringList DefaultCompanyData{QStringLiteral("EMPRESA S.A"), QString(), QString(),
                                     QString()};

// `own` is taken by value so its settings can receive the sound path without touching the caller's
// copy. Datos.txt is always rewritten; FileConfig.txt only when settings are given.
void writeOwnFiles(const QString& files, OwnFiles own) {
    writeLines(QDir(files).filePath(QStringLiteral("Datos.txt")), own.companyData);
    if (own.settings) {
        // The path is absolute so the settings find the sound wherever the program runs.
        // writeOwnFiles does not create the WAV itself; its callers write it beforehand.
        own.settings->soundFile = QDir(files).absoluteFilePath(QStringLiteral("ICONOS/notify.wav"));
        writeSettings(files, *own.settings);
    }
}

// Lays out a working folder whose company has its tables in its data folder:
// the folders, the company table and every table, empty, the chime and the help.
void layOut(const QString& dir, const QString& address) {
    // The folders come first so the table files and the sound written below have somewhere to go.
    ensureFolder(dir);
    ensureFolder(QDir(dataPath(dir)).filePath(QStringLiteral("ICONOS")));
    ensureFolder(QDir(dir).filePath(ReportsFolderName));
    // The company table lives in the working folder itself. Its single row names the data and
    // reports folders by their relative names, so the whole working folder can be moved.
    data::schema::createTableFile(dir, data::schema::Empresas);
    data::TableFileWriter empresas(dir, data::schema::Empresas);
    empresas.insert({{QStringLiteral("FE_NOMBRE"), QStringLiteral("Empresa 001")},
                     {QStringLiteral("FE_DIRDATOS"), DataFolderName},
                     {QStringLiteral("FE_DIRREPORTES"), ReportsFolderName},
                     {QStringLiteral("FE_DIRECCION1"), address}});
    // Every table in data::schema::companyTables() is created empty in the data folder; rows come
    // later, from makeCompany's `fill`.
    for (const QString& table : data::schema::companyTables())
        data::schema::createTableFile(dataPath(dir), table);
    writeNoticeSound(QDir(dataPath(dir)).filePath(QStringLiteral("ICONOS/notify.wav")));
    copyHelp(dir);
}

// True when a location carries a password, which no file of ours may hold.
bool holdsPassword(const QString& location) {
    // Matches key=value connection strings. For example "host=db password=x" and "?password=x"
    // both match, but "mypassword=x" does not, because the word must start the text or follow
    // whitespace, '?' or '&'. Case is ignored.
    static const QRegularExpression keyword(QStringLiteral("(^|[\\s?&])password\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    const QUrl url(location.trimmed());
    return (location.contains(QStringLiteral("://")) && !url.password().isEmpty()) ||
           keyword.match(location).hasMatch();
}

// Called only where a working folder will store the address, since the address ends up in the
// company table's FE_DIRDATOS.
void refusePassword(const QString& server) {
    if (holdsPassword(server))
        throw ToolError(QStringLiteral(
            "La dirección del servidor lleva una clave, y la carpeta de trabajo no guarda "
            "claves: quítela de la dirección y póngala en ~/.pgpass (o use un servicio de "
            "PGSERVICEFILE)."));
}

// The company table of a working folder, when it has one.
bool hasCompanyTable(const QString& dir) {
    // Only the folder listing is checked for a regular file named data::schema::Empresas plus
    // ".dat"; the table is not opened or validated.
    return !QDir(dir)
                .entryList({data::schema::Empresas + QStringLiteral(".dat")}, QDir::Files)
                .isEmpty();
}

// FE_DIRDATOS of the working folder's first company row; nothing when the
// company table has no row.
std::optional<QString> storedDataFolder(const QString& dir) {
    data::Table companies;
    // The database name is the folder's absolute path with a trailing slash, and the table name
    // carries the ".dat" extension.
    companies.setDatabaseName(QDir(dir).absolutePath() + QLatin1Char('/'));
    companies.setTableName(data::schema::Empresas + QStringLiteral(".dat"));
    companies.open();
    // Only the first row is read; any later rows of the company table play no part here.
    companies.first();
    if (companies.eof())
        return std::nullopt;
    // Returned exactly as stored, untrimmed; dataFolderOf and addUser trim it themselves.
    return companies.fieldByName(QStringLiteral("FE_DIRDATOS")).asString();
}

// A data folder as the working folder `dir` finds it (relative to it, with
// backslashes as separators, matched on the disk as the program does).
QString dataFolderOf(const QString& dir, const QString& stored) {
    // Example: with dir "/w" and stored " Datos\\Sub ", the text becomes "Datos/Sub", then
    // "/w/Datos/Sub", before storedFolder resolves it.
    QString text = stored.trimmed();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QDir::isAbsolutePath(text))
        text = QDir(QDir(dir).absolutePath()).filePath(text);
    return platform::paths::storedFolder(text);
}

// SQL identifier quoting with embedded double quotes doubled, so a"b becomes "a""b".
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// SQL string literal with embedded single quotes doubled, so O'Neil becomes 'O''Neil' and a quote
// in the server address cannot end the literal early.
QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Copies the company data and settings files of a folder company into a
// files folder; `replace` says whether files already there give way.
QStringList copyOwnFiles(const QString& from, const QString& files, bool replace) {
    // Returns the target paths actually copied so migrate can report them; an empty list means
    // nothing was copied.
    QStringList copied;
    for (const QString& name : {QStringLiteral("Datos.txt"), QStringLiteral("FileConfig.txt")}) {
        // The source name goes through platform::paths::onDisk to find the file as it is spelled
        // on disk; the target uses the exact name.
        const QString source = platform::paths::onDisk(QDir(from).filePath(name));
        const QString target = QDir(files).filePath(name);
        // A missing source is skipped rather than treated as an error. With `replace` false, an
        // existing target is kept, so pointAt never overwrites what a server company already has.
        if (!QFileInfo(source).isFile() || (!replace && QFileInfo::exists(target)))
            continue;
        // QFile::copy will not overwrite, so the old target is removed first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw ToolError(
                QStringLiteral("No se pudo copiar \"%1\" a \"%2\".").arg(source, target));
        copied << target;
    }
    return copied;
}

// The row of a server company in a working folder's company table.
QVariantMap companyRow(const QString& server, const QString& address) {
    // The reports path is the server company's working-folder name plus "/Reports", which is the
    // folder pointAt creates under filesAt.
    return {{QStringLiteral("FE_NOMBRE"), QStringLiteral("Empresa 001")},
            {QStringLiteral("FE_DIRDATOS"), server},
            {QStringLiteral("FE_DIRREPORTES"),
             data::serverCompanyName(server) + QStringLiteral("/Reports")},
            {QStringLiteral("FE_DIRECCION1"), address}};
}

// Points a working folder at the company on the server (see pointAtServer);
// `own`, when given, is written into the files folder in place of what is there.
void pointAt(const QString& dir, const QString& server, const QString& address,
             const OwnFiles* own) {
    // Checked before anything is written, so a refused address leaves the folder untouched.
    refusePassword(server);
    const QString files = filesAt(dir, server);
    const QString chime = QDir(files).filePath(QStringLiteral("ICONOS/notify.wav"));
    // Stays empty when the table had no row or the row already held a server address; then nothing
    // is copied across at the end.
    QString previous; // the data folder of the folder company it was
    // In an existing working folder only the company table's row, the files folder and its sound
    // change; a former data folder is left as it was.
    if (hasCompanyTable(dir)) {
        const std::optional<QString> stored = storedDataFolder(dir);
        data::TableFileWriter companies(dir, data::schema::Empresas);
        if (stored) {
            // A stored server address is simply overwritten, and no own files are taken from it.
            if (!data::isServerLocation(*stored))
                previous = dataFolderOf(dir, *stored);
            const QString table = quoted(companies.tableName());
            // Only the row with the smallest rowid is changed. Its other columns, the reports
            // folder and address among them, keep their values, so `address` is not applied on
            // this path.
            companies.execute(QStringLiteral("UPDATE %1 SET FE_DIRDATOS = %2 WHERE rowid = "
                                             "(SELECT MIN(rowid) FROM %1)")
                                  .arg(table, literal(server)));
        } else {
            // An empty company table gets a fresh row like a new server company's, plus the
            // Reports folder that row names.
            companies.insert(companyRow(server, address));
            ensureFolder(QDir(files).filePath(QStringLiteral("Reports")));
        }
        ensureFolder(QDir(files).filePath(QStringLiteral("ICONOS")));
        // An existing sound file is kept, so a customised sound survives repointing.
        if (!QFileInfo::exists(chime))
            writeNoticeSound(chime);
    } else {
        // With no company table, the folder is laid out as for a new company, but the data folder
        // gets no table files, since the tables live on the server.
        ensureFolder(dir);
        // The chime also where the program looks for it by default.
        ensureFolder(QDir(dataPath(dir)).filePath(QStringLiteral("ICONOS")));
        ensureFolder(QDir(files).filePath(QStringLiteral("ICONOS")));
        ensureFolder(QDir(files).filePath(QStringLiteral("Reports")));
        data::schema::createTableFile(dir, data::schema::Empresas);
        data::TableFileWriter(dir, data::schema::Empresas).insert(companyRow(server, address));
        // The sound is written twice: once in the data folder and once in the files folder that
        // the settings point at.
        writeNoticeSound(QDir(dataPath(dir)).filePath(QStringLiteral("ICONOS/notify.wav")));
        writeNoticeSound(chime);
        copyHelp(dir);
    }
    // Own files given by makeCompany replace whatever is there, and nothing is copied from a
    // former data folder.
    if (own) {
        writeOwnFiles(files, *own);
        return;
    }
    // Otherwise the former folder company's Datos.txt and FileConfig.txt are carried over, but
    // only where the files folder lacks them.
    if (!previous.isEmpty())
        copyOwnFiles(previous, files, false);
    // Last resort, so the files folder always ends up with a Datos.txt: the default name with
    // three empty lines.
    if (!QFileInfo::exists(QDir(files).filePath(QStringLiteral("Datos.txt"))))
        writeLines(QDir(files).filePath(QStringLiteral("Datos.txt")), DefaultCompanyData);
}

// Makes a company: in a working folder with its tables in its data folder,
// or with its tables on a server (all of them or none; `dir` may be empty).
// `fill` writes its rows wherever its tables are.
void makeCompany(const QString& dir, const QString& server, const QString& address,
                 const std::function<void(const QString& tables)>& fill, const OwnFiles& own) {
    // Folder company: layOut creates the empty tables, the own files follow, and `fill` then
    // writes rows into the data folder.
    if (server.isEmpty()) {
        layOut(dir, address);
        writeOwnFiles(dataPath(dir), own);
        fill(dataPath(dir));
        return;
    }
    // Skipped when there is no working folder, because then the address is never written to a
    // file.
    if (!dir.isEmpty())
        refusePassword(server);
    {
        // The braces end the build before pointAt runs. Tables are created and filled through
        // `fill(server)`, and commit comes last, so a throw from the fill leaves commit uncalled
        // and pointAt unreached.
        data::ServerCompanyBuild build(server);
        for (const QString& table : data::schema::companyTables())
            build.createTable(table);
        fill(server);
        build.commit();
    }
    if (!dir.isEmpty())
        pointAt(dir, server, address, &own);
}

// Users go into data::schema::Usuarios at `tables`, which is either a data folder path or a server
// address. CLAVE receives shell::EncodePassword's output, and AccesoProduc receives the access
// flag.
void insertUser(const QString& tables, const QString& name, const QString& password, bool access) {
    data::TableFileWriter users(tables, data::schema::Usuarios);
    users.insert({{QStringLiteral("Nombre"), name},
                  {QStringLiteral("CLAVE"), shell::EncodePassword(password)},
                  {QStringLiteral("AccesoProduc"), access}});
}

// One payment of a pending transaction, which addTransaction turns into one row of the
// installments table.
struct Installment {
    int days;         // from today
    int hour, minute; // time of day from which it is announced
    // Written as FGP_MONTOGIRO; the transaction's FTP_MONTO is the sum of these amounts.
    double amount;
    // Written as FGP_STATUS; a paid installment also gets its due date as FGP_FECHAPAGADO.
    bool paid;
};

// One pending bank transaction with its installments; the last installment of
// a fixed transaction carries the period code.
void addTransaction(data::TableFileWriter& trans, data::TableFileWriter& giros, TDateTime today,
                    const QString& account, const QString& bank, const QString& beneficiary,
                    const QString& description, int period, int kind,
                    const QList<Installment>& installments) {
    // Example: three installments of 3500.00 give FTP_MONTO 10500.00 and FTP_NROGIROS 3. With no
    // installments, both are 0 and nothing goes into `giros`.
    double total = 0;
    for (const Installment& i : installments)
        total += i.amount;
    // The key returned by the insert links every installment row to this transaction through
    // FGP_KEYTRANSACCION.
    const qint64 key = trans.insert({{QStringLiteral("FTP_NROCUENTA"), account},
                                     {QStringLiteral("FTP_BANCO"), bank},
                                     {QStringLiteral("FTP_BENEFICIARIO"), beneficiary},
                                     {QStringLiteral("FTP_DESCRIPCION"), description},
                                     {QStringLiteral("FTP_MONTO"), total},
                                     {QStringLiteral("FTP_NROGIROS"), installments.size()}});
    // Installments are numbered from 1 in list order, so callers must pass them sorted by date for
    // the numbers to follow the dates.
    int number = 0;
    for (const Installment& i : installments) {
        ++number;
        // FGP_PERIODOFIJO is 0 on every installment but the last. In the demo, the rent with
        // period 1 carries it only on its third installment.
        QVariantMap row{
            {QStringLiteral("FGP_KEYTRANSACCION"), key},
            {QStringLiteral("FGP_GIRO"), number},
            {QStringLiteral("FGP_FECHAGIRO"), today + i.days},
            {QStringLiteral("FGP_HORAGIRO"), core::dt::encodeTime(i.hour, i.minute)},
            {QStringLiteral("FGP_MONTOGIRO"), i.amount},
            {QStringLiteral("FGP_STATUS"), i.paid},
            {QStringLiteral("FGP_PERIODOFIJO"), number == installments.size() ? period : 0},
            {QStringLiteral("FGP_TIPOTRANS"), kind}};
        // The paid date is set equal to the due date.
        if (i.paid)
            row.insert(QStringLiteral("FGP_FECHAPAGADO"), today + i.days);
        giros.insert(row);
    }
}

// A client or supplier row; the column prefix given to addParties decides which table's columns it
// fills.
struct Party {
    QString code, name, phone, address;
    // Written as _STATUS.
    bool active;
};

// A receivable or payable document, with both of its dates counted from `today`.
struct Document {
    QString code, number;
    int type;
    double balance;
    // issuedDaysAgo is subtracted and dueDays added, so 70 and -40 mean issued 70 days ago and due
    // 40 days ago, i.e. overdue.
    int issuedDaysAgo, dueDays;
    QString description;
};

// The prefix ("FC" or "FP") is joined to each column suffix, so it must match `table`, or the
// inserts name columns the table lacks.
void addParties(const QString& folder, const QString& table, const QString& prefix,
                const QList<Party>& parties) {
    data::TableFileWriter writer(folder, table);
    for (const Party& p : parties)
        writer.insert({{prefix + QStringLiteral("_CODIGO"), p.code},
                       {prefix + QStringLiteral("_DESCRIPCION"), p.name},
                       {prefix + QStringLiteral("_TELEFONO"), p.phone},
                       {prefix + QStringLiteral("_DIRECCION1"), p.address},
                       {prefix + QStringLiteral("_STATUS"), p.active}});
}

// The same prefix rule as addParties applies ("FCC" or "FCP").
void addDocuments(const QString& folder, const QString& table, const QString& prefix,
                  TDateTime today, const QList<Document>& documents) {
    data::TableFileWriter writer(folder, table);
    for (const Document& d : documents)
        writer.insert({{prefix + QStringLiteral("_CODIGO"), d.code},
                       {prefix + QStringLiteral("_NUMERO"), d.number},
                       {prefix + QStringLiteral("_SALDODOCUMENTO"), d.balance},
                       {prefix + QStringLiteral("_FECHAEMISION"), today - d.issuedDaysAgo},
                       {prefix + QStringLiteral("_FECHAVENCIMIENTO"), today + d.dueDays},
                       {prefix + QStringLiteral("_TIPOTRANSACCION"), d.type},
                       {prefix + QStringLiteral("_DESCRIPCIONMOV"), d.description}});
}

// Fixed demo rows, a few per table, with dates counted from `today` so they keep the same distance
// from the day the demo is made. Each scoped block closes its writers before the next group is
// written.
void fillDemo(const QString& folder, TDateTime today) {

    struct Bank {
        QString account, name;
        double balance;
    };
    // Each account number appears as FB_NOCUENTA in Bancos and as FX_CODIGO in Fixed, which holds
    // that bank's balance.
    const QList<Bank> banks{
        {QStringLiteral("0102-0123-45-0000123456"), QStringLiteral("Banco de Venezuela"), 48250.75},
        {QStringLiteral("0134-0456-78-0000456789"), QStringLiteral("Banesco Universal"), 127930.10},
        {QStringLiteral("0108-0789-01-0000789012"), QStringLiteral("BBVA Provincial"), 9315.40},
    };
    {
        data::TableFileWriter bancos(folder, data::schema::Bancos);
        data::TableFileWriter fixed(folder, data::schema::Fixed);
        for (const Bank& b : banks) {
            bancos.insert({{QStringLiteral("FB_NOCUENTA"), b.account},
                           {QStringLiteral("FB_DESCRIPCION"), b.name}});
            fixed.insert({{QStringLiteral("FX_CODIGO"), b.account},
                          {QStringLiteral("FX_SALDO"), b.balance}});
        }
    }
    {
        data::TableFileWriter beneficiarios(folder, data::schema::Beneficiarios);
        const QStringList names{QStringLiteral("Inversiones Altamira, C.A."),
                                QStringLiteral("Muebles y Oficinas del Centro"),
                                QStringLiteral("Seguridad Integral Guardianes"),
                                QStringLiteral("Seguros La Previsora"),
                                QStringLiteral("Telecomunicaciones del Este")};
        // Codes B001 to B005, zero-padded to three digits.
        int n = 0;
        for (const QString& name : names)
            beneficiarios.insert(
                {{QStringLiteral("FBE_CODIGO"), QStringLiteral("B%1").arg(++n, 3, 10, QChar('0'))},
                 {QStringLiteral("FBE_DESCRIPCION"), name}});
    }
    {
        data::TableFileWriter trans(folder, data::schema::TransPendientes);
        data::TableFileWriter giros(folder, data::schema::GirosPendientes);
        // The two integers after the description are the period code and the kind. The rent has
        // two paid installments in the past and one due today at 00:05 carrying period 1.
        addTransaction(
            trans, giros, today, banks[0].account, banks[0].name,
            QStringLiteral("Inversiones Altamira, C.A."), QStringLiteral("Alquiler de la oficina"),
            1, 0,
            {{-61, 8, 0, 3500.00, true}, {-30, 8, 0, 3500.00, true}, {0, 0, 5, 3500.00, false}});
        // Three unpaid installments thirty days apart, the first already five days overdue.
        addTransaction(trans, giros, today, banks[1].account, banks[1].name,
                       QStringLiteral("Muebles y Oficinas del Centro"),
                       QStringLiteral("Compra de mobiliario"), 0, 0,
                       {{-5, 9, 30, 1250.50, false},
                        {25, 9, 30, 1250.50, false},
                        {55, 9, 30, 1250.50, false}});
        // A fixed transaction with period 2: one paid installment and one due tomorrow.
        addTransaction(trans, giros, today, banks[1].account, banks[1].name,
                       QStringLiteral("Seguridad Integral Guardianes"),
                       QStringLiteral("Servicio de vigilancia"), 2, 0,
                       {{-14, 10, 0, 880.00, true}, {1, 10, 0, 880.00, false}});
        addTransaction(trans, giros, today, banks[2].account, banks[2].name,
                       QStringLiteral("Seguros La Previsora"), QStringLiteral("Póliza de seguro"),
                       0, 0, {{2, 11, 0, 2140.35, false}, {32, 11, 0, 2140.35, false}});
        // The only demo transaction with kind 1.
        addTransaction(trans, giros, today, banks[0].account, banks[0].name,
                       QStringLiteral("Telecomunicaciones del Este"),
                       QStringLiteral("Cargo por servicio de internet"), 0, 1,
                       {{-2, 7, 0, 315.90, false}, {28, 7, 0, 315.90, false}});
        // A single installment, paid ninety days ago, so nothing of it remains pending.
        addTransaction(trans, giros, today, banks[2].account, banks[2].name,
                       QStringLiteral("Inversiones Altamira, C.A."),
                       QStringLiteral("Depósito en garantía"), 0, 0, {{-90, 8, 0, 7000.00, true}});
    }

    // C0003 and C0006 share a name under different codes and phones.
    addParties(
        folder, data::schema::Clientes, QStringLiteral("FC"),
        {{QStringLiteral("C0001"), QStringLiteral("Abastos El Llanero"),
          QStringLiteral("0212-555-0101"), QStringLiteral("Calle Real de Sabana Grande"), true},
         {QStringLiteral("C0002"), QStringLiteral("Ferretería La Esquina"),
          QStringLiteral("0212-555-0102"), QStringLiteral("Av. Libertador, Local 12"), true},
         {QStringLiteral("C0003"), QStringLiteral("Comercial Los Andes, C.A."),
          QStringLiteral("0274-555-0103"), QStringLiteral("Av. Las Américas, Mérida"), true},
         {QStringLiteral("C0004"), QStringLiteral("Panadería San José"),
          QStringLiteral("0212-555-0104"), QStringLiteral("Esquina de San José"), false},
         {QStringLiteral("C0005"), QStringLiteral("Distribuidora Zulia"),
          QStringLiteral("0261-555-0105"), QStringLiteral("Calle 72, Maracaibo"), true},
         {QStringLiteral("C0006"), QStringLiteral("Comercial Los Andes, C.A."),
          QStringLiteral("0276-555-0106"), QStringLiteral("Carrera 5, San Cristóbal"), true}});
    // Each entry is code, number, type, balance, days since issue and days to due. They cover
    // overdue and upcoming documents, one due today and a zero balance. Besides 1, 2, 3 and 5 they
    // use 7, the receivables' own type, and 4, 6 and 8, which generateDocuments leaves out for
    // receivables.
    addDocuments(folder, data::schema::CuentasxCobrar, QStringLiteral("FCC"), today,
                 {{QStringLiteral("C0001"), QStringLiteral("000101"), 1, 1520.00, 70, -40,
                   QStringLiteral("Venta de mercancía")},
                  {QStringLiteral("C0001"), QStringLiteral("000102"), 3, 640.25, 30, 0,
                   QStringLiteral("Giro 1 de 3")},
                  {QStringLiteral("C0002"), QStringLiteral("000115"), 1, 2875.60, 20, 2,
                   QStringLiteral("Venta de herramientas")},
                  {QStringLiteral("C0002"), QStringLiteral("000116"), 5, 210.00, 10, 5,
                   QStringLiteral("Devolución parcial")},
                  {QStringLiteral("C0003"), QStringLiteral("000120"), 1, 4100.00, 45, -15,
                   QStringLiteral("Venta al mayor")},
                  {QStringLiteral("C0003"), QStringLiteral("000121"), 2, 95.40, 15, -3,
                   QStringLiteral("Intereses de mora")},
                  {QStringLiteral("C0006"), QStringLiteral("000122"), 1, 1980.00, 25, 10,
                   QStringLiteral("Venta de mercancía")},
                  {QStringLiteral("C0004"), QStringLiteral("000130"), 7, 150.00, 5, 20,
                   QStringLiteral("Nota de crédito pendiente")},
                  {QStringLiteral("C0005"), QStringLiteral("000140"), 1, 0.00, 60, -20,
                   QStringLiteral("Factura cancelada")},
                  {QStringLiteral("C0005"), QStringLiteral("000141"), 4, 500.00, 12, -1,
                   QStringLiteral("Documento de otro tipo")},
                  {QStringLiteral("C0005"), QStringLiteral("000142"), 6, 730.00, 12, 1,
                   QStringLiteral("Documento de otro tipo")},
                  {QStringLiteral("C0005"), QStringLiteral("000143"), 8, 45.00, 9, 3,
                   QStringLiteral("Tipo que las cuentas por cobrar no tienen")},
                  {QStringLiteral("C0005"), QStringLiteral("000144"), 1, 3340.80, 3, 14,
                   QStringLiteral("Venta a crédito")}});

    addParties(
        folder, data::schema::Proveedores, QStringLiteral("FP"),
        {{QStringLiteral("P0001"), QStringLiteral("Alimentos Polar Comercial"),
          QStringLiteral("0212-555-0201"), QStringLiteral("Los Cortijos de Lourdes"), true},
         {QStringLiteral("P0002"), QStringLiteral("Papelera Guaicaipuro"),
          QStringLiteral("0212-555-0202"), QStringLiteral("Zona Industrial de Los Teques"), true},
         {QStringLiteral("P0003"), QStringLiteral("Transporte Rápido Oriente"),
          QStringLiteral("0281-555-0203"), QStringLiteral("Av. Intercomunal, Barcelona"), true},
         {QStringLiteral("P0004"), QStringLiteral("Papelera Guaicaipuro"),
          QStringLiteral("0212-555-0204"), QStringLiteral("Sucursal Valencia"), false},
         {QStringLiteral("P0005"), QStringLiteral("Suministros Industriales Lara"),
          QStringLiteral("0251-555-0205"), QStringLiteral("Zona Industrial I, Barquisimeto"),
          true}});
    // Same layout for payables, where 8 is the own type and 4, 6 and 7 are left out; P0002 and the
    // inactive P0004 share a name.
    addDocuments(folder, data::schema::CuentasxPagar, QStringLiteral("FCP"), today,
                 {{QStringLiteral("P0001"), QStringLiteral("A-55120"), 1, 6230.00, 40, -10,
                   QStringLiteral("Compra de víveres")},
                  {QStringLiteral("P0001"), QStringLiteral("A-55180"), 3, 1100.00, 15, 0,
                   QStringLiteral("Giro 2 de 4")},
                  {QStringLiteral("P0002"), QStringLiteral("PG-1020"), 1, 845.75, 20, 4,
                   QStringLiteral("Resmas de papel")},
                  {QStringLiteral("P0004"), QStringLiteral("PG-1033"), 2, 60.00, 8, 6,
                   QStringLiteral("Flete adicional")},
                  {QStringLiteral("P0003"), QStringLiteral("TRO-889"), 5, 120.00, 18, -6,
                   QStringLiteral("Descuento por retraso")},
                  {QStringLiteral("P0003"), QStringLiteral("TRO-890"), 8, 75.50, 4, 9,
                   QStringLiteral("Nota de débito pendiente")},
                  {QStringLiteral("P0005"), QStringLiteral("SIL-301"), 1, 0.00, 50, -25,
                   QStringLiteral("Factura pagada")},
                  {QStringLiteral("P0005"), QStringLiteral("SIL-302"), 4, 980.00, 10, -2,
                   QStringLiteral("Documento de otro tipo")},
                  {QStringLiteral("P0005"), QStringLiteral("SIL-303"), 6, 410.00, 10, 2,
                   QStringLiteral("Documento de otro tipo")},
                  {QStringLiteral("P0005"), QStringLiteral("SIL-304"), 7, 33.00, 6, 1,
                   QStringLiteral("Tipo que las cuentas por pagar no tienen")},
                  {QStringLiteral("P0005"), QStringLiteral("SIL-305"), 1, 2715.20, 2, 21,
                   QStringLiteral("Repuestos industriales")}});

    // ADMIN gets production access and CONSULTA does not; insertUser encodes both passwords.
    insertUser(folder, QStringLiteral("ADMIN"), QStringLiteral("monvela"), true);
    insertUser(folder, QStringLiteral("CONSULTA"), QStringLiteral("consulta"), false);
}

// The benchmark company's rows. A row due by the horizon lies up to a year
// overdue; a later one up to a year after the horizon.
int dueDay(QRandomGenerator& random, int daysAhead) {
    // bounded(n) returns 0 to n-1, so with daysAhead 7 the draw is 0 to 372 and the result runs
    // from 7 down to -365.
    return daysAhead - int(random.bounded(366 + daysAhead));
}

int laterDay(QRandomGenerator& random, int daysAhead) {
    // From one day to a full year past the horizon: with daysAhead 7, between 8 and 372.
    return daysAhead + 1 + int(random.bounded(365));
}

double randomAmount(QRandomGenerator& random) {
    // 100 to 5000099 hundredths, i.e. 1.00 to 50000.99, always with two decimals.
    return double(100 + random.bounded(5000000)) / 100.0;
}

// Writes the banks, fifty beneficiaries and o.installments installments grouped into transactions
// of up to four. Each writer's rows go in between its begin and commit.
void generateInstallments(const QString& folder, TDateTime today, const GenerateOptions& o,
                          QRandomGenerator& random) {
    // Rounded up: 10 installments give 3 transactions, and 0 gives none.
    const qint64 transactions = (o.installments + 3) / 4;
    // Enough banks for o.perBank transactions each, and at least one. For example, 3 transactions
    // with perBank 2 give 2 banks. generate ensures perBank is at least 1, so the division is
    // defined.
    const qint64 banks = std::max<qint64>(1, (transactions + o.perBank - 1) / o.perBank);
    QStringList accounts, names;
    {
        data::TableFileWriter bancos(folder, data::schema::Bancos);
        data::TableFileWriter fixed(folder, data::schema::Fixed);
        bancos.begin();
        fixed.begin();
        for (qint64 b = 0; b < banks; ++b) {
            // Account numbers differ only in their last ten digits, counted from 1; names run
            // "Banco 001", "Banco 002" and so on.
            accounts << QStringLiteral("0102-0000-00-%1").arg(b + 1, 10, 10, QLatin1Char('0'));
            names << QStringLiteral("Banco %1").arg(b + 1, 3, 10, QLatin1Char('0'));
            bancos.insert({{QStringLiteral("FB_NOCUENTA"), accounts.last()},
                           {QStringLiteral("FB_DESCRIPCION"), names.last()}});
            fixed.insert({{QStringLiteral("FX_CODIGO"), accounts.last()},
                          {QStringLiteral("FX_SALDO"), randomAmount(random) * 100}});
        }
        bancos.commit();
        fixed.commit();
    }
    const int beneficiaryCount = 50;
    {
        data::TableFileWriter beneficiarios(folder, data::schema::Beneficiarios);
        beneficiarios.begin();
        for (int n = 1; n <= beneficiaryCount; ++n)
            beneficiarios.insert(
                {{QStringLiteral("FBE_CODIGO"), QStringLiteral("B%1").arg(n, 3, 10, QChar('0'))},
                 {QStringLiteral("FBE_DESCRIPCION"),
                  QStringLiteral("Beneficiario %1").arg(n, 3, 10, QChar('0'))}});
        beneficiarios.commit();
    }
    data::TableFileWriter trans(folder, data::schema::TransPendientes);
    data::TableFileWriter giros(folder, data::schema::GirosPendientes);
    trans.begin();
    giros.begin();
    for (qint64 t = 0; t < transactions; ++t) {
        // The last transaction takes the remainder: with 10 installments, t = 2 gives min(4, 10 -
        // 8) = 2.
        const qint64 count = std::min<qint64>(4, o.installments - 4 * t);
        QList<Installment> installments;
        for (qint64 i = 0; i < count; ++i) {
            // Per installment, the draws come in this order: case, hour 0 to 23, minute 0, 15, 30
            // or 45, and amount. A case below duePercent is due by the horizon or overdue. Above
            // it, offsets alternate: with duePercent 60, category 62 is paid up to a year ago and
            // 61 falls after the horizon.
            const int category = int(random.bounded(100));
            Installment g{0, int(random.bounded(24)), 15 * int(random.bounded(4)),
                          randomAmount(random), false};
            if (category < o.duePercent) {
                g.days = dueDay(random, o.daysAhead);
            } else if ((category - o.duePercent) % 2 == 0) {
                g.days = -int(random.bounded(366));
                g.paid = true;
            } else {
                g.days = laterDay(random, o.daysAhead);
            }
            installments << g;
        }
        // Sorted by day so installment numbers follow the dates. std::sort is not stable, so
        // installments on the same day may come in any order.
        std::sort(installments.begin(), installments.end(),
                  [](const Installment& a, const Installment& b) { return a.days < b.days; });
        // Consecutive runs of perBank transactions share a bank. The index stays below the bank
        // count because the count was rounded up from the same division.
        const qint64 bank = t / o.perBank;
        // Beneficiary names cycle through the fifty codes; the period is always 0, and the kind is
        // drawn as 0 or 1.
        addTransaction(
            trans, giros, today, accounts.at(bank), names.at(bank),
            QStringLiteral("Beneficiario %1").arg(1 + t % beneficiaryCount, 3, 10, QChar('0')),
            QStringLiteral("Transacción %1").arg(t + 1), 0, int(random.bounded(2)), installments);
    }
    trans.commit();
    giros.commit();
}

// Receivables (prefix "FCC", parties "FC", own type 7) or payables ("FCP",
// "FP", 8). The documents go round the parties, two or so to each.
void generateDocuments(const QString& folder, bool payables, TDateTime today,
                       const GenerateOptions& o, QRandomGenerator& random) {
    const QString doc = payables ? QStringLiteral("FCP") : QStringLiteral("FCC");
    const QString party = payables ? QStringLiteral("FP") : QStringLiteral("FC");
    const QChar letter = payables ? QLatin1Char('P') : QLatin1Char('C');
    const QString stem = payables ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
    const int ownType = payables ? 8 : 7;
    // By default, half as many parties as documents, rounded down, and at least one: 5 documents
    // give 2 parties, and 0 documents give 1.
    const qint64 parties = o.parties > 0 ? o.parties : std::max<qint64>(1, o.documents / 2);
    QStringList codes;
    {
        data::TableFileWriter writer(folder,
                                     payables ? data::schema::Proveedores : data::schema::Clientes);
        writer.begin();
        for (qint64 p = 0; p < parties; ++p) {
            // Codes are the letter plus eight digits, counted from 1, so the first client is
            // "C00000001".
            codes << QStringLiteral("%1%2").arg(letter).arg(p + 1, 8, 10, QLatin1Char('0'));
            writer.insert({{party + QStringLiteral("_CODIGO"), codes.last()},
                           {party + QStringLiteral("_DESCRIPCION"),
                            QStringLiteral("%1 %2").arg(stem).arg(p + 1, 8, 10, QLatin1Char('0'))},
                           {party + QStringLiteral("_TELEFONO"),
                            QStringLiteral("0212-555-%1").arg(p % 10000, 4, 10, QChar('0'))},
                           {party + QStringLiteral("_DIRECCION1"),
                            QStringLiteral("Calle %1").arg(p % 500 + 1)},
                           {party + QStringLiteral("_STATUS"), p % 10 != 0}});
        }
        writer.commit();
    }
    // Types 1, 2, 3 and 5 plus this side's own type; case 1 below swaps in 4 or 6 instead.
    const int admitted[5] = {1, 2, 3, 5, ownType};
    data::TableFileWriter writer(folder, payables ? data::schema::CuentasxPagar
                                                  : data::schema::CuentasxCobrar);
    writer.begin();
    for (qint64 d = 0; d < o.documents; ++d) {
        // Per document, the draws come in this order: case, due day, type and balance. Below
        // duePercent these stand. Above it, the offset modulo 4 picks: 0 settles the balance, 1
        // swaps the type, and 2 or 3 move the due day past the horizon.
        const int category = int(random.bounded(100));
        int days = dueDay(random, o.daysAhead);
        int type = admitted[random.bounded(5)];
        double balance = randomAmount(random);
        if (category >= o.duePercent) {
            switch ((category - o.duePercent) % 4) {
            case 0:
                balance = 0; // settled
                break;
            case 1:
                type = 4 + 2 * int(random.bounded(2)); // a type the notice leaves out
                break;
            default:
                days = laterDay(random, o.daysAhead);
                break;
            }
        }
        writer.insert(
            {{doc + QStringLiteral("_CODIGO"), codes.at(d % parties)},
             {doc + QStringLiteral("_NUMERO"),
              QStringLiteral("%1-%2").arg(letter).arg(d + 1, 9, 10, QChar('0'))},
             {doc + QStringLiteral("_SALDODOCUMENTO"), balance},
             {doc + QStringLiteral("_FECHAEMISION"), today + days - 30},
             {doc + QStringLiteral("_FECHAVENCIMIENTO"), today + days},
             {doc + QStringLiteral("_TIPOTRANSACCION"), type},
             {doc + QStringLiteral("_DESCRIPCIONMOV"), QStringLiteral("Documento %1").arg(d + 1)}});
    }
    writer.commit();
}

// Low byte first, as WAV requires: 0x1234 is appended as 0x34, 0x12.
void appendLe16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void appendLe32(QByteArray& out, quint32 v) {
    // Four bytes, lowest first.
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

// A blank company: no rows, no address, the default company data, and no settings, so
// FileConfig.txt is left as it is.
void create(const QString& dir, const QString& server) {
    makeCompany(dir, server, QString(), [](const QString&) {}, {DefaultCompanyData, std::nullopt});
}

void createDemo(const QString& dir, TDateTime today, const QString& server) {
    // The demo shows everything the module does: receivables and payables are
    // included, and the notice plays the company's chime. Line 2 of the
    // company data is the suite's own; the reports print line 3 after
    // "R.I.F:" and line 4 after "N.I.T:".
    shell::Settings settings;
    // Both flags are set so the demo's documents show up alongside its transactions.
    settings.includeReceivables = true;
    settings.includePayables = true;
    // `today` is captured by value and reduced with core::dt::datePart before any row is dated.
    makeCompany(dir, server,
                QStringLiteral("Av. Francisco de Miranda, Torre Delta, Piso 4, Caracas"),
                [today](const QString& tables) { fillDemo(tables, core::dt::datePart(today)); },
                {{QStringLiteral("Distribuidora Monvela, C.A."),
                  QStringLiteral("Caracas - Teléfono (0212) 555-0142"),
                  QStringLiteral("J-30512345-6"), QStringLiteral("0123456789")},
                 settings});
}

void generate(const QString& dir, TDateTime today, const GenerateOptions& o,
              const QString& server) {
    // Checked before anything is written. Counts must not be negative, perBank must be at least 1
    // because it divides, duePercent must lie in 0..100, and daysAhead and refreshHours must lie
    // within shell's ranges.
    if (o.installments < 0 || o.documents < 0 || o.parties < 0 || o.perBank < 1 ||
        o.duePercent < 0 || o.duePercent > 100 || o.daysAhead < shell::DaysAheadRange.min ||
        o.daysAhead > shell::DaysAheadRange.max || o.refreshHours < shell::RefreshHoursRange.min ||
        o.refreshHours > shell::RefreshHoursRange.max)
        throw ToolError(QStringLiteral("Los valores de la empresa de prueba no son válidos."));
    // Reduced once so every generated date is counted from the same day.
    today = core::dt::datePart(today);
    shell::Settings settings;
    settings.includeReceivables = true;
    settings.includePayables = true;
    settings.daysAhead = o.daysAhead;
    settings.refreshHours = o.refreshHours;
    // As in the demo: line 3 is printed after "R.I.F:", line 4 after "N.I.T:".
    makeCompany(dir, server, QStringLiteral("Av. Principal, Edificio Central, Caracas"),
                [&](const QString& tables) {
                    // One generator seeded from o.seed, drawn in a fixed order: installments, then
                    // receivables, then payables. The same seed and options therefore produce the
                    // same rows, and adding a draw anywhere shifts every later value.
                    QRandomGenerator random(o.seed);
                    generateInstallments(tables, today, o, random);
                    generateDocuments(tables, false, today, o, random);
                    generateDocuments(tables, true, today, o, random);
                    insertUser(tables, QStringLiteral("ADMIN"), QStringLiteral("monvela"), true);
                },
                {{QStringLiteral("Empresa de Prueba, C.A."), QStringLiteral("Caracas"),
                  QStringLiteral("J-00000000-0"), QStringLiteral("0000000000")},
                 settings});
}

// Chooses where the user goes: an explicit server, the server a working folder points at, or the
// working folder's data folder.
void addUser(const QString& dir, const QString& name, const QString& password, bool access,
             const QString& server) {
    // An explicit server wins, and the working folder is not consulted.
    if (!server.isEmpty()) {
        insertUser(server, name, password, access);
        return;
    }
    // A working folder whose company is on a server has its users there.
    if (hasCompanyTable(dir)) {
        const std::optional<QString> stored = storedDataFolder(dir);
        if (stored && data::isServerLocation(*stored)) {
            // Trimmed because the stored value may carry surrounding spaces.
            insertUser(stored->trimmed(), name, password, access);
            return;
        }
    }
    // A folder company's users go into `<dir>/<DataFolderName>`, not into any folder named by
    // FE_DIRDATOS.
    if (!QFileInfo(dataPath(dir)).isDir())
        throw ToolError(QStringLiteral("\"%1\" no es una carpeta de empresa.").arg(dir));
    insertUser(dataPath(dir), name, password, access);
}

// No own files are given, so existing company data is kept, carried over from a former folder
// company, or defaulted.
void pointAtServer(const QString& dir, const QString& server) {
    pointAt(dir, server, QString(), nullptr);
}

bool TableCheck::same() const {
    // Row counts must always match. Amounts are compared only when the table has FLOAT or CURRENCY
    // fields; otherwise both sums stay 0.
    return fileRows == serverRows && (!hasAmounts || fileAmount == serverAmount);
}

namespace {

// Row count and amount sum of a table, read as the program reads it.
void measure(const QString& location, const QString& table, const QStringList& amounts,
             qint64& rows, qint64& amount) {
    // `location` may be a data folder or a server address; the same Query reads either.
    data::Query q;
    q.setDatabaseName(location);
    q.addSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    q.open();
    rows = q.field(0).asInteger();
    q.close();
    // Reset first, so a table without amount fields reports 0.
    amount = 0;
    if (amounts.isEmpty())
        return;
    q.clearSql();
    q.addSql(QStringLiteral("SELECT %1 FROM %2").arg(amounts.join(QStringLiteral(", ")), table));
    q.open();
    for (; !q.eof(); q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            amount += q.field(i).asCurrency().raw();
    }
    q.close();
}

// The FLOAT and CURRENCY fields of a table file.
QStringList amountFields(const QString& folder, const QString& table) {
    data::Query q;
    q.setDatabaseName(folder);
    // WHERE 0 = 1 returns no rows but still exposes the field list and kinds, so only the table's
    // shape is read.
    q.addSql(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(table));
    q.open();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const data::FieldKind kind = q.field(i).kind();
        if (kind == data::FieldKind::Float || kind == data::FieldKind::Currency)
            names << q.field(i).name();
    }
    return names;
}

} // namespace

// All checks run before the server is touched: a server address, a company table with a row, a
// folder company, an existing data folder, and an address free of passwords when it will be
// stored.
Migration migrate(const QString& folder, const QString& server, const QString& switchDir) {
    if (!data::isServerLocation(server))
        throw ToolError(
            QStringLiteral("\"%1\" no es la dirección de una empresa en un servidor.").arg(server));
    if (!hasCompanyTable(folder))
        throw ToolError(QStringLiteral("\"%1\" no es una carpeta de trabajo: le falta la tabla "
                                       "de empresas sempresas.dat.")
                            .arg(folder));
    const std::optional<QString> stored = storedDataFolder(folder);
    if (!stored)
        throw ToolError(QStringLiteral("La tabla de empresas de \"%1\" está vacía.").arg(folder));
    if (data::isServerLocation(*stored))
        throw ToolError(QStringLiteral("La empresa de \"%1\" ya está en un servidor.").arg(folder));
    const QString source = dataFolderOf(folder, *stored);
    if (!QFileInfo(source).isDir())
        throw ToolError(QStringLiteral("No se encuentra la carpeta de datos \"%1\".").arg(source));
    if (!switchDir.isEmpty())
        refusePassword(server);

    Migration result;
    {
        data::ServerCompanyBuild build(server);
        for (const QString& table : data::schema::companyTables()) {
            // Each widened field (a text column made longer on the server than the file declares)
            // becomes a note.
            const data::CopiedTable copied = build.copyTableFile(source, table);
            for (const QString& field : copied.widened)
                result.notes << QStringLiteral("%1: %2 en el servidor (textos más largos que los "
                                               "que declara el archivo).")
                                    .arg(table, field);
        }
        // Counted on both sides as the program reads them; the server's side
        // inside the copy's own transaction, which is kept only when all agree.
        result.same = true;
        for (const QString& table : data::schema::companyTables()) {
            TableCheck check;
            check.table = table;
            // Amount fields come from the file side, and the same names are summed on the server.
            const QStringList amounts = amountFields(source, table);
            check.hasAmounts = !amounts.isEmpty();
            measure(source, table, amounts, check.fileRows, check.fileAmount);
            measure(server, table, amounts, check.serverRows, check.serverAmount);
            result.same = result.same && check.same();
            result.tables << check;
        }
        // On any mismatch, this returns before commit with `same` false and per-table counts in
        // `tables`; no files are copied and no folder is repointed.
        if (!result.same)
            return result;
        build.commit();
    }
    QStringList targets{folder};
    // canonicalFilePath is empty for a path that does not exist, so a switchDir not yet created
    // never matches `folder` and is always listed; pointAt creates it later.
    if (!switchDir.isEmpty() &&
        QFileInfo(switchDir).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        targets << switchDir;
    for (const QString& work : targets) {
        const QString files = filesAt(work, server);
        ensureFolder(files);
        // With replace true, the migrated company's own files overwrite any already in the files
        // folder.
        for (const QString& copied : copyOwnFiles(source, files, true))
            result.notes << QStringLiteral("Copiado: %1").arg(copied);
    }
    // Only switchDir is repointed; `folder`'s company table still names its old data folder.
    if (!switchDir.isEmpty())
        pointAt(switchDir, server, QString(), nullptr);
    return result;
}

// Renders the checks as an aligned text table: a header row, one row per table, and "<- distinto"
// after any table whose sides differ.
QString checkTable(const QList<TableCheck>& tables) {
    const QStringList heads{QStringLiteral("Tabla"), QStringLiteral("Filas archivos"),
                            QStringLiteral("Filas servidor"), QStringLiteral("Importes archivos"),
                            QStringLiteral("Importes servidor")};
    QList<QStringList> rows{heads};
    for (const TableCheck& t : tables) {
        rows.append({t.table, QString::number(t.fileRows), QString::number(t.serverRows),
                     t.hasAmounts ? data::amountText(t.fileAmount) : QStringLiteral("-"),
                     t.hasAmounts ? data::amountText(t.serverAmount) : QStringLiteral("-")});
        if (!t.same())
            rows.last() << QStringLiteral("<- distinto");
    }
    // Widths come from the five header columns over every row, headers included; the marker cell
    // is left out.
    QList<qsizetype> widths(heads.size(), 0);
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < heads.size(); ++c)
            widths[c] = std::max(widths[c], row.at(c).size());
    QString out;
    for (const QStringList& row : rows) {
        // The first column is left-aligned and the numbers right-aligned, two spaces apart; the
        // marker is appended as it is.
        QString line = row.at(0).leftJustified(widths[0]);
        for (qsizetype c = 1; c < row.size(); ++c)
            line += QStringLiteral("  ") +
                    (c < heads.size() ? row.at(c).rightJustified(widths[c]) : row.at(c));
        out += line + QLatin1Char('\n');
    }
    return out;
}

void grant(const QString& server, const QString& role) {
    // Only the address form is checked here; data::grantModuleAccess does the rest.
    if (!data::isServerLocation(server))
        throw ToolError(
            QStringLiteral("\"%1\" no es la dirección de una empresa en un servidor.").arg(server));
    data::grantModuleAccess(server, role);
}

QString autostartEntry() {
    // The autostart folder under the user's generic config location (on Linux usually
    // ~/.config/autostart), where desktop sessions launch entries at login.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/monvela.desktop");
}

void writeAutostart(const QString& dir, const QString& program) {
    const QFileInfo work(dir);
    // Checks for the literal name sempresas.dat in `dir`.
    if (!QFileInfo(QDir(dir).filePath(QStringLiteral("sempresas.dat"))).isFile())
        throw ToolError(QStringLiteral("\"%1\" no es una carpeta de empresa.").arg(dir));
    const QString entry = autostartEntry();
    ensureFolder(QFileInfo(entry).absolutePath());
    QString exec = program;
    // Backslashes are doubled before quotes are escaped; the reverse order would double the
    // backslashes added for quotes. For example, a\b"c becomes a\\b\"c inside the quoted Exec
    // value.
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // Path sets the working directory the program is started in, here the working folder's
    // absolute path.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Monvela\n"
                                        "Comment=Avisa de los cheques, notas de débito y cuentas "
                                        "que vencen\n"
                                        "Exec=\"%1\"\n"
                                        "Path=%2\n"
                                        "Icon=monvela\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(exec, work.absoluteFilePath());
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any earlier entry intact.
    QSaveFile file(entry);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw ToolError(QStringLiteral("No se pudo escribir \"%1\".").arg(entry));
}

void removeAutostart() {
    // A missing entry is not an error; only a failed removal of an existing one throws.
    const QString entry = autostartEntry();
    if (QFileInfo::exists(entry) && !QFile::remove(entry))
        throw ToolError(QStringLiteral("No se pudo borrar \"%1\".").arg(entry));
}

void writeNoticeSound(const QString& path) {
    // Two soft tones, 16-bit mono PCM at 22050 Hz.
    const int rate = 22050;
    QByteArray samples;
    const double tones[2] = {880.0, 1318.5};
    for (int t = 0; t < 2; ++t) {
        // 22050 * 18 / 100 = 3969 samples, about 0.18 s per tone, so 7938 samples and 15876 bytes
        // in all.
        const int count = rate * 18 / 100;
        for (int i = 0; i < count; ++i) {
            // The envelope falls from 1 to about exp(-3) ≈ 0.05 over each tone. With peak 0.45, s
            // * 32767 stays well inside the 16-bit range.
            const double envelope = std::exp(-3.0 * double(i) / count);
            const double s = std::sin(2.0 * M_PI * tones[t] * i / rate) * envelope * 0.45;
            // Casting through qint16 before quint16 keeps the two's-complement bits of negative
            // samples.
            appendLe16(samples, quint16(qint16(s * 32767)));
        }
    }
    QByteArray wav("RIFF");
    // The RIFF size counts everything after its first 8 bytes: the remaining 36 header bytes plus
    // the samples.
    appendLe32(wav, quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    // The PCM fmt chunk has 16 bytes.
    appendLe32(wav, 16);
    appendLe16(wav, 1); // PCM
    appendLe16(wav, 1); // mono
    appendLe32(wav, rate);
    // Byte rate: 22050 samples a second at 2 bytes each (mono, 16-bit) gives 44100.
    appendLe32(wav, rate * 2);
    // Block align is 2 bytes per frame; 16 bits per sample follows.
    appendLe16(wav, 2);
    appendLe16(wav, 16);
    wav.append("data");
    appendLe32(wav, quint32(samples.size()));
    wav.append(samples);
    QFile file(path);
    // Truncate keeps an older, longer file from leaving a tail. A short write is treated as a
    // failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(wav) != wav.size())
        throw ToolError(QStringLiteral("No se pudo escribir \"%1\".").arg(path));
}

} // namespace company
