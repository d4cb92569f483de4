/*
 * Sets up what the report page tests share. ReportCompany fills an empty company, through SQL
 * inserts, with two account balances, three bank transactions whose installments fall before and
 * after a fixed day, and one customer receivable. Page starts the program's module and includes
 * receivables. It replaces the report page's preview runner with a lambda that records each
 * preview's page store and whether the window stayed enabled. It then clicks item 3 of the
 * GroupPendientes group in the outlook bar. A test can set onPreview to act on the dialog while a
 * preview is open.
 */
#pragma once

#include "bank/BankPages.h"
#include "controls/OutlookBar.h"
#include "reports/ReportPage.h"
#include "reports/engine/PreviewDialog.h"
#include "shell/SettingsPage.h"
#include "support/SetClock.h"

#include <QCheckBox>
#include <functional>

namespace banktest {

// Two bank accounts with their balances and transactions of 10 May 2024:
// "Alquiler" (Banco Dos, three installments), "Seguro" (Banco Uno) and
// "Teléfono" (Banco Dos, two); one customer with an invoice.
struct ReportCompany {
    // today is read from clock, so clock must stay declared above it, because members are built in
    // declaration order. Every date below is an offset from this fixed day.
    SetClock clock{2024, 5, 10, 9, 0};
    double today = clock.today();
    CompanyFixture company{CompanyFixture::Kind::Empty};
    // These hold the ids returned by addTransaction, which the constructor needs to attach the
    // installments.
    qint64 rent = 0, other = 0, phone = 0;

    ReportCompany() {
        addBanks(company);
        company.exec(QStringLiteral("SFixed.dat"),
                     QStringLiteral("INSERT INTO SFixed VALUES ('0102-001', %1);"
                                    "INSERT INTO SFixed VALUES ('0134-002', %2);")
                         .arg(company.sqlAmount(10000000), company.sqlAmount(20000000)));
        // Each transaction's total equals the sum of its installments below: 600 = 100 + 200 + 300
        // for rent, 50 for the other, and 60 = 30 + 30 for the phone.
        rent = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                              QStringLiteral("Alquiler"), 600, 3, QStringLiteral("Inmobiliaria"));
        other = addTransaction(company, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                               QStringLiteral("Seguro"), 50, 1);
        phone = addTransaction(company, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                               QStringLiteral("Teléfono"), 60, 2);
        // Due dates run from 20 days before today to 25 days after, so there are both past and
        // coming installments. Only the first rent installment has its last field set to true.
        addInstallment(company, rent, {1, today - 20, 100, true});
        addInstallment(company, rent, {2, today - 1, 200, false});
        addInstallment(company, rent, {3, today + 1, 300, false});
        addInstallment(company, other, {1, today + 2, 50, false});
        addInstallment(company, phone, {1, today - 5, 30, false});
        addInstallment(company, phone, {2, today + 25, 30, false});
        company.exec(QStringLiteral("Sclientes.dat"),
                     QStringLiteral("INSERT INTO Sclientes VALUES ('C01', 'Cliente Uno', '555', "
                                    "'Calle 1', TRUE)"));
        // The receivable's two dates are 30 days before today and 5 days after it.
        company.exec(QStringLiteral("SCuentasxCobrar.dat"),
                     QStringLiteral("INSERT INTO SCuentasxCobrar VALUES ('C01', 'F-1', %1, "
                                    "%2, %3, 1, 'Factura uno')")
                         .arg(company.sqlAmount(4000000), company.sqlDate(today - 30),
                              company.sqlDate(today + 5)));
    }
};

// The module window started on the company and shown, with receivables
// included, and a preview that records what it was given instead of waiting.
struct Page {
    Program program;
    shell::Tm3TransaccionesPendientesForm& module = program.module;
    // This is bound through program, which is declared first and so is built before these
    // references.
    reports::ReportPage& page = *program.module.Reports;
    QList<reports::engine::PageStore> previews;
    // There is one entry per preview, in step with previews. It is true if the module or its
    // notice window was enabled while the preview ran.
    QList<bool> enabledDuringPreview;
    std::function<void(reports::engine::PreviewDialog&)> onPreview;

    Page() {
        // The box is checked before showModule, so the module is shown with receivables already
        // included.
        module.PanelConfig->CIncCuentasxCobrar->setChecked(true);
        showModule(program);
        // The runner is installed before the bar click below, so it is already in place when that
        // click happens.
        page.SetPreviewRunner([this](reports::engine::PreviewDialog& dialog) {
            previews << dialog.store();
            enabledDuringPreview << (module.isEnabled() || module.noticeWindow()->isEnabled());
            if (onPreview)
                onPreview(dialog);
        });
        module.OutlookBar->clickItem(Form::GroupPendientes, 3);
    }
};

} // namespace banktest
