/*
 * Main window of the pending-transactions module, which drives the program's start-up. The
 * constructor builds the frame from the designed form, then the bank pages, the account and report
 * pages and the notice scheduler, and fixes the window's size to its largest page. FormCreate
 * later runs the start-up chain: single-instance check, company folders, access check, then
 * runStartUp, which loads settings, tables and due lists and arms the timers. Side-bar clicks and
 * menu actions meet in outlookItemClicked, which switches panels through ShowPanel or hands off to
 * the page objects. Both timers and the notice menu entries only forward to Scheduler.
 */
#include "shell/Tm3TransaccionesPendientesForm.h"

#include "accounts/AccountPages.h"
#include "accounts/DueRangesPanel.h"
#include "accounts/OpenDocuments.h"
#include "bank/DueInstallments.h"
#include "bank/InstallmentMaintenance.h"
#include "bank/LookupSelection.h"
#include "bank/NewTransactionPage.h"
#include "bank/PendingPage.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaDateEdit.h"
#include "data/Engine.h"
#include "data/EngineError.h"
#include "notice/NoticeScheduler.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/AccessMarker.h"
#include "platform/Clock.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxService.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/SystemInfo.h"
#include "reports/ReportPage.h"
#include "shell/AppIcon.h"
#include "shell/Application.h"
#include "shell/CompanyData.h"
#include "shell/Settings.h"
#include "shell/SettingsPage.h"
#include "shell/SideBarPictures.h"
#include "shell/TNorvaAboutForm.h"
#include "shell/Tm3AccesoTransaccionesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui_Tm3TransaccionesPendientesForm.h"

namespace shell {

namespace {

constexpr int HelpContext = 10;
// Count of empty strings runStartUp puts in ViewMemory.
constexpr int ViewMemorySlots = 22;

} // namespace

// The order of the steps matters: the frame must exist before the pages that use its panels. The
// pages must exist before buildAccountControls and the event filters. Every panel must exist
// before FitToPages measures them.
Tm3TransaccionesPendientesForm::Tm3TransaccionesPendientesForm(
    TAvisoTransaccionesPendientesForm* notice, Tm3TrayIconTransaccionesPenForm* tray,
    QWidget* parent)
    : TEForm(parent), m_notice(notice), m_tray(tray) {
    setObjectName(QStringLiteral("m3TransaccionesPendientesForm"));
    setWindowTitle(QStringLiteral("Módulo Transacciones Pendientes"));
    setWindowIcon(appIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);

    TimerBusqueda = new QTimer(this);
    TimerBusqueda->setObjectName(QStringLiteral("TimerBusqueda"));
    TimerEspera = new QTimer(this);
    TimerEspera->setObjectName(QStringLiteral("TimerEspera"));
    // The notice check runs once a second. RefreshDueInstallments may shorten this interval to 1
    // ms.
    TimerEspera->setInterval(1000);
    connect(TimerBusqueda, &QTimer::timeout, this,
            &Tm3TransaccionesPendientesForm::TimerBusquedaTimer);
    connect(TimerEspera, &QTimer::timeout, this, &Tm3TransaccionesPendientesForm::TimerEsperaTimer);

    buildFrame();
    buildBankPages();
    // ---- Receivables and payables: the due-date analysis panel, in front of
    // the work panels when shown.
    PanelTiempoVencimiento = new accounts::DueRangesPanel(*this, WorkArea());
    Accounts = new accounts::AccountPages(*this);
    // ---- end of receivables and payables
    // ---- Reports: the report page over the placeholders of PanelReporte.
    Reports = new reports::ReportPage(*this);
    // ---- end of reports
    buildAccountControls();
    // The window keeps the size its largest page needs; the panels that float
    // over the pages open centred on them.
    for (QWidget* panel : WorkArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        panel->installEventFilter(this);
    FitToPages();
    // The tray window gets its back-link only once the frame and pages are complete.
    if (m_tray)
        m_tray->setModuleWindow(this);
    // ---- Notification: the scheduler of the two timers and the notice
    // window's link back to this window (its totals, settings and timer).
    Scheduler = std::make_unique<notice::NoticeScheduler>(*this);
    if (m_notice)
        m_notice->setModuleWindow(this);
    connect(MenuVentanaAviso, &QAction::triggered, this,
            &Tm3TransaccionesPendientesForm::VentanaAviso1Click);
    connect(MenuActualizarDatos, &QAction::triggered, this,
            &Tm3TransaccionesPendientesForm::ActualizarDatos1Click);
    // ---- end of notification
}

// The notice window is not owned here. Clearing its link keeps it from calling into a destroyed
// window.
Tm3TransaccionesPendientesForm::~Tm3TransaccionesPendientesForm() {
    // ---- Notification: the notice window outlives this window.
    if (m_notice)
        m_notice->setModuleWindow(nullptr);
    // ---- end of notification
}

void Tm3TransaccionesPendientesForm::buildFrame() {
    // The form object is kept in m_ui because WorkArea, WorkLayout and FloatingPanels read it
    // after construction.
    m_ui = std::make_unique<Ui::Tm3TransaccionesPendientesForm>();
    Ui::Tm3TransaccionesPendientesForm& ui = *m_ui;
    ui.setupUi(this);

    MainMenu = ui.MainMenu;
    MenuTransacciones = ui.MenuTransacciones;
    MenuSistema = ui.MenuSistema;
    MenuCuentas = ui.MenuCuentas;
    MenuNuevo = ui.MenuNuevo;
    MenuBanco = ui.MenuBanco;
    MenuFecha = ui.MenuFecha;
    MenuCtasCobrar = ui.MenuCtasCobrar;
    MenuCtasPagar = ui.MenuCtasPagar;
    MenuCtasFecha = ui.MenuCtasFecha;
    MenuInformes = ui.MenuInformes;
    MenuCerrar = ui.MenuCerrar;
    MenuAcercaDe = ui.MenuAcercaDe;
    MenuAyuda = ui.MenuAyuda;
    MenuConfigurar = ui.MenuConfigurar;
    MenuVentanaAviso = ui.MenuVentanaAviso;
    MenuActualizarDatos = ui.MenuActualizarDatos;

    OutlookBar = ui.OutlookBar;
    // Groups get indices in the order they are added: 0, 1 and 2. These must match the Group enum,
    // which the menu lambdas and outlookItemClicked use.
    const int transaccion = OutlookBar->addGroup(QStringLiteral("Transacción"));
    OutlookBar->addItem(transaccion, QStringLiteral("Nuevo"), sideBarPicture(0));
    OutlookBar->addItem(transaccion, QStringLiteral("Configurar"), sideBarPicture(1));
    const int pendientes = OutlookBar->addGroup(QStringLiteral("Pendientes"));
    OutlookBar->addItem(pendientes, QStringLiteral("Banco"), sideBarPicture(2));
    OutlookBar->addItem(pendientes, QStringLiteral("Fecha"), sideBarPicture(3));
    OutlookBar->addItem(pendientes, QStringLiteral("Detalle"), sideBarPicture(4));
    // "Informes" is item 3 of "Pendientes", after Banco (0), Fecha (1) and Detalle (2).
    // MenuInformes and outlookItemClicked depend on this order.
    OutlookBar->addItem(pendientes, QStringLiteral("Informes"), sideBarPicture(8));
    const int cuentasGroup = OutlookBar->addGroup(QStringLiteral("Cuentas"));
    // The "Cuentas" group starts hidden. FormShow calls ApplyAccountInclusion with the
    // configuration boxes, and that call decides its items.
    OutlookBar->setGroupVisible(cuentasGroup, false);
    OutlookBar->setActiveGroup(pendientes);
    connect(OutlookBar, &controls::OutlookBar::itemClicked, this,
            &Tm3TransaccionesPendientesForm::outlookItemClicked);

    PanelNuevo = ui.PanelNuevo;
    // PanelConfig and PanelConfigurar point to the same widget: one as the settings page, the
    // other as a plain panel for ShowPanel.
    PanelConfig = ui.PanelConfigurar;
    PanelConfigurar = PanelConfig;
    PanelPendiente = ui.PanelPendiente;
    PanelReporte = ui.PanelReporte;
    PanelCuentas = ui.PanelCuentas;
    PanelAviso = ui.PanelAviso;
    PanelFechaCtas = ui.PanelFechaCtas;
    // The start view shows only the pending panel, matching the active "Pendientes" group.
    ShowPanel(false, false, true, false, false, false, false);

    fcStatusBar1 = ui.fcStatusBar1;
    StatusPanels[0] = ui.StatusPanel0;
    StatusPanels[1] = ui.StatusPanel1;
    StatusPanels[2] = ui.StatusPanel2;
    StatusPanels[3] = ui.StatusPanel3;
    // The hint line takes the room the other panels leave; the record count
    // keeps room for a count of seven digits.
    for (int i = 0; i < 4; ++i)
        fcStatusBar1->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    // The width of the widest expected text plus 4 pixels. A smaller designed minimum is raised to
    // it, and a larger one is kept.
    StatusPanels[3]->setMinimumWidth(qMax(
        StatusPanels[3]->minimumWidth(),
        StatusPanels[3]->fontMetrics().horizontalAdvance(QStringLiteral("Registros: 9999999")) +
            4));
    // The meter as tall as a line of the panels, which keep that height
    // whether it shows or not.
    OvcMeterRegistros = ui.OvcMeterRegistros;
    // The meter lives inside status panel 2's own layout. Hiding it leaves the panel, and so the
    // bar's layout, unchanged.
    auto* meterLayout = new QHBoxLayout(StatusPanels[2]);
    meterLayout->setContentsMargins(2, 2, 2, 2);
    meterLayout->addWidget(OvcMeterRegistros);
    const int line = StatusPanels[0]->fontMetrics().height();
    OvcMeterRegistros->setFixedHeight(line);
    // Each panel is one text line plus 4 pixels, matching the meter's 2-pixel margins above and
    // below, so the bar height stays the same whether the meter shows or not.
    for (QLabel* panel : StatusPanels)
        panel->setFixedHeight(line + 4);
    OvcMeterRegistros->hide();

    connect(MenuCerrar, &QAction::triggered, this,
            &Tm3TransaccionesPendientesForm::MenuCerrarClick);
    connect(MenuAcercaDe, &QAction::triggered, this, &Tm3TransaccionesPendientesForm::MenuClick);
    connect(MenuAyuda, &QAction::triggered, this, &Tm3TransaccionesPendientesForm::MenuAyudaClick);
    // Group 0 is GroupTransaccion, and item 0 is "Nuevo".
    connect(MenuNuevo, &QAction::triggered, this, [this] { OutlookBar->clickItem(0, 0); });
    connect(MenuConfigurar, &QAction::triggered, this,
            &Tm3TransaccionesPendientesForm::MenuConfigurarClick);
    // Activating the group first makes the side bar show the group whose item is clicked.
    // clickItem is expected to end in outlookItemClicked.
    connect(MenuBanco, &QAction::triggered, this, [this] {
        OutlookBar->setActiveGroup(GroupPendientes);
        OutlookBar->clickItem(GroupPendientes, 0);
    });
    connect(MenuFecha, &QAction::triggered, this, [this] {
        OutlookBar->setActiveGroup(GroupPendientes);
        OutlookBar->clickItem(GroupPendientes, 1);
    });
    connect(MenuInformes, &QAction::triggered, this, [this] {
        OutlookBar->setActiveGroup(GroupPendientes);
        OutlookBar->clickItem(GroupPendientes, 3);
    });
    // F1 opens the same help topic as the menu entry.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &Tm3TransaccionesPendientesForm::MenuAyudaClick);
}

QWidget* Tm3TransaccionesPendientesForm::WorkArea() const {
    return m_ui->WorkArea;
}

// A floating panel is any direct child of the work area that WorkLayout does not manage, so
// indexOf returns -1 for it.
QList<QWidget*> Tm3TransaccionesPendientesForm::FloatingPanels() const {
    QList<QWidget*> panels;
    for (QWidget* w : m_ui->WorkArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (m_ui->WorkLayout->indexOf(w) < 0)
            panels << w;
    return panels;
}

// The flag is cleared first, so a layout request raised by the resizing below can schedule one
// more fit.
void Tm3TransaccionesPendientesForm::FitToPages() {
    m_fitPending = false;
    QSize need;
    // Width comes from each page's sizeHint and height only from its minimumSizeHint, so lists can
    // shrink to the minimum while columns keep their preferred width.
    for (QWidget* panel : {PanelNuevo, PanelConfigurar, PanelPendiente, PanelReporte, PanelCuentas,
                           PanelAviso, PanelFechaCtas})
        // As wide as the widest page wants (its columns), as tall as the
        // tallest needs (its lists take what is left).
        need = need.expandedTo(QSize(panel->sizeHint().width(), 0))
                   .expandedTo(panel->minimumSizeHint());
    // A panel that floats over the pages fits inside the work area.
    for (QWidget* floating : FloatingPanels())
        need = need.expandedTo(floating->sizeHint().expandedTo(floating->minimumSize()) +
                               QSize(16, 16));
    // The same room for every page, whichever shows.
    m_ui->WorkArea->setFixedSize(need);
    // The hint line has room for the longest hint of the window.
    int hint = 1;
    // Every descendant's tooltip is measured, not only visible ones. The result is the widest
    // width plus 6 pixels, and at least 1 when there are no tooltips.
    for (const QWidget* w : findChildren<QWidget*>())
        hint = qMax(hint, StatusPanels[0]->fontMetrics().horizontalAdvance(w->toolTip()) + 6);
    StatusPanels[0]->setMinimumWidth(hint);
    // Fixed at the size the pages need, never smaller than the designed one.
    layout()->activate();
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    // Setting the size is skipped when it is already fixed at the same size, which avoids another
    // round of layout requests.
    if (size != this->size() || minimumSize() != maximumSize())
        setFixedSize(size);
    // After the work area's size changes, every floating panel is re-centred.
    for (QWidget* floating : FloatingPanels())
        PlaceFloatingPanel(floating);
}

void Tm3TransaccionesPendientesForm::PlaceFloatingPanel(QWidget* panel) {
    QWidget* area = m_ui->WorkArea;
    // The area's size, also before the window shows.
    const QSize room = area->minimumSize();
    // The panel is clipped to the room. Centring a 300x200 panel in an 800x600 room puts its
    // top-left at (250,200).
    const QSize size = panel->sizeHint().expandedTo(panel->minimumSize()).boundedTo(room);
    QRect place(QPoint(), size);
    place.moveCenter(QRect(QPoint(), room).center());
    panel->setGeometry(place);
}

bool Tm3TransaccionesPendientesForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* widget = type == QEvent::LayoutRequest || type == QEvent::Show
                       ? qobject_cast<QWidget*>(watched)
                       : nullptr;
    // Only the direct children of the work area that got the filter in the constructor are
    // handled. m_ui is checked because events can arrive before buildFrame or during teardown.
    if (widget && m_ui && widget->parentWidget() == m_ui->WorkArea) {
        // Several layout requests in one pass are merged into one queued FitToPages. m_fitPending
        // stays set until that call runs.
        if (event->type() == QEvent::LayoutRequest && !m_fitPending) {
            // Once the pages have settled their new sizes.
            m_fitPending = true;
            QTimer::singleShot(0, this, &Tm3TransaccionesPendientesForm::FitToPages);
        } else if (event->type() == QEvent::Show && m_ui->WorkLayout->indexOf(widget) < 0) {
            PlaceFloatingPanel(widget);
        }
    }
    // The event is never consumed here, so the watched widget still handles it.
    return TEForm::eventFilter(watched, event);
}

void Tm3TransaccionesPendientesForm::outlookItemClicked(int group, int item) {
    // Selecting in one group clears the selection of every other group, so only one item stays
    // highlighted.
    for (int g = 0; g < OutlookBar->groupCount(); ++g)
        if (g != group)
            OutlookBar->clearSelection(g);
    if (group == GroupTransaccion) {
        // Any item of "Transacción" hides the report page first. For item 0 the new-transaction
        // page decides the rest.
        PanelReporte->hide();
        if (item == 0)
            NewTransaction->Show();
        else if (item == 1) {
            // Open lookup drop-downs are closed and the record count is cleared before switching
            // to the configuration panel.
            closeLookupDropDowns();
            ClearRecordCount();
            ShowPanel(false, true, false, false, false, false, false);
        }
    } else if (group == GroupPendientes) {
        // Leaving the new-transaction page through any "Pendientes" item clears it.
        NewTransaction->ClearNewTransactionPage();
        if (item == 0 || item == 1 || item == 2)
            bankItemClicked(item);
        else if (item == 3)
            Reports->ShowReportPage();
    } else if (group == GroupCuentas) {
        // The items come and go with the inclusion: each is known by its caption.
        const QString caption = OutlookBar->itemCaption(group, item);
        if (caption == QLatin1String("Por Cobrar"))
            OutlookListCuentasItems0Click();
        else if (caption == QLatin1String("Por Pagar"))
            OutlookListCuentasItems1Click();
        else if (caption == QLatin1String("Fecha"))
            OutlookListCuentasItems2Click();
    }
}

// Activating the group, then clicking item 1, takes the same path as the side-bar item, including
// the clean-up in outlookItemClicked.
void Tm3TransaccionesPendientesForm::MenuConfigurarClick() {
    OutlookBar->setActiveGroup(GroupTransaccion);
    OutlookBar->clickItem(GroupTransaccion, 1);
}

void Tm3TransaccionesPendientesForm::closeLookupDropDowns() {
    // closeUp(true) is called only on a selector whose list is dropped down.
    for (controls::LookupCombo* selector : {CBanco, CClientes, CProveedores})
        if (selector->isDroppedDown())
            selector->closeUp(true);
}

// Each flag sets one panel's visibility. Callers pass exactly the set that should show, for
// example only configurar for the settings page.
void Tm3TransaccionesPendientesForm::ShowPanel(bool nuevo, bool configurar, bool pendiente,
                                               bool reporte, bool cuentas, bool aviso,
                                               bool fechaCtas) {
    PanelNuevo->setVisible(nuevo);
    PanelConfigurar->setVisible(configurar);
    PanelPendiente->setVisible(pendiente);
    PanelReporte->setVisible(reporte);
    PanelCuentas->setVisible(cuentas);
    PanelAviso->setVisible(aviso);
    PanelFechaCtas->setVisible(fechaCtas);
}

void Tm3TransaccionesPendientesForm::ResetDateRange(controls::TNorvaDateEdit* from,
                                                    controls::TNorvaDateEdit* to) {
    from->clear();
    // The range becomes "from anything up to today", with the to-date taken from the program's
    // clock.
    to->SetDate(platform::Clock::instance().today());
}

void Tm3TransaccionesPendientesForm::EnableMainMenus(bool enabled) {
    // Only the top-level "Transacciones" and "Sistema" menus are switched. The items inside them
    // keep their own state.
    MenuTransacciones->menuAction()->setEnabled(enabled);
    MenuSistema->menuAction()->setEnabled(enabled);
}

bool Tm3TransaccionesPendientesForm::SetUpLookup(controls::LookupCombo* selector,
                                                 data::Table& table, const QString& first,
                                                 const QString& second, const QString& displayField,
                                                 const QString& lookupField) {
    // The table is bound first. Reading the display field's current value then fails here if the
    // table cannot be read.
    try {
        selector->setLookupTable(&table);
        selector->setLookupField(lookupField);
        selector->setDisplayField(displayField);
        selector->clearLookupValue();
        // The columns go in the order second, first. In runStartUp the description column
        // therefore comes before the account number.
        selector->setSelectedColumns({second, first});
        selector->setDisplayText(table.fieldByName(displayField).asString());
        return true;
    } catch (const data::EngineError&) {
    } catch (const std::exception&) {
    }
    // Both catch clauses fall through to this message, so any such failure gives the same error
    // and a false return.
    platform::showError(this, QStringLiteral("Error al cargar la tabla ") +
                                  data::shownLocation(table.databaseName()) + QStringLiteral("."));
    return false;
}

void Tm3TransaccionesPendientesForm::ApplyTimerSettings(qint64 refreshMs, qint64 waitMs,
                                                        bool enabled, bool soundOff) {
    // QTimer takes an int, so the interval is clamped to 1 ms..INT_MAX. For example, a 1000-hour
    // setting (3,600,000,000 ms) becomes 2,147,483,647 ms, about 24.8 days.
    TimerBusqueda->setInterval(int(qBound(qint64(1), refreshMs, qint64(INT_MAX))));
    // Stored, not applied here. It is clamped at 0 so that a negative setting gives no wait.
    NoticeWaitMs = qint32(qBound(qint64(0), waitMs, qint64(INT_MAX)));
    // One flag starts or stops both timers. Disabling the notice window therefore also stops the
    // periodic reload.
    if (enabled)
        TimerEspera->start();
    else
        TimerEspera->stop();
    SoundOff = soundOff;
    if (enabled)
        TimerBusqueda->start();
    else
        TimerBusqueda->stop();
}

void Tm3TransaccionesPendientesForm::LoadCompanyData() {
    CompanyData company;
    // Datos.txt is read from the company's files folder, so FormCreate must set FilesFolder before
    // this runs.
    if (!readCompanyData(platform::paths::onDisk(FilesFolder + QStringLiteral("Datos.txt")),
                         company)) {
        platform::showError(this, QStringLiteral("No se pudo cargar los datos de la empresa."));
        // On failure the name and lines FormCreate set as defaults stay unchanged.
        return;
    }
    CompanyName = company.name;
    CompanyLine3 = company.line3;
    CompanyLine4 = company.line4;
}

bool Tm3TransaccionesPendientesForm::CheckSingleInstance(const QString&, const QString& mutexName) {
    // The first argument is ignored. Only the mutex name decides whether another copy holds the
    // instance.
    return platform::SingleInstance::acquire(mutexName);
}

void Tm3TransaccionesPendientesForm::SetRecordCount(int count) {
    StatusPanels[3]->setText(QStringLiteral("Registros: ") + QString::number(count));
}

void Tm3TransaccionesPendientesForm::ClearRecordCount() {
    StatusPanels[3]->clear();
}

void Tm3TransaccionesPendientesForm::FormCreate() {
    // The single-instance check comes first, so a second copy ends before it opens any table or
    // shows any dialog.
    TEForm::FormCreate();
    if (!CheckSingleInstance(QStringLiteral("m3TrayIconTransaccionesPenForm"),
                             QStringLiteral("Monvela"))) {
        application::requestTerminate();
        return;
    }

    WorkFolder = platform::paths::currentFolder();
    if (m_tray)
        m_tray->hideIcon();
    // Defaults that LoadCompanyData replaces when the company file can be read.
    CompanyName = QStringLiteral("EMPRESA S.A");
    CompanyLine3.clear();
    CompanyLine4.clear();

    // The company's folders, from the first row of the suite's company table.
    try {
        // An empty database name is set for the company table, unlike the company tables later
        // pointed at DataFolder.
        Tablasempresas.setDatabaseName(QString());
        Tablasempresas.setTableName(QStringLiteral("sempresas.dat"));
        Tablasempresas.open();
        Tablasempresas.first();
        // A company table without a company gives no folders at all (not the
        // root folder an empty field would give): the start cannot go on.
        if (Tablasempresas.eof())
            throw data::EngineError(QStringLiteral("La tabla \"sempresas\" está vacía."));
        // Written on Windows, the folders may differ from the disk in letter
        // case or end in blanks: they are taken as the disk spells them.
        const QString stored = Tablasempresas.fieldByName(QStringLiteral("FE_DIRDATOS")).asString();
        const QString reports =
            Tablasempresas.fieldByName(QStringLiteral("FE_DIRREPORTES")).asString();
        // A server location keeps its connection text as DataFolder. Only the text's surrounding
        // blanks are trimmed.
        if (data::isServerLocation(stored)) {
            // A company on a server: its tables there, its own files (settings,
            // company data, reports) in the working folder under its name.
            DataFolder = stored.trimmed();
            FilesFolder =
                platform::paths::storedFolder(WorkFolder + data::serverCompanyName(DataFolder));
            // The per-company files folder in the working folder is created, if missing, before
            // settings or company data are read from it.
            QDir().mkpath(FilesFolder);
            // Blank report-folder text falls back to a "Reports" folder inside the files folder.
            // Any other text goes through storedFolder.
            ReportsFolder = reports.trimmed().isEmpty()
                                ? FilesFolder + QStringLiteral("Reports") + QDir::separator()
                                : platform::paths::storedFolder(reports);
        } else {
            DataFolder = platform::paths::storedFolder(stored);
            FilesFolder = DataFolder;
            ReportsFolder = platform::paths::storedFolder(reports);
        }
        Tablasempresas.close();
    } catch (const std::exception&) {
        // Any exception in the block above closes the table and ends the program with code 1.
        Tablasempresas.close();
        platform::showInformation(
            this, QStringLiteral("Error al cargar la tabla \"sempresas.dat\", la aplicación no "
                                 "se inicializara."));
        application::requestTerminate(1);
        return;
    }

    ComputerName = platform::computerName();

    // Access: a computer without the marker asks for a user of the suite.
    const QString marker = platform::paths::accessMarker(ComputerName);
    // Without the marker the access dialog decides. Refusal or cancellation ends the program with
    // code 1.
    if (!platform::accessmarker::exists(marker)) {
        bool granted = false;
        bool always = false;
        {
            // The dialog lives in its own block, so it is destroyed before the program goes on.
            Tm3AccesoTransaccionesForm access(DataFolder, this);
            access.exec();
            granted = access.Granted();
            always = access.CheckAcceso->isChecked();
        }
        if (!granted) {
            application::requestTerminate(1);
            return;
        }
        // Without the marker the start goes on; the login is asked again next time.
        if (always && !platform::accessmarker::create(marker))
            platform::showError(
                this, QStringLiteral("No se pudo guardar el permiso de acceso de esta computadora "
                                     "en \"") +
                          marker +
                          QStringLiteral("\". La próxima vez se pedirá de nuevo el nombre y la "
                                         "clave de usuario."));
    }

    // Errors from runStartUp are shown but do not end the program. The window stays resident with
    // whatever loaded.
    try {
        runStartUp();
    } catch (const data::EngineError& e) {
        platform::showException(this, e.text());
    } catch (const std::exception& e) {
        platform::showException(this, QString::fromLocal8Bit(e.what()));
    }
}

void Tm3TransaccionesPendientesForm::runStartUp() {
    StartDate = platform::Clock::instance().today();
    if (m_tray)
        m_tray->showIcon();
    // Company data is read before anything else, once FormCreate has set FilesFolder.
    LoadCompanyData();
    platform::hideFromTaskBar(this);

    PanelConfig->EPathSonido->setText(platform::paths::defaultSoundFile(WorkFolder));
    // Settings must be loaded before the loads below and the timer set-up, which all read the
    // settings page's controls, such as EDiasAntes.
    PanelConfig->LoadSettings(settingsPath(WorkFolder, FilesFolder));

    // The check timer starts here. ApplyTimerSettings below then keeps or stops it depending on
    // the notice setting.
    TimerEspera->start();

    ViewMemory = QStringList(ViewMemorySlots, QString());
    BankTotal = ReceivableTotal = PayableTotal = core::Currency();

    for (data::Query* q : {&QueryCtas, &Query})
        q->setDatabaseName(DataFolder);
    TablaBancos.setDatabaseName(DataFolder);
    TablaBeneficiarios.setDatabaseName(DataFolder);
    TablaBancos.setTableName(QStringLiteral("Sbancos.dat"));
    TablaBeneficiarios.setTableName(QStringLiteral("Sbeneficiario.dat"));
    // The bank and beneficiary tables are opened so the lookup set-up and the loads below can read
    // them. They are closed again at the end, and FormShow reopens them.
    try {
        TablaBancos.open();
        TablaBeneficiarios.open();
    } catch (const data::EngineError& e) {
        // A company whose server cannot be reached starts all the same: the
        // bank selector and the loads say what they could not read, the
        // timers are armed, and the notice check reads the lists again once
        // the server is back. Any other failure ends the start-up here.
        if (!e.serverUnreachable())
            throw;
    }

    TablaTransPendientes.setDatabaseName(DataFolder);
    TablaGirosPendientes.setDatabaseName(DataFolder);
    TablaTransPendientes.setTableName(QStringLiteral("m3TransPendientes.dat"));
    TablaGirosPendientes.setTableName(QStringLiteral("m3GirosPendientes.dat"));

    // The lookup keys on the account number and shows the description. A failure shows a message
    // but does not stop start-up.
    SetUpLookup(CBanco, TablaBancos, QStringLiteral("FB_NOCUENTA\t20\tNumero de Cuenta\tT"),
                QStringLiteral("FB_DESCRIPCION\t20\tDescripción\tT"),
                QStringLiteral("FB_DESCRIPCION"), QStringLiteral("FB_NOCUENTA"));

    // ---- Pending bank transactions: the empty bank lists, the due
    // installments up to the notice horizon, the editing row over the schedule
    // grid and the selection rules of the lookup selectors.
    Pending->PrepareLists();
    // The load appends, so the list is emptied first.
    DueInstallments.clear();
    LoadDueInstallments(DueInstallments);
    NewTransaction->LayEditingRow();
    Lookup->LookupMouseSelect = true;
    // ---- end of pending bank transactions

    // ---- Receivables and payables: the open documents, one record per
    // party, up to the notice horizon of the settings.
    LoadOpenReceivables();
    LoadOpenPayables();
    // ---- end of receivables and payables

    OvcMeterRegistros->hide();

    const SettingsPage& page = *PanelConfig;
    WaitUnitMs = qint32(waitUnitMs(page.ComboBMinHora->currentIndex()));
    // The refresh setting is in hours, so 2 gives 7,200,000 ms. The wait setting is in units of
    // WaitUnitMs, so 5 with a 60,000 ms unit gives 300,000 ms.
    ApplyTimerSettings(qint64(SettingsPage::NumberSetting(page.ERefrescarDatos)) * 3600000,
                       qint64(SettingsPage::NumberSetting(page.ETiempoEspera)) * WaitUnitMs,
                       !page.CDesactivarVentana->isChecked(), page.CDesactivarSonido->isChecked());

    TablaBancos.close();
    TablaBeneficiarios.close();
}

void Tm3TransaccionesPendientesForm::FormShow() {
    TEForm::FormShow();
    // An open failure is shown, and the date ranges and account inclusion are still applied.
    try {
        TablaBancos.open();
        TablaBeneficiarios.open();
        Tablasempresas.open();
    } catch (const data::EngineError& e) {
        platform::showException(this, e.text());
    }
    // Each page's date range is reset to "up to today" every time the window shows.
    ResetDateRange(NorvaDateInicial, NorvaDateFinal);
    ResetDateRange(EFechaDesde, EFechaHasta);
    ResetDateRange(EDesdeCtas, EHastaCtas);
    ResetDateRange(EFechaDesdeCts, EFechaHastaCts);
    OutlookBar->setActiveGroup(GroupPendientes);
    ApplyAccountInclusion(PanelConfig->CIncCuentasxCobrar->isChecked(),
                          PanelConfig->CIncCuentasxPagar->isChecked());
}

bool Tm3TransaccionesPendientesForm::FormCloseQuery() {
    // Only an edit of the configuration page asks.
    if (!PanelConfigurar->isVisibleTo(this) ||
        !PanelConfig->BCancelar2002->isEnabledTo(PanelConfig))
        return true;
    if (!platform::confirm(this, QStringLiteral("Desea salir sin guardar la configuración?")))
        return false;
    // Confirming discards the pending edit through the page's own cancel handler before the window
    // closes.
    PanelConfig->BCancelar2002Click();
    return true;
}

void Tm3TransaccionesPendientesForm::FormClose() {
    // Drop-downs are closed before the tables behind them are closed.
    closeLookupDropDowns();
    TablaBancos.close();
    TablaBeneficiarios.close();
    TablaClientes.close();
    TablaProveedores.close();
    Tablasempresas.close();
    // The bank page showing is emptied.
    Pending->FormClose();
}

void Tm3TransaccionesPendientesForm::MenuCerrarClick() {
    close();
}

void Tm3TransaccionesPendientesForm::MenuClick() {
    // The guard stops a second About dialog while one is already open.
    if (m_aboutOpen)
        return;
    m_aboutOpen = true;
    // When this window is hidden, the dialog opens without a parent.
    TNorvaAboutForm about(isVisible() ? this : nullptr);
    about.exec();
    m_aboutOpen = false;
}

void Tm3TransaccionesPendientesForm::MenuAyudaClick() {
    platform::HelpViewer::showTopic(platform::paths::helpFile(WorkFolder), HelpContext);
}

// ---- Notification ------------------------------------------------------------

void Tm3TransaccionesPendientesForm::TimerEsperaTimer() {
    // The check timer's tick forwards to the scheduler.
    Scheduler->Check();
}

void Tm3TransaccionesPendientesForm::TimerBusquedaTimer() {
    // The periodic reload and the "Actualizar Datos" menu entry both use the same Reload.
    Scheduler->Reload();
}

void Tm3TransaccionesPendientesForm::VentanaAviso1Click() {
    Scheduler->RequestNotice();
}

void Tm3TransaccionesPendientesForm::ActualizarDatos1Click() {
    Scheduler->Reload();
}

// ---- end of notification ---------------------------------------------------------

// ---- Pending bank transactions ---------------------------------------------

bank::TGirosList& Tm3TransaccionesPendientesForm::LoadDueInstallments(bank::TGirosList& list,
                                                                      bool quiet) {
    core::LoadStatus status;
    status.quiet = quiet;
    // Reads due installments up to today plus the notice horizon. The outcome is kept in
    // DueLoadFailed, and a later call overwrites it.
    bank::LoadDueInstallments(Query, list, NoticeHorizonDays(), this, &status);
    DueLoadFailed = status.failed;
    return list;
}

void Tm3TransaccionesPendientesForm::LoadOpenReceivables(bool quiet) {
    core::LoadStatus status;
    status.quiet = quiet;
    // Same pattern as the installment load, with its own failure flag. OpenReceivables is appended
    // to, not cleared.
    accounts::LoadOpenReceivables(QueryCtas, this, NoticeHorizonDays(), OpenReceivables, &status);
    ReceivablesLoadFailed = status.failed;
}

void Tm3TransaccionesPendientesForm::LoadOpenPayables(bool quiet) {
    core::LoadStatus status;
    status.quiet = quiet;
    accounts::LoadOpenPayables(QueryCtas, this, NoticeHorizonDays(), OpenPayables, &status);
    PayablesLoadFailed = status.failed;
}

int Tm3TransaccionesPendientesForm::NoticeHorizonDays() const {
    // Read from the settings page on each call, so it follows a changed setting without a restart.
    return SettingsPage::NumberSetting(PanelConfig->EDiasAntes);
}

void Tm3TransaccionesPendientesForm::RefreshDueInstallments() {
    try {
        // The notice window's bank part is emptied before the reload and updated after it. Doing
        // it the other way round would show stale items.
        ResetNoticeBankPart();
        BankTotal = core::Currency();
        DueInstallments.clear();
        LoadDueInstallments(DueInstallments);
        // A notice on screen takes the due installments back at its next check, at once.
        if (m_notice && m_notice->isVisible())
            TimerEspera->setInterval(1);
        UpdateNoticeAfterRefresh();
        ClearInstallmentDetail();
    } catch (const std::exception&) {
        platform::showError(
            this, QStringLiteral("Error al tratar de actualizar los datos en la lista de avisos."));
    }
}

void Tm3TransaccionesPendientesForm::buildBankPages() {
    // The pending page is built before the others, and InstallmentMaintenance attaches to two of
    // its lists right away.
    Pending = new bank::PendingPage(*this);
    NewTransaction = new bank::NewTransactionPage(*this);
    Maintenance = new bank::InstallmentMaintenance(*this);
    Maintenance->AttachPopup(Pending->NorvaListPendientesBanco,
                             bank::InstallmentMaintenance::ListKind::BankInstallments);
    Maintenance->AttachPopup(Pending->NorvaListFecha,
                             bank::InstallmentMaintenance::ListKind::DateInstallments);
    Lookup = new bank::LookupSelection(*this, this);
    Lookup->Attach(
        CBanco,
        [this] {
            if (PanelPendiente->isVisible())
                Pending->BancoChosen();
        },
        true);
}

void Tm3TransaccionesPendientesForm::bankItemClicked(int item) {
    if (item == 0)
        Pending->ShowBankPage();
    else if (item == 1)
        Pending->ShowDatePage();
    else if (item == 2)
        Pending->ShowDetailPanel();
}

void Tm3TransaccionesPendientesForm::ClearInstallmentDetail() {
    Maintenance->ClearInstallmentDetail();
}

// ---- Notification: the notice window's side of RefreshDueInstallments.
void Tm3TransaccionesPendientesForm::ResetNoticeBankPart() {
    // Without a notice window, both notice steps of RefreshDueInstallments do nothing.
    if (m_notice)
        m_notice->ClearBankLists();
}

void Tm3TransaccionesPendientesForm::UpdateNoticeAfterRefresh() {
    if (m_notice)
        m_notice->UpdateAfterBankRefresh();
}
// ---- end of notification

} // namespace shell
