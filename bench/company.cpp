// bench_company WORKDIR SERVER --installments N --documents M [--due-percent P]:
// a generated company on a server (the schema the connection's search path
// names), made by the company tool's generator as for a folder; WORKDIR gets
// the company table pointing at the server and the company's own files.

#include "Company.h"

#include "data/EngineError.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    company::GenerateOptions options;
    bool valid = args.size() >= 2 && args.size() % 2 == 0;
    for (qsizetype i = 2; valid && i + 1 < args.size(); i += 2) {
        bool ok = false;
        const qint64 value = args.at(i + 1).toLongLong(&ok);
        valid = ok && value >= 0;
        if (args.at(i) == QLatin1String("--installments"))
            options.installments = value;
        else if (args.at(i) == QLatin1String("--documents"))
            options.documents = value;
        else if (args.at(i) == QLatin1String("--due-percent"))
            options.duePercent = int(value);
        else
            valid = false;
    }
    if (!valid) {
        QTextStream(stderr) << "Uso: bench_company CARPETA SERVIDOR --installments N --documents M "
                               "[--due-percent P]\n";
        return 2;
    }
    try {
        company::generate(args.at(0), platform::Clock::instance().today(), options, args.at(1));
    } catch (const company::ToolError& e) {
        QTextStream(stderr) << "bench_company: " << e.text() << "\n";
        return 1;
    } catch (const data::EngineError& e) {
        QTextStream(stderr) << "bench_company: " << e.text() << "\n";
        return 1;
    }
    return 0;
}
