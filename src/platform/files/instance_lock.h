#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace tessarine::files {

// Taken at process start, keyed by the program folder, in the runtime directory; tells
// whether another copy of the program runs on the same folder. Stale locks are taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& programFolder);
    bool anotherCopyRunning() const { return !m_held; }
    // Where the lock for a program folder lives (the same for every spelling of the folder).
    static QString lockFilePath(const QString& programFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

}
