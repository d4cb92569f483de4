#pragma once

// The company's server as this computer reaches it: a connection through a
// socket link of the test's own, which the test takes away (the server cannot
// be reached) and puts back (it is back). The company table of the working
// folder points at that connection.

#include "data/TableFileWriter.h"
#include "support/CompanyFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

class ServerLink {
public:
    explicit ServerLink(const CompanyFixture& company) {
        static const QRegularExpression host(QStringLiteral("host=(\\S+)"));
        static const QRegularExpression port(QStringLiteral("port=(\\d+)"));
        const QString location = company.dataFolder();
        const QString socket = QStringLiteral("/.s.PGSQL.") + port.match(location).captured(1);
        m_server = host.match(location).captured(1) + socket;
        m_link = m_dir.path() + socket;
        m_location = QString(location).replace(host, QStringLiteral("host=") + m_dir.path());
        data::TableFileWriter(company.workFolder(), QStringLiteral("sempresas"))
            .execute(
                QStringLiteral("UPDATE sempresas SET FE_DIRDATOS = '%1'")
                    .arg(QString(m_location).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    // The company's connection through the link.
    QString location() const { return m_location; }
    bool reachable(bool up) {
        return up ? QFile::link(m_server, m_link)
                  : (!QFile::exists(m_link) || QFile::remove(m_link));
    }

private:
    QTemporaryDir m_dir;
    QString m_server, m_link, m_location;
};
