/*
 * Turns the command line of the company tool into one call of the company functions. main builds
 * the Qt application and hands the arguments after the program name to run. run takes the command
 * and removes "--switch DIR" for the four commands that accept it. It then decides from the first
 * remaining argument whether it names a server or a working folder, checks the argument count and
 * dispatches. Misuse prints the Spanish help and exits with 2. A ToolError or EngineError is
 * printed by main and exits with 1, and server connections are closed once run has finished or one
 * of those two errors was caught.
 */
#include "Company.h"

#include "data/Engine.h"
#include "data/EngineError.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The program to start at login: the one beside this tool (installed), the
// one of the same build tree, or whatever "monvela" the PATH finds.
QString programBesideTool() {
    // The candidates are tried in order: the program installed beside this tool, then the one in
    // the build tree's src folder. The first regular executable file wins, and its canonical path
    // resolves the "..".
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("monvela")),
                                     here.filePath(QStringLiteral("../src/monvela"))}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    // Neither candidate exists, so the bare name is left for the PATH lookup when the entry
    // starts.
    return QStringLiteral("monvela");
}

int usage() {
    QTextStream(stderr)
        << "Uso:\n"
           "  monvela-company create DIR\n"
           "  monvela-company create URI [--switch DIR]\n"
           "  monvela-company demo DIR\n"
           "  monvela-company demo URI [--switch DIR]\n"
           "  monvela-company add-user DIR|URI NOMBRE CLAVE [--no-access]\n"
           "  monvela-company generate DIR|URI [--switch DIR] --installments N --documents M\n"
           "      [--parties P] [--per-bank K] [--due-percent P] [--days-ahead D]\n"
           "      [--refresh-hours H] [--seed S]\n"
           "  monvela-company migrate DIR URI [--switch DIR]\n"
           "  monvela-company switch DIR URI\n"
           "  monvela-company grant URI ROL\n"
           "  monvela-company autostart DIR [--remove]\n"
           "\n"
           "DIR: la carpeta de trabajo de una empresa (donde está sempresas.dat); con DIR\n"
           "  las tablas son archivos en su carpeta de datos Empre001.\n"
           "URI: una empresa en un servidor PostgreSQL, como\n"
           "  postgresql://servidor/oficina?options=-csearch_path%3Dempre001\n"
           "  o palabras clave de libpq (\"service=oficina\", \"host=... dbname=...\"); la\n"
           "  empresa es el primer esquema de search_path. Las claves no van en la URI:\n"
           "  libpq las toma de ~/.pgpass o de un servicio (PGSERVICEFILE).\n"
           "--switch DIR: apunta la carpeta de trabajo DIR a la empresa del servidor\n"
           "  (FE_DIRDATOS de sempresas.dat); si DIR no tiene empresa, la prepara.\n"
           "migrate: copia a URI la empresa de archivos de DIR y compara filas e importes.\n"
           "switch: apunta DIR a una empresa que ya está en el servidor.\n"
           "grant: el rol ROL lee las tablas de la empresa y solo escribe las del módulo.\n";
    // Status 2 separates wrong usage from a command that failed (1) and from success (0).
    return 2;
}

// The options of "generate": each "--name value"; false on anything else.
bool generateOptions(const QStringList& args, company::GenerateOptions& o) {
    bool haveInstallments = false, haveDocuments = false;
    // Arguments are read in pairs. An odd count leaves a name without its value, which makes the
    // whole parse fail.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return false;
        bool ok = false;
        const qint64 value = args.at(i + 1).toLongLong(&ok);
        // Every option, whatever its name, must be a whole number from 0 to 100000000, so "--seed
        // -1" or "--due-percent abc" falls back to usage.
        if (!ok || value < 0 || value > 100000000)
            return false;
        const QString& name = args.at(i);
        if (name == QLatin1String("--installments")) {
            o.installments = value;
            haveInstallments = true;
        } else if (name == QLatin1String("--documents")) {
            o.documents = value;
            haveDocuments = true;
        } else if (name == QLatin1String("--parties")) {
            o.parties = value;
        } else if (name == QLatin1String("--per-bank")) {
            o.perBank = int(value);
        } else if (name == QLatin1String("--due-percent")) {
            o.duePercent = int(value);
        } else if (name == QLatin1String("--days-ahead")) {
            o.daysAhead = int(value);
        } else if (name == QLatin1String("--refresh-hours")) {
            o.refreshHours = int(value);
        } else if (name == QLatin1String("--seed")) {
            o.seed = quint32(value);
        } else {
            return false;
        }
    }
    // Both counts are required. An option given twice keeps its last value.
    return haveInstallments && haveDocuments;
}

// Takes "--switch DIR" out of the arguments: the folder, "" when absent;
// false when the option lacks its folder.
bool takeSwitch(QStringList& args, QString& folder) {
    // Only the first "--switch" and the word after it are removed; any later one stays among the
    // positional arguments.
    const qsizetype at = args.indexOf(QStringLiteral("--switch"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    folder = args.at(at + 1);
    args.remove(at, 2);
    // "--switch" followed by an empty argument counts as missing its folder.
    return !folder.isEmpty();
}

void madeOnServer(const QString& switchDir) {
    QTextStream out(stdout);
    if (switchDir.isEmpty())
        out << "Empresa creada en el servidor. Para trabajar con ella, apunte a ella la carpeta "
               "de trabajo de cada computadora:\n  monvela-company switch DIR URI\n";
    else
        out << "Empresa creada en el servidor; la carpeta de trabajo \"" << switchDir
            << "\" apunta a ella.\n";
}

int run(QStringList args) {
    // At least a command and one more argument are needed.
    if (args.size() < 2)
        return usage();
    const QString command = args.takeFirst();
    QString switchDir;
    const bool takesSwitch =
        command == QLatin1String("create") || command == QLatin1String("demo") ||
        command == QLatin1String("generate") || command == QLatin1String("migrate");
    // The switch is removed before the counts are checked, so "create URI --switch DIR" leaves
    // exactly one argument.
    if (takesSwitch && !takeSwitch(args, switchDir))
        return usage();
    if (args.isEmpty())
        return usage();
    const QString place = args.at(0);
    const bool server = data::isServerLocation(place);
    // --switch points a working folder at a server: only a company made there has one.
    if (!switchDir.isEmpty() && !server && command != QLatin1String("migrate"))
        return usage();
    // Read once here; only demo and generate use it.
    const core::TDateTime today = platform::Clock::instance().today();
    if (command == QLatin1String("create") && args.size() == 1) {
        if (server) {
            // An empty switchDir means only the tables are made on the server.
            company::create(switchDir, place);
            madeOnServer(switchDir);
        } else {
            company::create(place);
        }
    } else if (command == QLatin1String("demo") && args.size() == 1) {
        if (server) {
            company::createDemo(switchDir, today, place);
            madeOnServer(switchDir);
        } else {
            company::createDemo(place, today);
        }
    } else if (command == QLatin1String("add-user") && (args.size() == 3 || args.size() == 4)) {
        bool access = true;
        if (args.size() == 4) {
            if (args.at(3) != QLatin1String("--no-access"))
                return usage();
            access = false;
        }
        // With a server, an empty folder makes the user go straight to the company on that server.
        if (server)
            company::addUser(QString(), args.at(1), args.at(2), access, place);
        else
            company::addUser(place, args.at(1), args.at(2), access);
    } else if (command == QLatin1String("generate")) {
        company::GenerateOptions options;
        // The place is skipped, so only "--name value" pairs remain; extra or unknown words reject
        // the command.
        if (!generateOptions(args.mid(1), options))
            return usage();
        if (server) {
            company::generate(switchDir, today, options, place);
            madeOnServer(switchDir);
        } else {
            company::generate(place, today, options);
        }
    } else if (command == QLatin1String("migrate") && args.size() == 2) {
        // The comparison is printed even when the copy was not kept, so the differing tables can
        // be seen.
        const company::Migration m = company::migrate(place, args.at(1), switchDir);
        QTextStream out(stdout);
        out << company::checkTable(m.tables) << "\n";
        for (const QString& note : m.notes)
            out << note << "\n";
        if (!m.same) {
            out << "Las cifras del servidor no coinciden con las de los archivos: no se dejó "
                   "nada en el servidor.\n";
            // A mismatch ends with the same status as an error, though nothing was thrown.
            return 1;
        }
        out << "Las cifras coinciden: la empresa está copiada en el servidor.\n";
        if (!switchDir.isEmpty())
            out << "La carpeta de trabajo \"" << switchDir << "\" apunta al servidor.\n";
    } else if (command == QLatin1String("switch") && args.size() == 2) {
        // switch needs the folder first and the server second; reversed or both the same kind, it
        // is misuse.
        if (server || !data::isServerLocation(args.at(1)))
            return usage();
        company::pointAtServer(place, args.at(1));
    } else if (command == QLatin1String("grant") && args.size() == 2) {
        if (!server)
            return usage();
        company::grant(place, args.at(1));
    } else if (command == QLatin1String("autostart") && args.size() == 1) {
        // Even though only the folder is used here, the entry starts the program found beside this
        // tool.
        company::writeAutostart(place, programBesideTool());
    } else if (command == QLatin1String("autostart") && args.size() == 2 &&
               args.at(1) == QLatin1String("--remove")) {
        // The DIR argument is still required but is not used when removing.
        company::removeAutostart();
    } else {
        return usage();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Stays 1 when run throws one of the caught errors.
    int status = 1;
    try {
        status = run(app.arguments().mid(1));
    } catch (const company::ToolError& e) {
        QTextStream(stderr) << "monvela-company: " << e.text() << "\n";
    } catch (const data::EngineError& e) {
        QTextStream(stderr) << "monvela-company: " << e.text() << "\n";
    }
    // Any other exception leaves main before this call.
    data::closeServerConnections();
    return status;
}
