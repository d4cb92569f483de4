#include "accounts/AccountPages.h"
#include "controls/Fonts.h"
#include "platform/TextFile.h"
#include "reports/ExportReaders.h"
#include "reports/ReportFigures.h"
#include "reports/engine/Render.h"
#include "reports/export/ExportFile.h"
#include "reports/export/SavedReport.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "support/RecordingMessageBox.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace figures;
using namespace exportreaders;
using reports::engine::DrawOp;

Q_DECLARE_METATYPE(figures::Variant)

namespace {

const QString NoData = QStringLiteral("Archivo sin información.");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString createdIn(const Module& m, const QString& name) {
    return QStringLiteral("El archivo ha sido creado en el directorio \"") +
           m.module.ReportsFolder + name + QLatin1Char('"');
}

// The printed lines of a page as the writers take them, each as its texts.
QList<QStringList> printedTexts(const StoredPage& page, bool withFrame,
                                QString (*text)(const TextOp&)) {
    QList<QStringList> out;
    for (const auto& line : reports::exporting::printedLines(page, withFrame)) {
        QStringList texts;
        for (const TextOp* t : line.texts)
            texts << text(*t);
        out << texts;
    }
    return out;
}

QString trimmed(const TextOp& t) {
    return t.text.trimmed();
}

QString fitted(const TextOp& t) {
    return reports::engine::fittedText(t).trimmed();
}

// The pieces in this order on the line.
bool inOrder(const QString& line, const QStringList& pieces) {
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        const qsizetype at = line.indexOf(piece, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

Variant everySection(bool dueDate) {
    Variant v;
    v.receivables = v.payables = true;
    v.dueDate = dueDate;
    return v;
}

} // namespace

class TstReportFigures : public QObject {
    Q_OBJECT

    RecordingMessageBox* boxes = nullptr;

private slots:
    void initTestCase() {
        banktest::useSpanishFormats();
        controls::installFontSubstitutions();
    }
    void init() { boxes = new RecordingMessageBox; }
    void cleanup() {
        delete boxes;
        boxes = nullptr;
    }

    // Every figure of the preview as worked out by hand: the bank section in
    // the Spanish order of descriptions ("Ñandú" before "Transacción 2" before
    // "Transacción 10" before "Zeta"), an account without a balance row with
    // its installments and a balance of 0,00, the parties by code and their
    // documents by due date and number; every amount under its own heading
    // and no text over another.
    void previewsWorkedOutByHand_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::newRow("pending transactions, every section")
            << everySection(false) << false << expected::pendingReport();
        QTest::newRow("due dates, every section")
            << everySection(true) << true << expected::dueDateReport();
        Variant paid;
        paid.condition = 1;
        QTest::newRow("paid installments") << paid << false << expected::paidInstallments();
        Variant ahead;
        ahead.bank = false;
        ahead.payables = true;
        ahead.dueDate = true;
        ahead.analysis = 1;
        QTest::newRow("payables to fall due") << ahead << true << expected::payablesToFallDue();
    }
    void previewsWorkedOutByHand() {
        QFETCH(Variant, variant);
        QFETCH(bool, columns);
        QFETCH(QList<QStringList>, lines);
        Module m;
        const PageStore store = m.preview(variant);
        QCOMPARE(boxes->texts(), QStringList());
        const QList<QStringList> got = bodyLines(store, columns);
        for (int i = 0; i < std::min(got.size(), lines.size()); ++i)
            QCOMPARE(got[i], lines[i]);
        QCOMPARE(got.size(), lines.size());
        QCOMPARE(amountsOutOfColumn(store), QStringList());
        QCOMPARE(overprinted(store), QStringList());
        // Only long names and descriptions are cut short at their box; kinds,
        // dates, codes and amounts print whole.
        const QRegularExpression description(QStringLiteral("^[A-Z]+-[0-9]+ de "));
        for (const StoredPage& page : store.pages)
            for (const TextOp* t : PageStore::texts(page))
                if (reports::engine::fittedText(*t) != t->text)
                    QVERIFY2(t->text == Caribe || description.match(t->text).hasMatch(),
                             qPrintable(t->text));
    }

    // A section without rows is left out: it carries no party of another
    // section and no total of rows it does not list.
    void emptySectionsAreLeftOut_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QList<QStringList>>("lines");
        using namespace expected;
        Variant receivablesOnly = everySection(false);
        receivablesOnly.bank = false;
        receivablesOnly.to = HandCompany::day(31, 5);
        QList<QStringList> r = companyHeader();
        const QList<QStringList> all = pendingReport();
        const qsizetype from = all.indexOf(QStringList{"Cuentas por Cobrar"});
        const qsizetype to = all.indexOf(QStringList{"Total", "2.140,00"});
        r << all.mid(from, 1) << QStringList{"Hasta:", "31/05/2024"}
          << all.mid(from + 1, to - from);
        QTest::newRow("receivables and payables up to 31/05: no payables") << receivablesOnly << r;

        Variant summer = everySection(false);
        summer.from = HandCompany::day(1, 6);
        summer.to = HandCompany::day(31, 7);
        QList<QStringList> s = companyHeader();
        s += QList<QStringList>{{"Transacciones Pendientes"},
                                {"Banco"},
                                {"Desde:", "01/06/2024"},
                                {"Hasta:", "31/07/2024"},
                                {"Condiciones: Por Pagar/Pagadas"},
                                TransactionHeadings,
                                {"Alquiler", "Banco Uno", "0102-001", "Inmobiliaria O'Hara"},
                                InstallmentHeadings,
                                {"Cheque", "30/06/2024", "3 - 3", "Por Pagar", "200,00"},
                                {"Total Transacciones : 1", "200,00"},
                                {"Totales", "Pagados", "Por Pagar"},
                                {"Total Cheques:", "200,00", "0,00", "200,00"},
                                {"Total Notas de Débito:", "0,00", "0,00", "0,00"},
                                {"Total Transacciones", "200,00", "0,00", "200,00"},
                                {"Banco", "Numero de Cuenta", "Saldo", "Por Pagar"},
                                {"Banco Uno", "0102-001", "10.000,00", "200,00"},
                                {"Cuentas por Pagar"},
                                {"Desde:", "01/06/2024"},
                                {"Hasta:", "31/07/2024"}};
        const qsizetype payables = all.indexOf(QStringList{"Cuentas por Pagar"});
        s += all.mid(payables + 1);
        QTest::newRow("every section from 01/06 to 31/07: no receivables") << summer << s;
    }
    void emptySectionsAreLeftOut() {
        QFETCH(Variant, variant);
        QFETCH(QList<QStringList>, lines);
        Module m;
        const PageStore store = m.preview(variant);
        QCOMPARE(bodyLines(store), lines);
        QCOMPARE(boxes->texts(), QStringList());
        // The file holds what the preview shows.
        const QString path = m.exportAs(variant, 4, QStringLiteral("vacias"));
        const auto saved = reports::exporting::SavedReport::load(path);
        QVERIFY(saved);
        QCOMPARE(bodyLines(*saved), lines);
    }

    // Every format read back as its reader reads it holds the preview's
    // pages: the text file, the word-processor file through an RTF reader, the
    // spreadsheet's cells (each in its column, amounts as numbers, dates as
    // dates), the web page's texts, the saved report and the PDF's text.
    void exportsReadLikeThePreview_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("pending transactions") << everySection(false);
        QTest::newRow("due dates") << everySection(true);
    }
    void exportsReadLikeThePreview() {
        QFETCH(Variant, variant);
        Module m;
        const PageStore store = m.preview(variant);
        QVERIFY(store.pages.size() >= 2);
        const QString name = QStringLiteral("Reporte");
        QStringList created;
        auto exported = [&](int format) {
            const QString path = m.exportAs(variant, format, name);
            created << createdIn(m, name);
            return readAll(path);
        };

        // Text: each printed line whole, its texts in their order, the pages apart.
        const QStringList textPages =
            platform::textfile::decode1252(exported(0)).split(QLatin1Char('\f'));
        QCOMPARE(textPages.size(), qsizetype(store.pages.size()));
        for (size_t p = 0; p < store.pages.size(); ++p) {
            QStringList lines = textPages[qsizetype(p)].split(QStringLiteral("\r\n"));
            lines.removeAll(QString());
            const auto expected = printedTexts(store.pages[p], true, trimmed);
            QCOMPARE(lines.size(), expected.size());
            for (int l = 0; l < lines.size(); ++l)
                QVERIFY2(inOrder(lines[l], expected[l]),
                         qPrintable(lines[l] + QStringLiteral(" / ") + expected[l].join('|')));
        }

        // Word processor: a table row per printed line, a cell per text.
        int pageBreaks = 0;
        QList<QStringList> rows;
        const QByteArray rtf = exported(1);
        for (const QString& row : rtfParagraphs(rtf, &pageBreaks))
            if (!piecesOf(row).isEmpty())
                rows << piecesOf(row);
        QList<QStringList> lines;
        for (const StoredPage& page : store.pages)
            lines += printedTexts(page, true, trimmed);
        QCOMPARE(rows, lines);
        QCOMPARE(int(rtf.count("\\row\n")), int(lines.size()));
        QCOMPARE(pageBreaks, int(store.pages.size()) - 1);

        // Spreadsheet: the printed lines without the page frame, each text in
        // its column, amounts as numbers and dates as dates.
        QString error;
        bool officePi = false;
        const auto sheet = sheetRows(exported(2), &error, &officePi);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<QList<SheetCell>> expectedSheet;
        for (const StoredPage& page : store.pages)
            for (const auto& line : reports::exporting::printedLines(page, false)) {
                QList<SheetCell> cells;
                for (const TextOp* t : line.texts) {
                    SheetCell c{t->column + 1, QStringLiteral("String"), t->text.trimmed()};
                    if (t->amount) {
                        c.type = QStringLiteral("Number");
                        c.value = *reports::exporting::plainNumber(c.value);
                    } else if (t->cell == reports::engine::CellKind::Date) {
                        c.type = QStringLiteral("DateTime");
                        c.value = QDate::fromString(c.value, QStringLiteral("dd/MM/yyyy"))
                                      .toString(QStringLiteral("yyyy-MM-dd")) +
                                  QStringLiteral("T00:00:00.000");
                    }
                    QVERIFY2(t->column >= 0, qPrintable(t->text));
                    cells << c;
                }
                expectedSheet << cells;
            }
        QCOMPARE(sheet.size(), expectedSheet.size());
        for (int r = 0; r < sheet.size(); ++r) {
            QCOMPARE(sheet[r].size(), expectedSheet[r].size());
            for (int c = 0; c < sheet[r].size(); ++c) {
                QCOMPARE(sheet[r][c].column, expectedSheet[r][c].column);
                QCOMPARE(sheet[r][c].type, expectedSheet[r][c].type);
                QCOMPARE(sheet[r][c].value, expectedSheet[r][c].value);
            }
        }

        // Web page: the texts of each page.
        QString charset;
        const auto html = htmlTexts(exported(3), &error, &charset);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(html.size(), qsizetype(store.pages.size()));
        for (size_t p = 0; p < store.pages.size(); ++p)
            QCOMPARE(html[qsizetype(p)], storeTexts(store.pages[p]));

        // Saved report: the pages themselves.
        const auto saved = reports::exporting::SavedReport::fromBytes(exported(4), name);
        QVERIFY(saved);
        QVERIFY(saved->pages == store.pages);

        // PDF: every text of each page as the page prints it.
        const QByteArray pdf = exported(5);
        QVERIFY(pdf.startsWith("%PDF-"));
        const QString pdfPath = m.module.ReportsFolder + name + QStringLiteral(".Pdf");
        const QString text = pdfText(pdfPath);
        if (!text.isEmpty()) {
            const QStringList pdfPages = text.split(QLatin1Char('\f'));
            for (size_t p = 0; p < store.pages.size(); ++p) {
                const QString page = withoutBlanks(pdfPages.value(qsizetype(p)));
                for (const TextOp* t : PageStore::texts(store.pages[p]))
                    QVERIFY2(page.contains(withoutBlanks(fitted(*t))), qPrintable(t->text));
            }
        }
        QCOMPARE(boxes->texts(), created);
    }

    // An export after a preview holds what the first export held, and what
    // the preview of the same choices shows; a run that finds nothing says so
    // and writes no file.
    void exportAfterPreview() {
        Module m;
        Variant receivables;
        receivables.bank = false;
        receivables.receivables = true;
        const QString first = m.exportAs(receivables, 4, QStringLiteral("antes"));
        const auto before = reports::exporting::SavedReport::load(first);
        QVERIFY(before);
        QVERIFY(bodyLines(*before).contains(QStringList{"Total", "2.140,00"}));

        const PageStore shown = m.preview(receivables);
        QVERIFY(shown.pages == before->pages);
        const auto after = reports::exporting::SavedReport::load(
            m.exportAs(receivables, 4, QStringLiteral("despues")));
        QVERIFY(after);
        QVERIFY(after->pages == shown.pages);
        QCOMPARE(boxes->texts(), QStringList({createdIn(m, QStringLiteral("antes")),
                                              createdIn(m, QStringLiteral("despues"))}));

        // Nothing in the dates: the message of the preview, and no file.
        boxes->clear();
        receivables.from = HandCompany::day(1, 8);
        const QString none = m.exportAs(receivables, 0, QStringLiteral("nada"));
        QCOMPARE(boxes->texts(), QStringList{NoData});
        QVERIFY(!QFile::exists(none));
        QVERIFY(!m.panel.isVisible());
    }

    // The bank selector of the report page shows the bank the bank page
    // chose, though the new-transaction page emptied it on the way, and the
    // report filtered by bank uses it: its transactions only, with the
    // account's condition line.
    void bankSelectorFollowsTheBankPage() {
        Module m;
        banktest::openBankPage(m.program);
        banktest::chooseBank(m.module.CBanco, QStringLiteral("Banco Dos"));
        QCOMPARE(m.module.Pending->NorvaListTransPendiente->Count(), 2);
        m.module.OutlookBar->setActiveGroup(banktest::Form::GroupTransaccion);
        m.module.OutlookBar->clickItem(banktest::Form::GroupTransaccion, 0);
        QCOMPARE(m.module.CBanco->displayText(), QString());
        m.module.OutlookBar->setActiveGroup(banktest::Form::GroupPendientes);
        m.openReportPage();
        QCOMPARE(m.module.CBanco->displayText(), QStringLiteral("Banco Dos"));
        QCOMPARE(m.module.CBanco->lookupValue(), QStringLiteral("0134-002"));

        m.page.CheckBoxActivarfiltros->setChecked(true);
        Variant v;
        v.condition = 2;
        const QList<QStringList> lines = bodyLines(m.preview(v));
        QVERIFY(lines.contains(QStringList{"Nro de Cuenta: 0134-002"}));
        QVERIFY(lines.contains(QStringList{"Transacción 2", "Banco Dos", "0134-002", "Agua C.A."}));
        QVERIFY(
            lines.contains(QStringList{"Transacción 10", "Banco Dos", "0134-002", "Eléctrica"}));
        QVERIFY(!lines.contains(
            QStringList{"Alquiler", "Banco Uno", "0102-001", "Inmobiliaria O'Hara"}));
        QVERIFY(lines.contains(QStringList{"Total Transacciones", "125,00", "0,00", "125,00"}));
        QVERIFY(lines.contains(QStringList{"Banco Dos", "0134-002", "5.000,00", "125,00"}));
        QCOMPARE(boxes->texts(), QStringList());
    }

    // The notice's "&Imprimir" over the bank list: every installment the
    // notice lists is in the report, the one of an account without a balance
    // row too, with a balance of 0,00.
    void noticePrintHasEveryListedInstallment() {
        Module m;
        m.module.TimerEsperaTimer();
        shell::TAvisoTransaccionesPendientesForm& notice = *m.module.noticeWindow();
        notice.Timer2Timer();
        notice.PressGroupButton(notice.KindButton(0));
        controls::TNorvaList* list = notice.NorvaListAvisoPen;
        QCOMPARE(list->Count(), 6);
        list->SetItemIndex(0);
        emit list->customContextMenuRequested(QPoint(5, 5));
        notice.PopupAviso->hide();
        notice.Imprimir1->trigger();
        QCOMPARE(m.previews.size(), 1);
        const QList<QStringList> lines = bodyLines(m.previews.first());
        for (const QStringList& row :
             QList<QStringList>{{"Cheque", "31/05/2024", "2 - 3", "Por Pagar", "150,00"},
                                {"Nota de Débito", "30/04/2024", "1 - 2", "Por Pagar", "40,00"},
                                {"Cheque", "15/05/2024", "2 - 2", "Por Pagar", "30,00"},
                                {"Cheque", "01/03/2024", "1 - 1", "Por Pagar", "75,00"},
                                {"Nota de Débito", "01/04/2024", "1 - 1", "Por Pagar", "50,00"},
                                {"Nota de Débito", "02/03/2024", "1 - 2", "Por Pagar", "25,00"},
                                {"Total Transacciones", "370,00", "0,00", "370,00"},
                                {"Banco Uno", "0102-001", "10.000,00", "175,00"},
                                {"Banco Dos", "0134-002", "5.000,00", "125,00"},
                                {"Ñandú Ahorro", "0177-004", "0,00", "70,00"}})
            QVERIFY2(lines.contains(row), qPrintable(row.join(QLatin1Char('|'))));
        QCOMPARE(boxes->texts(), QStringList());
    }

    // Names in the Spanish order, whatever order the suite stored them in:
    // the bank and customer selectors, the documents by due date (two
    // customers of one name together), the notice's receivables.
    void spanishOrder() {
        Module m;
        controls::LookupCombo* banks = m.module.CBanco;
        banks->showPopup();
        QStringList shown;
        for (int r = 0; r < banks->rowCount(); ++r)
            shown << banks->rowText(r, 0);
        banks->hidePopup();
        QCOMPARE(shown, QStringList({"Banco Dos", "Banco Tres", "Banco Uno", "Ñandú Ahorro",
                                     "Zeta Ahorro"}));

        m.module.OutlookBar->clickItem(banktest::Form::GroupCuentas, 0);
        controls::LookupCombo* customers = m.module.CClientes;
        customers->showPopup();
        shown.clear();
        for (int r = 0; r < customers->rowCount(); ++r)
            shown << customers->rowText(r, 0);
        customers->hidePopup();
        QCOMPARE(shown,
                 QStringList({Perez, Perez, Dagostino, Caribe, "Ñandú Tours", "Zeta Motors"}));

        m.module.OutlookBar->clickItem(banktest::Form::GroupCuentas, 2);
        accounts::AccountPages& pages = *m.module.Accounts;
        m.module.EFechaDesdeCts->clear();
        m.module.EFechaHastaCts->clear();
        pages.BBuscarCts006->click();
        shown.clear();
        for (int r = 0; r < pages.NorvaListFechaCtas->Count(); ++r)
            if (const auto* d = pages.NorvaListFechaCtas->RecordAs<accounts::TCuentas>(r))
                shown << d->Descripcion;
        QCOMPARE(shown, QStringList({Perez, Perez, Perez, Perez, Perez, Dagostino, Dagostino,
                                     Dagostino, Caribe, "Ñandú Tours", "Zeta Motors"}));

        shown.clear();
        for (const auto& d : m.module.OpenReceivables)
            shown << d->Descripcion;
        QCOMPARE(shown, QStringList({Perez, Dagostino, Caribe, "Ñandú Tours", "Zeta Motors"}));
        QCOMPARE(boxes->texts(), QStringList());
    }

    // A name longer than its column is cut short on the page, before the
    // telephone beside it: in the telephone's box nothing prints but the
    // telephone.
    void longNamesAreCutAtTheirBox() {
        Module m;
        const PageStore store = m.preview(everySection(false));
        for (size_t p = 0; p < store.pages.size(); ++p) {
            const TextOp* name = nullptr;
            const TextOp* phone = nullptr;
            for (const TextOp* t : PageStore::texts(store.pages[p])) {
                if (t->text == Caribe)
                    name = t;
                if (t->text == QLatin1String("0212-666"))
                    phone = t;
            }
            if (!name)
                continue;
            QVERIFY(phone);
            const QFontMetricsF metrics(reports::engine::toQFont(name->font));
            const qreal phoneEnd = phone->rect.left() + metrics.horizontalAdvance(phone->text) + 2;
            // Whole, the name would run past the telephone.
            QVERIFY(name->rect.left() + metrics.horizontalAdvance(Caribe) > phoneEnd + 20);
            QVERIFY(reports::engine::fittedText(*name).endsWith(QChar(0x2026)));
            const qreal scale = 2;
            const QImage image = reports::engine::pageImage(store, int(p), scale);
            int inked = 0;
            for (int x = int(std::ceil(phoneEnd * scale)); x < int(phone->rect.right() * scale);
                 ++x)
                for (int y = int(name->rect.top() * scale); y < int(name->rect.bottom() * scale);
                     ++y)
                    inked += qGray(image.pixel(x, y)) < 200;
            QCOMPARE(inked, 0);
            return;
        }
        QFAIL("the long name is not printed");
    }
};

QTEST_MAIN(TstReportFigures)
#include "tst_reportfigures.moc"
