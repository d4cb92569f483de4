/*
 * Builds the postpone dialog from its generated form, keeps pointers to its controls and reads the
 * chosen wait back as an Answer. The constructor sets a default wait of 5 minutes, which setWait
 * may overwrite before the dialog is shown. "&Aceptar" commits the edit's text, builds the answer,
 * hands it to onAccept when one is set and then closes with accept. "&Cancelar" closes with reject
 * without calling onAccept. The unit box is watched by the dialog so that typing cannot change it.
 */
#include "notice/Tm3AvisoTiempoForm.h"

#include "controls/TNorvaNumberEdit.h"
#include "controls/TNorvaNumberObject.h"
#include "controls/TitleStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui_Tm3AvisoTiempoForm.h"

namespace notice {

Tm3AvisoTiempoForm::Tm3AvisoTiempoForm(QWidget* parent)
    : TEForm(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::Tm3AvisoTiempoForm>()) {
    m_ui->setupUi(this);
    LTituloAvisoTiempo = m_ui->LTituloAvisoTiempo;
    LAviso = m_ui->LAviso;
    ETiempoAviso = m_ui->ETiempoAviso;
    MinHora = m_ui->MinHora;
    CBNoMostrar = m_ui->CBNoMostrar;
    BAceptar2001 = m_ui->BAceptar2001;
    BCancelar002 = m_ui->BCancelar002;
    // The filter is installed here, before the dialog is ever shown, so no typed character reaches
    // the unit box.
    MinHora->installEventFilter(this);
    FixToContents(QSize(230, 135));

    connect(BAceptar2001, &QPushButton::clicked, this, &Tm3AvisoTiempoForm::BAceptar2001Click);
    connect(BCancelar002, &QPushButton::clicked, this, &Tm3AvisoTiempoForm::BCancelar002Click);
    // The default wait is 5 minutes, since index 0 is the minutes unit.
    setWait(5, 0);
}

Tm3AvisoTiempoForm::~Tm3AvisoTiempoForm() = default;

void Tm3AvisoTiempoForm::setWait(int value, int unitIndex) {
    ETiempoAviso->SetInitText(value);
    // Any index other than 1 falls back to 0, so setWait(3, 7) shows 3 minutes.
    MinHora->setCurrentIndex(unitIndex == 1 ? 1 : 0);
}

Tm3AvisoTiempoForm::Answer Tm3AvisoTiempoForm::answer() const {
    Answer a;
    a.value = int(ETiempoAviso->WholeValue());
    a.unitIndex = MinHora->currentIndex() == 1 ? 1 : 0;
    a.dontAskAgain = CBNoMostrar->isChecked();
    return a;
}

void Tm3AvisoTiempoForm::BAceptar2001Click() {
    // The value as the edit shows it once left, within its limits.
    ETiempoAviso->NorvaNumberEditExit();
    const Answer a = answer();
    if (onAccept)
        onAccept(a);
    // onAccept runs before accept closes the dialog.
    accept();
}

void Tm3AvisoTiempoForm::BCancelar002Click() {
    reject();
}

bool Tm3AvisoTiempoForm::eventFilter(QObject* watched, QEvent* event) {
    // The unit is chosen from its list only: typed characters are swallowed.
    if (watched == MinHora && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only printable characters are swallowed; arrows, Enter and Esc still pass, so Esc still
        // closes the dialog.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace notice
