#include "platform/files/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace tessarine::files;
using namespace std::chrono_literals;

TEST(InstanceLock, ASecondCopyOnTheSameFolderSeesTheFirst)
{
    QTemporaryDir one;
    QTemporaryDir other;
    {
        InstanceLock first(one.path());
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

// A copy closing down lets go of the lock while a new copy waits at its second-copy test: the
// new copy then holds it, and only it. A copy that keeps the lock past the wait runs on.
TEST(InstanceLock, ALockLetGoWithinTheWaitIsTaken)
{
    QTemporaryDir folder;
    std::optional<InstanceLock> closing(std::in_place, folder.path());
    InstanceLock starting(folder.path());
    EXPECT_TRUE(starting.anotherCopyRunning(50ms));

    std::thread closeDown([&closing] {
        std::this_thread::sleep_for(200ms);
        closing.reset();
    });
    EXPECT_FALSE(starting.anotherCopyRunning(10s));
    closeDown.join();
    EXPECT_TRUE(InstanceLock(folder.path()).anotherCopyRunning());
}
