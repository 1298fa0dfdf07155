#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

namespace tessarine::files {

// Taken at process start, keyed by the program folder, in the runtime directory; tells
// whether another copy of the program runs on the same folder. Stale locks are taken over.
// Held until it is destroyed, so only one copy at a time ever holds it.
class InstanceLock {
public:
    explicit InstanceLock(const QString& programFolder);
    // Whether another copy holds the lock. Not held yet, it is tried for again, for up to the
    // wait: a copy that is closing down lets it go within moments of its window going.
    bool anotherCopyRunning(std::chrono::milliseconds wait = {});
    // Where the lock for a program folder lives (the same for every spelling of the folder).
    static QString lockFilePath(const QString& programFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

}
