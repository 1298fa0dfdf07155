/*
 * Implements ReadOnlyFolder. For a user other than root, it clears the folder's write bit. For
 * root, it moves the process into a private mount namespace, binds each existing file onto itself,
 * and then binds the folder over them read-only. The constructor records which of these steps
 * succeeded, and the destructor undoes only those.
 */
#include "support/read_only_folder.h"

#include "platform/files/writable_folder.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::testing {

namespace {

// The mounts of this process stay its own and go with it.
bool ownMountNamespace()
{
    // Worked out once per process. Every mount is made private after the unshare, so the binds
    // made here stay within this process.
    static const bool own = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

bool bind(const QString& path, unsigned long flags)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mount(name.constData(), name.constData(), nullptr, flags, nullptr) == 0;
}

}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
    : m_folder(folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::geteuid() != 0) {
        // Read and search for the owner only. Without the write bit, no entry can be created in
        // the folder.
        m_modeChanged = ::chmod(name.constData(), S_IRUSR | S_IXUSR) == 0;
    } else if (ownMountNamespace()) {
        // Files are bound before the folder. The recursive folder bind carries these file binds
        // along, and the read-only remount applies only to the top, so each file stays writable.
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (bind(file.filePath(), MS_BIND))
                m_boundFiles << file.filePath();
        }
        m_boundFolder = bind(folder, MS_BIND | MS_REC)
            && ::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr)
                == 0;
    }
    // Judged by the effect rather than by the results of the steps, so a partial failure leaves
    // made() false.
    m_made = !files::folderTakesNewFiles(folder);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    const QByteArray name = QFile::encodeName(m_folder);
    if (m_modeChanged)
        ::chmod(name.constData(), S_IRWXU);
    if (m_boundFolder)
        ::umount2(name.constData(), MNT_DETACH);
    for (const QString& file : m_boundFiles)
        ::umount2(QFile::encodeName(file).constData(), MNT_DETACH);
}

}
