/*
 * Builds the export layer from its designer form and runs its open, export and close cycle against
 * the module window. The format group gets one radio button per export format, and the button's id
 * is the format's index. BExportar019Click disables parts of the module and shows the panel.
 * BBAceptar3001Click passes the checked format and FilePath to ReportPage::ExportReport, and
 * closePanel enables those parts again and hides the panel. The panel keeps references to the
 * module and the page, so both must outlive it.
 */
#include "reports/ExportPanel.h"

#include "controls/OutlookBar.h"
#include "controls/TNorvaEdit.h"
#include "controls/TitleStrip.h"
#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/MessageBoxService.h"
#include "reports/ReportPage.h"
#include "shell/Tm3TransaccionesPendientesForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui_PanelExportar.h"

namespace reports {

ExportPanel::ExportPanel(shell::Tm3TransaccionesPendientesForm& module, ReportPage& page,
                         QWidget* parent)
    : QWidget(parent), m_module(module), m_page(page), m_ui(std::make_unique<Ui::PanelExportar>()) {
    Ui::PanelExportar& ui = *m_ui;
    ui.setupUi(this);
    // The designer's widgets are copied into the public fields, through which the page and the
    // module reach them.
    Label38 = ui.Label38;
    RGExportar = ui.RGExportar;
    Label39 = ui.Label39;
    SENombreReporte = ui.SENombreReporte;
    BBAceptar3001 = ui.BBAceptar3001;
    BBCancelar3002 = ui.BBCancelar3002;

    // The five formats keep their indexes; "Pdf" comes after them.
    m_formats = new QButtonGroup(RGExportar);
    // Because each button's id equals its format's index, Format turns checkedId straight back
    // into an ExportFormat with no lookup table.
    for (int i = 0; i < exporting::ExportFormatCount; ++i) {
        auto* item = new QRadioButton(exporting::captionOf(exporting::ExportFormat(i)), RGExportar);
        item->setObjectName(QStringLiteral("RGExportar%1").arg(i));
        ui.RGExportarLayout->addWidget(item);
        m_formats->addButton(item, i);
    }
    // A panel opened for the first time already has the first format chosen.
    m_formats->button(0)->setChecked(true);

    connect(BBAceptar3001, &QPushButton::clicked, this, &ExportPanel::BBAceptar3001Click);
    connect(BBCancelar3002, &QPushButton::clicked, this, &ExportPanel::BBCancelar3002Click);

    // Hidden until BExportar019Click shows it over the work area.
    hide();
}

ExportPanel::~ExportPanel() = default;

int ExportPanel::RGExportarIndex() const {
    return m_formats->checkedId();
}

void ExportPanel::SetRGExportarIndex(int index) {
    // An index with no button, such as -1 or ExportFormatCount, leaves the current choice as it
    // is.
    if (QAbstractButton* item = m_formats->button(index))
        item->setChecked(true);
}

exporting::ExportFormat ExportPanel::Format() const {
    const int index = RGExportarIndex();
    // checkedId gives -1 when no button is checked; Format then falls back to Ascii.
    return index < 0 ? exporting::ExportFormat::Ascii : exporting::ExportFormat(index);
}

QString ExportPanel::FilePath() const {
    QString name = SENombreReporte->text();
    // For example, "ventas\mayo" becomes "ventas/mayo", and the path is ReportsFolder +
    // "ventas/mayo" + the format's extension; ReportsFolder is joined to the name with no
    // separator added.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_module.ReportsFolder + name + exporting::extensionOf(Format());
}

void ExportPanel::setModuleEnabled(bool enabled) {
    m_module.EnableMainMenus(enabled);
    m_module.PanelReporte->setEnabled(enabled);
    m_module.OutlookBar->setEnabled(enabled);
    // The module may have no notice window; when it has one, it is switched together with the
    // module's other parts.
    if (QWidget* notice = m_module.noticeWindow())
        notice->setEnabled(enabled);
}

void ExportPanel::BExportar019Click() {
    setModuleEnabled(false);
    show();
    raise();
    SENombreReporte->setFocus();
}

void ExportPanel::BBAceptar3001Click() {
    // The name is read before the export so that the message shows it exactly as typed,
    // backslashes included and without the extension.
    const QString name = SENombreReporte->text();
    const ReportPage::ExportOutcome outcome =
        m_page.ExportReport(m_page.CBActivarVencimiento->isChecked(), Format(), FilePath());
    // On Failed the page has already shown the error; the panel stays open and the module stays
    // disabled so the name or format can be changed.
    if (outcome == ReportPage::ExportOutcome::Failed)
        return;
    // NotWritten closes the panel with no further message, because the page has already shown why
    // nothing was written or the run was cancelled.
    if (outcome == ReportPage::ExportOutcome::Written)
        platform::showInformation(&m_module,
                                  QStringLiteral("El archivo ha sido creado en el directorio \"") +
                                      m_module.ReportsFolder + name + QLatin1Char('"'));
    closePanel();
}

void ExportPanel::BBCancelar3002Click() {
    closePanel();
}

void ExportPanel::closePanel() {
    // The module is enabled again before the panel hides, whether the user cancelled or an export
    // finished.
    setModuleEnabled(true);
    hide();
}

} // namespace reports
