#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// A real small disk: a tmpfs of the given size mounted on a folder for the life of the object and
// unmounted whatever happens. Mounting needs root; where it is refused `mounted` stays false and
// `error` says why, so a test can skip with the reason.
class SmallDisk
{
public:
    // Mounted on a fresh temporary folder; with `inodes`, holding at most that many files and
    // folders (its own root among them).
    explicit SmallDisk(int kilobytes, int inodes = 0)
        : m_point(new QTemporaryDir)
    {
        mount(m_point->path(), kilobytes, inodes);
    }
    // Mounted on `folder` (made if missing).
    SmallDisk(const QString &folder, int kilobytes) { mount(folder, kilobytes); }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_folder });
        delete m_point;
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder; }
    QString error() const { return m_error; }

private:
    void mount(const QString &folder, int kilobytes, int inodes = 0)
    {
        m_folder = folder;
        QDir().mkpath(folder);
        QString options = QStringLiteral("size=%1k").arg(kilobytes);
        if (inodes > 0)
            options += QStringLiteral(",nr_inodes=%1").arg(inodes);
        QProcess mount;
        mount.start(QStringLiteral("mount"),
            { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                QStringLiteral("tmpfs"), folder });
        m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit
            && mount.exitCode() == 0;
        m_error = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (!m_mounted && m_error.isEmpty())
            m_error = QStringLiteral("mount(8) failed");
    }

    QTemporaryDir *m_point = nullptr;
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};

// Skips the calling test, with the reason, where `disk` could not be mounted. A macro because
// QSKIP returns from the test function itself.
#define SKIP_UNLESS_MOUNTED(disk)                                                                  \
    do {                                                                                           \
        if (!(disk).mounted())                                                                     \
            QSKIP(                                                                                 \
                qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + (disk).error()));  \
    } while (false)
