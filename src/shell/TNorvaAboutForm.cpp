/*
 * Builds the about dialog from its designer form, gives it the 48-pixel application icon, closes
 * it with acceptance from its button, and fixes its size to at least 280×140.
 */
#include "shell/TNorvaAboutForm.h"

#include "shell/AppIcon.h"

#include <QLabel>
#include <QPushButton>

#include "ui_TNorvaAboutForm.h"

namespace shell {

TNorvaAboutForm::TNorvaAboutForm(QWidget* parent)
    : TEForm(parent), m_ui(std::make_unique<Ui::TNorvaAboutForm>()) {
    m_ui->setupUi(this);
    m_ui->Image1->setPixmap(appIcon().pixmap(48, 48));
    BAceptar001 = m_ui->BAceptar001;
    connect(BAceptar001, &QPushButton::clicked, this, &QDialog::accept);
    FixToContents(QSize(280, 140));
}

TNorvaAboutForm::~TNorvaAboutForm() = default;

} // namespace shell
