/*
 * Tests the report export writers end to end. Each test either builds a small PageStore of text,
 * line and box operations at known pixel positions, or runs the sample report through sampleStore.
 * The store is then turned into plain text, RTF, spreadsheet XML, HTML, PDF or the saved-report
 * format. The bytes are checked directly or read back through the exportreaders helpers and
 * compared with SampleReport::expectedLines. The current number formats are global state shared by
 * the tests; spreadsheetCells changes them, so init restores the defaults before every test. The
 * file-level tests check that exportStore and saveFile report failures with the system's reason
 * and leave no partial or extra file behind.
 */
#include "controls/Fonts.h"
#include "core/Formats.h"
#include "platform/TextFile.h"
#include "reports/ExportReaders.h"
#include "reports/SampleReport.h"
#include "reports/engine/Render.h"
#include "reports/export/ExportFile.h"
#include "reports/export/ExportFormat.h"
#include "reports/export/HtmlWriter.h"
#include "reports/export/PdfWriter.h"
#include "reports/export/RtfWriter.h"
#include "reports/export/SavedReport.h"
#include "reports/export/SpreadsheetWriter.h"
#include "reports/export/TextWriter.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cctype>

using namespace reports::engine;
using namespace reports::exporting;
using namespace exportreaders;

// QTest data columns and QFETCH carry values through QVariant, so ExportFormat and PageStore must
// be declared as metatypes for addColumn and QFETCH to accept them.
Q_DECLARE_METATYPE(reports::exporting::ExportFormat)
Q_DECLARE_METATYPE(reports::engine::PageStore)

namespace {

// Runs the sample report into a fresh store; a failed run stops the whole test binary through
// qFatal rather than failing one test.
PageStore sampleStore() {
    SampleReport sample;
    PageStore store;
    if (!sample.report.run(store))
        qFatal("the sample report did not run");
    return store;
}

// An unreadable file gives an empty array, so a later comparison with expected bytes fails instead
// of the test crashing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The box height is the line height of non-bold Arial at the given pixel size; setting bold
// afterwards, as the title does, leaves that height as it is.
TextOp makeText(qreal x, qreal y, qreal w, const QString& s, Align align = Align::Left,
                int pixelSize = 11) {
    TextOp op;
    op.rect = QRectF(x, y, w, lineHeight(FontSpec{QStringLiteral("Arial"), pixelSize, false}));
    op.text = s;
    op.font.pixelSize = pixelSize;
    op.align = align;
    return op;
}

} // namespace

class TstExport : public QObject {
    Q_OBJECT

private slots:
    // Fonts are substituted once for the whole run before any text is measured, and the default
    // formats are made current.
    void initTestCase() {
        controls::installFontSubstitutions();
        core::Formats::setCurrent(core::Formats());
    }
    // Runs before each test: spreadsheetCells makes other separators current, and plainNumbers and
    // the byte comparisons depend on the defaults being back.
    void init() { core::Formats::setCurrent(core::Formats()); }

    void textFileBytes() {
        PageStore store;
        store.margins = QMarginsF(30, 30, 30, 30);
        StoredPage first;
        TextOp title = makeText(42, 30, 300, QStringLiteral("Compañía € Demo"), Align::Left, 16);
        title.font.bold = true;
        first.ops.push_back(title);
        first.ops.push_back(makeText(618, 31, 120, QStringLiteral("Fecha: 31/05/2024")));
        // The grey box here and the rule line below draw nothing in the text file; only text
        // operations produce characters.
        first.ops.push_back(RectOp{QRectF(30, 58, 700, 16), QColor(Qt::gray)});
        first.ops.push_back(
            makeText(530, 60, 222, QStringLiteral("       1.000,00"), Align::Right));
        first.ops.push_back(makeText(48, 60, 100, QStringLiteral("Cheque")));
        first.ops.push_back(makeText(300, 60, 60, QStringLiteral("Centro"), Align::Center));
        first.ops.push_back(LineOp{QLineF(30, 80, 700, 80)});
        // "Colisión larga" takes columns 0 to 13 and "X" would start at column 5, so the X is
        // pushed to column 15, one blank after it.
        first.ops.push_back(makeText(30, 120, 100, QStringLiteral("Colisión larga")));
        first.ops.push_back(makeText(60, 120, 20, QStringLiteral("X")));
        // A text of blanks only adds no trailing blanks: the line still ends at the "X".
        first.ops.push_back(makeText(400, 120, 20, QStringLiteral("   ")));
        StoredPage second;
        second.ops.push_back(makeText(36, 30, 100, QStringLiteral("Página 2")));
        // Three pages give two form feeds in the expected bytes; the empty third page adds nothing
        // after the last one.
        store.pages = {first, second, StoredPage()};

        // Worked count: two blanks plus the 15-character title end at column 17, so 81 blanks
        // reach column 98. "   Cheque" ends at column 9, and "Centro", six wide and centred on 50,
        // starts at 47 and ends at 53. The eight characters of "1.000,00" end at 120, so they
        // start at 112 with their leading blanks dropped.
        auto pad = [](int n) { return QByteArray(n, ' '); };
        // Columns of 6 pixels from the left margin: the title at 12 px is column 2,
        // the date at 588 px column 98; the amount ends at column 120 (722 px), the
        // centred text is centred on column 50; the second label of the collision
        // moves one blank after the first. 47 px between the lines: 2 blank lines.
        const QByteArray expected = "  Compa\xf1\xed"
                                    "a \x80 Demo" +
                                    pad(98 - 17) +
                                    "Fecha: 31/05/2024\r\n"
                                    "   Cheque" +
                                    pad(47 - 9) + "Centro" + pad(112 - 53) +
                                    "1.000,00\r\n"
                                    "\r\n"
                                    "\r\n"
                                    "Colisi\xf3n larga X\r\n"
                                    "\f"
                                    " P\xe1gina 2\r\n"
                                    "\f";
        QCOMPARE(TextWriter::bytes(store), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Transacciones Pendientes.Txt"));
        QString error;
        QVERIFY(TextWriter::write(store, path, &error));
        // write must put the same bytes on disk that bytes() returns.
        QCOMPARE(readAll(path), expected);
    }

    // A name the code page cannot hold keeps its letters: the file goes in
    // UTF-8 after a byte-order mark.
    void textFileOutsideTheCodePage() {
        PageStore store;
        store.margins = QMarginsF(30, 30, 30, 30);
        StoredPage page;
        page.ops.push_back(makeText(30, 30, 300, QStringLiteral("Oficina Ω, año 2024")));
        store.pages = {page};
        QCOMPARE(TextWriter::bytes(store),
                 QByteArray("\xef\xbb\xbfOficina \xce\xa9, a\xc3\xb1o 2024\r\n"));
    }

    void textFileOfAReport() {
        const PageStore store = sampleStore();
        // The file is decoded as code page 1252 and split on form feeds, so the number of parts
        // must equal the expected page count.
        const QString text = platform::textfile::decode1252(TextWriter::bytes(store));
        const QStringList pages = text.split(QLatin1Char('\f'));
        const auto expected = SampleReport::expectedLines();
        QCOMPARE(pages.size(), expected.size());
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].endsWith(QLatin1String("\r\n")));
            QStringList lines = pages[p].split(QStringLiteral("\r\n"));
            // Each page ends in "\r\n", so the split leaves a last empty element; it and the blank
            // lines are dropped before the lines are counted.
            lines.removeLast();
            lines.removeAll(QString());
            QCOMPARE(lines.size(), expected[p].size());
            for (int l = 0; l < lines.size(); ++l) {
                qsizetype from = 0;
                // Each expected piece must appear after the end of the previous one in the same
                // line, so the order of the labels is checked but not their columns.
                for (const QString& piece : expected[p][l]) {
                    const qsizetype at = lines[l].indexOf(piece, from);
                    QVERIFY2(at >= 0, qPrintable(lines[l] + QLatin1String(" / ") + piece));
                    from = at + piece.size();
                }
            }
        }
        // The amounts of the rows end in one column.
        QStringList lines = pages[0].split(QStringLiteral("\r\n"));
        // Here removeAll drops the trailing empty element together with the blank lines, so
        // lines[1] to lines[3] are the first non-blank lines after the title; equal lengths show
        // their right-aligned amounts share the last column.
        lines.removeAll(QString());
        QVERIFY(lines[1].endsWith(QLatin1String("1.000,00")));
        QCOMPARE(lines[2].size(), lines[1].size());
        QCOMPARE(lines[3].size(), lines[1].size());
    }

    void rtfDocument() {
        const PageStore store = sampleStore();
        const QByteArray rtf = RtfWriter::bytes(store);
        // The header names ANSI code page 1252. Further on, letter paper is 8.5 × 1440 = 12240 by
        // 11 × 1440 = 15840 twips, and 10 mm margins round to 567 twips (10 / 25.4 × 1440 ≈
        // 566.9).
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        // Braces balance, the escaped ones aside.
        QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
        // Letter paper and margins of 10 mm in twips.
        QVERIFY(rtf.contains("\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567"));
        // The sample's two pages give exactly one page break between them.
        int pageBreaks = 0;
        const QStringList paragraphs = rtfParagraphs(rtf, &pageBreaks);
        QCOMPARE(pageBreaks, 1);
        // Paragraphs with no pieces, such as empty cells, are skipped; the rest, across both
        // pages, must match the expected lines in order.
        QList<QStringList> got;
        for (const QString& p : paragraphs)
            if (!piecesOf(p).isEmpty())
                got << piecesOf(p);
        QList<QStringList> expected;
        for (const auto& page : SampleReport::expectedLines())
            expected += page;
        QCOMPARE(got, expected);
        // A table row per line, a cell per label at its place: an empty cell
        // up to the description at 18 px, whose cell reaches up to the
        // amount's box; the amount from 500 to 722 px, aligned right; the
        // title bold.
        QVERIFY(
            rtf.contains("\\trowd\\trgaph0\\trleft0\\trrh-195\\cellx270\\cellx7500\\cellx10830\n"
                         "\\pard\\plain\\intbl\\cell\n\\pard\\plain\\intbl\\ql "
                         "{\\fs17 Cheque O'Brien}\\cell\n"
                         "\\pard\\plain\\intbl\\qr {\\fs17 1.000,00}\\cell\n\\row\n"));
        QVERIFY(rtf.contains("{\\fs24\\b Compa\\u241?\\u237?a Demo, C.A.}"));
        // Braces and backslashes in the text are escaped with a backslash, so they open no group
        // or control word.
        QVERIFY(rtf.contains("Pago \\{llaves\\} \\\\ barra \\u8364?"));
        // The line over the total is the top border of its cell; the silver
        // headings are shaded cells.
        QVERIFY(rtf.contains("\\clbrdrt\\brdrs\\brdrw10\\cellx10845"));
        // The colour table starts with an empty default entry, so silver is entry 1, the index the
        // shaded cells name with \clcbpat1.
        QVERIFY(rtf.contains("{\\colortbl;\\red192\\green192\\blue192;}"));
        QVERIFY(rtf.contains("\\clcbpat1\\cellx"));
    }

    // A text longer than its box wraps in its own cell: the cell of the text
    // after it starts where that text's box starts, and the row may grow.
    void rtfLongTextStaysInItsCell() {
        PageStore store;
        store.margins = QMarginsF(0, 0, 0, 0);
        StoredPage page;
        page.ops.push_back(makeText(3, 10, 40, QStringLiteral("Nota de Débito")));
        page.ops.push_back(makeText(44, 10, 58, QStringLiteral("30/04/2024")));
        page.ops.push_back(makeText(300, 10, 84, QStringLiteral("   1.000,00"), Align::Right));
        store.pages = {page};
        // With zero margins, pixels map straight to twips at 15 each. The first text's box ends at
        // 43 px (645). The date's cell runs on to where the amount's box starts at 300 px (4500),
        // and the amount ends at 384 px (5760). The positive \trrh195 is a minimum height, so
        // wrapped text can grow the row.
        QVERIFY(RtfWriter::bytes(store).contains(
            "\\trowd\\trgaph0\\trleft0\\trrh195\\cellx645\\cellx4500\\cellx5760\n"
            "\\pard\\plain\\intbl\\ql {\\fs17 Nota de D\\u233?bito}\\cell\n"
            "\\pard\\plain\\intbl\\ql {\\fs17 30/04/2024}\\cell\n"
            "\\pard\\plain\\intbl\\qr {\\fs17 1.000,00}\\cell\n\\row\n"));
    }

    // Both separator conventions run the same check, so the cell values must come out the same
    // either way.
    void spreadsheetCells_data() {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::newRow("comma decimals") << QChar(',') << QChar('.');
        QTest::newRow("point decimals") << QChar('.') << QChar(',');
    }
    void spreadsheetCells() {
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        core::Formats formats;
        formats.decimalSeparator = decimal;
        formats.thousandSeparator = thousands;
        // The formats are made current before sampleStore, so the report runs and prints its
        // amounts under these separators.
        core::Formats::setCurrent(formats);
        const PageStore store = sampleStore();
        QString error;
        bool officePi = false;
        // The writer's bytes are parsed back into rows of cells; parsing must report no error and
        // must set officePi.
        const auto rows = sheetRows(SpreadsheetWriter::bytes(store), &error, &officePi);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(officePi);

        // Numbers as "#" and their value; the texts as printed, without blanks
        // round them; what the page header repeats is left out.
        const QList<QStringList> expected = {{"Compañía Demo, C.A.", "Fecha: 31/05/2024"},
                                             {"Cheque O'Brien", "#1000.00"},
                                             {"Nota de Débito <ND> & \"otra\"", "#-200.00"},
                                             {"Pago {llaves} \\ barra €", "#1234567.89"},
                                             {"Total Transacciones : 3", "#1235367.89"},
                                             {"Descripción", "Monto"},
                                             {"Segunda página: fin"}};
        QList<QStringList> got;
        QList<int> amountColumns;
        for (const QList<SheetCell>& row : rows) {
            QStringList texts;
            for (const SheetCell& cell : row) {
                // Number cells are marked with '#' and their columns collected; every other cell
                // must be of type String.
                if (cell.type == QLatin1String("Number")) {
                    texts << QLatin1Char('#') + cell.value;
                    amountColumns << cell.column;
                } else {
                    QCOMPARE(cell.type, QStringLiteral("String"));
                    texts << cell.value;
                }
            }
            got << texts;
        }
        QCOMPARE(got, expected);
        // The amounts of the rows and their total are one column, under their
        // heading, to add up.
        QCOMPARE(amountColumns, QList<int>({2, 2, 2, 2}));
        // The heading "Monto" in the sixth row sits in the same column 2 as all four amounts.
        QCOMPARE(rows[5][1].column, 2);
        QCOMPARE(rows[5][1].value, QStringLiteral("Monto"));
    }

    // The cases assume the defaults set by init: ',' for decimals and '.' for thousands, so the
    // same text in the other convention is refused. Groups after the first need three digits and
    // the first at most three, and a trailing decimal separator is refused. The decimals are kept
    // as written: "0,00" gives "0.00" and "1234,5" gives "1234.5".
    void plainNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::newRow("padded") << "       1.234,56"
                                << "1234.56";
        QTest::newRow("negative millions") << "-1.234.567,00"
                                           << "-1234567.00";
        QTest::newRow("zero") << "0,00"
                              << "0.00";
        QTest::newRow("no groups") << "1234,5"
                                   << "1234.5";
        QTest::newRow("whole") << "12"
                               << "12";
        QTest::newRow("bad group") << "12.34,00"
                                   << "";
        QTest::newRow("first group too long") << "1234.567,00"
                                              << "";
        QTest::newRow("words") << "Total: 3"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("decimal separator only") << "12,"
                                                << "";
        QTest::newRow("the other separators") << "1,234.56"
                                              << "";
    }
    void plainNumbers() {
        QFETCH(QString, text);
        QFETCH(QString, number);
        const std::optional<QString> got = plainNumber(text);
        // A refused text compares as an empty string, so the empty expected values stand for no
        // number.
        QCOMPARE(got.value_or(QString()), number);
    }

    void htmlPage() {
        const PageStore store = sampleStore();
        const QByteArray html = HtmlWriter::bytes(store);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        // UTF-8 on disk, markup escaped.
        QVERIFY(html.contains("Compa\xc3\xb1\xc3\xad"
                              "a Demo"));
        QVERIFY(html.contains("&lt;ND&gt; &amp; "));
        QString error, charset;
        // htmlTexts parses the page back. The declared charset must be utf-8, and each parsed page
        // must hold the same texts as storeTexts of the matching stored page.
        const QList<QStringList> pages = htmlTexts(html, &error, &charset);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(charset, QStringLiteral("utf-8"));
        QCOMPARE(pages.size(), qsizetype(store.pages.size()));
        for (int p = 0; p < pages.size(); ++p)
            QCOMPARE(pages[p], storeTexts(store.pages[size_t(p)]));
        // Laid out as the preview: the first amount right-aligned against its
        // right edge (722 px of the band, 37.8 px of margin, of 816).
        QVERIFY(html.contains("right:56.20px"));
        // The right offset above is 816 − 37.8 − 722 = 56.20 px. The silver headings are filled
        // with #c0c0c0, and the sample's two pages give two page divisions.
        QVERIFY(html.contains("background:#c0c0c0"));
        QCOMPARE(html.count("<div class=\"page\""), 2);
        // No element is written "<div/>", which an HTML reader takes for an open one.
        QVERIFY(!QRegularExpression(QStringLiteral("<div[^>]*/>"))
                     .match(QString::fromUtf8(html))
                     .hasMatch());
    }

    // A text wider than its box is cut short in the web page as on the page:
    // in its box, with an ellipsis; one that fits is placed as it is.
    void htmlCutsWhatThePageCuts() {
        PageStore store;
        StoredPage page;
        page.ops.push_back(makeText(100, 50, 60, QStringLiteral("Distribuidora del Caribe")));
        page.ops.push_back(makeText(200, 50, 60, QStringLiteral("Corto")));
        store.pages = {page};
        // fittedText shows that the engine ends this text with an ellipsis at 60 px, so the web
        // page must cut it too.
        QCOMPARE(reports::engine::fittedText(std::get<TextOp>(page.ops[0])).back(), QChar(0x2026));
        const QString html = QString::fromUtf8(HtmlWriter::bytes(store));
        // The full text is written and the browser cuts it through the width, overflow:hidden and
        // text-overflow:ellipsis; the text that fits gets only its left position.
        QVERIFY(html.contains(QStringLiteral("left:100.00px;width:60.00px;overflow:hidden;"
                                             "text-overflow:ellipsis;\">Distribuidora del "
                                             "Caribe<")));
        QVERIFY(html.contains(QStringLiteral("left:200.00px;\">Corto<")));
    }

    // Three stores are used: the sample, one with no page, and one of edge values. The edge values
    // include characters beyond the basic plane, fractions such as 1/3, an empty text of zero
    // width, a 0.25 line from 1e-9 to 5e9 and a transparent box at a negative place, with an empty
    // page between two copies of the page.
    void savedReportRoundTrip_data() {
        QTest::addColumn<PageStore>("store");
        QTest::newRow("sample report") << sampleStore();
        QTest::newRow("no page") << PageStore();
        PageStore odd;
        odd.title = QStringLiteral("Ñandú \u4e2d\U0001F600");
        odd.paperSize = QSizeF(1056, 816);
        odd.margins = QMarginsF(0.1, 0.2, 0.3, 0.4);
        StoredPage page;
        TextOp t = makeText(1.0 / 3, 2.0 / 7, 0, QString(), Align::Center, 9);
        t.color = QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.5f);
        t.amount = true;
        t.column = 7;
        t.cell = CellKind::Date;
        t.pageFrame = true;
        t.font.family = QStringLiteral("Liberation Mono");
        page.ops.push_back(t);
        page.ops.push_back(LineOp{QLineF(1e-9, 3, 5e9, -4), QColor(), 0.25});
        page.ops.push_back(RectOp{QRectF(-1, -2, 3, 4), QColor(Qt::transparent)});
        odd.pages = {page, StoredPage(), page};
        QTest::newRow("odd values") << odd;
    }
    void savedReportRoundTrip() {
        QFETCH(PageStore, store);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Transacciones Pendientes.MTF"));
        QString error;
        QVERIFY2(SavedReport::save(store, path, &error), qPrintable(error));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith(SavedReport::magic()));
        // After the 8-byte magic come the two version bytes, 0 and 2.
        QCOMPARE(bytes.mid(8, 2), QByteArray("\x00\x02", 2));
        const std::optional<PageStore> loaded = SavedReport::load(path, &error);
        QVERIFY2(loaded, qPrintable(error));
        // The page count is checked on its own besides the store comparison.
        QVERIFY(*loaded == store);
        QCOMPARE(loaded->pages.size(), store.pages.size());
        // Exactly, not only within the comparison's tolerance.
        QCOMPARE(SavedReport::bytes(*loaded), bytes);
    }

    void savedReportRefusesWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = SavedReport::bytes(sampleStore());
        const QString damaged = QStringLiteral("El archivo \"%1\" está dañado o incompleto.");
        QTest::newRow("no saved report")
            << QByteArray("Transacciones\r\n")
            << QStringLiteral("El archivo \"%1\" no es un reporte guardado.");
        QTest::newRow("empty") << QByteArray()
                               << QStringLiteral("El archivo \"%1\" no es un reporte guardado.");
        // Byte 9 is the low byte of the version: 3 makes a later version, which gets its own
        // message naming the format number, and 0 makes a version that is refused as damaged.
        QByteArray later = good;
        later[9] = 3;
        QTest::newRow("later version")
            << later
            << QStringLiteral("El archivo \"%1\" fue grabado por una versión más reciente del "
                              "programa (formato 3).");
        QByteArray zero = good;
        zero[9] = 0;
        QTest::newRow("version 0") << zero << damaged;
        // The cuts at 9 and 10 end inside and just after the version; the others end further in,
        // down to one byte short. Data after the end is refused as well.
        for (qsizetype cut :
             {qsizetype(9), qsizetype(10), qsizetype(40), good.size() / 2, good.size() - 1})
            QTest::addRow("cut at %d", int(cut)) << good.left(cut) << damaged;
        QTest::newRow("data after the end") << good + QByteArray("x") << damaged;
        // A store of one page with one box: after the magic (8), the version (2),
        // the null title (4), the paper (16), the margins (32) and the two counts
        // (8) comes the kind of the operation.
        PageStore box;
        box.pages.push_back(StoredPage{{RectOp{QRectF(1, 2, 3, 4), QColor(Qt::red)}}});
        QByteArray kind = SavedReport::bytes(box);
        // 8 + 2 + 4 + 16 + 32 + 8 = 70, so byte 70 holds the kind; a box is kind 2 there, and 7
        // must be refused.
        QCOMPARE(int(kind[70]), 2);
        kind[70] = 7;
        QTest::newRow("unknown operation") << kind << damaged;
    }
    void savedReportRefusesWhatItCannotRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.MTF"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString error;
        QVERIFY(!SavedReport::load(path, &error));
        // The %1 in the message is replaced by the full path given to load.
        QCOMPARE(error, message.arg(path));
    }

    // A file of the first version (texts without their place in the
    // spreadsheet) is read, its texts as plain texts.
    void savedReportOfTheFirstVersion() {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.writeRawData(SavedReport::magic().constData(), int(SavedReport::magic().size()));
        out << quint16(1);
        // The stream version is set only after the magic and the version are written, and raw
        // bytes and quint16 are encoded the same under any stream version.
        out.setVersion(QDataStream::Qt_6_0);
        out << QStringLiteral("Viejo") << 816.0 << 1056.0 << 37.8 << 37.8 << 37.8 << 37.8;
        // One page holding one operation: kind 0, the box at 50,60 of 222 by 13, the text, the
        // font family, size and bold byte, the colour and two more bytes, which must come back as
        // an amount aligned right.
        out << quint32(1) << quint32(1) << quint8(0) << 50.0 << 60.0 << 222.0 << 13.0
            << QStringLiteral("1.000,00") << QStringLiteral("Arial") << qint32(11) << quint8(0)
            << QColor(Qt::black) << quint8(1) << quint8(1);
        QString error;
        const std::optional<PageStore> store = SavedReport::fromBytes(bytes, "viejo.MTF", &error);
        QVERIFY2(store, qPrintable(error));
        QCOMPARE(store->pages.size(), size_t(1));
        const TextOp* t = PageStore::texts(store->pages[0]).at(0);
        QCOMPARE(t->text, QStringLiteral("1.000,00"));
        QVERIFY(t->amount);
        QCOMPARE(t->align, Align::Right);
        // Fields the first version lacks take their defaults: no column (-1), a plain text cell
        // and no page frame.
        QCOMPARE(t->column, -1);
        QCOMPARE(t->cell, CellKind::Text);
        QVERIFY(!t->pageFrame);
    }

    void savedReportOfAMissingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("falta.MTF"));
        QString error;
        QVERIFY(!SavedReport::load(path, &error));
        QVERIFY(error.startsWith(QStringLiteral("No se puede leer el archivo \"%1\": ").arg(path)));
        // The fixed text around the path is 32 characters, so this requires the system's reason
        // after it to have at least two characters.
        QVERIFY(error.size() > path.size() + 33);
    }

    void pdfFile() {
        const PageStore store = sampleStore();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Transacciones Pendientes.Pdf"));
        QString error;
        QVERIFY2(PdfWriter::write(store, path, &error), qPrintable(error));
        const QByteArray pdf = readAll(path);
        // The MediaBox below must be 8.5 × 72 = 612 by 11 × 72 = 792 points, with or without
        // decimals.
        QVERIFY(pdf.startsWith("%PDF-"));
        // Letter paper, 612 by 792 points.
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 612(\\.0+)? 792(\\.0+)?\\]"))));
        // An empty result from pdfText is taken to mean the extraction tool is missing, and the
        // rest of the test is skipped.
        const QString text = pdfText(path);
        if (text.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the texts are not read back");
        // simplified() collapses the breaks and spacing that extraction adds, so each expected
        // piece is looked up as a run of words anywhere in the text.
        const QString flat = text.simplified();
        for (const auto& page : SampleReport::expectedLines()) {
            for (const QStringList& line : page) {
                for (const QString& piece : line)
                    QVERIFY2(flat.contains(piece.simplified()),
                             qPrintable(piece + QLatin1String(" in ") + flat));
            }
        }
        // One page of text per page of the report.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
    }

    // The signature is what the file must start with; for Ascii it may appear further in, since a
    // text line can begin with blanks.
    void everyFormatReportsFailure_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("Ascii") << ExportFormat::Ascii
                               << QByteArray("Compa\xf1\xed"
                                             "a Demo");
        QTest::newRow("Documento") << ExportFormat::Documento << QByteArray("{\\rtf1");
        QTest::newRow("Excel") << ExportFormat::Excel << QByteArray("<?xml");
        QTest::newRow("Html") << ExportFormat::Html << QByteArray("<!DOCTYPE html>");
        QTest::newRow("Pravix") << ExportFormat::Pravix << SavedReport::magic();
        QTest::newRow("Pdf") << ExportFormat::Pdf << QByteArray("%PDF-");
    }
    void everyFormatReportsFailure() {
        QFETCH(ExportFormat, format);
        QFETCH(QByteArray, signature);
        const PageStore store = sampleStore();
        QTemporaryDir dir;
        // extensionOf gives the file name the format's own extension.
        const QString name = QStringLiteral("Transacciones Pendientes") + extensionOf(format);

        // A missing folder: a clear error with the system's reason, and no file.
        const QString missing = dir.filePath(QStringLiteral("Reports/") + name);
        QString error;
        QVERIFY(!exportStore(format, store, missing, &error));
        const QString head = QStringLiteral("No se puede grabar el archivo \"%1\": ").arg(missing);
        QVERIFY2(error.startsWith(head), qPrintable(error));
        QVERIFY(error.size() > head.size());
        QVERIFY(!QFile::exists(missing));

        // A folder in the file's place.
        const QString folder = dir.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        // A folder at the target path must make the export fail without writing into it or leaving
        // any file beside it, hidden ones included.
        QVERIFY(!exportStore(format, store, folder, &error));
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir().rmdir(folder));

        // A file of the same name is replaced.
        const QString path = dir.filePath(name);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        // An existing file is overwritten: the new bytes start with the signature, hold none of
        // the old text, and leave the file as the only one in the folder.
        QVERIFY2(exportStore(format, store, path, &error), qPrintable(error));
        const QByteArray bytes = readAll(path);
        QVERIFY2(bytes.startsWith(signature) ||
                     (format == ExportFormat::Ascii && bytes.contains(signature)),
                 bytes.left(20).constData());
        QVERIFY(!bytes.contains("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    }

    void anAbandonedWriteLeavesTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Transacciones Pendientes.Txt"));
        // The byte-array form of saveFile writes "old" with no error string requested.
        QVERIFY(saveFile(path, QByteArray("old"), nullptr));
        QString error;
        // The callback writes part of its data and then fails with a reason. saveFile must return
        // false, put its usual head before that reason and keep the old bytes.
        QVERIFY(!saveFile(
            path,
            [](QIODevice& device, QString* reason) {
                device.write("half of the new");
                *reason = QStringLiteral("disco lleno");
                return false;
            },
            &error));
        QCOMPARE(error,
                 QStringLiteral("No se puede grabar el archivo \"%1\": disco lleno").arg(path));
        QCOMPARE(readAll(path), QByteArray("old"));
        // Only the original file remains, hidden files included, so nothing from the failed
        // attempt is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Transacciones Pendientes.Txt")});
    }

    // Each format is built from its index, so these lists tie every index to its caption and
    // extension and fix the order of the enum.
    void formatsKeepTheirIndexes() {
        QStringList captions, extensions;
        for (int i = 0; i < ExportFormatCount; ++i) {
            captions << captionOf(ExportFormat(i));
            extensions << extensionOf(ExportFormat(i));
        }
        QCOMPARE(captions, QStringList({"Ascii", "Documento", "Excel", "Html", "Pravix", "Pdf"}));
        QCOMPARE(extensions, QStringList({".Txt", ".Doc", ".Xls", ".Html", ".MTF", ".Pdf"}));
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include compiles the Q_OBJECT
// class declared in this source file.
QTEST_MAIN(TstExport)
#include "tst_export.moc"
