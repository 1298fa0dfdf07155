#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tessarine::testing {

// A disk of its own for the tests of a full disk: a tmpfs of the given size mounted on a new
// folder, and taken down again at the end. Mounting needs the right to mount (root here);
// where that is missing, isMounted() is false and the test skips.
class SmallMount {
public:
    explicit SmallMount(qint64 bytes);
    ~SmallMount();
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    qint64 freeBytes() const;
    // Takes up the disk with a file of its own, beside the folders in it, until only so many
    // bytes are free.
    void leaveFree(qint64 bytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}
