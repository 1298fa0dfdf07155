#include "platform/files/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessarine::files;

TEST(InstanceLock, ASecondCopyOnTheSameFolderSeesTheFirst)
{
    QTemporaryDir one;
    QTemporaryDir other;
    {
        const InstanceLock first(one.path());
        EXPECT_FALSE(first.anotherCopyRunning());
        EXPECT_TRUE(InstanceLock(one.path()).anotherCopyRunning());
        EXPECT_TRUE(InstanceLock(one.path() + QStringLiteral("/./")).anotherCopyRunning());
        EXPECT_FALSE(InstanceLock(other.path()).anotherCopyRunning());
    }
    EXPECT_FALSE(InstanceLock(one.path()).anotherCopyRunning());
}

TEST(InstanceLock, TakesOverTheLockOfADeadCopy)
{
    QTemporaryDir folder;
    QProcess dead;
    dead.start(QStringLiteral("sleep"), {QStringLiteral("0")});
    ASSERT_TRUE(dead.waitForStarted());
    const qint64 pid = dead.processId();
    ASSERT_TRUE(dead.waitForFinished());

    QFile stale(InstanceLock::lockFilePath(folder.path()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(pid) + "\nsleep\n\n");
    stale.close();

    EXPECT_FALSE(InstanceLock(folder.path()).anotherCopyRunning());
}
