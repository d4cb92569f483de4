#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QtGlobal>
#include <sys/types.h>
#include <unistd.h>

// While it lives, the process is refused what file permissions refuse a user,
// even when the tests run as root (as they do on CI), to whom permissions mean
// nothing. As root it hands the folders `trees` (the test's temporary folders)
// with everything in them to the user and group "nobody" (65534) and takes
// their ids as its real and effective ids; root stays the saved id, so the end
// gives root back. For another user nothing changes: permissions bind it.
class UnprivilegedUser {
public:
    static constexpr uid_t Nobody = 65534;

    explicit UnprivilegedUser(const QStringList& trees) {
        if (geteuid() != 0)
            return;
        for (const QString& tree : trees) {
            hand(tree);
            QDirIterator it(tree,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                hand(it.next());
        }
        m_group = setresgid(Nobody, Nobody, 0) == 0;
        m_user = m_group && setresuid(Nobody, Nobody, 0) == 0;
    }
    ~UnprivilegedUser() {
        if (m_user && setresuid(0, 0, 0) != 0)
            qWarning("root could not be taken back");
        if (m_group && setresgid(0, 0, 0) != 0)
            qWarning("the root group could not be taken back");
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when root could not become the user: the test cannot stand.
    bool ok() const { return geteuid() != 0; }

private:
    static void hand(const QString& path) {
        [[maybe_unused]] const int rc = lchown(QFile::encodeName(path).constData(), Nobody, Nobody);
    }
    bool m_group = false;
    bool m_user = false;
};
