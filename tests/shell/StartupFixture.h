#pragma once

// The program's four long-lived objects started up on the company of the
// current folder, on a computer that was allowed before.

#include "notice/TAvisoTransaccionesPendientesForm.h"
#include "platform/AccessMarker.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/Application.h"
#include "shell/Settings.h"
#include "shell/TMenuDataModule.h"
#include "shell/Tm3TransaccionesPendientesForm.h"
#include "shell/Tm3TrayIconTransaccionesPenForm.h"
#include "support/CompanyFixture.h"

#include <QDir>
#include <QFile>

namespace startuptest {

inline const QString CompanyTableError =
    QStringLiteral("Error al cargar la tabla \"sempresas.dat\", la aplicación no se inicializara.");

// A computer that was allowed before, on a company that has its settings file
// (with what the first start writes): the start asks nothing and says nothing.
inline void prepareComputer() {
    platform::accessmarker::create(platform::paths::accessMarker(platform::computerName()));
    const QString files = CompanyFixture::currentFilesFolder();
    if (!QDir(files).exists() || QFile::exists(files + QStringLiteral("FileConfig.txt")))
        return;
    shell::Settings first;
    first.highlightedHeadings = false;
    first.soundFile = platform::paths::defaultSoundFile(platform::paths::currentFolder());
    shell::writeSettingsFile(files + QStringLiteral("FileConfig.txt"), first);
}

struct Program {
    shell::TMenuDataModule menus;
    shell::TAvisoTransaccionesPendientesForm notice;
    shell::Tm3TrayIconTransaccionesPenForm tray;
    shell::Tm3TransaccionesPendientesForm module{&notice, &tray};

    Program() {
        shell::application::resetTerminate();
        prepareComputer();
        module.FormCreate();
    }
};

} // namespace startuptest
