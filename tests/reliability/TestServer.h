#pragma once

// The test cluster's server stopped and started again from a test, as its
// administrator would, while the program is resident on a company there.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <unistd.h>

namespace reliability {

// Stops the test server (`action` "stop"), or starts it again ("restart"
// on a stopped server starts it with the options it last ran with), as its
// administrator would. Its data folder is beside the socket the cluster
// script made.
inline bool controlServer(const QString& action) {
    const QString cluster =
        QFileInfo(qEnvironmentVariable("MONVELA_TEST_SERVER_FILE")).absolutePath();
    QFile socketDir(cluster + QStringLiteral("/socket-dir"));
    if (!socketDir.open(QIODevice::ReadOnly))
        return false;
    const QString base = QString::fromLocal8Bit(socketDir.readAll()).trimmed();
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    if (versions.isEmpty())
        return false;
    QStringList command{QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(versions.last()),
                        QStringLiteral("-D"),
                        base + QStringLiteral("/data"),
                        QStringLiteral("-w"),
                        QStringLiteral("-t"),
                        QStringLiteral("60"),
                        QStringLiteral("-m"),
                        QStringLiteral("fast"),
                        QStringLiteral("-l"),
                        base + QStringLiteral("/server.log"),
                        action};
    // The cluster belongs to the postgres user when the tests run as root.
    if (::geteuid() == 0)
        command =
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} +
            command;
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    ctl.start(::geteuid() == 0 ? QStringLiteral("runuser") : command.takeFirst(), command);
    ctl.waitForFinished(-1);
    if (ctl.exitCode() != 0)
        qWarning("pg_ctl %s: %s", qPrintable(action), ctl.readAll().constData());
    return ctl.exitStatus() == QProcess::NormalExit && ctl.exitCode() == 0;
}

} // namespace reliability
