#include "platform/files/instance_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessarine::files {

InstanceLock::InstanceLock(const QString& programFolder)
    : m_lock(std::make_unique<QLockFile>(lockFilePath(programFolder)))
{
    // Only a lock whose owner has died is stale; a copy may run for days.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
}

bool InstanceLock::anotherCopyRunning(std::chrono::milliseconds wait)
{
    if (!m_held)
        m_held = m_lock->tryLock(wait);
    return !m_held;
}

QString InstanceLock::lockFilePath(const QString& programFolder)
{
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    // The runtime directory, because the program folder may be read-only.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        dir = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(dir).filePath(QLatin1String("tessarine-") + QLatin1String(key)
                              + QLatin1String(".lock"));
}

}
