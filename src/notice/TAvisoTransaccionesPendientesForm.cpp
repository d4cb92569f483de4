/*
 * Builds and drives the notice window: a frameless tool window kept on top, placed just below the
 * screen's bottom-right corner, that rises into view and lists due bank installments and open
 * receivables and payables as cards. The scheduler fills the three announced lists and calls
 * SetNoticeGroup, SetBankSummary and RefreshCountTitle, then starts Timer2, whose handler runs the
 * rise and the sound. Three group buttons act as radio buttons choosing which list shows;
 * NorvaListVencimiento takes their place when a due range is chosen and keeps its source kind in
 * DueListKind. Closing slides the window down, either at once, after the saved wait, or through
 * the postpone dialog; totals, timers and settings live on the module window m_module.
 */
#include "notice/TAvisoTransaccionesPendientesForm.h"

#include "accounts/AccountPages.h"
#include "accounts/DueRangesPanel.h"
#include "accounts/TCuentas.h"
#include "bank/InstallmentMaintenance.h"
#include "bank/PageSupport.h"
#include "bank/PendingPage.h"
#include "bank/Records.h"
#include "controls/Fonts.h"
#include "controls/Layouts.h"
#include "controls/ListPainting.h"
#include "controls/LookupCombo.h"
#include "controls/OutlookBar.h"
#include "controls/RowTexts.h"
#include "controls/TNorvaDateEdit.h"
#include "controls/TNorvaList.h"
#include "controls/TNorvaNumberEdit.h"
#include "core/Formats.h"
#include "notice/NoticePictures.h"
#include "notice/Tm3AvisoTiempoForm.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "platform/SoundPlayer.h"
#include "reports/ReportPage.h"
#include "reports/ReportQueries.h"
#include "reports/TransactionsReportForm.h"
#include "shell/Application.h"
#include "shell/Settings.h"
#include "shell/SettingsPage.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <climits>

#include "ui_TAvisoTransaccionesPendientesForm.h"

namespace shell {

namespace {

// The client size given to FixToContents in the constructor.
constexpr int ClientWidth = 213;
// Height of that client size.
constexpr int ClientHeight = 168;
// The pause of one step of the rise and the fall, so the movement can be seen
// (205 steps take about half a second).
constexpr unsigned long StepPauseUs = 2500;

// Captions of the three summary lines; trailing spaces pad them so the counts that follow start at
// about the same place.
const QString BankSummary = QStringLiteral("Transacciones Bancarias : ");
// RefreshCountTitle tells a count title from other titles by this prefix.
const QString CountTitlePrefix = QStringLiteral("     Oper.: ");
const QString ReceivableSummary = QStringLiteral("Cuentas por Cobrar         : ");
const QString PayableSummary = QStringLiteral("Cuentas por Pagar          : ");
const QString SoundError = QStringLiteral(
    "Error al cargar archivo de sonido, verifique la ruta del archivo en la configuración.");
const QString PostponeWriteError = QStringLiteral("Error al guardar el tiempo de próximo aviso.");
const QString NoItemToView = QStringLiteral("Seleccione un ítem para ver!");
const QString NoItemToPay = QStringLiteral("Seleccione un ítem a pagar!");
const QString NoItemToPrint = QStringLiteral("Seleccione un ítem antes de imprimir!");
const QString NothingInRange = QStringLiteral("No existen transacciones vencidas en ese período.");
const QString GroupingError = QStringLiteral(
    "Error al ejecutar la búsqueda y muestra de las transacciones pendientes vencidas.");

// The primary screen's whole geometry; without a screen a 1024×768 area at the origin is assumed.
QRect screenArea() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return QRect(0, 0, 1024, 768);
}

// The default pause between two steps: the rest of the time slice given up,
// the pending events processed, then a short rest.
void defaultSlideStep() {
    // processEvents lets each move paint and lets clicks run during the slide, which is why
    // Timer2Timer and SlideDown check after every step whether the window still exists.
    QThread::yieldCurrentThread();
    QCoreApplication::processEvents();
    QThread::usleep(StepPauseUs);
}

// The installment's card: its transaction and number, its amount, the
// picture of its kind.
void installmentCard(const bank::TGirosReg& r, QString& line1, QString& line2, int& picture) {
    // For example a description "Rent" with installment 3 gives "Rent - Cuota #3".
    line1 = r.Descripcion + QStringLiteral(" - Cuota #") + QString::number(r.Giro);
    line2 = QStringLiteral("Monto: ") + controls::CardAmountText(r.MontoGiro);
    // Kind 0 gets picture 0, kind 1 picture 1, and any other kind -1, which drawCard turns into no
    // picture.
    picture = r.TipoTrans == 0 ? 0 : (r.TipoTrans == 1 ? 1 : -1);
}

void documentCard(const accounts::TCuentas& r, int kind, QString& line1, QString& line2,
                  int& picture) {
    line1 = r.Descripcion;
    line2 = QStringLiteral("Monto: ") + controls::CardAmountText(r.SaldoDocumento);
    // Receivables (kind 1) take picture 2; any other kind takes 3.
    picture = kind == 1 ? 2 : 3;
}

// The record of the list's selected row; none without a selected row.
controls::ListRecordPtr selectedRecord(const controls::TNorvaList* list) {
    if (!list)
        return nullptr;
    const int row = list->ItemIndex();
    // A shared pointer is returned, so the record stays alive while the caller uses it even if the
    // list is cleared meanwhile.
    return row < 0 ? nullptr : list->SharedRecordAt(row);
}

// The last day of the notice horizon: today plus the days of EDiasAntes.
core::TDateTime noticeHorizon(const Tm3TransaccionesPendientesForm& module) {
    // NoticeHorizonDays is added to today's date; this is the "up to" date used by the module's
    // searches and the printed reports.
    return platform::Clock::instance().today() + module.NoticeHorizonDays();
}

// Opens the page of a side-bar item as a click on it does (its handler, its
// group made the open one), unless the item is selected with its page showing.
// False when the group has no such item (a kind that is not included).
bool openSideBarItem(Tm3TransaccionesPendientesForm& module, int group, const QString& caption,
                     const QWidget* page) {
    controls::OutlookBar* bar = module.OutlookBar;
    // The loop stops at the first item whose caption matches.
    int item = -1;
    for (int i = 0; i < bar->itemCount(group) && item < 0; ++i)
        if (bar->itemCaption(group, i) == caption)
            item = i;
    if (item < 0)
        return false;
    // An item already selected with its page showing is left as it is; otherwise the click's
    // handler runs and its group becomes the open one.
    if (bar->selectedItem(group) != item || page->isHidden()) {
        bar->clickItem(group, item);
        bar->setActiveGroup(group);
    }
    return true;
}

// The module window is shown only when hidden, so a shown window keeps its state.
void showModule(Tm3TransaccionesPendientesForm& module) {
    if (!module.isVisible())
        module.show();
}

} // namespace

// Leading spaces are part of the title; UpdateAfterBankRefresh and RefreshCountTitle put this text
// back when no count is shown.
const QString TAvisoTransaccionesPendientesForm::PendingTitle =
    QStringLiteral("     Transacciones Pendientes");
// Joined with the title to name the window for accessibility.
const QString TAvisoTransaccionesPendientesForm::NoticeName = QStringLiteral("Aviso de Monvela");

TAvisoTransaccionesPendientesForm::TAvisoTransaccionesPendientesForm(QWidget* parent)
    : TEForm(parent), m_ui(std::make_unique<Ui::TAvisoTransaccionesPendientesForm>()) {
    // The caption is never seen: the window has no title bar.
    m_ui->setupUi(this);
    // Without a frame the window has no title bar or caption; WindowStaysOnTopHint keeps it above
    // other windows as it rises.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette silver = palette();
    // Auto-fill is needed for the silver Window colour to be painted as the form's background.
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    // step() calls SlideStep only when it is set, so the pause between pixels can be replaced or
    // removed.
    SlideStep = defaultSlideStep;
    ImageListAviso = notice::CardPictures();

    buildPanel();
    buildButtonGroup();
    buildPopup();
    // Fixes the window to the fixed client size of 213 by 168.
    FixToContents(QSize(ClientWidth, ClientHeight));

    // Timer2 repeats every second, but Timer2Timer stops it first, so each start gives one rise
    // about a second after the scheduler shows the window.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    Timer2->setSingleShot(false);
    connect(Timer2, &QTimer::timeout, this, &TAvisoTransaccionesPendientesForm::Timer2Timer);

    // Placed below the screen before it is ever shown; FormCreate places it again after the base
    // form's set-up.
    placeBelowScreen();
    FormCreate();
}

TAvisoTransaccionesPendientesForm::~TAvisoTransaccionesPendientesForm() = default;

void TAvisoTransaccionesPendientesForm::buildPanel() {
    Ui::TAvisoTransaccionesPendientesForm& ui = *m_ui;
    // The form's public pointers are taken from the generated UI so the scheduler and the module
    // can reach the widgets.
    PanelAviso = ui.PanelAviso;
    LTitulo = ui.LTitulo;
    Image1 = ui.Image1;
    Image2 = ui.Image2;
    fcImageBtn1 = ui.fcImageBtn1;
    LTransPend = ui.LTransPend;
    LCtsxCobrar = ui.LCtsxCobrar;
    LCtsxPagar = ui.LCtsxPagar;
    NorvaListAvisoPen = ui.NorvaListAvisoPen;
    NorvaListAvisoCobrar = ui.NorvaListAvisoCobrar;
    NorvaListAvisoPagar = ui.NorvaListAvisoPagar;
    NorvaListVencimiento = ui.NorvaListVencimiento;

    // The summary view: the background picture and the three summary lines.
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(notice::SummaryPicture());
    for (QLabel* summary : {LTransPend, LCtsxCobrar, LCtsxPagar})
        summary->installEventFilter(this);
    // The four lists take turns over the summary view, in its place, at the
    // size it gives them.
    for (QWidget* list :
         {NorvaListAvisoPen, NorvaListAvisoCobrar, NorvaListAvisoPagar, NorvaListVencimiento}) {
        // Ignored size policies keep the lists' contents from pushing the window's size; each
        // takes the room the layout gives the summary view.
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        controls::KeepPlaceWhenHidden(list);
    }
    // The window is read by its title, which keeps room for a count of four
    // digits and the largest total; the summary lines for counts of five.
    LTitulo->installEventFilter(this);
    // Room for a title such as "     Oper.: 9999 - Total: " followed by the widest amount, plus
    // the close button's width and 4 pixels.
    const int titleRoom =
        LTitulo->fontMetrics().horizontalAdvance(QStringLiteral("     Oper.: 9999 - Total: ") +
                                                 core::format10(controls::WidestAmount())) +
        fcImageBtn1->minimumWidth() + 4;
    // A larger minimum from the UI file is kept.
    LTitulo->setMinimumWidth(qMax(LTitulo->minimumWidth(), titleRoom));
    for (auto [summary, caption] :
         {std::pair{LTransPend, BankSummary}, std::pair{LCtsxCobrar, ReceivableSummary},
          std::pair{LCtsxPagar, PayableSummary}})
        summary->setMinimumWidth(
            summary->fontMetrics().horizontalAdvance(caption + QStringLiteral("99999")) + 2);
    Image2->setPixmap(notice::TitlePicture());
    fcImageBtn1->setIcon(QIcon(notice::CloseGlyph()));
    connect(fcImageBtn1, &QToolButton::clicked, this,
            &TAvisoTransaccionesPendientesForm::fcImageBtn1Click);

    // Each list paints its rows through its own handler; the handlers also keep the title's count
    // up to date.
    NorvaListAvisoPen->SetOnDrawItem([this](QPainter& p, controls::TNorvaList&, int index,
                                            const QRect& rect,
                                            bool) { NorvaListAvisoPenDrawItem(p, index, rect); });
    NorvaListAvisoCobrar->SetOnDrawItem(
        [this](QPainter& p, controls::TNorvaList&, int index, const QRect& rect, bool) {
            NorvaListAvisoCobrarDrawItem(p, index, rect);
        });
    NorvaListAvisoPagar->SetOnDrawItem(
        [this](QPainter& p, controls::TNorvaList&, int index, const QRect& rect, bool) {
            NorvaListAvisoPagarDrawItem(p, index, rect);
        });
    NorvaListVencimiento->SetOnDrawItem(
        [this](QPainter& p, controls::TNorvaList&, int index, const QRect& rect, bool) {
            NorvaListVencimientoDrawItem(p, index, rect);
        });
}

void TAvisoTransaccionesPendientesForm::buildButtonGroup() {
    const Ui::TAvisoTransaccionesPendientesForm& ui = *m_ui;
    fcButtonGroup1 = ui.fcButtonGroup1;
    fcButtonGroup1fcImageBtn1 = ui.fcButtonGroup1fcImageBtn1;
    fcButtonGroup1fcImageBtn2 = ui.fcButtonGroup1fcImageBtn2;
    fcButtonGroup1fcImageBtn3 = ui.fcButtonGroup1fcImageBtn3;
    // Each button is passed to groupButtonClicked, which checks it and unchecks the others.
    for (QPushButton* b :
         {fcButtonGroup1fcImageBtn1, fcButtonGroup1fcImageBtn2, fcButtonGroup1fcImageBtn3})
        connect(b, &QPushButton::clicked, this, [this, b] { groupButtonClicked(b); });
}

void TAvisoTransaccionesPendientesForm::buildPopup() {
    PopupAviso = new QMenu(this);
    PopupAviso->setObjectName(QStringLiteral("PopupAviso"));
    auto item = [](QAction* a, const QString& name) {
        a->setObjectName(name);
        return a;
    };
    // One menu serves all four lists; PopupAvisoPopup adjusts it for the list it is opened on.
    MenuIVer = item(PopupAviso->addAction(QStringLiteral("&Ver")), QStringLiteral("MenuIVer"));
    MenuIVerTodos =
        item(PopupAviso->addAction(QStringLiteral("Ver T&odas")), QStringLiteral("MenuIVerTodos"));
    Titulo = PopupAviso->addMenu(QStringLiteral("Ver V&encidos entre"));
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->menuAction()->setObjectName(QStringLiteral("TituloItem"));
    // Each range action carries its range number, 1 to 4, as data; Vencido1Click reads it.
    auto range = [this, &item](const QString& name, int tag) {
        QAction* a = item(Titulo->addAction(QString()), name);
        a->setData(tag);
        return a;
    };
    // The range captions stay empty until PopupAvisoPopup fills them from the due-range edits.
    Vencido1 = range(QStringLiteral("Vencido1"), 1);
    Vencido2 = range(QStringLiteral("Vencido2"), 2);
    Vencido3 = range(QStringLiteral("Vencido3"), 3);
    Titulo->addSeparator();
    Vencido4 = range(QStringLiteral("Vencido4"), 4);
    Imprimir1 =
        item(PopupAviso->addAction(QStringLiteral("&Imprimir")), QStringLiteral("Imprimir1"));
    PopupAviso->addSeparator();
    Actualizar = item(PopupAviso->addAction(QStringLiteral("&Actualizar Datos")),
                      QStringLiteral("Actualizar"));
    Visto1 = item(PopupAviso->addAction(QStringLiteral("&Pagado")), QStringLiteral("Visto1"));
    PopupAviso->addSeparator();
    Regresar1 =
        item(PopupAviso->addAction(QStringLiteral("&Regresar")), QStringLiteral("Regresar1"));
    Cerrar1 = item(PopupAviso->addAction(QStringLiteral("&Cerrar")), QStringLiteral("Cerrar1"));

    connect(Regresar1, &QAction::triggered, this,
            &TAvisoTransaccionesPendientesForm::Regresar1Click);
    // "&Cerrar" runs the same steps as the close button.
    connect(Cerrar1, &QAction::triggered, this,
            &TAvisoTransaccionesPendientesForm::fcImageBtn1Click);
    connect(Actualizar, &QAction::triggered, this,
            &TAvisoTransaccionesPendientesForm::ActualizarClick);
    connect(MenuIVer, &QAction::triggered, this, &TAvisoTransaccionesPendientesForm::MenuIVerClick);
    connect(MenuIVerTodos, &QAction::triggered, this,
            &TAvisoTransaccionesPendientesForm::MenuIVerTodosClick);
    // The action is passed along so the one handler knows which range was picked.
    for (QAction* range : {Vencido1, Vencido2, Vencido3, Vencido4})
        connect(range, &QAction::triggered, this, [this, range] { Vencido1Click(range); });
    connect(Imprimir1, &QAction::triggered, this,
            &TAvisoTransaccionesPendientesForm::Imprimir1Click);
    connect(Visto1, &QAction::triggered, this, &TAvisoTransaccionesPendientesForm::Visto1Click);
    // The list is recorded in m_menuList before the menu shows, so the menu's actions act on the
    // list that was right-clicked.
    for (controls::TNorvaList* l :
         {NorvaListAvisoPen, NorvaListAvisoCobrar, NorvaListAvisoPagar, NorvaListVencimiento})
        connect(l, &QWidget::customContextMenuRequested, this, [this, l](const QPoint& at) {
            PopupAvisoPopup(l);
            PopupAviso->popup(l->viewport()->mapToGlobal(at));
        });
    connect(NorvaListAvisoPen, &QAbstractItemView::doubleClicked, this,
            &TAvisoTransaccionesPendientesForm::NorvaListAvisoPenDblClick);
    connect(NorvaListAvisoCobrar, &QAbstractItemView::doubleClicked, this,
            &TAvisoTransaccionesPendientesForm::NorvaListAvisoCobrarDblClick);
    connect(NorvaListAvisoPagar, &QAbstractItemView::doubleClicked, this,
            &TAvisoTransaccionesPendientesForm::NorvaListAvisoPagarDblClick);
    connect(NorvaListVencimiento, &QAbstractItemView::doubleClicked, this,
            &TAvisoTransaccionesPendientesForm::NorvaListVencimientoDblClick);
}

// ------------------------------------------------------------- creation, show

void TAvisoTransaccionesPendientesForm::FormCreate() {
    // The base form's creation runs first; this form's settings then override it.
    TEForm::FormCreate();
    // Esc and the arrows are not the base form's here: Esc asks to end the program.
    SetArrowsOff(true);
    LTitulo->setText(PendingTitle);
    // The accessible name is set from the title as soon as the window is created.
    nameAfterTitle();
    placeBelowScreen();
}

void TAvisoTransaccionesPendientesForm::nameAfterTitle() {
    // For example the pending title gives "Aviso de Monvela: Transacciones Pendientes":
    // simplified() removes the leading spaces.
    const QString name = NoticeName + QStringLiteral(": ") + LTitulo->text().simplified();
    if (accessibleName() != name)
        setAccessibleName(name);
}

void TAvisoTransaccionesPendientesForm::placeBelowScreen() {
    const QRect area = screenArea();
    // The window's top sits on the screen's bottom edge, out of view, and its right side sits
    // RightMargin pixels from the screen's right edge.
    m_slideTop = area.y() + area.height();
    move(area.x() + area.width() - width() - RightMargin, m_slideTop);
}

void TAvisoTransaccionesPendientesForm::FormShow() {
    // Each show starts below the screen again, so the rise always begins from the same place.
    TEForm::FormShow();
    placeBelowScreen();
    BringToForeground();
    SetSummaryLabels();
}

void TAvisoTransaccionesPendientesForm::BringToForeground() {
    raise();
    activateWindow();
}

void TAvisoTransaccionesPendientesForm::SetBankSummary() {
    // Only the bank line is rewritten here; the scheduler calls this after every check that found
    // items.
    LTransPend->setText(BankSummary + QString::number(NorvaListAvisoPen->Count()));
}

void TAvisoTransaccionesPendientesForm::SetSummaryLabels() {
    SetBankSummary();
    // A group whose button is disabled shows 0, whatever its list still holds.
    LCtsxCobrar->setText(ReceivableSummary + (fcButtonGroup1fcImageBtn2->isEnabled()
                                                  ? QString::number(NorvaListAvisoCobrar->Count())
                                                  : QStringLiteral("0")));
    LCtsxPagar->setText(PayableSummary + (fcButtonGroup1fcImageBtn3->isEnabled()
                                              ? QString::number(NorvaListAvisoPagar->Count())
                                              : QStringLiteral("0")));
}

// ------------------------------------------------------------- rise and fall

void TAvisoTransaccionesPendientesForm::step(int dy) {
    // One pixel from the top the movement last gave the window. The position
    // the window system reports back comes later than the moves asked for (a
    // step would start from an older place and be lost).
    m_slideTop += dy;
    // Only the vertical position changes; x stays where placeBelowScreen put it.
    move(x(), m_slideTop);
    if (SlideStep)
        SlideStep();
}

void TAvisoTransaccionesPendientesForm::Timer2Timer() {
    // Stopped before the rise, because the rise runs events and could let the timer fire again
    // meanwhile.
    Timer2->stop();
    // Tracks the window so a deletion during a step's event processing is noticed instead of
    // touching freed memory.
    QPointer<TAvisoTransaccionesPendientesForm> self(this);
    // From where showing the window put it, below the bottom edge (a window
    // manager may have pulled it up a little while mapping it).
    m_rising = true;
    // RiseSteps moves of one pixel each upward, from m_slideTop.
    for (int i = 0; i < RiseSteps; ++i) {
        step(-1);
        // Closed while it rose (the close button, "&Cerrar", Esc): the rise
        // ends there and no sound starts.
        if (!self)
            return;
        // Hidden while rising: the rise stops there, and m_rising is cleared so a later SlideDown
        // starts from the real position.
        if (!isVisible()) {
            m_rising = false;
            return;
        }
    }
    m_rising = false;
    // No sound when the module is gone or sound is switched off.
    if (!m_module || m_module->SoundOff)
        return;
    // m_soundOpen records whether a sound is playing; a failure switches sound off on the module
    // and shows the error once.
    if (platform::SoundPlayer::instance().play(m_mediaFile)) {
        m_soundOpen = true;
        return;
    }
    m_soundOpen = false;
    // Silent until the settings switch the sound on again.
    m_module->SoundOff = true;
    platform::showError(this, SoundError);
}

void TAvisoTransaccionesPendientesForm::StopSound() {
    platform::SoundPlayer::instance().stop();
    m_soundOpen = false;
}

void TAvisoTransaccionesPendientesForm::SlideDown() {
    QPointer<TAvisoTransaccionesPendientesForm> self(this);
    // During a rise the window is where the rise left it.
    if (!m_rising)
        m_slideTop = y();
    // FallSteps moves of one pixel each downward; the loop ends early if the window is deleted
    // meanwhile.
    for (int i = 0; i < FallSteps; ++i) {
        step(1);
        if (!self)
            return;
    }
    const QRect area = screenArea();
    // The fall ends with the window placed exactly on the bottom edge, however far the steps took
    // it.
    move(x(), area.y() + area.height());
    // The list that was showing before a due range was chosen comes back, ready for the next rise.
    Regresar1Click();
    RepaintModuleLists();
}

void TAvisoTransaccionesPendientesForm::RepaintModuleLists() {
    if (!m_module)
        return;
    // The lists paint their rows in the enabled look whether or not they are enabled.
    for (const char* name :
         {"NorvaListTransPendiente", "NorvaListPendientesBanco", "NorvaListFecha",
          "NorvaListCtasxCobrar", "NorvaListCtasxPagar", "NorvaListFechaCtas"})
        if (auto* list = m_module->findChild<controls::TNorvaList*>(QLatin1String(name)))
            list->viewport()->update();
    // The module window itself is repainted after its lists.
    m_module->update();
}

// ------------------------------------------------------------------ closing

void TAvisoTransaccionesPendientesForm::fcImageBtn1Click() {
    // Without the module there are no settings or timers to act on.
    if (!m_module)
        return;
    if (!m_module->SoundOff)
        StopSound();
    // The window goes without a question only when all three lists are empty and no group button
    // is enabled.
    const bool nothingListed = NorvaListAvisoPen->Count() == 0 &&
                               NorvaListAvisoCobrar->Count() == 0 &&
                               NorvaListAvisoPagar->Count() == 0;
    const bool noGroup = !fcButtonGroup1fcImageBtn1->isEnabled() &&
                         !fcButtonGroup1fcImageBtn2->isEnabled() &&
                         !fcButtonGroup1fcImageBtn3->isEnabled();
    // In that case it slides down and hides, and the wait timer is left as it is.
    if (nothingListed && noGroup) {
        SlideDown();
        hide();
        return;
    }
    // With "do not ask again" the wait is read from the settings page instead of asking.
    if (DontAskAgain) {
        const SettingsPage& page = *m_module->PanelConfig;
        // Index 1 is hours (3,600,000 ms), otherwise minutes: a wait of 30 minutes gives 1,800,000
        // ms.
        const qint64 unit = page.ComboBMinHora->currentIndex() == 1 ? 3600000 : 60000;
        const qint64 wait = qint64(SettingsPage::NumberSetting(page.ETiempoEspera)) * unit;
        // The longest wait a timer holds (about 24 days) for longer ones.
        m_module->NoticeWaitMs = qint32(qMin(wait, qint64(INT_MAX)));
        // The check's timer is restarted with the wait, so the next check comes after it.
        m_module->TimerEspera->setInterval(m_module->NoticeWaitMs);
        m_module->TimerEspera->start();
        SlideDown();
        hide();
        return;
    }
    postpone();
}

notice::Tm3AvisoTiempoForm* TAvisoTransaccionesPendientesForm::PostponeDialog() const {
    // Null when no postpone dialog is open, because the QPointer clears itself when the dialog is
    // deleted.
    return static_cast<notice::Tm3AvisoTiempoForm*>(m_postpone.data());
}

void TAvisoTransaccionesPendientesForm::postpone() {
    // While the dialog is open, a second request to close does nothing, even from the nested event
    // loop that exec() runs.
    if (m_postpone)
        return;
    SettingsPage& page = *m_module->PanelConfig;
    auto* dialog = new notice::Tm3AvisoTiempoForm(this);
    m_postpone = dialog;
    dialog->setWait(SettingsPage::NumberSetting(page.ETiempoEspera),
                    page.ComboBMinHora->currentIndex());
    Tm3TransaccionesPendientesForm* module = m_module;
    // Runs only when the dialog is accepted; it stores the answer in the module and in the
    // settings page, then restarts the wait.
    dialog->onAccept = [this, module, &page](const notice::Tm3AvisoTiempoForm::Answer& a) {
        DontAskAgain = a.dontAskAgain;
        // Clamped to INT_MAX milliseconds, the longest interval a timer takes.
        module->NoticeWaitMs = qint32(qMin(a.waitMs(), qint64(INT_MAX)));
        page.ComboBMinHora->setCurrentIndex(a.unitIndex);
        page.ETiempoEspera->SetInitText(a.value);
        // Every ticked box counts, enabled or not.
        if (!writeSettingsFile(page.SettingsPath(),
                               page.PageSettings(SettingsPage::BoxRule::Ticked)))
            platform::showError(this, PostponeWriteError);
        module->TimerEspera->setInterval(module->NoticeWaitMs);
        module->TimerEspera->start();
    };
    // exec() blocks until the dialog ends; after delete the QPointer is null, so a later close can
    // ask again.
    const int result = dialog->exec();
    delete dialog;
    // Accepted: the notice goes at once, without its fall.
    if (result == QDialog::Accepted)
        hide();
    RepaintModuleLists();
}

bool TAvisoTransaccionesPendientesForm::FormKeyDown(QKeyEvent* event) {
    // Esc asks whether to end the program; the key is consumed whether or not the user confirms.
    if (event->key() == Qt::Key_Escape) {
        if (platform::confirm(this, QStringLiteral("Desea cerrar Monvela?")))
            application::requestTerminate();
        return true;
    }
    return TEForm::FormKeyDown(event);
}

void TAvisoTransaccionesPendientesForm::closeEvent(QCloseEvent* event) {
    TEForm::closeEvent(event);
    // Closed by the system: the program ends with its main window.
    if (event->isAccepted() && event->spontaneous())
        application::requestTerminate();
}

// ------------------------------------------------------------ groups, labels

int TAvisoTransaccionesPendientesForm::ListKind(const controls::TNorvaList* list) const {
    // Kinds: 0 bank installments, 1 receivables, 2 payables; the maturity list takes the kind of
    // the list it was filled from.
    if (list == NorvaListAvisoCobrar)
        return 1;
    if (list == NorvaListAvisoPagar)
        return 2;
    if (list == NorvaListVencimiento)
        return DueListKind;
    return 0;
}

controls::TNorvaList* TAvisoTransaccionesPendientesForm::KindList(int kind) const {
    // Any kind other than 1 or 2 gives the bank list.
    return kind == 1 ? NorvaListAvisoCobrar : (kind == 2 ? NorvaListAvisoPagar : NorvaListAvisoPen);
}

QPushButton* TAvisoTransaccionesPendientesForm::KindButton(int kind) const {
    return kind == 1 ? fcButtonGroup1fcImageBtn2
                     : (kind == 2 ? fcButtonGroup1fcImageBtn3 : fcButtonGroup1fcImageBtn1);
}

void TAvisoTransaccionesPendientesForm::ShowNoticeList(bool bank, bool receivables, bool payables,
                                                       bool maturity) {
    NorvaListAvisoPen->setVisible(bank);
    NorvaListAvisoCobrar->setVisible(receivables);
    NorvaListAvisoPagar->setVisible(payables);
    NorvaListVencimiento->setVisible(maturity);
}

bool TAvisoTransaccionesPendientesForm::SetNoticeGroup(bool included, bool hasItems,
                                                       bool previousDown, QWidget* list,
                                                       QAbstractButton* button) {
    // A kind not included is hidden, disabled and raised, whatever it holds.
    if (!included) {
        list->hide();
        button->setEnabled(false);
        RaiseGroupButton(button);
        return false;
    }
    // The button is enabled only when its list has items; the list shows again only if its button
    // was down and it still has items.
    button->setEnabled(hasItems);
    if (previousDown && hasItems) {
        list->show();
    } else {
        RaiseGroupButton(button);
        list->hide();
    }
    return hasItems;
}

bool TAvisoTransaccionesPendientesForm::IsDown(const QAbstractButton* button) const {
    // A group button counts as down when it is checked.
    return button->isChecked();
}

void TAvisoTransaccionesPendientesForm::RaiseGroupButton(QAbstractButton* button) {
    button->setChecked(false);
}

void TAvisoTransaccionesPendientesForm::PressGroupButton(QAbstractButton* button) {
    // Only push buttons take part; any other button is ignored.
    if (auto* b = qobject_cast<QPushButton*>(button))
        groupButtonClicked(b);
}

void TAvisoTransaccionesPendientesForm::groupButtonClicked(QPushButton* button) {
    // Radio behaviour: the button stays down, the others come up.
    for (QPushButton* b :
         {fcButtonGroup1fcImageBtn1, fcButtonGroup1fcImageBtn2, fcButtonGroup1fcImageBtn3})
        b->setChecked(b == button);
    if (button == fcButtonGroup1fcImageBtn1)
        fcButtonGroup1fcImageBtn1Click();
    else if (button == fcButtonGroup1fcImageBtn2)
        fcButtonGroup1fcImageBtn2Click();
    else if (button == fcButtonGroup1fcImageBtn3)
        fcButtonGroup1fcImageBtn3Click();
}

void TAvisoTransaccionesPendientesForm::fcButtonGroup1fcImageBtn1Click() {
    ShowNoticeList(true, false, false, false);
    // MenuIVerTodosClick reads this tag: on the maturity list, 3 leads to the bank search, 4 to
    // receivables and 5 to payables.
    NorvaListVencimiento->setProperty("tag", 3);
}

void TAvisoTransaccionesPendientesForm::fcButtonGroup1fcImageBtn2Click() {
    ShowNoticeList(false, true, false, false);
    NorvaListVencimiento->setProperty("tag", 4);
}

void TAvisoTransaccionesPendientesForm::fcButtonGroup1fcImageBtn3Click() {
    ShowNoticeList(false, false, true, false);
    NorvaListVencimiento->setProperty("tag", 5);
}

void TAvisoTransaccionesPendientesForm::summaryLabelClicked(QPushButton* button) {
    // A click on the summary line of a disabled group does nothing.
    if (!button->isEnabled())
        return;
    PressGroupButton(button);
}

void TAvisoTransaccionesPendientesForm::LTransPendClick() {
    summaryLabelClicked(fcButtonGroup1fcImageBtn1);
}

void TAvisoTransaccionesPendientesForm::LCtsxCobrarClick() {
    summaryLabelClicked(fcButtonGroup1fcImageBtn2);
}

void TAvisoTransaccionesPendientesForm::LCtsxPagarClick() {
    summaryLabelClicked(fcButtonGroup1fcImageBtn3);
}

void TAvisoTransaccionesPendientesForm::Regresar1Click() {
    // Goes back to the announced list of the kind the maturity list was filled from.
    if (DueListKind == 1)
        fcButtonGroup1fcImageBtn2Click();
    else if (DueListKind == 2)
        fcButtonGroup1fcImageBtn3Click();
    else
        fcButtonGroup1fcImageBtn1Click();
}

bool TAvisoTransaccionesPendientesForm::eventFilter(QObject* watched, QEvent* event) {
    // Each repaint of the title renames the window, so its accessible name follows the title.
    if (watched == LTitulo && event->type() == QEvent::Paint)
        nameAfterTitle();
    // A left button release on a summary line works as its click, and the event is consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == LTransPend) {
            LTransPendClick();
            return true;
        }
        if (watched == LCtsxCobrar) {
            LCtsxCobrarClick();
            return true;
        }
        if (watched == LCtsxPagar) {
            LCtsxPagarClick();
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

// -------------------------------------------------------- the bank refresh

void TAvisoTransaccionesPendientesForm::ClearBankLists() {
    // The maturity list is emptied and hidden as well, since its records may come from the bank
    // list being refreshed.
    NorvaListVencimiento->Clear();
    NorvaListVencimiento->hide();
    NorvaListAvisoPen->Clear();
}

void TAvisoTransaccionesPendientesForm::UpdateAfterBankRefresh() {
    // An empty bank list is hidden and its button disabled.
    if (NorvaListAvisoPen->Count() == 0) {
        NorvaListAvisoPen->hide();
        fcButtonGroup1fcImageBtn1->setEnabled(false);
    }
    // Only when the window is visible and the receivables or the payables list is hidden.
    if (isVisible() &&
        (!NorvaListAvisoCobrar->isVisibleTo(this) || !NorvaListAvisoPagar->isVisibleTo(this))) {
        if (NorvaListAvisoPen->Count() == 0)
            LTitulo->setText(PendingTitle);
        SetSummaryLabels();
    }
    RefreshCountTitle();
}

void TAvisoTransaccionesPendientesForm::RefreshCountTitle() {
    // Runs only while the title shows a count; any other title is left alone.
    if (!LTitulo->text().startsWith(CountTitlePrefix))
        return;
    // Bank, then receivables, then payables: the first kind whose button is down and whose list
    // has items names the title; if none, the pending title comes back.
    for (int kind = 0; kind < 3; ++kind) {
        if (IsDown(KindButton(kind)) && KindList(kind)->Count() > 0) {
            setCountTitle(kind);
            return;
        }
    }
    LTitulo->setText(PendingTitle);
}

// ------------------------------------------------------------------ painting

void TAvisoTransaccionesPendientesForm::setCountTitle(int kind) {
    if (!m_module)
        return;
    // Each kind's total is kept on the module window.
    const core::Currency total = kind == 1
                                     ? m_module->ReceivableTotal
                                     : (kind == 2 ? m_module->PayableTotal : m_module->BankTotal);
    // For example 3 receivables give "     Oper.: 3 - Total: " followed by the formatted
    // receivables total.
    const QString text = CountTitlePrefix + QString::number(KindList(kind)->Count()) +
                         QStringLiteral(" - Total: ") + core::format10(total);
    // This runs while each row is painted, so the label is set only when its text changes.
    if (LTitulo->text() != text)
        LTitulo->setText(text);
}

void TAvisoTransaccionesPendientesForm::drawCard(QPainter& painter, controls::TNorvaList& list,
                                                 int kind, int index, const QRect& rect) {
    QString line1, line2;
    int picture = -1;
    // Kind 0 cards hold installments, any other kind holds documents; a record of another type
    // draws nothing.
    if (kind == 0) {
        const auto* r = list.RecordAs<bank::TGirosReg>(index);
        if (!r)
            return;
        installmentCard(*r, line1, line2, picture);
        // A long description gives way to the installment's number.
        line1 = controls::ElideKeepingTail(
            QFontMetrics(painter.font()), r->Descripcion, line1.mid(r->Descripcion.size()),
            qMax(0, rect.width() - controls::NoticeCardPictureWidth));
    } else {
        const auto* r = list.RecordAs<accounts::TCuentas>(index);
        if (!r)
            return;
        documentCard(*r, kind, line1, line2, picture);
    }
    // A picture index outside the image list draws the card without a picture.
    const QImage* image =
        picture >= 0 && picture < ImageListAviso.size() ? &ImageListAviso.at(picture) : nullptr;
    controls::DrawNoticeCard(painter, rect, line1, image, list, line2);
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoPenDrawItem(QPainter& painter, int index,
                                                                  const QRect& rect) {
    // The title follows the list only while that list's button is down.
    if (IsDown(fcButtonGroup1fcImageBtn1))
        setCountTitle(0);
    drawCard(painter, *NorvaListAvisoPen, 0, index, rect);
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoCobrarDrawItem(QPainter& painter, int index,
                                                                     const QRect& rect) {
    if (IsDown(fcButtonGroup1fcImageBtn2))
        setCountTitle(1);
    drawCard(painter, *NorvaListAvisoCobrar, 1, index, rect);
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoPagarDrawItem(QPainter& painter, int index,
                                                                    const QRect& rect) {
    if (IsDown(fcButtonGroup1fcImageBtn3))
        setCountTitle(2);
    drawCard(painter, *NorvaListAvisoPagar, 2, index, rect);
}

void TAvisoTransaccionesPendientesForm::NorvaListVencimientoDrawItem(QPainter& painter, int index,
                                                                     const QRect& rect) {
    const int kind = DueListKind;
    // For example, 4 of 10 receivables in range give "     Entre 1 y 30 días: 4 de 10" when
    // DueListTitle holds that range's caption.
    if (IsDown(KindButton(kind))) {
        // The count is that of the list of the kind, not of the maturity list.
        const QString text = DueListTitle + QString::number(KindList(kind)->Count());
        if (LTitulo->text() != text)
            LTitulo->setText(text);
    }
    drawCard(painter, *NorvaListVencimiento, kind, index, rect);
}

// ------------------------------------------------------- actions on the lists

void TAvisoTransaccionesPendientesForm::ShowInstallmentDetail(bool enable) {
    // Does nothing without the module or its maintenance page.
    if (m_module && m_module->Maintenance)
        m_module->Maintenance->ShowInstallmentDetail(enable);
}

void TAvisoTransaccionesPendientesForm::leaveModuleEdits() {
    SettingsPage& page = *m_module->PanelConfig;
    // A settings edit in progress is cancelled, and the pending page's result tab is left, before
    // the detail is shown.
    if (page.BCancelar2002->isEnabledTo(&page))
        page.BCancelar2002Click();
    bank::PendingPage* pending = m_module->Pending;
    if (pending && !m_module->PanelPendiente->isHidden() &&
        pending->PageControlPendientes->currentWidget() == pending->TabSheetMuestra)
        pending->BTAnterior0032Click();
}

void TAvisoTransaccionesPendientesForm::openInstallment(controls::TNorvaList* list) {
    // Null when nothing is selected or the record is not an installment; nothing happens then.
    const auto r = std::dynamic_pointer_cast<bank::TGirosReg>(selectedRecord(list));
    if (!r || !m_module || !m_module->Maintenance)
        return;
    try {
        leaveModuleEdits();
        ShowInstallmentDetail(true);
        bank::InstallmentMaintenance& d = *m_module->Maintenance;
        // The picture and the kind only for a cheque or a debit note.
        if (r->TipoTrans <= 1) {
            d.ImagenDetalle->setPixmap(QPixmap::fromImage(ImageListAviso.value(r->TipoTrans)));
            d.LTipoTrans->setText(r->TipoTrans == 0 ? QStringLiteral("Cheque")
                                                    : QStringLiteral("Nota Débito"));
        }
        d.LDescrip->setText(r->Descripcion);
        d.LFecha->setText(core::formatShortDate(r->FechaGiro));
        d.LDetalleMonto->setText(bank::TrimmedAmount(r->MontoGiro));
        // The document number shown is the record's auto-increment key.
        d.LNroDoc->setText(QString::number(r->AutoIncKey));
        d.LBanco->setText(r->Banco);
        d.LBeneficiario->setText(r->Beneficiario);
        d.LCoutaDetalle->setText(QString::number(r->Giro));
        d.ImagenDetalle->update();
        d.ImagenDetalle->show();
        // The detail can be processed from here.
        d.BProcesar022->setEnabled(true);
    } catch (const std::exception& e) {
        platform::showException(this, QString::fromLocal8Bit(e.what()));
    }
}

void TAvisoTransaccionesPendientesForm::openDocument(controls::TNorvaList* list, bool receivable) {
    const auto r = std::dynamic_pointer_cast<accounts::TCuentas>(selectedRecord(list));
    if (!r || !m_module || !m_module->Accounts)
        return;
    // A failure here only ends the steps: nothing is reported.
    try {
        // Any failure below ends the steps without a message, because of the catch-all.
        Tm3TransaccionesPendientesForm& m = *m_module;
        leaveModuleEdits();
        showModule(m);
        // Returns when the side bar has no such item.
        if (!openSideBarItem(m, Tm3TransaccionesPendientesForm::GroupCuentas,
                             receivable ? QStringLiteral("Por Cobrar")
                                        : QStringLiteral("Por Pagar"),
                             m.PanelCuentas))
            return;
        // The accounts search runs up to the notice horizon.
        m.EHastaCtas->SetDate(noticeHorizon(m));
        controls::LookupCombo* party = receivable ? m.CClientes : m.CProveedores;
        party->setDisplayText(r->Descripcion);
        party->update();
        if (receivable)
            m.Accounts->BrowseCustomer();
        else
            m.Accounts->BrowseSupplier();
        // The focus back on the notice list: the notice becomes the active
        // window again, in front of the module window just shown.
        if (NorvaListVencimiento->isHidden()) {
            // Only when an announced list is showing does the notice take the focus back; from the
            // maturity list the module window stays in front.
            activateWindow();
            FocusField(receivable ? NorvaListAvisoCobrar : NorvaListAvisoPagar);
        }
    } catch (...) {
    }
}

void TAvisoTransaccionesPendientesForm::openSelected(controls::TNorvaList* list) {
    // Kinds 1 and 2 open a document; anything else, including the maturity list from bank
    // installments, opens an installment.
    switch (ListKind(list)) {
    case 1:
        openDocument(list, true);
        break;
    case 2:
        openDocument(list, false);
        break;
    default:
        openInstallment(list);
        break;
    }
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoPenDblClick() {
    openInstallment(NorvaListAvisoPen);
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoCobrarDblClick() {
    openDocument(NorvaListAvisoCobrar, true);
}

void TAvisoTransaccionesPendientesForm::NorvaListAvisoPagarDblClick() {
    openDocument(NorvaListAvisoPagar, false);
}

void TAvisoTransaccionesPendientesForm::NorvaListVencimientoDblClick() {
    openSelected(NorvaListVencimiento);
}

void TAvisoTransaccionesPendientesForm::PopupAvisoPopup(controls::TNorvaList* list) {
    // The remembered list is what "&Ver", "Ver T&odas", the ranges, "&Imprimir" and "&Pagado" act
    // on.
    m_menuList = list;
    if (m_module && m_module->PanelTiempoVencimiento) {
        const accounts::DueRangesPanel& d = *m_module->PanelTiempoVencimiento;
        // The submenu title depends on whether the due-range panel analyses coming or overdue
        // items.
        Titulo->setTitle(d.ItemIndex() == int(accounts::DueAnalysis::PorVencer)
                             ? QStringLiteral("Por V&encer entre")
                             : QStringLiteral("Ver V&encidos entre"));
        // The edits' texts as they show.
        Vencido1->setText(d.EVencen1->text() + QStringLiteral("..") + d.EVencen2->text() +
                          QStringLiteral("   días"));
        Vencido2->setText(d.EVencen3->text() + QStringLiteral("..") + d.EVencen4->text() +
                          QStringLiteral(" días"));
        Vencido3->setText(d.EVencen5->text() + QStringLiteral("..") + d.EVencen6->text() +
                          QStringLiteral(" días"));
        Vencido4->setText(QStringLiteral("Mas de ") + d.EVencen7->text() + QStringLiteral(" días"));
    }
    const bool maturity = list == NorvaListVencimiento;
    // "&Pagado" shows only for bank installments, whether in their own list or in the maturity
    // list filled from them.
    Visto1->setVisible(list == NorvaListAvisoPen || (maturity && DueListKind == 0));
    // The ranges are not offered on the maturity list itself, which offers "&Regresar" instead.
    Titulo->menuAction()->setVisible(!maturity);
    Regresar1->setVisible(maturity);
}

void TAvisoTransaccionesPendientesForm::MenuIVerClick() {
    // Without a selected row only a message is shown.
    if (!selectedRecord(m_menuList)) {
        platform::showInformation(this, NoItemToView);
        return;
    }
    openSelected(m_menuList);
}

void TAvisoTransaccionesPendientesForm::MenuIVerTodosClick() {
    if (!m_module || !m_menuList)
        return;
    Tm3TransaccionesPendientesForm& m = *m_module;
    // The tag chooses the kind of search below: 1, 2, 4 and 5 go to accounts, anything else to
    // pending bank transactions.
    const int tag = m_menuList->property("tag").toInt();
    try {
        showModule(m);
        // Tags 1 and 4 search receivables; 2 and 5 search payables.
        if (tag == 1 || tag == 4 || tag == 2 || tag == 5) {
            const bool receivables = tag == 1 || tag == 4;
            if (!m.Accounts || !openSideBarItem(m, Tm3TransaccionesPendientesForm::GroupCuentas,
                                                QStringLiteral("Fecha"), m.PanelFechaCtas))
                return;
            m.EFechaHastaCts->SetDate(noticeHorizon(m));
            // One of the pair: the other kind is not searched.
            m.CheckCobrar->setChecked(receivables);
            m.CheckPagar->setChecked(!receivables);
            m.Accounts->BBuscarCts006Click();
        } else {
            if (!m.Pending || !openSideBarItem(m, Tm3TransaccionesPendientesForm::GroupPendientes,
                                               QStringLiteral("Fecha"), m.PanelPendiente))
                return;
            m.EFechaHasta->SetDate(noticeHorizon(m));
            m.Pending->BBuscar006Click();
        }
    } catch (const std::exception& e) {
        platform::showException(this, QString::fromLocal8Bit(e.what()));
    }
}

void TAvisoTransaccionesPendientesForm::Vencido1Click(const QAction* item) {
    controls::TNorvaList* list = m_menuList;
    // The ranges are offered over the three announced lists only.
    if (!item || !m_module || !m_module->PanelTiempoVencimiento || !list ||
        list == NorvaListVencimiento)
        return;
    // The action's data holds the range number, 1 to 4.
    const int range = item->data().toInt();
    const accounts::DueRangesPanel& d = *m_module->PanelTiempoVencimiento;
    // The maturity list takes the kind of the source list before filtering, even when nothing ends
    // up in range.
    DueListKind = ListKind(list);
    try {
        // The maturity list is rebuilt each time and shares its records with the source list.
        NorvaListVencimiento->Clear();
        for (int i = 0; i < list->Count(); ++i) {
            const controls::ListRecordPtr record = list->SharedRecordAt(i);
            // Installments are compared by their date and documents by their due date; a record of
            // another type is skipped.
            core::TDateTime due = 0;
            if (const auto* g = dynamic_cast<const bank::TGirosReg*>(record.get()))
                due = g->FechaGiro;
            else if (const auto* c = dynamic_cast<const accounts::TCuentas*>(record.get()))
                due = c->FechaVencimiento;
            else
                continue;
            // The edits are read for every item.
            if (d.InRange(range, d.DayCount(due)))
                NorvaListVencimiento->AddRecord(record);
        }
        // With nothing in range only a message is shown; the list that was showing stays.
        if (NorvaListVencimiento->Count() == 0) {
            platform::showInformation(this, NothingInRange);
            return;
        }
        const QString count = QString::number(NorvaListVencimiento->Count());
        // Range 4 has no upper bound: with EVencen7 showing 90 and 2 records it gives "     Con
        // mas de 90 días: 2 de ".
        if (range == 4) {
            DueListTitle = QStringLiteral("     Con mas de ") + d.EVencen7->text() +
                           QStringLiteral(" días: ") + count + QStringLiteral(" de ");
        } else {
            const controls::TNorvaNumberEdit* lower =
                range == 1 ? d.EVencen1 : (range == 2 ? d.EVencen3 : d.EVencen5);
            const controls::TNorvaNumberEdit* upper =
                range == 1 ? d.EVencen2 : (range == 2 ? d.EVencen4 : d.EVencen6);
            DueListTitle = QStringLiteral("     Entre ") + lower->text() + QStringLiteral(" y ") +
                           upper->text() + QStringLiteral(" días: ") + count +
                           QStringLiteral(" de ");
        }
        // Only the maturity list shows; its painting completes the title with the source list's
        // count.
        ShowNoticeList(false, false, false, true);
        NorvaListVencimiento->viewport()->update();
    } catch (...) {
        // Any failure while grouping shows one general error.
        platform::showError(this, GroupingError);
    }
}

void TAvisoTransaccionesPendientesForm::Imprimir1Click() {
    controls::TNorvaList* list = m_menuList;
    if (!selectedRecord(list)) {
        platform::showInformation(this, NoItemToPrint);
        return;
    }
    if (!m_module || !m_module->Reports)
        return;
    // The whole report of the list's kind up to the notice horizon: the
    // pending transactions report for an announced list, the due-date report
    // for the maturity list.
    const bool dueDate = list == NorvaListVencimiento;
    // The list's kind chooses which report query is built.
    const int kind = ListKind(list);
    const core::TDateTime to = noticeHorizon(*m_module);
    // A selected row is required, but the report covers every record of the kind up to the
    // horizon, not just the selected one.
    m_module->Reports->PrintListReport(
        dueDate, kind == 0, kind == 1, kind == 2, [kind, to](reports::TransactionsReportForm& r) {
            if (kind == 1)
                r.BuildAccountsReportQuery(2, true, true, 0, to, true, true, true,
                                           reports::ReceivablesReportHead(),
                                           reports::ReceivablesPrefix, reports::CustomerPrefix,
                                           QStringLiteral("7"), QString());
            else if (kind == 2)
                r.BuildAccountsReportQuery(2, true, true, 0, to, true, true, true,
                                           reports::PayablesReportHead(), reports::PayablesPrefix,
                                           reports::SupplierPrefix, QStringLiteral("8"), QString());
            else
                r.BuildBankReportQuery(2, 3, QString(), 0, to, QString(), false, QString());
        });
}

void TAvisoTransaccionesPendientesForm::ActualizarClick() {
    // Runs the module's reload handler at once, as its timer would.
    if (m_module)
        m_module->TimerBusquedaTimer();
}

void TAvisoTransaccionesPendientesForm::Visto1Click() {
    controls::TNorvaList* list = m_menuList;
    if (!selectedRecord(list)) {
        platform::showInformation(this, NoItemToPay);
        return;
    }
    if (!m_module || !m_module->Maintenance)
        return;
    // Marked paid, the bank lists are emptied and the next check fills them again.
    m_module->Maintenance->MarkInstallmentPaid(list);
    // A list emptied by the marking is hidden and the bank button is disabled.
    if (list->Count() == 0) {
        list->hide();
        fcButtonGroup1fcImageBtn1->setEnabled(false);
    }
}

} // namespace shell
