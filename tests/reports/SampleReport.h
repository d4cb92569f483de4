/*
 * Builds a report in its constructor whose bands take their texts from lambdas, and pairs it with
 * expectedLines, the texts a writer should produce for it. The detail band reads the rows list
 * through the row counter: needData lets it repeat while rows remain, and its beforePrint fills
 * both labels and advances the counter. The report's beforePrint sets the counter back, and the
 * total band adds up the raw amounts each time it prints. The lambdas capture this and references
 * to labels returned by addLabel, so the object has to stay where it is while its report runs.
 */
#pragma once

#include "core/Currency.h"
#include "core/Formats.h"
#include "reports/engine/Report.h"

#include <QList>
#include <QStringList>

// A two-page report with what the writers must carry: a bold title, texts
// with accents, quotes, markup and RTF specials, right-aligned amounts marked
// as such (one negative, one in millions), a total with a line above it, a page
// header from the second page on, an opaque heading and a band that starts a
// new page. The spreadsheet takes the descriptions in its first column and the
// amounts in its second.
struct SampleReport {
    struct Row {
        QString description;
        qint64 raw;
    };
    // The total line of expectedLines is these raw amounts summed: 10000000 − 2000000 +
    // 12345678900 = 12353678900.
    const QList<Row> rows = {
        {QStringLiteral("Cheque O'Brien"), 10000000},
        {QStringLiteral("Nota de Débito <ND> & \"otra\""), -2000000},
        {QStringLiteral("Pago {llaves} \\ barra €"), 12345678900},
    };

    reports::engine::Report report{QStringLiteral("Transacciones Pendientes")};
    // This is the index of the next row to print. The detail band reads and advances it, and the
    // report's beforePrint sets it back to 0.
    int row = 0;

    // The texts of every printed line, page by page, without their surrounding
    // blanks; amounts in the formats of the day.
    static QList<QList<QStringList>> expectedLines() {
        // The amount is trimmed because format15 pads amounts with leading blanks, and the
        // expected lines hold texts without their surrounding blanks.
        auto amount = [](qint64 raw) {
            return core::format15(core::Currency::fromRaw(raw)).trimmed();
        };
        // The first page has no "Pág." line because printFirstPageHeader is off. The second page
        // holds the header's page number, the trimmed headings and the note.
        return {{{"Compañía Demo, C.A.", "Fecha: 31/05/2024"},
                 {"Cheque O'Brien", amount(10000000)},
                 {"Nota de Débito <ND> & \"otra\"", amount(-2000000)},
                 {"Pago {llaves} \\ barra €", amount(12345678900)},
                 {"Total Transacciones : 3", amount(12353678900)}},
                {{"Pág.     2"}, {"Descripción", "Monto"}, {"Segunda página: fin"}}};
    }

    SampleReport() {
        using namespace reports::engine;
        report.printFirstPageHeader = false;
        // Resetting here lets one SampleReport run more than once over the same three rows.
        report.beforePrint = [this](Report&) { row = 0; };

        Band& title = report.addTitle(QStringLiteral("TitleBand1"), 50);
        ReportLabel& name = title.addLabel(QStringLiteral("LNombreEmpresa"),
                                           QStringLiteral("Compañía Demo, C.A."), 15, 16, 560);
        name.font.pixelSize = 16;
        name.font.bold = true;
        name.column = 0;
        name.cell = CellKind::Title;
        ReportLabel& date = title.addLabel(QStringLiteral("LFecha"),
                                           QStringLiteral("Fecha: 31/05/2024"), 583, 16, 140);
        date.column = 1;
        date.cell = CellKind::Title;

        Band& header = report.addPageHeader(QStringLiteral("PageHeaderBand1"), 30);
        ReportLabel& page = header.addLabel(QStringLiteral("LPagina"), QString(), 633, 2, 90);
        page.align = Align::Right;
        page.column = 1;
        // The text is set when the header prints, so it carries that page's number. The second
        // page reads "Pág.     2", and it is the first page to get a header.
        header.beforePrint = [this, &page](Band&) {
            page.text = QStringLiteral("Pág.     %1").arg(report.pageNumber());
        };

        Band& detail = report.addSubDetail(QStringLiteral("QRSubDetailDatosTransP"), 19);
        ReportLabel& description =
            detail.addLabel(QStringLiteral("QRLDescripcion"), QString(), 18, 0, 300);
        description.font.pixelSize = 11;
        description.column = 0;
        ReportLabel& amount = detail.addLabel(QStringLiteral("QRLMonto"), QString(), 500, 0, 222);
        amount.font.pixelSize = 11;
        amount.align = Align::Right;
        amount.amount = true;
        amount.column = 1;
        // This is asked before each detail print. It is true while row is 0, 1 or 2, so the band
        // prints three times.
        detail.needData = [this] { return row < rows.size(); };
        // The labels are filled from the current row and only then is row advanced, so the next
        // needData sees the following index.
        detail.beforePrint = [this, &description, &amount](Band&) {
            description.text = rows[row].description;
            amount.text = core::format15(core::Currency::fromRaw(rows[row].raw));
            ++row;
        };

        Band& total = report.addSubDetail(QStringLiteral("QRSubDetailTotalTransP"), 34);
        ReportLabel& count = total.addLabel(QStringLiteral("QRLRegistros"),
                                            QStringLiteral("Total Transacciones : 3"), 19, 4, 200);
        count.font.pixelSize = 11;
        count.column = 0;
        ReportLabel& sum = total.addLabel(QStringLiteral("QRLSubTotal"), QString(), 541, 4, 182);
        sum.font.pixelSize = 11;
        sum.align = Align::Right;
        sum.amount = true;
        sum.column = 1;
        sum.frame = ReportLabel::Top;
        // All the rows are summed again on each print, without using the row counter.
        total.beforePrint = [this, &sum](Band&) {
            core::Currency s;
            for (const Row& r : rows)
                s += core::Currency::fromRaw(r.raw);
            sum.text = core::format15(s);
        };

        Band& second = report.addSubDetail(QStringLiteral("QRSubDetailTotal"), 60);
        // This moves the headings and the note to a new page, which is why they make up the second
        // page together with the page number.
        second.forceNewPage = true;
        // The tuples hold const char* texts, hence fromUtf8 for the accented heading. The leading
        // blank is trimmed away in expectedLines.
        for (const auto& [text, x, w, column] :
             {std::tuple{" Descripción", 16, 300, 0}, {" Monto", 502, 219, 1}}) {
            ReportLabel& heading = second.addLabel(QString(), QString::fromUtf8(text), x, 0, w);
            heading.font.pixelSize = 11;
            heading.column = column;
            heading.cell = CellKind::Heading;
            // An opaque label with a background has its box filled before its text is drawn, as
            // tst_engine checks for a heading built this way.
            heading.transparent = false;
            heading.background = QColor(0xC0, 0xC0, 0xC0);
            heading.color = QColor(0, 0, 0x80);
        }
        // The note sits at y 30, below the headings at y 0, so it reads as a line of its own.
        second.addLabel(QStringLiteral("LNota"), QStringLiteral("Segunda página: fin"), 15, 30, 300)
            .column = 0;
    }
};
