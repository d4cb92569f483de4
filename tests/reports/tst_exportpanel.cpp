/*
 * Tests the report page's export panel by clicking its buttons and checking the files left in the
 * module's report folder and the message boxes recorded. Each test builds an Export fixture, which
 * opens the report page of a company with the first report kind and an end date 30 days after the
 * company's today. readBack turns each written format back into plain text and spreadsheet
 * numbers, so everyFormat can look for every text of the preview page in it. layerIsModal and
 * windowsRestored check the enabled state of the module's menus, report panel, bar and notice
 * window while the panel is open and after it closes.
 */
#include "controls/Fonts.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/TextFile.h"
#include "reports/ExportPanel.h"
#include "reports/ExportReaders.h"
#include "reports/ReportPageFixture.h"
#include "reports/export/ExportFile.h"
#include "reports/export/SavedReport.h"
#include "support/Placement.h"
#include "support/RecordingMessageBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace banktest;
using namespace exportreaders;
using reports::ExportPanel;
using reports::exporting::ExportFormat;
using Icon = platform::MessageBoxService::Icon;

namespace {

const QString DefaultName = QStringLiteral("Transacciones Pendientes");
const QString CannotSave = QStringLiteral("El archivo no puede ser grabado.");

// The folder and the name are joined with no separator, so the folder text must already end in
// one; a name typed with a backslash, such as "Mayo\\Lista", appears in the message as typed.
QString createdIn(const shell::Tm3TransaccionesPendientesForm& module, const QString& name) {
    return QStringLiteral("El archivo ha sido creado en el directorio \"") + module.ReportsFolder +
           name + QLatin1Char('"');
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so checks on its contents fail instead
    // of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a reader of the file sees of its texts, blanks collapsed, and of the
// spreadsheet's number cells, as numbers.
struct FileTexts {
    QString text;
    QList<double> numbers;
};

FileTexts readBack(ExportFormat format, const QString& path) {
    const QByteArray bytes = readAll(path);
    FileTexts out;
    QString error, charset;
    bool officePi = false;
    switch (format) {
    case ExportFormat::Ascii:
        // The text export is read as Windows-1252 bytes through decode1252.
        out.text = platform::textfile::decode1252(bytes);
        break;
    case ExportFormat::Documento: {
        int breaks = 0;
        out.text = rtfParagraphs(bytes, &breaks).join(QLatin1Char('\n'));
        break;
    }
    case ExportFormat::Excel:
        // Number cells go to the numbers list; DateTime cells are turned from their ISO form back
        // to the preview's form, e.g. "2024-05-31T00:00:00.000" becomes "31/05/2024"; every other
        // cell joins the text, one per line.
        for (const auto& row : sheetRows(bytes, &error, &officePi))
            for (const SheetCell& cell : row) {
                if (cell.type == QLatin1String("Number"))
                    out.numbers << cell.value.toDouble();
                else if (cell.type == QLatin1String("DateTime"))
                    out.text += QDate::fromString(cell.value.left(10), Qt::ISODate)
                                    .toString(QStringLiteral("dd/MM/yyyy")) +
                                QLatin1Char('\n');
                else
                    out.text += cell.value + QLatin1Char('\n');
            }
        break;
    case ExportFormat::Html:
        for (const QStringList& page : htmlTexts(bytes, &error, &charset))
            out.text += page.join(QLatin1Char('\n')) + QLatin1Char('\n');
        break;
    case ExportFormat::Pdf:
        // pdfText works on the path and gives an empty text when no text can be taken out;
        // everyFormat skips the PDF row in that case.
        out.text = pdfText(path);
        break;
    // The saved report gives no text; everyFormat compares its pages directly and returns before
    // calling readBack.
    case ExportFormat::Pravix:
        break;
    }
    // Every run of whitespace, line breaks included, becomes one blank, so a preview text that the
    // export split over cells or lines can still be found as a substring once it too is
    // simplified.
    out.text = out.text.simplified();
    return out;
}

// Only spaces are removed; callers pass text that simplified has already reduced to single spaces.
QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

// The module window with the report page open, and the report of the
// company as its preview shows it.
struct Export {
    // Members are built in declaration order: the company first, then the page over it, and only
    // then can panel and module be bound to members of p.
    ReportCompany c;
    Page p;
    ExportPanel& panel = *p.page.PanelExportar;
    shell::Tm3TransaccionesPendientesForm& module = p.module;

    Export() {
        // Chooses the first report kind and pushes the end date 30 days past the company's today,
        // so the default export finds rows.
        p.page.SetRadioGroupReporteIndex(0);
        module.NorvaDateFinal->SetDate(c.today + 30);
    }
    bool layerIsModal() const {
        // True only while the panel shows and every other part of the module window is disabled.
        return panel.isVisible() && !module.MenuTransacciones->menuAction()->isEnabled() &&
               !module.MenuSistema->menuAction()->isEnabled() &&
               !module.PanelReporte->isEnabled() && !module.OutlookBar->isEnabled() &&
               !module.noticeWindow()->isEnabled();
    }
    bool windowsRestored() const {
        // The exact opposite of layerIsModal in every term, which is stricter than !layerIsModal:
        // a single part left disabled makes this false.
        return !panel.isVisible() && module.MenuTransacciones->menuAction()->isEnabled() &&
               module.MenuSistema->menuAction()->isEnabled() && module.PanelReporte->isEnabled() &&
               module.OutlookBar->isEnabled() && module.noticeWindow()->isEnabled();
    }
    // Opens the panel, picks the format by the radio index (0 Ascii, 1 Documento, 2 Excel, 3 Html,
    // 4 Pravix, 5 Pdf), types the name and presses "&Aceptar"; the outcome is left to the caller
    // to check.
    void exportAs(int index, const QString& name = DefaultName) {
        p.page.BExportar019->click();
        panel.SetRGExportarIndex(index);
        panel.SENombreReporte->setText(name);
        panel.BBAceptar3001->click();
    }
};

} // namespace

class TstExportPanel : public QObject {
    Q_OBJECT

    RecordingMessageBox* boxes = nullptr;

private slots:
    void initTestCase() {
        useSpanishFormats();
        controls::installFontSubstitutions();
    }
    // A fresh recorder per test, so each test's checks see only the boxes of its own run.
    void init() { boxes = new RecordingMessageBox; }
    void cleanup() {
        delete boxes;
        boxes = nullptr;
    }

    // The panel's controls and defaults; opened it holds the window as a
    // modal layer, and "&Cancelar" gives it back without writing anything.
    void panelAndCancel() {
        Export e;
        ExportPanel& panel = e.panel;
        QVERIFY(!panel.isVisible());
        QCOMPARE(panel.objectName(), QStringLiteral("PanelExportar"));
        QVERIFY(placement::atLeast(panel.size(), QSize(294, 145)));
        QCOMPARE(panel.Label38->text(), QStringLiteral(" Exportación"));
        QCOMPARE(panel.Label39->text(), QStringLiteral("Nombre del archivo destino :"));
        QCOMPARE(panel.RGExportar->title(), QStringLiteral("Tipo"));
        QStringList items;
        // The buttons are listed in child order, which here fixes the index of each format used by
        // exportAs.
        for (auto* item : panel.RGExportar->findChildren<QRadioButton*>())
            items << item->text();
        QCOMPARE(items, (QStringList{"Ascii", "Documento", "Excel", "Html", "Pravix", "Pdf"}));
        QCOMPARE(panel.RGExportarIndex(), 0);
        QCOMPARE(panel.SENombreReporte->text(), DefaultName);
        QCOMPARE(panel.BBAceptar3001->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(panel.BBCancelar3002->text(), QStringLiteral("&Cancelar"));
        // With index 0 and the default name the target is the report folder plus "Transacciones
        // Pendientes.Txt".
        QCOMPARE(panel.FilePath(), e.module.ReportsFolder + DefaultName + QStringLiteral(".Txt"));

        e.p.page.BExportar019->click();
        QVERIFY(e.layerIsModal());
        // Html is chosen before cancelling so the check below can tell a kept choice from the
        // default 0.
        panel.SetRGExportarIndex(3);
        panel.BBCancelar3002->click();
        QVERIFY(e.windowsRestored());
        // Cancelling writes nothing, not even a file for the format just chosen.
        QVERIFY(QDir(e.module.ReportsFolder).isEmpty());
        QVERIFY(boxes->calls.isEmpty());
        // The choices stay for the next export.
        QCOMPARE(panel.RGExportarIndex(), 3);
    }

    // Each format writes the report the preview shows, under the default name
    // and the format's extension in the company's report folder, and names
    // that place.
    void everyFormat_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("extension");
        QTest::newRow("Ascii") << 0 << ".Txt";
        QTest::newRow("Documento") << 1 << ".Doc";
        QTest::newRow("Excel") << 2 << ".Xls";
        QTest::newRow("Html") << 3 << ".Html";
        QTest::newRow("Pravix") << 4 << ".MTF";
        QTest::newRow("Pdf") << 5 << ".Pdf";
    }
    void everyFormat() {
        QFETCH(int, index);
        QFETCH(QString, extension);
        Export e;
        // The preview is run first to capture the pages the export must reproduce.
        e.p.page.BPreliminar003->click();
        QCOMPARE(e.p.previews.size(), 1);
        const PageStore& preview = e.p.previews.first();

        e.exportAs(index);
        const QString path = e.module.ReportsFolder + DefaultName + extension;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(boxes->texts(), QStringList{createdIn(e.module, DefaultName)});
        QCOMPARE(boxes->calls.first().icon, Icon::Information);
        QVERIFY(e.windowsRestored());
        // The report object the export builds is gone once the export ends.
        QVERIFY(!e.p.page.ReporteTransaccionesPendientes);
        QCOMPARE(e.p.previews.size(), 1); // no preview of its own

        const auto format = ExportFormat(index);
        // The saved report is compared page for page with the preview, so no text read-back is
        // needed.
        if (format == ExportFormat::Pravix) {
            const auto loaded = reports::exporting::SavedReport::load(path);
            QVERIFY(loaded);
            QCOMPARE(loaded->pages.size(), preview.pages.size());
            QVERIFY(loaded->pages == preview.pages);
            return;
        }
        if (format == ExportFormat::Pdf && pdfText(path).isEmpty())
            QSKIP("pdftotext is not installed");
        const FileTexts got = readBack(format, path);
        // Counts the spreadsheet's number cells, so a sheet that stored every amount as text fails
        // the final check.
        int amounts = 0;
        for (const auto& page : preview.pages)
            for (const TextOp* t : PageStore::texts(page)) {
                const QString shown = t->text.simplified();
                // The spreadsheet leaves out what the page header repeats.
                if (shown.isEmpty() || (format == ExportFormat::Excel && t->pageFrame))
                    continue;
                // An amount text that plainNumber accepts is looked up among the sheet's numbers;
                // any other text, and every text in the other formats, is looked up in the
                // read-back text.
                const auto number = reports::exporting::plainNumber(shown);
                if (format == ExportFormat::Excel && number) {
                    ++amounts;
                    QVERIFY2(got.numbers.contains(number->toDouble()), qPrintable(shown));
                } else {
                    // A PDF reader puts the blanks between words by their distance.
                    if (format == ExportFormat::Pdf)
                        QVERIFY2(withoutBlanks(got.text).contains(withoutBlanks(shown)),
                                 qPrintable(shown));
                    else
                        QVERIFY2(got.text.contains(shown), qPrintable(shown));
                }
            }
        if (format == ExportFormat::Excel)
            QVERIFY(amounts >= 5);
    }

    // A file of the same name is replaced whole; a name with a backslash
    // names a file in a folder below the report folder.
    void replacesAndFollowsFolders() {
        Export e;
        const QString old = e.module.ReportsFolder + DefaultName + QStringLiteral(".Html");
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100000, 'x'));
        }
        e.exportAs(3);
        const QByteArray html = readAll(old);
        QVERIFY(!html.contains("xxxx"));
        QVERIFY(html.contains("Alquiler"));

        boxes->clear();
        // The subfolder is made first; the export writes into it rather than creating it.
        QVERIFY(QDir(e.module.ReportsFolder).mkdir(QStringLiteral("Mayo")));
        e.exportAs(0, QStringLiteral("Mayo\\Lista"));
        QVERIFY(QFile::exists(e.module.ReportsFolder + QStringLiteral("Mayo/Lista.Txt")));
        QCOMPARE(boxes->texts(), QStringList{createdIn(e.module, QStringLiteral("Mayo\\Lista"))});
    }

    // A missing report folder: the saved report says it could not be written
    // and closes; the other formats show the reason and keep the panel open
    // until "&Cancelar". Never a success message.
    void missingReportFolder_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("Pravix") << 4;
        QTest::newRow("Ascii") << 0;
        QTest::newRow("Documento") << 1;
        QTest::newRow("Excel") << 2;
        QTest::newRow("Html") << 3;
        QTest::newRow("Pdf") << 5;
    }
    void missingReportFolder() {
        QFETCH(int, index);
        Export e;
        // Without the report folder every format fails to write.
        QVERIFY(QDir(e.module.ReportsFolder).removeRecursively());
        e.exportAs(index);
        QCOMPARE(boxes->calls.size(), 1);
        // Index 4 is the saved report: a warning and the panel closes; every other format shows an
        // error naming the file and keeps the panel modal.
        if (index == 4) {
            QCOMPARE(boxes->calls.first().icon, Icon::Warning);
            QCOMPARE(boxes->calls.first().text, CannotSave);
            QVERIFY(e.windowsRestored());
        } else {
            QCOMPARE(boxes->calls.first().icon, Icon::Error);
            QVERIFY2(boxes->calls.first().text.contains(DefaultName),
                     qPrintable(boxes->texts()[0]));
            QVERIFY(e.layerIsModal());
            e.panel.BBCancelar3002->click();
            QVERIFY(e.windowsRestored());
        }
        // A failed export does not create the folder again.
        QVERIFY(!QDir(e.module.ReportsFolder).exists());
        // The program goes on: the preview still runs.
        e.p.page.BPreliminar003->click();
        QCOMPARE(e.p.previews.size(), 1);
    }

    // An export that finds nothing writes no file and says so, as the preview
    // does: with nothing ticked, or nothing in the dates; an old file of the
    // name stays. With "Días de Vencimientos" ticked it is the due-date report.
    void nothingFoundAndDueDateReport() {
        Export e;
        // Unticking the three section boxes leaves nothing to report.
        e.p.page.CheckBTransP->setChecked(false);
        e.module.CheckBCtsxCobrar->setChecked(false);
        e.module.CheckBCtsxPagar->setChecked(false);
        e.exportAs(0, QStringLiteral("vacio"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Archivo sin información.")});
        QCOMPARE(boxes->calls.first().icon, Icon::Information);
        QVERIFY(!QFile::exists(e.module.ReportsFolder + QStringLiteral("vacio.Txt")));
        QVERIFY(e.windowsRestored());

        boxes->clear();
        const QString old = e.module.ReportsFolder + QStringLiteral("fuera.Txt");
        // An older file of the same name is written first to show that an empty result leaves it
        // untouched.
        QVERIFY(reports::exporting::saveFile(old, QByteArray("anterior"), nullptr));
        e.p.page.CheckBTransP->setChecked(true);
        // A range 100 to 200 days after today, beyond the company's dates, so the report finds
        // nothing.
        e.module.NorvaDateInicial->SetDate(e.c.today + 100);
        e.module.NorvaDateFinal->SetDate(e.c.today + 200);
        e.exportAs(0, QStringLiteral("fuera"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Archivo sin información.")});
        QCOMPARE(readAll(old), QByteArray("anterior"));
        // The start date is cleared and the end date set back to the fixture's, so the due-date
        // export below finds rows again.
        e.module.NorvaDateInicial->clear();
        e.module.NorvaDateFinal->SetDate(e.c.today + 30);

        boxes->clear();
        e.p.page.CheckBTransP->setChecked(true);
        // Ticking the due-date box turns the export into the due-date report, whose text carries
        // the "Por Vencer" heading.
        e.p.page.CBActivarVencimiento->click();
        e.exportAs(0, QStringLiteral("vencimientos"));
        QCOMPARE(boxes->texts(), QStringList{createdIn(e.module, QStringLiteral("vencimientos"))});
        const QString aging = platform::textfile::decode1252(
            readAll(e.module.ReportsFolder + QStringLiteral("vencimientos.Txt")));
        QVERIFY(aging.contains(QStringLiteral("Alquiler")));
        QVERIFY(aging.contains(QStringLiteral("Por Vencer")));
        // As with the pending report, the due-date report object is gone once its export ends.
        QVERIFY(!e.p.page.ReporteTransVencimiento);
    }
};

QTEST_MAIN(TstExportPanel)
#include "tst_exportpanel.moc"
