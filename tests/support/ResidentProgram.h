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
#include <functional>

// A computer that was allowed before, on a company that has its settings file
// (what the first start writes, as `firstSettings` changes it): the start asks
// nothing and says nothing. A settings file already there is kept.
inline void prepareAllowedComputer(const std::function<void(shell::Settings&)>& firstSettings) {
    platform::accessmarker::create(platform::paths::accessMarker(platform::computerName()));
    const QString files = CompanyFixture::currentFilesFolder();
    if (!QDir(files).exists() || QFile::exists(files + QStringLiteral("FileConfig.txt")))
        return;
    shell::Settings first;
    first.soundFile = platform::paths::defaultSoundFile(platform::paths::currentFolder());
    if (firstSettings)
        firstSettings(first);
    shell::writeSettingsFile(files + QStringLiteral("FileConfig.txt"), first);
}

struct ResidentProgram {
    shell::TMenuDataModule menus;
    shell::TAvisoTransaccionesPendientesForm notice;
    shell::Tm3TrayIconTransaccionesPenForm tray;
    shell::Tm3TransaccionesPendientesForm module{&notice, &tray};

    explicit ResidentProgram(const std::function<void()>& prepareComputer) {
        shell::application::resetTerminate();
        prepareComputer();
        module.FormCreate();
    }
};
