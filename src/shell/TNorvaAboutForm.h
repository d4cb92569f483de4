#pragma once

#include "shell/TEForm.h"

#include <memory>

class QPushButton;

namespace Ui {
class TNorvaAboutForm;
}

namespace shell {

// The about dialog: product, version and module line, closed by "&Aceptar".
class TNorvaAboutForm : public TEForm {
    Q_OBJECT
public:
    explicit TNorvaAboutForm(QWidget* parent = nullptr);
    ~TNorvaAboutForm() override;
    QPushButton* BAceptar001;

private:
    std::unique_ptr<Ui::TNorvaAboutForm> m_ui;
};

} // namespace shell
