#pragma once

#include <QString>
#include <QStringList>

namespace tessarine::testing {

// Makes a folder take no new file while the files in it stay writable, as a folder whose
// permissions or file system refuse new entries: by its mode for a user, and for root (whom
// modes do not bind) by a read-only bind mount in a mount namespace of the test's own, with
// each file bound writable over it. Undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether the folder could be made so here; a test skips without it.
    bool made() const { return m_made; }

private:
    QString m_folder;
    QStringList m_boundFiles;
    bool m_boundFolder = false;
    bool m_modeChanged = false;
    bool m_made = false;
};

}
