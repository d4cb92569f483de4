/*
 * Turns folder and file texts stored by the suite into paths for this platform, and builds the
 * program's fixed file locations from them. asFolder makes Windows backslashes count as separators
 * off Windows and adds a trailing separator. onDisk hands the forward-slash form to
 * core::disknames::diskSpelling and returns native separators. storedFolder chains the two. The
 * settings, help and sound files are composed from the work folder.
 */
#include "platform/Paths.h"

#include "core/DiskNames.h"

#include <QDir>
#include <QStandardPaths>

namespace platform::paths {

QChar separator() {
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString asFolder(const QString& stored) {
    QString folder = stored;
#ifndef Q_OS_WIN
    // Off Windows, "Datos\Empre001" becomes "Datos/Empre001/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    if (!folder.endsWith(separator()))
        folder += separator();
    return folder;
}

QString onDisk(const QString& path) {
    return QDir::toNativeSeparators(
        core::disknames::diskSpelling(QDir::fromNativeSeparators(path)));
}

QString storedFolder(const QString& stored) {
    QString text = stored;
    // onDisk's fromNativeSeparators leaves backslashes alone off Windows, so they are replaced
    // here on every platform.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return asFolder(onDisk(text));
}

bool isAbsolute(const QString& folder) {
    // An empty folder counts as relative, so settingsFile puts the work folder before it.
    if (folder.isEmpty())
        return false;
    return QDir::isAbsolutePath(folder);
}

QString currentFolder() {
    return asFolder(QDir::toNativeSeparators(QDir::currentPath()));
}

QString settingsFile(const QString& workFolder, const QString& dataFolder) {
    const QString name = QStringLiteral("FileConfig") + QStringLiteral(".txt");
    // The separator alone is not taken as an absolute folder, so the work folder is put before it.
    if (isAbsolute(dataFolder) && dataFolder != QString(separator())) // "" stored: work folder
        return dataFolder + name;
    return workFolder + dataFolder + name;
}

QString accessMarker(const QString& computerName) {
#ifdef Q_OS_WIN
    // On Windows the marker sits at the root of drive C.
    return QStringLiteral("C:\\FileSys") + computerName + QStringLiteral(".tr");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Elsewhere it lies in a "Monvela" folder under the generic data location.
    return asFolder(base) + QStringLiteral("Monvela/.FileSys") + computerName +
           QStringLiteral(".tr");
#endif
}

QString helpFile(const QString& workFolder) {
    return workFolder + QStringLiteral("m3Help") + separator() + QStringLiteral("Monvela.hlp");
}

QString defaultSoundFile(const QString& workFolder) {
    return onDisk(workFolder + QStringLiteral("Empre001") + separator() + QStringLiteral("ICONOS") +
                  separator() + QStringLiteral("notify.wav"));
}

} // namespace platform::paths
