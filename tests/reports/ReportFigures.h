/*
 * Drives the module window's report page on the hand-worked company and holds the expected figures
 * its reports must show. Module builds the company before the program, ticks receivables and
 * payables in the configuration, shows the module, replaces the preview runner so each preview's
 * PageStore is kept in previews, and opens the report page. choose must run before every preview
 * or export so that each control is set from a Variant and nothing carries over from the run
 * before. printedExtent, overprinted and amountsOutOfColumn check the layout of a preview's pages.
 * The expected lists give each printed line as its pieces, and an amount written as "value@n"
 * names the column it must fall in.
 */
#pragma once

// The hand-worked company on the module window's report page, the report
// variants run on it with the figures worked out by hand, and readers of the
// preview's pages that the exports are compared with.

#include "accounts/DueRangesPanel.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaEdit.h"
#include "reports/ExportPanel.h"
#include "reports/HandCompany.h"
#include "reports/ReportPageFixture.h"
#include "reports/StoreLines.h"
#include "reports/engine/Render.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QPushButton>
#include <map>

namespace figures {

using reports::engine::PageStore;
using reports::engine::StoredPage;
using reports::engine::TextOp;

// These names must match the strings HandCompany inserts, character for character; Dagostino
// carries a quote, an ampersand and angle brackets, which every export has to escape and still
// read back unchanged.
inline const QString Caribe =
    QStringLiteral("Distribuidora Internacional de Repuestos Automotrices del Caribe");
inline const QString CaribeAddress =
    QStringLiteral("Zona Industrial de La Yaguara, Galpón 14, Caracas");
inline const QString Perez = QStringLiteral("Comercial Pérez");
inline const QString Dagostino = QStringLiteral("D'Agostino & Cía <Sur>");

// A choice of the report page.
struct Variant {
    // Only the bank section is on by default, so a default Variant gives the bank report with no
    // dates.
    bool bank = true;
    bool receivables = false;
    bool payables = false;
    bool dueDate = false; // "Días de Vencimientos"
    // A date of 0 means none: choose clears the date edit for it.
    core::TDateTime from = 0;
    core::TDateTime to = 0;
    // The index into the report radio group. choose overrides it with 2 whenever dueDate is set,
    // which is why dueDateReport prints "Condiciones: Por Pagar".
    int condition = 0; // "Ambas", "Pagadas", "Por Pagar"
    // Passed to PanelTiempoVencimiento as its item index. payablesToFallDue shows the "Cuentas por
    // Vencer" case.
    int analysis = 0;  // "Cuentas Vencidas", "Cuentas por Vencer"
};

// The module window on the hand-worked company, receivables and payables
// included, on its report page; previews are recorded instead of shown.
struct Module {
    // Declared first, so C++ constructs it before program: the clock and the company's files are
    // in place by the time program is built.
    HandCompany hand;
    banktest::Program program;
    // These references are bound after program in declaration order, so they point into the
    // program that is already constructed.
    shell::Tm3TransaccionesPendientesForm& module = program.module;
    reports::ReportPage& page = *program.module.Reports;
    reports::ExportPanel& panel = *page.PanelExportar;
    // Each preview run appends the dialog's store here. The list only grows.
    QList<PageStore> previews;

    // The configuration boxes are ticked before the module is shown. The runner is then replaced
    // so that "&Preliminar" records its pages rather than opening a dialog, and the report page is
    // opened last.
    Module() {
        module.PanelConfig->CIncCuentasxCobrar->setChecked(true);
        module.PanelConfig->CIncCuentasxPagar->setChecked(true);
        banktest::showModule(program);
        // The lambda captures this, so the page's runner refers to this Module for as long as the
        // page keeps it.
        page.SetPreviewRunner(
            [this](reports::engine::PreviewDialog& dialog) { previews << dialog.store(); });
        openReportPage();
    }
    // Clicks the outlook bar item of the pending group that brings up the report page.
    void openReportPage() { module.OutlookBar->clickItem(banktest::Form::GroupPendientes, 3); }

    // Sets every control on each call, so a variant never inherits a choice left by an earlier
    // one.
    void choose(const Variant& v) {
        page.CheckBTransP->setChecked(v.bank);
        module.CheckBCtsxCobrar->setChecked(v.receivables);
        module.CheckBCtsxPagar->setChecked(v.payables);
        page.CBActivarVencimiento->setChecked(v.dueDate);
        // With dueDate set, index 2 is forced whatever condition holds.
        page.SetRadioGroupReporteIndex(v.dueDate ? 2 : v.condition);
        module.PanelTiempoVencimiento->SetItemIndex(v.analysis);
        // Both date edits are handled alike: a zero date clears the edit, any other date is set on
        // it.
        for (auto [edit, date] :
             {std::pair{module.NorvaDateInicial, v.from}, std::pair{module.NorvaDateFinal, v.to}}) {
            if (date == 0)
                edit->clear();
            else
                edit->SetDate(date);
        }
    }
    // "&Preliminar" with the choices: the pages of the preview.
    PageStore preview(const Variant& v) {
        choose(v);
        const qsizetype before = previews.size();
        page.BPreliminar003->click();
        // Only a store added by this click is returned. If the click records nothing, the result
        // is an empty PageStore and never a stale earlier preview.
        return previews.size() > before ? previews.last() : PageStore();
    }
    // "&Exportar" of the choices in the format (its index), under the name.
    QString exportAs(const Variant& v, int format, const QString& name) {
        // The order matters: the choices first, then "&Exportar", then the format index and the
        // file name on the export panel, then accept.
        choose(v);
        page.BExportar019->click();
        panel.SetRGExportarIndex(format);
        panel.SENombreReporte->setText(name);
        panel.BBAceptar3001->click();
        // Returns the path that the export panel reports after acceptance.
        return panel.FilePath();
    }
};

// Where a text prints on its line: the extent of what the page draws of it.
inline std::pair<qreal, qreal> printedExtent(const TextOp& t) {
    // The width of the text as drawn after fitting, measured with the op's own font, so a text
    // shortened to fit is measured at its printed length.
    const qreal width = QFontMetricsF(reports::engine::toQFont(t.font))
                            .horizontalAdvance(reports::engine::fittedText(t));
    // For a box from 100 to 200 and a width of 40: Left gives 100..140 and Right gives 160..200.
    // Center breaks out to the line after the switch and gives 130..170.
    switch (t.align) {
    case reports::engine::Align::Left:
        return {t.rect.left(), t.rect.left() + width};
    case reports::engine::Align::Right:
        return {t.rect.right() - width, t.rect.right()};
    case reports::engine::Align::Center:
        break;
    }
    return {t.rect.center().x() - width / 2, t.rect.center().x() + width / 2};
}

// The texts of the pages that print over another text of their line, or run
// out of their box: none.
inline QStringList overprinted(const PageStore& store) {
    QStringList out;
    for (const StoredPage& page : store.pages) {
        const std::vector<const TextOp*> texts = PageStore::texts(page);
        for (const TextOp* a : texts) {
            const auto [aLeft, aRight] = printedExtent(*a);
            // A half-point tolerance, so rounding in the font metrics is not reported as running
            // out of the box.
            if (aLeft < a->rect.left() - 0.5 || aRight > a->rect.right() + 0.5)
                out << QStringLiteral("out of its box: ") + a->text;
            for (const TextOp* b : texts) {
                // The pointer comparison checks each pair once and skips a text against itself.
                // Boxes that share less than 1 point of height count as different lines: a box
                // with bottom 20 against one with top 19 is skipped.
                if (a >= b || a->rect.bottom() <= b->rect.top() + 1 ||
                    b->rect.bottom() <= a->rect.top() + 1)
                    continue;
                const auto [bLeft, bRight] = printedExtent(*b);
                // Two texts clash only where their printed extents overlap by more than half a
                // point, so texts that merely touch pass.
                if (aLeft < bRight - 0.5 && bLeft < aRight - 0.5)
                    out << a->text.trimmed() + QStringLiteral(" / ") + b->text.trimmed();
            }
        }
    }
    // An empty list means the pages passed: no text runs out of its box and none prints over
    // another.
    return out;
}

// The amounts that do not stand under a heading of their own column: for each
// amount, the nearest column heading above it (on its page or an earlier one,
// the page header's left aside) whose box it overlaps must be the heading of
// its column in the spreadsheet.
inline QStringList amountsOutOfColumn(const PageStore& store) {
    QStringList out;
    // Kept across pages, so amounts at the top of a page are still matched against the headings of
    // the page before.
    std::vector<const TextOp*> headings; // the latest last
    for (const StoredPage& page : store.pages) {
        std::vector<const TextOp*> texts = PageStore::texts(page);
        // A stable sort by top edge, so a heading is met before the amounts below it; texts with
        // equal tops keep their store order.
        std::stable_sort(texts.begin(), texts.end(), [](const TextOp* a, const TextOp* b) {
            return a->rect.top() < b->rect.top();
        });
        for (const TextOp* t : texts) {
            // Page header and frame texts are neither headings nor amounts here.
            if (t->pageFrame)
                continue;
            if (t->cell == reports::engine::CellKind::Heading) {
                headings.push_back(t);
                continue;
            }
            // Blank amount cells print nothing, so they have no column to check.
            if (!t->amount || t->text.trimmed().isEmpty())
                continue;
            const TextOp* over = nullptr;
            // Searches from the latest heading back and stops at the first whose horizontal span
            // overlaps the amount's box.
            for (auto it = headings.rbegin(); it != headings.rend() && !over; ++it) {
                const TextOp* h = *it;
                if (h->rect.left() < t->rect.right() && t->rect.left() < h->rect.right())
                    over = h;
            }
            // Reports "<amount> under <heading>" when the columns differ, and "under nothing" when
            // no heading overlaps.
            if (!over || over->column != t->column)
                out << t->text.trimmed() + QStringLiteral(" under ") +
                           (over ? over->text.trimmed() : QStringLiteral("nothing"));
        }
    }
    return out;
}

// The variants and their figures, worked out by hand (see HandCompany).
namespace expected {

// "Fecha" and "Hora" follow from HandCompany's clock of 31/05/2024 10:00. The name, R.I.F and
// N.I.T come from Datos.txt, and the address from the sempresas update.
inline QList<QStringList> companyHeader() {
    return {{"Comercializadora Ñandú & Hijos, C.A.", "Fecha: 31/05/2024"},
            {"Hora:    10:00 AM"},
            {"R.I.F:", "J-31234567-8", "N.I.T:", "0987654321"},
            {"Pág.     1"},
            {"Av. Libertador <Torre \"A\">, Caracas"}};
}

inline const QStringList TransactionHeadings{"Descripción", "Banco", "Nro. de Cuenta",
                                             "Beneficiario"};
inline const QStringList InstallmentHeadings{"Tipo", "Fecha", "Cuota", "Status", "Monto"};
inline const QStringList PartyHeadings{"Código", "Descripción", "Teléfono", "Dirección"};
inline const QStringList DocumentHeadings{"Operación", "Emisión", "Vencimiento", "Descripción",
                                          "Monto"};
inline const QStringList AgingInstallmentHeadings{
    "Tipo",          "Fecha",          "Cuota",          "Status",    "Por Vencer",
    "Vencido 1..30", "Vencido 31..60", "Vencido 61..90", "Mas de 91", "Total"};
inline const QStringList AgingDocumentHeadings{
    "Operación",     "Emisión",        "Vencimiento",    "Descripción", "Por Vencer",
    "Vencido 1..30", "Vencido 31..60", "Vencido 61..90", "Mas de 91",   "Monto"};

// Builds the description as "<number> de <name>", as HandCompany stores it, and appends the
// expected amounts after the four text columns.
inline QStringList doc(const QString& kind, const QString& issued, const QString& due,
                       const QString& number, const QString& name, const QStringList& amounts) {
    return QStringList{kind, issued, due, number + QStringLiteral(" de ") + name} + amounts;
}

// Every section, every condition, no dates: the pending transactions report.
inline QList<QStringList> pendingReport() {
    // Transacción 2 comes before Transacción 10, and the installments of "Ñandú Seguro" appear by
    // number, although number 2 was inserted first.
    QList<QStringList> l = companyHeader();
    l += QList<QStringList>{
        {"Transacciones Pendientes"},
        {"Banco"},
        {"Condiciones: Por Pagar/Pagadas"},
        TransactionHeadings,
        {"Alquiler", "Banco Uno", "0102-001", "Inmobiliaria O'Hara"},
        InstallmentHeadings,
        {"Cheque", "01/05/2024", "1 - 3", "Pagado", "100,00"},
        {"Cheque", "31/05/2024", "2 - 3", "Por Pagar", "150,00"},
        {"Cheque", "30/06/2024", "3 - 3", "Por Pagar", "200,00"},
        {"Total Transacciones : 3", "450,00"},
        {"Ñandú Seguro", "Ñandú Ahorro", "0177-004", "Seguros Ñandú"},
        InstallmentHeadings,
        {"Nota de Débito", "30/04/2024", "1 - 2", "Por Pagar", "40,00"},
        {"Cheque", "15/05/2024", "2 - 2", "Por Pagar", "30,00"},
        {"Total Transacciones : 2", "70,00"},
        {"Transacción 2", "Banco Dos", "0134-002", "Agua C.A."},
        InstallmentHeadings,
        {"Cheque", "01/03/2024", "1 - 1", "Por Pagar", "75,00"},
        {"Total Transacciones : 1", "75,00"},
        {"Transacción 10", "Banco Dos", "0134-002", "Eléctrica"},
        InstallmentHeadings,
        {"Nota de Débito", "01/04/2024", "1 - 1", "Por Pagar", "50,00"},
        {"Total Transacciones : 1", "50,00"},
        {"Zeta Luz", "Banco Uno", "0102-001", "Luz del Zulia"},
        InstallmentHeadings,
        {"Nota de Débito", "02/03/2024", "1 - 2", "Por Pagar", "25,00"},
        {"Nota de Débito", "31/03/2024", "2 - 2", "Pagado", "20,00"},
        {"Total Transacciones : 2", "45,00"},
        {"Totales", "Pagados", "Por Pagar"},
        {"Total Cheques:", "555,00", "100,00", "455,00"},
        {"Total Notas de Débito:", "135,00", "20,00", "115,00"},
        {"Total Transacciones", "690,00", "120,00", "570,00"},
        {"Banco", "Numero de Cuenta", "Saldo", "Por Pagar"},
        {"Banco Uno", "0102-001", "10.000,00", "375,00"},
        {"Banco Dos", "0134-002", "5.000,00", "125,00"},
        {"Ñandú Ahorro", "0177-004", "0,00", "70,00"},
        {"Cuentas por Cobrar"},
        PartyHeadings,
        {"C00000006", Caribe, "0212-666", CaribeAddress},
        DocumentHeadings,
        doc("Factura", "30/04/2024", "30/05/2024", "F-100", Caribe, {"60,00"}),
        {"Total Transacciones : 1", "60,00"},
        {"C01", Perez, "0212-111", "Av. Bolívar 1"},
        DocumentHeadings,
        doc("Factura", "31/03/2024", "30/04/2024", "F-3", Perez, {"250,00"}),
        doc("Nota de Crédito", "01/04/2024", "01/05/2024", "NC-1", Perez, {"-200,00"}),
        doc("Factura", "01/05/2024", "31/05/2024", "F-9", Perez, {"500,00"}),
        doc("Factura", "01/05/2024", "31/05/2024", "F-10", Perez, {"1.000,00"}),
        {"Total Transacciones : 4", "1.550,00"},
        {"C02", Perez, "0261-222", "Calle 5, Maracaibo"},
        DocumentHeadings,
        doc("Nota de Débito", "02/03/2024", "01/04/2024", "ND-5", Perez, {"80,00"}),
        {"Total Transacciones : 1", "80,00"},
        {"C03", Dagostino, "0241-333", "Valencia"},
        DocumentHeadings,
        doc("Nota Pendiente", "01/02/2024", "02/03/2024", "NP-1", Dagostino, {"-50,00"}),
        doc("Factura", "01/03/2024", "31/03/2024", "F-4", Dagostino, {"35,00"}),
        doc("Giro", "29/04/2024", "29/05/2024", "G-1", Dagostino, {"300,00"}),
        {"Total Transacciones : 3", "285,00"},
        {"C04", "Ñandú Tours", "0295-444", "Porlamar"},
        DocumentHeadings,
        doc("Factura", "31/01/2024", "01/03/2024", "F-7", "Ñandú Tours", {"120,00"}),
        {"Total Transacciones : 1", "120,00"},
        {"C05", "Zeta Motors", "0212-555", "Caracas"},
        DocumentHeadings,
        doc("Factura", "10/04/2024", "10/05/2024", "F-8", "Zeta Motors", {"45,00"}),
        {"Total Transacciones : 1", "45,00"},
        {"Total", "2.140,00"},
        {"Cuentas por Pagar"},
        PartyHeadings,
        {"P01", "Suministros Ávila", "0212-777", "La Urbina"},
        DocumentHeadings,
        doc("Factura", "15/06/2024", "15/07/2024", "FP-1", "Suministros Ávila", {"400,00"}),
        doc("Nota de Débito", "15/06/2024", "15/07/2024", "NDP-1", "Suministros Ávila", {"-40,00"}),
        doc("Nota Pendiente", "20/06/2024", "20/07/2024", "NDPP-1", "Suministros Ávila",
            {"-10,00"}),
        {"Total Transacciones : 3", "350,00"},
        {"P02", "Papelería Zamora", "0212-888", "Chacao"},
        DocumentHeadings,
        doc("Factura", "02/05/2024", "01/06/2024", "FP-7", "Papelería Zamora", {"90,00"}),
        {"Total Transacciones : 1", "90,00"},
        {"Total", "440,00"},
    };
    // Receivables total 60+1.550+80+285+120+45 = 2.140. F-6 has a balance of 0,00 and is absent,
    // while inactive C04 is still listed. Credit and pending notes print negative: C01 is
    // 250-200+500+1.000 = 1.550.
    return l;
}

// Every section, "Días de Vencimientos" ("Cuentas Vencidas"), no dates: the
// unpaid installments and every document in their aging columns (8 "Por
// Vencer", 9 to 12 the ranges), with running totals in column 13.
inline QList<QStringList> dueDateReport() {
    // The paid installments of 100 and 20 drop out. The cheque due 31/05 is 0 days overdue and
    // goes to @8, 15/05 is 16 days to @9, 30/04 is 31 days to @10, 02/03 is 90 days to @11, and
    // 01/03 is 91 days to @12. Each row carries the running total in @13.
    QList<QStringList> l = companyHeader();
    l += QList<QStringList>{
        {"Transacciones Pendientes"},
        {"Banco"},
        {"Condiciones: Por Pagar"},
        TransactionHeadings,
        {"Alquiler", "Banco Uno", "0102-001", "Inmobiliaria O'Hara"},
        AgingInstallmentHeadings,
        {"Cheque", "31/05/2024", "2 - 3", "Por Pagar", "150,00@8", "150,00@13"},
        {"Cheque", "30/06/2024", "3 - 3", "Por Pagar", "200,00@8", "350,00@13"},
        {"Total Transacciones : 2", "350,00@8", "350,00@13"},
        {"Ñandú Seguro", "Ñandú Ahorro", "0177-004", "Seguros Ñandú"},
        AgingInstallmentHeadings,
        {"Nota de Débito", "30/04/2024", "1 - 2", "Por Pagar", "40,00@10", "40,00@13"},
        {"Cheque", "15/05/2024", "2 - 2", "Por Pagar", "30,00@9", "70,00@13"},
        {"Total Transacciones : 2", "30,00@9", "40,00@10", "70,00@13"},
        {"Transacción 2", "Banco Dos", "0134-002", "Agua C.A."},
        AgingInstallmentHeadings,
        {"Cheque", "01/03/2024", "1 - 1", "Por Pagar", "75,00@12", "75,00@13"},
        {"Total Transacciones : 1", "75,00@12", "75,00@13"},
        {"Transacción 10", "Banco Dos", "0134-002", "Eléctrica"},
        AgingInstallmentHeadings,
        {"Nota de Débito", "01/04/2024", "1 - 1", "Por Pagar", "50,00@10", "50,00@13"},
        {"Total Transacciones : 1", "50,00@10", "50,00@13"},
        {"Zeta Luz", "Banco Uno", "0102-001", "Luz del Zulia"},
        AgingInstallmentHeadings,
        {"Nota de Débito", "02/03/2024", "1 - 2", "Por Pagar", "25,00@11", "25,00@13"},
        {"Total Transacciones : 1", "25,00@11", "25,00@13"},
        {"350,00@8", "30,00@9", "90,00@10", "25,00@11", "75,00@12", "570,00@13"},
        {"Totales", "Pagados", "Por Pagar"},
        {"Total Cheques:", "455,00@1", "0,00@2", "455,00@3"},
        {"Total Notas de Débito:", "115,00@1", "0,00@2", "115,00@3"},
        {"Total Transacciones", "570,00@1", "0,00@2", "570,00@3"},
        {"Banco", "Numero de Cuenta", "Saldo", "Por Pagar"},
        {"Banco Uno", "0102-001", "10.000,00@2", "375,00@3"},
        {"Banco Dos", "0134-002", "5.000,00@2", "125,00@3"},
        {"Ñandú Ahorro", "0177-004", "0,00@2", "70,00@3"},
        {"Cuentas por Cobrar"},
        PartyHeadings,
        {"C00000006", Caribe, "0212-666", CaribeAddress},
        AgingDocumentHeadings,
        doc("Factura", "30/04/2024", "30/05/2024", "F-100", Caribe, {"60,00@9", "60,00@13"}),
        {"Total Transacciones : 1", "60,00@9", "60,00@13"},
        {"C01", Perez, "0212-111", "Av. Bolívar 1"},
        AgingDocumentHeadings,
        doc("Factura", "31/03/2024", "30/04/2024", "F-3", Perez, {"250,00@10", "250,00@13"}),
        doc("Nota de Crédito", "01/04/2024", "01/05/2024", "NC-1", Perez,
            {"-200,00@9", "50,00@13"}),
        doc("Factura", "01/05/2024", "31/05/2024", "F-9", Perez, {"500,00@8", "550,00@13"}),
        doc("Factura", "01/05/2024", "31/05/2024", "F-10", Perez, {"1.000,00@8", "1.550,00@13"}),
        {"Total Transacciones : 4", "1.500,00@8", "-200,00@9", "250,00@10", "1.550,00@13"},
        {"C02", Perez, "0261-222", "Calle 5, Maracaibo"},
        AgingDocumentHeadings,
        doc("Nota de Débito", "02/03/2024", "01/04/2024", "ND-5", Perez, {"80,00@10", "80,00@13"}),
        {"Total Transacciones : 1", "80,00@10", "80,00@13"},
        {"C03", Dagostino, "0241-333", "Valencia"},
        AgingDocumentHeadings,
        doc("Nota Pendiente", "01/02/2024", "02/03/2024", "NP-1", Dagostino,
            {"-50,00@11", "-50,00@13"}),
        doc("Factura", "01/03/2024", "31/03/2024", "F-4", Dagostino, {"35,00@11", "-15,00@13"}),
        doc("Giro", "29/04/2024", "29/05/2024", "G-1", Dagostino, {"300,00@9", "285,00@13"}),
        {"Total Transacciones : 3", "300,00@9", "-15,00@11", "285,00@13"},
        {"C04", "Ñandú Tours", "0295-444", "Porlamar"},
        AgingDocumentHeadings,
        doc("Factura", "31/01/2024", "01/03/2024", "F-7", "Ñandú Tours",
            {"120,00@12", "120,00@13"}),
        {"Total Transacciones : 1", "120,00@12", "120,00@13"},
        {"C05", "Zeta Motors", "0212-555", "Caracas"},
        AgingDocumentHeadings,
        doc("Factura", "10/04/2024", "10/05/2024", "F-8", "Zeta Motors", {"45,00@9", "45,00@13"}),
        {"Total Transacciones : 1", "45,00@9", "45,00@13"},
        {"Total", "1.500,00@8", "205,00@9", "330,00@10", "-15,00@11", "120,00@12", "2.140,00@13"},
        {"Cuentas por Pagar"},
        PartyHeadings,
        {"P01", "Suministros Ávila", "0212-777", "La Urbina"},
        AgingDocumentHeadings,
        doc("Factura", "15/06/2024", "15/07/2024", "FP-1", "Suministros Ávila",
            {"400,00@8", "400,00@13"}),
        doc("Nota de Débito", "15/06/2024", "15/07/2024", "NDP-1", "Suministros Ávila",
            {"-40,00@8", "360,00@13"}),
        doc("Nota Pendiente", "20/06/2024", "20/07/2024", "NDPP-1", "Suministros Ávila",
            {"-10,00@8", "350,00@13"}),
        {"Total Transacciones : 3", "350,00@8", "350,00@13"},
        {"P02", "Papelería Zamora", "0212-888", "Chacao"},
        AgingDocumentHeadings,
        doc("Factura", "02/05/2024", "01/06/2024", "FP-7", "Papelería Zamora",
            {"90,00@8", "90,00@13"}),
        {"Total Transacciones : 1", "90,00@8", "90,00@13"},
        {"Total", "440,00@8", "440,00@13"},
    };
    // The receivables ranges sum back to the plain total: 1.500+205+330-15+120 = 2.140, with @9 =
    // 60-200+300+45. The payables all fall due after today, so they land in @8.
    return l;
}

// The bank section alone, "Pagadas": the paid installments, nothing to pay.
inline QList<QStringList> paidInstallments() {
    // Only the two paid installments remain, and only Banco Uno, which holds both, appears among
    // the banks, with nothing to pay.
    QList<QStringList> l = companyHeader();
    l += QList<QStringList>{
        {"Transacciones Pendientes"},
        {"Banco"},
        {"Condiciones: Pagadas"},
        TransactionHeadings,
        {"Alquiler", "Banco Uno", "0102-001", "Inmobiliaria O'Hara"},
        InstallmentHeadings,
        {"Cheque", "01/05/2024", "1 - 3", "Pagado", "100,00"},
        {"Total Transacciones : 1", "100,00"},
        {"Zeta Luz", "Banco Uno", "0102-001", "Luz del Zulia"},
        InstallmentHeadings,
        {"Nota de Débito", "31/03/2024", "2 - 2", "Pagado", "20,00"},
        {"Total Transacciones : 1", "20,00"},
        {"Totales", "Pagados", "Por Pagar"},
        {"Total Cheques:", "100,00", "100,00", "0,00"},
        {"Total Notas de Débito:", "20,00", "20,00", "0,00"},
        {"Total Transacciones", "120,00", "120,00", "0,00"},
        {"Banco", "Numero de Cuenta", "Saldo", "Por Pagar"},
        {"Banco Uno", "0102-001", "10.000,00", "0,00"},
    };
    return l;
}

// The payables alone, "Días de Vencimientos" with "Cuentas por Vencer": the
// days until due; 01/06 is 1 day ahead, 15/07 45 and 20/07 50.
inline QList<QStringList> payablesToFallDue() {
    const QStringList headings{
        "Operación",        "Emisión",           "Vencimiento",       "Descripción", "Vencido",
        "Por Vencer 1..30", "Por Vencer 31..60", "Por Vencer 61..90", "Mas de 91",   "Monto"};
    QList<QStringList> l = companyHeader();
    l += QList<QStringList>{
        {"Cuentas por Pagar"},
        PartyHeadings,
        {"P01", "Suministros Ávila", "0212-777", "La Urbina"},
        headings,
        doc("Factura", "15/06/2024", "15/07/2024", "FP-1", "Suministros Ávila",
            {"400,00@10", "400,00@13"}),
        doc("Nota de Débito", "15/06/2024", "15/07/2024", "NDP-1", "Suministros Ávila",
            {"-40,00@10", "360,00@13"}),
        doc("Nota Pendiente", "20/06/2024", "20/07/2024", "NDPP-1", "Suministros Ávila",
            {"-10,00@10", "350,00@13"}),
        {"Total Transacciones : 3", "350,00@10", "350,00@13"},
        {"P02", "Papelería Zamora", "0212-888", "Chacao"},
        headings,
        doc("Factura", "02/05/2024", "01/06/2024", "FP-7", "Papelería Zamora",
            {"90,00@9", "90,00@13"}),
        {"Total Transacciones : 1", "90,00@9", "90,00@13"},
        {"Total", "90,00@9", "350,00@10", "440,00@13"},
    };
    return l;
}

} // namespace expected

} // namespace figures
