#pragma once

#include "core/DateTime.h"
#include "platform/TextFile.h"
#include "support/CompanyFixture.h"
#include "support/SetClock.h"

#include <QDir>
#include <QStringList>
#include <cmath>

// A company whose every figure in the reports is worked out by hand in the
// tests that use it. Today is Friday 31 May 2024; the day ranges are 1..30,
// 31..60, 61..90 and from 91, so the dates below fall on their edges:
// 31/05 is 0 days, 30/05 1, 29/05 2, 15/05 16, 01/05 30, 30/04 31, 01/04 60,
// 31/03 61, 02/03 90 and 01/03 91 days overdue; 30/06 is 30 days ahead.
//
// Banks: Banco Uno 0102-001 (balance 10.000,00), Banco Dos 0134-002 (5.000,00),
// Banco Tres 0108-003 (750,00, no transaction), Ñandú Ahorro 0177-004 (no
// balance row) and Zeta Ahorro 0191-006.
//
// Bank transactions (key, description, bank, account, beneficiary):
//   1 "Alquiler", Banco Uno, "Inmobiliaria O'Hara": cheques 1 of 01/05 100,00
//     paid, 2 of 31/05 150,00 and 3 of 30/06 200,00;
//   2 "Transacción 10", Banco Dos, "Eléctrica": a debit note of 01/04, 50,00;
//   3 "Transacción 2", Banco Dos, "Agua C.A.": a cheque of 01/03, 75,00;
//   4 "Ñandú Seguro", Ñandú Ahorro, "Seguros Ñandú": a debit note 1 of 30/04,
//     40,00, and a cheque 2 of 15/05, 30,00;
//   5 "Zeta Luz", Banco Uno, "Luz del Zulia": debit notes 1 of 02/03, 25,00,
//     and 2 of 31/03, 20,00 paid.
//
// Customers (code, name): C00000006 "Distribuidora Internacional de Repuestos
// Automotrices del Caribe"; C01 and C02 both "Comercial Pérez"; C03
// "D'Agostino & Cía <Sur>"; C04 "Ñandú Tours" (inactive); C05 "Zeta Motors".
// Receivables (number, type, balance, due; 10/05 is 21 days overdue):
//   C00000006: F-100 invoice 60,00 30/05;
//   C01: F-10 invoice 1.000,00 31/05, F-9 invoice 500,00 31/05, NC-1 credit
//        note 200,00 01/05, F-3 invoice 250,00 30/04;
//   C02: ND-5 debit note 80,00 01/04;
//   C03: NP-1 pending note 50,00 02/03, F-4 invoice 35,00 31/03, G-1 draft
//        300,00 29/05;
//   C04: F-7 invoice 120,00 01/03;
//   C05: F-8 invoice 45,00 10/05, and F-6, settled (0,00).
// Suppliers: P01 "Suministros Ávila": FP-1 invoice 400,00 15/07, NDP-1 debit
// note 40,00 15/07, NDPP-1 pending debit note 10,00 20/07; P02 "Papelería
// Zamora": FP-7 invoice 90,00 01/06. Every document was issued 30 days before
// it falls due and is described as "<number> de <name>".
struct HandCompany {
    SetClock clock{2024, 5, 31, 10, 0};
    CompanyFixture company{CompanyFixture::Kind::Empty};

    static core::TDateTime day(int d, int m) { return core::dt::encodeDate(2024, m, d); }
    static qint64 money(double value) { return qint64(std::llround(value * 10000)); }
    static QString text(const QString& s) {
        return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }

    QString amount(double value) const { return company.sqlAmount(money(value)); }
    static QString truth(bool value) {
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }

    void exec(const QString& table, const QString& sql) const {
        company.exec(table + QStringLiteral(".dat"), sql);
    }

    void bank(const QString& account, const QString& name) const {
        exec(QStringLiteral("Sbancos"),
             QStringLiteral("INSERT INTO Sbancos VALUES (%1, %2)").arg(text(account), text(name)));
    }
    void balance(const QString& account, double value) const {
        exec(
            QStringLiteral("SFixed"),
            QStringLiteral("INSERT INTO SFixed VALUES (%1, %2)").arg(text(account), amount(value)));
    }
    void transaction(int key, const QString& account, const QString& bank,
                     const QString& beneficiary, const QString& description, int count) const {
        exec(QStringLiteral("m3TransPendientes"),
             QStringLiteral("INSERT INTO m3TransPendientes (FTP_AUTOINCKEY, FTP_NROCUENTA, "
                            "FTP_BANCO, FTP_BENEFICIARIO, FTP_DESCRIPCION, FTP_MONTO, "
                            "FTP_NROGIROS) VALUES (%1, %2, %3, %4, %5, 0, %6)")
                 .arg(key)
                 .arg(text(account), text(bank), text(beneficiary), text(description))
                 .arg(count));
    }
    // kind 0 a cheque, 1 a debit note
    void installment(int transaction, int number, core::TDateTime date, double value, bool paid,
                     int kind) const {
        exec(QStringLiteral("m3GirosPendientes"),
             QStringLiteral("INSERT INTO m3GirosPendientes (FGP_KEYTRANSACCION, FGP_GIRO, "
                            "FGP_FECHAGIRO, FGP_HORAGIRO, FGP_MONTOGIRO, FGP_STATUS, "
                            "FGP_PERIODOFIJO, FGP_TIPOTRANS, FGP_FECHAPAGADO) VALUES (%1, %2, "
                            "%3, %4, %5, %6, 0, %7, %8)")
                 .arg(transaction)
                 .arg(number)
                 .arg(company.sqlDate(date), company.sqlTime(0.375), amount(value), truth(paid))
                 .arg(kind)
                 .arg(company.sqlDate(paid ? date : 0)));
    }
    void party(bool supplier, const QString& code, const QString& name, const QString& phone,
               const QString& address, bool active = true) const {
        const QString table = supplier ? QStringLiteral("SProveedor") : QStringLiteral("Sclientes");
        exec(table,
             QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4, %5, %6)")
                 .arg(table, text(code), text(name), text(phone), text(address), truth(active)));
    }
    void document(bool payable, const QString& code, const QString& number, int type, double value,
                  core::TDateTime due, const QString& name) const {
        const QString table =
            payable ? QStringLiteral("SCuentasxPagar") : QStringLiteral("SCuentasxCobrar");
        exec(table, QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4, %5, %6, %7, %8)")
                        .arg(table, text(code), text(number), amount(value),
                             company.sqlDate(due - 30), company.sqlDate(due))
                        .arg(type)
                        .arg(text(number + QStringLiteral(" de ") + name)));
    }

    HandCompany() {
        platform::textfile::writeLines(company.filesFolder() + QStringLiteral("Datos.txt"),
                                       {QStringLiteral("Comercializadora Ñandú & Hijos, C.A."),
                                        QStringLiteral("Caracas"), QStringLiteral("J-31234567-8"),
                                        QStringLiteral("0987654321")},
                                       nullptr);
        company.exec(QStringLiteral("../sempresas.dat"),
                     QStringLiteral("UPDATE sempresas SET FE_DIRECCION1 = "
                                    "'Av. Libertador <Torre \"A\">, Caracas'"));
        bank(QStringLiteral("0102-001"), QStringLiteral("Banco Uno"));
        bank(QStringLiteral("0134-002"), QStringLiteral("Banco Dos"));
        bank(QStringLiteral("0108-003"), QStringLiteral("Banco Tres"));
        bank(QStringLiteral("0177-004"), QStringLiteral("Ñandú Ahorro"));
        bank(QStringLiteral("0191-006"), QStringLiteral("Zeta Ahorro"));
        balance(QStringLiteral("0102-001"), 10000);
        balance(QStringLiteral("0134-002"), 5000);
        balance(QStringLiteral("0108-003"), 750);

        transaction(1, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                    QStringLiteral("Inmobiliaria O'Hara"), QStringLiteral("Alquiler"), 3);
        transaction(2, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                    QStringLiteral("Eléctrica"), QStringLiteral("Transacción 10"), 1);
        transaction(3, QStringLiteral("0134-002"), QStringLiteral("Banco Dos"),
                    QStringLiteral("Agua C.A."), QStringLiteral("Transacción 2"), 1);
        transaction(4, QStringLiteral("0177-004"), QStringLiteral("Ñandú Ahorro"),
                    QStringLiteral("Seguros Ñandú"), QStringLiteral("Ñandú Seguro"), 2);
        transaction(5, QStringLiteral("0102-001"), QStringLiteral("Banco Uno"),
                    QStringLiteral("Luz del Zulia"), QStringLiteral("Zeta Luz"), 2);
        installment(1, 1, day(1, 5), 100, true, 0);
        installment(1, 2, day(31, 5), 150, false, 0);
        installment(1, 3, day(30, 6), 200, false, 0);
        installment(2, 1, day(1, 4), 50, false, 1);
        installment(3, 1, day(1, 3), 75, false, 0);
        installment(4, 2, day(15, 5), 30, false, 0);
        installment(4, 1, day(30, 4), 40, false, 1);
        installment(5, 2, day(31, 3), 20, true, 1);
        installment(5, 1, day(2, 3), 25, false, 1);

        const QString caribe =
            QStringLiteral("Distribuidora Internacional de Repuestos Automotrices del Caribe");
        const QString perez = QStringLiteral("Comercial Pérez");
        const QString dagostino = QStringLiteral("D'Agostino & Cía <Sur>");
        party(false, QStringLiteral("C05"), QStringLiteral("Zeta Motors"),
              QStringLiteral("0212-555"), QStringLiteral("Caracas"));
        party(false, QStringLiteral("C04"), QStringLiteral("Ñandú Tours"),
              QStringLiteral("0295-444"), QStringLiteral("Porlamar"), false);
        party(false, QStringLiteral("C03"), dagostino, QStringLiteral("0241-333"),
              QStringLiteral("Valencia"));
        party(false, QStringLiteral("C02"), perez, QStringLiteral("0261-222"),
              QStringLiteral("Calle 5, Maracaibo"));
        party(false, QStringLiteral("C01"), perez, QStringLiteral("0212-111"),
              QStringLiteral("Av. Bolívar 1"));
        party(false, QStringLiteral("C00000006"), caribe, QStringLiteral("0212-666"),
              QStringLiteral("Zona Industrial de La Yaguara, Galpón 14, Caracas"));
        document(false, QStringLiteral("C01"), QStringLiteral("F-10"), 1, 1000, day(31, 5), perez);
        document(false, QStringLiteral("C01"), QStringLiteral("F-9"), 1, 500, day(31, 5), perez);
        document(false, QStringLiteral("C01"), QStringLiteral("NC-1"), 5, 200, day(1, 5), perez);
        document(false, QStringLiteral("C01"), QStringLiteral("F-3"), 1, 250, day(30, 4), perez);
        document(false, QStringLiteral("C02"), QStringLiteral("ND-5"), 2, 80, day(1, 4), perez);
        document(false, QStringLiteral("C03"), QStringLiteral("G-1"), 3, 300, day(29, 5),
                 dagostino);
        document(false, QStringLiteral("C03"), QStringLiteral("F-4"), 1, 35, day(31, 3), dagostino);
        document(false, QStringLiteral("C03"), QStringLiteral("NP-1"), 7, 50, day(2, 3), dagostino);
        document(false, QStringLiteral("C04"), QStringLiteral("F-7"), 1, 120, day(1, 3),
                 QStringLiteral("Ñandú Tours"));
        document(false, QStringLiteral("C05"), QStringLiteral("F-8"), 1, 45, day(10, 5),
                 QStringLiteral("Zeta Motors"));
        document(false, QStringLiteral("C05"), QStringLiteral("F-6"), 1, 0, day(10, 5),
                 QStringLiteral("Zeta Motors"));
        document(false, QStringLiteral("C00000006"), QStringLiteral("F-100"), 1, 60, day(30, 5),
                 caribe);

        party(true, QStringLiteral("P02"), QStringLiteral("Papelería Zamora"),
              QStringLiteral("0212-888"), QStringLiteral("Chacao"));
        party(true, QStringLiteral("P01"), QStringLiteral("Suministros Ávila"),
              QStringLiteral("0212-777"), QStringLiteral("La Urbina"));
        document(true, QStringLiteral("P01"), QStringLiteral("NDPP-1"), 8, 10, day(20, 7),
                 QStringLiteral("Suministros Ávila"));
        document(true, QStringLiteral("P01"), QStringLiteral("NDP-1"), 2, 40, day(15, 7),
                 QStringLiteral("Suministros Ávila"));
        document(true, QStringLiteral("P01"), QStringLiteral("FP-1"), 1, 400, day(15, 7),
                 QStringLiteral("Suministros Ávila"));
        document(true, QStringLiteral("P02"), QStringLiteral("FP-7"), 1, 90, day(1, 6),
                 QStringLiteral("Papelería Zamora"));
    }
};
