/*
 * Finds how a stored path is spelled on disk by walking its names one at a time. Each name is
 * checked for existence, then trimmed of trailing blanks, then searched case-insensitively in the
 * folder spelled so far. On Unix, stat and opendir supply the system's reason when a path or its
 * folder cannot be reached; on other systems the reasons are always empty.
 */
#include "core/DiskNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace core::disknames {

namespace {

QString withoutTrailingBlanks(QString name) {
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// The entry of `folder` equal to `name` but for letter case, or "".
QString sameButCase(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

#ifdef Q_OS_UNIX
bool isAbsence(int error) {
    return error == ENOENT || error == ENOTDIR;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

QString diskSpelling(const QString& path) {
    if (path.isEmpty())
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool folder = path.endsWith(QLatin1Char('/'));
    const QString root = absolute ? QStringLiteral("/") : QString();
    QStringList spelled;
    bool matching = true;
    // SkipEmptyParts collapses "a//b". Each parent is built from the names already corrected, so
    // e.g. "EMPRE001/Datos " on a disk holding "Empre001/datos" becomes "Empre001", then "datos".
    for (const QString& written : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString parent = spelled.isEmpty() ? (absolute ? root : QStringLiteral("."))
                                                 : root + spelled.join(QLatin1Char('/'));
        QString name = written;
        // Once a name has failed to match, later names are not looked up but only trimmed, because
        // their folder does not exist.
        if (!matching || !QFileInfo::exists(QDir(parent).filePath(name))) {
            name = withoutTrailingBlanks(written);
            // A name made only of blanks is dropped from the path.
            if (name.isEmpty())
                continue;
            if (matching && !QFileInfo::exists(QDir(parent).filePath(name))) {
                const QString match = sameButCase(parent, name);
                if (match.isEmpty())
                    matching = false;
                else
                    name = match;
            }
        }
        spelled << name;
    }
    QString out = root + spelled.join(QLatin1Char('/'));
    // For the path "/", nothing is spelled and the root alone is returned.
    if (folder && !spelled.isEmpty())
        out += QLatin1Char('/');
    return out;
}

QString listingRefused(const QString& folder) {
#ifdef Q_OS_UNIX
    // An empty folder means the current folder.
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(name.constData());
    if (dir) {
        ::closedir(dir);
        return QString();
    }
    const int error = errno;
    // A missing folder is not a refusal, so it gives an empty text.
    return isAbsence(error) ? QString() : systemReason(error);
#else
    Q_UNUSED(folder);
    return QString();
#endif
}

QString unreachable(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return QString();
    const int error = errno;
    if (!isAbsence(error))
        return systemReason(error);
    // The path is missing as written, so whether its folder can be listed decides; QFileInfo::path
    // gives "." when there is no folder part.
    return listingRefused(QFileInfo(path).path());
#else
    Q_UNUSED(path);
    return QString();
#endif
}

} // namespace core::disknames
