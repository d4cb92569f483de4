// The inclusion of customer receivables and supplier payables in the module
// window, applied each time the window is shown and after the configuration
// page is saved.

#include "accounts/AccountPages.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaList.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/MessageBoxService.h"
#include "shell/SideBarPictures.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace shell {

namespace {

// setTabVisible keeps the tab in the widget, so its index and contents survive being hidden.
void showTab(QTabWidget* tabs, QWidget* tab, bool shown) {
    tabs->setTabVisible(tabs->indexOf(tab), shown);
}

// Opens a party table of the data folder on its index (the selectors keep it
// open while the window is shown).
void openPartyTable(data::Table& table, const QString& folder, const QString& name,
                    const QString& index) {
    // Closed first so that a table opened by an earlier call is reopened on the current DataFolder
    // and name. The index is chosen after open.
    table.close();
    table.setDatabaseName(folder);
    table.setTableName(name);
    table.open();
    table.setIndexName(index);
}

} // namespace

// Connects the pair of check boxes to their click handlers and the three Cuentas menu items to the
// side bar.
void Tm3TransaccionesPendientesForm::buildAccountControls() {
    connect(CheckCobrar, &QCheckBox::clicked, this,
            &Tm3TransaccionesPendientesForm::CheckCobrarClick);
    connect(CheckPagar, &QCheckBox::clicked, this,
            &Tm3TransaccionesPendientesForm::CheckPagarClick);

    // "Por &Cobrar", "Por &Pagar" and "&Fecha" of the menu "&Cuentas": the
    // matching item of the side bar's "Cuentas", as if it were clicked there.
    auto menuItem = [this](QAction* action, const QString& caption) {
        connect(action, &QAction::triggered, this, [this, caption] {
            // Looks items up by caption because ApplyAccountInclusion rebuilds the group with only
            // the included accounts, so "Por Pagar" may be item 0 or 1. A caption not found does
            // nothing.
            for (int item = 0; item < OutlookBar->itemCount(GroupCuentas); ++item)
                if (OutlookBar->itemCaption(GroupCuentas, item) == caption) {
                    OutlookBar->clickItem(GroupCuentas, item);
                    OutlookBar->setActiveGroup(GroupCuentas);
                    return;
                }
        });
    };
    menuItem(MenuCtasCobrar, QStringLiteral("Por Cobrar"));
    menuItem(MenuCtasPagar, QStringLiteral("Por Pagar"));
    menuItem(MenuCtasFecha, QStringLiteral("Fecha"));
}

// setChecked does not emit clicked, so the matching handler is called by hand to keep the pair
// consistent. An unchanged tick calls nothing.
void Tm3TransaccionesPendientesForm::setTick(QCheckBox* box, bool ticked) {
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    if (box == CheckCobrar)
        CheckCobrarClick();
    else if (box == CheckPagar)
        CheckPagarClick();
}

// The pair "x Cobrar" / "x Pagar": the box clicked is ticked, the other is
// not, and the documents-by-date page is searched for the kind ticked (only
// while that page is shown).
void Tm3TransaccionesPendientesForm::CheckCobrarClick() {
    // With Accounts present, it decides both boxes. Otherwise the clicked box is ticked and the
    // other cleared.
    if (Accounts) {
        Accounts->CheckCobrarClick();
        return;
    }
    CheckCobrar->setChecked(true);
    CheckPagar->setChecked(false);
}

void Tm3TransaccionesPendientesForm::CheckPagarClick() {
    if (Accounts) {
        Accounts->CheckPagarClick();
        return;
    }
    CheckPagar->setChecked(true);
    CheckCobrar->setChecked(false);
}

// The items of the "Cuentas" group open the customer page, the supplier page
// and the documents-by-date page, each with the state of its last search.
void Tm3TransaccionesPendientesForm::OutlookListCuentasItems0Click() {
    // Without Accounts the three items do nothing.
    if (Accounts)
        Accounts->ShowCustomerPage();
}

void Tm3TransaccionesPendientesForm::OutlookListCuentasItems1Click() {
    if (Accounts)
        Accounts->ShowSupplierPage();
}

void Tm3TransaccionesPendientesForm::OutlookListCuentasItems2Click() {
    if (Accounts)
        Accounts->ShowDatePage();
}

void Tm3TransaccionesPendientesForm::AddOutlookItem(int index, int pictureIndex,
                                                    const QString& caption) {
    OutlookBar->insertItem(GroupCuentas, index, caption, sideBarPicture(pictureIndex));
}

// Rebuilds the Cuentas group, report tabs, menu, check boxes and notice groups from the two flags.
// It is called after the configuration page is saved. With neither flag it hides and disables
// everything and returns without opening any table.
void Tm3TransaccionesPendientesForm::ApplyAccountInclusion(bool receivables, bool payables) {
    TAvisoTransaccionesPendientesForm* notice = m_notice;
    if (!receivables && !payables) {
        OutlookBar->setGroupVisible(GroupCuentas, false);
        showTab(PageControlReporte, TabCtasxCobrar, false);
        showTab(PageControlReporte, TabCtasxPagar, false);
        for (QCheckBox* box : {CheckBCtsxCobrar, CheckBCtsxPagar}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        MenuCuentas->menuAction()->setEnabled(false);
        PorPagarItemIndex = -1;
        // The notice window may not exist. Both of its account groups are switched off, and its
        // first group button is pressed when enabled so the notice moves to it.
        if (notice) {
            notice->SetNoticeGroup(false, false, false, notice->NorvaListAvisoCobrar,
                                   notice->fcButtonGroup1fcImageBtn2);
            notice->SetNoticeGroup(false, false, false, notice->NorvaListAvisoPagar,
                                   notice->fcButtonGroup1fcImageBtn3);
            if (notice->fcButtonGroup1fcImageBtn1->isEnabled())
                notice->PressGroupButton(notice->fcButtonGroup1fcImageBtn1);
        }
        return;
    }

    // An EngineError or another std::exception, for instance from opening a table, shows one
    // message. Steps done before the throw stay applied.
    try {
        NorvaListCtasxPagar->ShowPlaceholder();
        NorvaListCtasxCobrar->ShowPlaceholder();

        // Everything starts disabled, unticked and with an empty group, so each branch below only
        // enables what it includes and repeated calls give the same result.
        MenuCuentas->menuAction()->setEnabled(true);
        for (QCheckBox* box : {CheckBCtsxCobrar, CheckBCtsxPagar}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        CheckCobrar->setEnabled(false);
        CheckPagar->setEnabled(false);
        // setTick calls a handler only when the tick actually changes.
        setTick(CheckCobrar, false);
        setTick(CheckPagar, false);
        MenuCtasCobrar->setEnabled(false);
        MenuCtasPagar->setEnabled(false);
        OutlookBar->setGroupVisible(GroupCuentas, true);
        while (OutlookBar->itemCount(GroupCuentas) > 0)
            OutlookBar->removeItem(GroupCuentas, 0);
        PorPagarItemIndex = -1;

        // Position for "Por Pagar": 1 after "Por Cobrar", else 0. PorPagarItemIndex keeps it and
        // stays -1 when payables are excluded.
        int next = 0;
        if (receivables) {
            AddOutlookItem(0, 6, QStringLiteral("Por Cobrar"));
            openPartyTable(TablaClientes, DataFolder, QStringLiteral("Sclientes.dat"),
                           data::schema::ClientesDescripcionIndex);
            SetUpLookup(CClientes, TablaClientes, QStringLiteral("FC_CODIGO\t05\tCodigo\tT"),
                        QStringLiteral("FC_DESCRIPCION\t40\tCliente\tT"),
                        QStringLiteral("FC_DESCRIPCION"), QStringLiteral("FC_CODIGO"));
            showTab(PageControlReporte, TabCtasxCobrar, true);
            CheckBCtsxCobrar->setEnabled(true);
            CheckCobrar->setEnabled(true);
            MenuCtasCobrar->setEnabled(true);
            next = 1;
        } else {
            // With receivables excluded, CheckPagar is ticked so the date page searches payables.
            // The notice drops its receivables group and moves to the first group, or else the
            // third if that one is enabled.
            if (notice)
                notice->RaiseGroupButton(notice->fcButtonGroup1fcImageBtn2);
            setTick(CheckPagar, true);
            showTab(PageControlReporte, TabCtasxCobrar, false);
            if (notice) {
                notice->SetNoticeGroup(false, false, false, notice->NorvaListAvisoCobrar,
                                       notice->fcButtonGroup1fcImageBtn2);
                if (notice->fcButtonGroup1fcImageBtn1->isEnabled())
                    notice->PressGroupButton(notice->fcButtonGroup1fcImageBtn1);
                else if (notice->fcButtonGroup1fcImageBtn3->isEnabled())
                    notice->PressGroupButton(notice->fcButtonGroup1fcImageBtn3);
            }
        }

        // Payables mirror receivables, with the item inserted at next and PorPagarItemIndex
        // recording that position.
        if (payables) {
            AddOutlookItem(next, 7, QStringLiteral("Por Pagar"));
            openPartyTable(TablaProveedores, DataFolder, QStringLiteral("SProveedor.dat"),
                           data::schema::ProveedorDescripcionIndex);
            SetUpLookup(CProveedores, TablaProveedores, QStringLiteral("FP_CODIGO\t05\tCodigo\tT"),
                        QStringLiteral("FP_DESCRIPCION\t40\tProveedor\tT"),
                        QStringLiteral("FP_DESCRIPCION"), QStringLiteral("FP_CODIGO"));
            showTab(PageControlReporte, TabCtasxPagar, true);
            CheckBCtsxPagar->setEnabled(true);
            CheckPagar->setEnabled(true);
            MenuCtasPagar->setEnabled(true);
            PorPagarItemIndex = next;
        } else {
            setTick(CheckCobrar, false);
            if (notice)
                notice->RaiseGroupButton(notice->fcButtonGroup1fcImageBtn3);
            // With payables excluded, the notice drops its payables group and moves to the first
            // group, or else the second.
            showTab(PageControlReporte, TabCtasxPagar, false);
            if (notice) {
                notice->SetNoticeGroup(false, false, false, notice->NorvaListAvisoPagar,
                                       notice->fcButtonGroup1fcImageBtn3);
                if (notice->fcButtonGroup1fcImageBtn1->isEnabled())
                    notice->PressGroupButton(notice->fcButtonGroup1fcImageBtn1);
                else if (notice->fcButtonGroup1fcImageBtn2->isEnabled())
                    notice->PressGroupButton(notice->fcButtonGroup1fcImageBtn2);
            }
        }

        // "Fecha" always goes last: index 2 with both accounts, 1 with one.
        AddOutlookItem(OutlookBar->itemCount(GroupCuentas), 5, QStringLiteral("Fecha"));
    } catch (const data::EngineError&) {
        platform::showError(this,
                            QStringLiteral("Error al incluir o eliminar la cuenta seleccionada."));
    } catch (const std::exception&) {
        platform::showError(this,
                            QStringLiteral("Error al incluir o eliminar la cuenta seleccionada."));
    }
}

} // namespace shell
