#include "controls/Fonts.h"
#include "reports/ExportReaders.h"
#include "reports/ReportFigures.h"
#include "reports/export/ExportFile.h"
#include "reports/export/ExportFormat.h"
#include "support/RecordingMessageBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The spreadsheet and the word-processor file of the hand-worked reports, as
// LibreOffice reads them: the spreadsheet turned into CSV by Calc, every
// amount a number under its own heading; the document turned into a web page
// by Writer, every printed line a table row whose cells hold the line's texts.
// Slow (LibreOffice starts for each file): ctest label "office", left out of
// the quick path with "ctest -LE office". Without LibreOffice the test is
// skipped, unless MONVELA_REQUIRE_OFFICE is set (scripts/test sets it).

using namespace figures;
using reports::engine::CellKind;

Q_DECLARE_METATYPE(figures::Variant)

namespace {

QString office() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// LibreOffice converts the file into the folder; the converted file's path.
QString convert(const QString& file, const QString& filter, const QString& extension,
                const QString& folder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        office(),
        {QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
         QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder, file});
    if (!process.waitForFinished(300000))
        return QString();
    const QString out =
        QDir(folder).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension);
    return QFile::exists(out) ? out : QString();
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The rows of a CSV text: fields apart by commas, quoted where they hold one.
QList<QStringList> csvRows(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// An amount as Calc shows it in English (United States): "-1,234.50".
std::optional<QString> calcNumber(const QString& shown) {
    QString s = shown;
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !shown.contains(QLatin1Char('.')))
        return std::nullopt;
    return QString::number(value, 'f', 2);
}

// The tables of an XHTML page: each row's cell texts, blanks collapsed, the
// empty cells left out.
QList<QStringList> htmlRows(const QString& xhtml, QString* error) {
    QList<QStringList> rows;
    QXmlStreamReader reader(xhtml);
    int depth = 0;
    QString cell;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("tr"))
                rows << QStringList();
            else if (reader.name() == QLatin1String("td")) {
                ++depth;
                cell.clear();
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("td")) {
            --depth;
            if (!cell.simplified().isEmpty())
                rows.last() << cell.simplified();
        } else if (reader.isCharacters() && depth > 0) {
            cell += reader.text();
        }
    }
    *error = reader.hasError() ? reader.errorString() : QString();
    return rows;
}

// The headings an amount of each column of the spreadsheet stands under.
QMap<int, QStringList> headingsOfColumns(bool dueDate) {
    QMap<int, QStringList> h{{1, {"Totales"}}, {2, {"Pagados", "Saldo"}}, {3, {"Por Pagar"}}};
    if (!dueDate) {
        h[8] = {"Monto"};
        return h;
    }
    h[8] = {"Por Vencer"};
    h[9] = {"Vencido 1..30"};
    h[10] = {"Vencido 31..60"};
    h[11] = {"Vencido 61..90"};
    h[12] = {"Mas de 91"};
    h[13] = {"Total", "Monto"};
    return h;
}

} // namespace

class TstOffice : public QObject {
    Q_OBJECT

    RecordingMessageBox* boxes = nullptr;

private slots:
    void initTestCase() {
        if (office().isEmpty()) {
            if (qEnvironmentVariableIsSet("MONVELA_REQUIRE_OFFICE"))
                QFAIL("LibreOffice (soffice) is not installed");
            QSKIP("LibreOffice (soffice) is not installed");
        }
        banktest::useSpanishFormats();
        controls::installFontSubstitutions();
    }
    void init() { boxes = new RecordingMessageBox; }
    void cleanup() {
        delete boxes;
        boxes = nullptr;
    }

    void readByLibreOffice_data() {
        QTest::addColumn<Variant>("variant");
        Variant pending;
        pending.receivables = pending.payables = true;
        QTest::newRow("pending transactions") << pending;
        Variant dueDate = pending;
        dueDate.dueDate = true;
        QTest::newRow("due dates") << dueDate;
    }
    void readByLibreOffice() {
        QFETCH(Variant, variant);
        Module m;
        const PageStore store = m.preview(variant);
        QVERIFY(!store.pages.empty());
        const QString sheet = m.exportAs(variant, 2, QStringLiteral("Hoja"));
        const QString document = m.exportAs(variant, 1, QStringLiteral("Documento"));
        QCOMPARE(boxes->calls.size(), 2);
        QTemporaryDir dir;
        // MONVELA_KEEP_OFFICE keeps the converted files, to look at them.
        if (qEnvironmentVariableIsSet("MONVELA_KEEP_OFFICE")) {
            dir.setAutoRemove(false);
            for (const QString& file : {sheet, document})
                QFile::copy(file, dir.filePath(QFileInfo(file).fileName()));
            for (int format : {0, 3, 5})
                QFile::copy(m.exportAs(variant, format, QStringLiteral("Pagina")),
                            dir.filePath(QStringLiteral("Pagina") +
                                         reports::exporting::extensionOf(
                                             reports::exporting::ExportFormat(format))));
            for (size_t p = 0; p < store.pages.size(); ++p)
                reports::engine::pageImage(store, int(p), 1.0)
                    .save(dir.filePath(QStringLiteral("Preliminar%1.png").arg(p + 1)));
            qInfo("%s", qPrintable(dir.path()));
        }

        // Calc: the CSV of the sheet as it shows it, in English (United States).
        const QString csv =
            convert(sheet,
                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,"
                                   "true,true"),
                    QStringLiteral("csv"), dir.path());
        QVERIFY2(!csv.isEmpty(), "Calc did not convert the spreadsheet");
        const QList<QStringList> rows = csvRows(readText(csv));
        QList<QStringList> expected;
        for (const StoredPage& page : store.pages)
            for (const auto& line : reports::exporting::printedLines(page, false)) {
                QStringList cells;
                for (const TextOp* t : line.texts) {
                    while (cells.size() <= t->column)
                        cells << QString();
                    QString text = t->text.trimmed();
                    if (t->amount)
                        text = QString::number(reports::exporting::plainNumber(text)->toDouble(),
                                               'f', 2);
                    cells[t->column] = text;
                }
                expected << cells;
            }
        QCOMPARE(rows.size(), expected.size());
        const QMap<int, QStringList> headings = headingsOfColumns(variant.dueDate);
        int amounts = 0;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList got = rows[r];
            for (QString& cell : got)
                if (const auto number = calcNumber(cell))
                    cell = *number;
            while (!got.isEmpty() && got.last().isEmpty())
                got.removeLast();
            QCOMPARE(got, expected[r]);
            // Each amount under its own heading: the first text above it in
            // its column.
            for (int c = 0; c < rows[r].size(); ++c) {
                if (!calcNumber(rows[r][c]))
                    continue;
                ++amounts;
                QString above;
                for (int up = r - 1; up >= 0 && above.isEmpty(); --up) {
                    const QString cell = rows[up].value(c);
                    if (!cell.isEmpty() && !calcNumber(cell))
                        above = cell;
                }
                QVERIFY2(headings.value(c).contains(above),
                         qPrintable(QStringLiteral("%1 in column %2 under %3")
                                        .arg(rows[r][c])
                                        .arg(c)
                                        .arg(above)));
            }
        }
        QVERIFY(amounts > 50);

        // Writer: every printed line a table row, its texts in its cells.
        const QString html = convert(document, QStringLiteral("xhtml:XHTML Writer File:UTF8"),
                                     QStringLiteral("xhtml"), dir.path());
        QVERIFY2(!html.isEmpty(), "Writer did not convert the document");
        QString error;
        QList<QStringList> tableRows;
        for (const QStringList& row : htmlRows(readText(html), &error))
            if (!row.isEmpty())
                tableRows << row;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<QStringList> lines;
        for (const StoredPage& page : store.pages)
            for (const auto& line : reports::exporting::printedLines(page, true)) {
                QStringList texts;
                for (const TextOp* t : line.texts)
                    texts << t->text.simplified();
                lines << texts;
            }
        QCOMPARE(tableRows, lines);
    }
};

QTEST_MAIN(TstOffice)
#include "tst_office.moc"
