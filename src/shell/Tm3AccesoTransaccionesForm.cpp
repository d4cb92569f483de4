/*
 * Checks a user name and password against the users table under the given data folder and grants
 * access only when both the name and the AccesoProduc flag match. Each press of Accept counts an
 * attempt before the lookup; the table opens on the first lookup and stays open across failed
 * tries. It is closed when the dialog grants or denies access. Granted() holds the outcome after
 * the dialog closes, and Cancel always denies.
 */
#include "shell/Tm3AccesoTransaccionesForm.h"

#include "controls/TNorvaEdit.h"
#include "data/EngineError.h"
#include "data/Schema.h"
#include "platform/MessageBoxService.h"
#include "shell/AppIcon.h"
#include "shell/EncodePassword.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui_Tm3AccesoTransaccionesForm.h"

namespace shell {

Tm3AccesoTransaccionesForm::Tm3AccesoTransaccionesForm(const QString& dataFolder, QWidget* parent)
    : TEForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      m_dataFolder(dataFolder), m_ui(std::make_unique<Ui::Tm3AccesoTransaccionesForm>()) {
    m_ui->setupUi(this);
    LMensaje = m_ui->LMensaje;
    GBAcceso = m_ui->GBAcceso;
    Image1 = m_ui->Image1;
    Image1->setPixmap(appIcon().pixmap(72, 72));
    LNombreUsu = m_ui->LNombreUsu;
    ENombreUsu = m_ui->ENombreUsu;
    LClaveUsu = m_ui->LClaveUsu;
    EClaveUsu = m_ui->EClaveUsu;
    // "*" for every character, whatever the style would show.
    EClaveUsu->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    CheckAcceso = m_ui->CheckAcceso;
    BAcepta001 = m_ui->BAcepta001;
    BCancelar002 = m_ui->BCancelar002;
    FixToContents(QSize(369, 195));
    ENombreUsu->setFocus();

    connect(BAcepta001, &QPushButton::clicked, this, &Tm3AccesoTransaccionesForm::BAcepta001Click);
    connect(BCancelar002, &QPushButton::clicked, this,
            &Tm3AccesoTransaccionesForm::BCancelar002Click);
}

Tm3AccesoTransaccionesForm::~Tm3AccesoTransaccionesForm() = default;

void Tm3AccesoTransaccionesForm::BAcepta001Click() {
    // With the count starting at 1, the presses move it to 2, 3 and 4, so the fourth press finds 4
    // and blocks without a lookup.
    if (m_attempts == BlockingAttempt) {
        platform::showWarning(this,
                              QStringLiteral("El acceso al sistema ha sido bloqueado. Ha superado "
                                             "el máximo número de intentos para introducir la "
                                             "clave."));
        m_granted = false;
        reject();
        return;
    }
    ++m_attempts;
    try {
        // Opened once; later attempts reuse the open table.
        if (!TbUsuarios.isOpen()) {
            TbUsuarios.setDatabaseName(m_dataFolder);
            TbUsuarios.setTableName(QStringLiteral("Susuarios.dat"));
            TbUsuarios.open();
        }
        TbUsuarios.setIndexName(data::schema::ClaveIndex);
        // An empty password is looked up as an empty text, like any other.
        QString encoded = EncodePassword(EClaveUsu->text());
        // A null result is turned into an empty, non-null string for the key lookup.
        if (encoded.isNull())
            encoded = QLatin1String("");
        // The key is the encoded password alone, so the row found must also carry the typed name,
        // compared without case ("ana" matches "ANA").
        const bool found = TbUsuarios.findKey({encoded});
        const bool sameName =
            found && TbUsuarios.fieldByName(QStringLiteral("Nombre")).asString().toUpper() ==
                         ENombreUsu->text().toUpper();
        if (!sameName) {
            platform::showWarning(
                this,
                QStringLiteral("Usuario no registrado o clave incorrecta. Intente de nuevo."));
            // A wrong name or password keeps the dialog and the table open, and the attempt stays
            // counted.
            return;
        }
        // The right credentials without the access flag close the dialog as denied, with no
        // further tries.
        if (TbUsuarios.fieldByName(QStringLiteral("AccesoProduc")).asBoolean()) {
            m_granted = true;
            TbUsuarios.close();
            accept();
            return;
        }
        platform::showWarning(
            this, QStringLiteral("No posee acceso al módulo de Transacciones Pendientes."));
        m_granted = false;
        TbUsuarios.close();
        reject();
    } catch (const data::EngineError& e) {
        // Not a message of the dialog's own: the error's text, and another try.
        platform::showException(this, e.text());
    } catch (const std::exception& e) {
        platform::showException(this, QString::fromLocal8Bit(e.what()));
    }
}

void Tm3AccesoTransaccionesForm::BCancelar002Click() {
    m_granted = false;
    reject();
}

} // namespace shell
