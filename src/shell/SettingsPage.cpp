/*
 * Holds the program's settings in the controls of the configuration page, reads and writes the
 * company's settings file, and switches the page between view mode and edit mode. build binds the
 * designer form's widgets to public pointers, disables every setting and filters input on three
 * controls. "&Editar" enables the controls and locks the side bar and main menus. "&Guardar" saves
 * the file, pushes account inclusion and timer values into the module window and leaves edit mode;
 * "&Cancelar" reloads the file instead. Loading and saving go through Settings with
 * readSettingsFile and writeSettingsFile.
 */
#include "shell/SettingsPage.h"

#include "controls/DropDown.h"
#include "controls/OutlookBar.h"
#include "controls/TNorvaNumberEdit.h"
#include "controls/TitleStrip.h"
#include "core/DiskNames.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ui_PanelConfigurar.h"

namespace shell {

namespace {

// The open-file dialog's filter as the suite writes it: description|pattern pairs.
const QString SoundFilter =
    QStringLiteral("Wave files (*.wav)|*.wav|Midi files (*.mid)|*.mid|MP3 files (*.mp3)|*.mp3");

// "description|pattern|..." in Qt's form "description (pattern);;...".
QString qtFilter(const QString& pairs) {
    // Pairs are parts (0,1), (2,3), … and an odd last part is dropped. For SoundFilter, "Wave
    // files (*.wav)" already holds "(*.wav)" and is kept as is; a description without it gets "
    // (patterns)" appended. Semicolons between patterns become blanks, so "*.a;*.b" gives "*.a
    // *.b". Filters are joined with ";;".
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

} // namespace

SettingsPage::SettingsPage(Tm3TransaccionesPendientesForm& module, QWidget* parent)
    : QWidget(parent), m_module(module), m_ui(std::make_unique<Ui::PanelConfigurar>()) {
    // The pointers set in build are valid only after this runs.
    build();
}

// The module window's form places the page on its work area: the module
// window is the page's window.
SettingsPage::SettingsPage(QWidget* parent)
    : SettingsPage(*static_cast<Tm3TransaccionesPendientesForm*>(parent->window()), parent) {}

// Defined here, where Ui::PanelConfigurar is complete, so the unique_ptr can destroy it.
SettingsPage::~SettingsPage() = default;

QString SettingsPage::SoundFileFilter() {
    return qtFilter(SoundFilter);
}

void SettingsPage::build() {
    // setupUi creates the widgets, and every public pointer below is copied only after it has run.
    Ui::PanelConfigurar& ui = *m_ui;
    ui.setupUi(this);
    LTituloConfig = ui.LTituloConfig;
    PageControlConfig = ui.PageControlConfig;
    TabVentanaAviso = ui.TabVentanaAviso;
    TabCuentasImpresion = ui.TabCuentasImpresion;
    GBAviso = ui.GBAviso;
    GBCuentas = ui.GBCuentas;
    GBImpresion = ui.GBImpresion;
    CIncCuentasxCobrar = ui.CIncCuentasxCobrar;
    CIncCuentasxPagar = ui.CIncCuentasxPagar;
    CDesactivarVentana = ui.CDesactivarVentana;
    CDesactivarSonido = ui.CDesactivarSonido;
    LRefrescarDatos = ui.LRefrescarDatos;
    ERefrescarDatos = ui.ERefrescarDatos;
    LTiempoEspera = ui.LTiempoEspera;
    ETiempoEspera = ui.ETiempoEspera;
    ComboBMinHora = ui.ComboBMinHora;
    LDiasAntes = ui.LDiasAntes;
    EDiasAntes = ui.EDiasAntes;
    LHora = ui.LHora;
    MEHora = ui.MEHora;
    CAMPM = ui.CAMPM;
    LPathSonido = ui.LPathSonido;
    EPathSonido = ui.EPathSonido;
    BBuscarSonido006 = ui.BBuscarSonido006;
    CEmcabezado = ui.CEmcabezado;
    BCancelar2002 = ui.BCancelar2002;
    BGuardar012 = ui.BGuardar012;
    BEditar030 = ui.BEditar030;
    MEHora->setText(DefaultReminderTime);
    // A time of day, and no wider.
    MEHora->setFixedWidth(
        qMax(MEHora->minimumWidth(), controls::EditWidthFor(MEHora, QStringLiteral("88:88"))));

    // The drop-downs swallow whatever is typed (the sound path is read-only);
    // MEHora has its rule on leaving.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBMinHora, CAMPM, MEHora})
        w->installEventFilter(this);

    connect(BEditar030, &QPushButton::clicked, this, &SettingsPage::BEditar030Click);
    connect(BGuardar012, &QPushButton::clicked, this, &SettingsPage::BGuardar012Click);
    connect(BCancelar2002, &QPushButton::clicked, this, &SettingsPage::BCancelar2002Click);
    connect(CDesactivarVentana, &QCheckBox::clicked, this, &SettingsPage::CDesactivarVentanaClick);
    connect(BBuscarSonido006, &QPushButton::clicked, this, &SettingsPage::BBuscarSonido006Click);

    // View mode.
    enableAll({CIncCuentasxCobrar, CIncCuentasxPagar, CDesactivarVentana, CDesactivarSonido,
               ERefrescarDatos, ETiempoEspera, ComboBMinHora, EDiasAntes, MEHora, CAMPM,
               EPathSonido, BBuscarSonido006, CEmcabezado, BCancelar2002, BGuardar012},
              false);
    // In view mode "&Editar" is the only enabled button.
    BEditar030->setEnabled(true);
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MEHora && event->type() == QEvent::FocusOut) {
        // Focus that goes with the window's activation or a pop-up does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            MEHoraExit();
        // Returns false so the field still receives its focus-out.
        return false;
    }
    if (watched == ComboBMinHora || watched == CAMPM) {
        // Blocks the wheel so scrolling over a drop-down cannot change its choice.
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Space still opens the list, as Alt+Down and F4 do.
            const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                               key->key() != Qt::Key_Space;
            // Home, End and the page keys would jump the selection and are blocked, as are
            // printable characters that would select by typing. Arrows and Space pass through.
            switch (key->key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            default:
                return typed;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ the file

QString SettingsPage::SettingsPath() const {
    return settingsPath(m_module.WorkFolder, m_module.FilesFolder);
}

int SettingsPage::NumberSetting(const controls::TNorvaNumberEdit* edit) {
    const controls::TNorvaNumberObject& limits = edit->NorvaNumberObject();
    const qint64 value = edit->WholeValue();
    // The value is compared as qint64 and only then narrowed. With limits 1..24, a typed 99 gives
    // 24.
    return int(qBound(qint64(limits.MinValor()), value, qint64(limits.MaxValor())));
}

Settings SettingsPage::PageSettings(BoxRule rule) const {
    auto ticked = [this, rule](const QCheckBox* box) {
        // Under TickedAndEnabled a ticked but disabled box counts as unticked. isEnabledTo(this)
        // checks the box and its parents up to the page only.
        return box->isChecked() && (rule == BoxRule::Ticked || box->isEnabledTo(this));
    };
    Settings s;
    s.includeReceivables = ticked(CIncCuentasxCobrar);
    s.includePayables = ticked(CIncCuentasxPagar);
    s.noticeOff = ticked(CDesactivarVentana);
    s.soundOff = ticked(CDesactivarSonido);
    s.refreshHours = NumberSetting(ERefrescarDatos);
    s.wait = NumberSetting(ETiempoEspera);
    // currentIndex is -1 with no selection, which is stored as 0.
    s.waitUnit = qMax(0, ComboBMinHora->currentIndex());
    s.daysAhead = NumberSetting(EDiasAntes);
    s.reminderTime = MEHoraText();
    s.reminderHalf = qMax(0, CAMPM->currentIndex());
    s.soundFile = EPathSonido->text();
    s.highlightedHeadings = ticked(CEmcabezado);
    return s;
}

QString SettingsPage::CheckBoxSetting(QCheckBox* box, const QString& text, bool reading) {
    if (!reading)
        return box->isChecked() && box->isEnabledTo(this) ? QStringLiteral("1")
                                                          : QStringLiteral("0");
    // Only "1" ticks the box; any other text, including an empty one, unticks it.
    const bool tick = text == QLatin1String("1");
    if (box->isChecked() != tick) {
        box->setChecked(tick);
        // Only CDesactivarVentana has a click behaviour, which enables or disables the notice
        // controls to match its new tick.
        if (box == CDesactivarVentana)
            CDesactivarVentanaClick();
    }
    return QString();
}

void SettingsPage::applySettings(const Settings& s) {
    auto box = [](bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("0"); };
    // The boxes go through CheckBoxSetting so that a changed CDesactivarVentana updates its
    // dependent controls.
    CheckBoxSetting(CIncCuentasxCobrar, box(s.includeReceivables), true);
    CheckBoxSetting(CIncCuentasxPagar, box(s.includePayables), true);
    CheckBoxSetting(CDesactivarVentana, box(s.noticeOff), true);
    CheckBoxSetting(CDesactivarSonido, box(s.soundOff), true);
    ERefrescarDatos->SetInitText(s.refreshHours);
    ETiempoEspera->SetInitText(s.wait);
    ComboBMinHora->setCurrentIndex(s.waitUnit);
    EDiasAntes->SetInitText(s.daysAhead);
    SetMEHoraText(s.reminderTime);
    CAMPM->setCurrentIndex(s.reminderHalf);
    EPathSonido->setText(s.soundFile);
    CheckBoxSetting(CEmcabezado, box(s.highlightedHeadings), true);
}

// There are three outcomes: an unreachable path is reported and left alone; a missing file is
// reported and written from the controls' current values; an unreadable file is reported and the
// controls are left unchanged.
void SettingsPage::LoadSettings(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // A file that cannot be reached (a folder without permission) is not
        // missing: it is not written over with the defaults.
        if (!core::disknames::unreachable(path).isEmpty()) {
            platform::showError(&m_module, SettingsReadError);
            return;
        }
        platform::showError(&m_module, missingSettingsMessage(path));
        SaveSettings();
        return;
    }
    const std::optional<Settings> settings = readSettingsFile(path);
    if (!settings) {
        platform::showError(&m_module, SettingsReadError);
        return;
    }
    applySettings(*settings);
}

bool SettingsPage::SaveSettings() {
    // TickedAndEnabled, so a box disabled on the page is written as unticked.
    if (writeSettingsFile(SettingsPath(), PageSettings(BoxRule::TickedAndEnabled)))
        return true;
    platform::showError(&m_module, SettingsWriteError);
    return false;
}

QString SettingsPage::MEHoraText() const {
    QString text = MEHora->displayText();
    // An underscore becomes a blank, so an empty place reads as a space.
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

void SettingsPage::SetMEHoraText(const QString& text) {
    MEHora->setText(text);
}

// ----------------------------------------------------------------- edit mode

bool SettingsPage::IsEditing() const {
    // "&Editar" is disabled exactly while the page is in edit mode.
    return !BEditar030->isEnabledTo(this);
}

void SettingsPage::EnableSettingsControls(bool enabled, QObject* sender) {
    enableAll(
        {CIncCuentasxCobrar, CIncCuentasxPagar, ERefrescarDatos, CDesactivarVentana, CEmcabezado},
        enabled);
    // A disabled CDesactivarVentana also counts as notice off. Entering edit mode with the notice
    // off enables only the first five controls. Leaving through "&Guardar" or "&Cancelar" disables
    // all of them.
    const bool noticeOff =
        CDesactivarVentana->isChecked() || !CDesactivarVentana->isEnabledTo(this);
    if (noticeOff && sender != BGuardar012 && sender != BCancelar2002)
        return;
    enableAll({CDesactivarSonido, ETiempoEspera, ComboBMinHora, EPathSonido, BBuscarSonido006,
               MEHora, CAMPM, EDiasAntes},
              enabled);
}

// Ticking the box disables these nine controls, ERefrescarDatos included; unticking enables them.
void SettingsPage::CDesactivarVentanaClick() {
    enableAll({CDesactivarSonido, ETiempoEspera, BBuscarSonido006, EPathSonido, ERefrescarDatos,
               EDiasAntes, ComboBMinHora, MEHora, CAMPM},
              !CDesactivarVentana->isChecked());
}

void SettingsPage::BEditar030Click() {
    // Editing is refused while the notice window is on screen.
    if (m_module.noticeWindow() && m_module.noticeWindow()->isOnScreen()) {
        platform::showInformation(
            &m_module,
            QStringLiteral("Cierre la ventana de aviso antes de editar la configuración!"));
        return;
    }
    EnableSettingsControls(true, BEditar030);
    m_module.OutlookBar->setEnabled(false);
    BEditar030->setEnabled(false);
    BGuardar012->setEnabled(true);
    BCancelar2002->setEnabled(true);
    // The main menus stay disabled until "&Guardar" or "&Cancelar" re-enables them.
    m_module.EnableMainMenus(false);
}

void SettingsPage::leaveEditMode(QObject* sender) {
    EnableSettingsControls(false, sender);
    m_module.OutlookBar->setEnabled(true);
    BEditar030->setEnabled(true);
    BGuardar012->setEnabled(false);
    BCancelar2002->setEnabled(false);
}

void SettingsPage::BGuardar012Click() {
    if (m_module.noticeWindow() && m_module.noticeWindow()->isOnScreen()) {
        platform::showInformation(&m_module,
                                  QStringLiteral("Cierre la ventana de aviso antes de guardar!"));
        return;
    }
    // The inclusion and timers below are applied even when saving fails; only the success message
    // depends on saved.
    const bool saved = SaveSettings();
    m_module.ApplyAccountInclusion(CIncCuentasxCobrar->isChecked(), CIncCuentasxPagar->isChecked());
    m_module.WaitUnitMs = qint32(waitUnitMs(ComboBMinHora->currentIndex()));
    // Hours times 3,600,000 ms, so 2 hours gives 7,200,000. The wait is multiplied by the unit's
    // milliseconds. Both products are computed in qint64.
    m_module.ApplyTimerSettings(qint64(NumberSetting(ERefrescarDatos)) * 3600000,
                                qint64(NumberSetting(ETiempoEspera)) * m_module.WaitUnitMs,
                                !CDesactivarVentana->isChecked(), CDesactivarSonido->isChecked());
    // Switches the side bar back to the transactions group.
    m_module.OutlookBar->setActiveGroup(Tm3TransaccionesPendientesForm::GroupTransaccion);
    leaveEditMode(BGuardar012);
    if (saved)
        platform::showInformation(&m_module,
                                  QStringLiteral("Los datos fueron guardados correctamente."));
    m_module.EnableMainMenus(true);
}

void SettingsPage::BCancelar2002Click() {
    // Reloading the file restores its values. If the file cannot be read, the edited values
    // remain.
    LoadSettings(SettingsPath());
    leaveEditMode(BCancelar2002);
    m_module.EnableMainMenus(true);
}

void SettingsPage::BBuscarSonido006Click() {
    // The process's current directory is saved and restored around the dialog.
    const QString current = QDir::currentPath();
    const QString folder = QFileInfo(EPathSonido->text()).absolutePath();
    const QString file = platform::FileDialogService::instance().openFile(
        &m_module, QStringLiteral("Abrir"), folder, SoundFileFilter());
    QDir::setCurrent(current);
    // A cancelled dialog changes nothing.
    if (file.isEmpty())
        return;
    EPathSonido->setText(file);
    // An existing notice window gets the new sound file at once.
    if (m_module.noticeWindow())
        m_module.noticeWindow()->SetMediaPlayerFile(file);
}

void SettingsPage::MEHoraExit() {
    // The field is written back only when checkedReminderTime changed its text.
    const QString checked = checkedReminderTime(MEHoraText());
    if (checked != MEHoraText())
        SetMEHoraText(checked);
}

} // namespace shell
