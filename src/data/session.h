#pragma once

#include "data/licence_data.h"
#include "data/person_table.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/window_twips.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace tessarine::db {
class Value;
}

namespace tessarine::data {

// What the logged-in user may do: read only, enter data, or also manage the security.
enum class AccessLevel { ReadOnly, DataEntry, Administrator };

// The level of a stored accessLevel: only a whole 1, 2 or 3 grants its level; a fraction, a
// padded text or anything else is read-only, so no stored value can raise an account's rights.
AccessLevel accessLevelFromStored(const db::Value& stored);

// A window's outer place in its normal state (the one a maximized window goes back to), and
// its state: 0 normal, 1 minimized, 2 maximized.
struct WindowPlace {
    ui::TwipsPlace normal;
    int state = 0;
};

// One run of the program: the security and the main databases' connections, the main
// database's path, whether security is on, the user's access level, the licence data and what
// outlives a main window built again. The program's run owns it and hands it to the windows
// that reach the databases; the databases may be closed and opened again in it (a restore, a
// compaction, an import).
class Session {
public:
    // Opens the security connection with its settings row, then the main connection with its
    // settings row; both only to read in a program folder that can only be read, and the main
    // one so too when SQLite can only read its file. Traps nothing: the first failure (DbError)
    // ends it and leaves the later connection and row as they were.
    void openDatabases();
    // Drops both settings rows and closes the main connection, then the security one,
    // finalising every statement; both are nothing afterwards, even when closing the main one
    // fails.
    void closeDatabases();

    bool isMainOpen() const { return m_main && m_main->isOpen(); }
    // The main connection; the data layer's "closed" error when it is not open.
    db::Connection& main();
    // The main database's path, as the last opening found it.
    const QString& mainPath() const { return m_mainPath; }

    // The main database's System row as opened with the connection; null before.
    db::Recordset* settings() { return m_settings.get(); }
    // The security database's System row, which keeps whether security is on; null before.
    db::Recordset* securitySettings() { return m_securitySettings.get(); }

    // Whether the program folder can only be read, as the start found it: SQLite writes a
    // database only beside the journal it makes in the folder, so nothing of the run can be
    // stored there. The start tells the user and runs the session read-only.
    bool programFolderReadOnly() const { return m_programFolderReadOnly; }
    void setProgramFolderReadOnly(bool readOnly) { m_programFolderReadOnly = readOnly; }

    bool securityEnabled() const { return m_securityEnabled; }
    void setSecurityEnabled(bool enabled) { m_securityEnabled = enabled; }

    AccessLevel accessLevel() const { return m_accessLevel; }
    void setAccessLevel(AccessLevel level) { m_accessLevel = level; }
    bool mayChangeData() const { return m_accessLevel != AccessLevel::ReadOnly; }
    bool isAdministrator() const { return m_accessLevel == AccessLevel::Administrator; }

    // The main window's place at its last unload in this run: a window built again in the
    // same run (after a restore, a compaction, an import) comes back there.
    std::optional<WindowPlace>& mainWindowPlace() { return m_mainWindowPlace; }
    // Persons (by key) whose Null-to-"" store the database refused in this run; the person
    // lookups do not try them again.
    QSet<qint64>& refusedNullReplacements() { return m_refusedNullReplacements; }
    // The Receipt and the Disposition tabs' person tables as their lists were last read; a
    // main window built again in the run reads again only the persons changed since.
    PersonTable& receiptPersonTable() { return m_receiptPersonTable; }
    PersonTable& dispositionPersonTable() { return m_dispositionPersonTable; }

    // The collector's licence data, read from FFL.ini at its first use after the start or a
    // release.
    LicenceData& licence();
    // Writes FFL.ini from the licence data and drops it; does nothing when it was not read.
    // It is dropped before the write, so the next use reads the file again whatever happens.
    // In a program folder that can only be read it is dropped unwritten: the licence data
    // window is closed to a read-only session, so the run cannot have changed it.
    // Throws files::FileError.
    void releaseLicence();

private:
    std::optional<db::Connection> m_main;
    std::optional<db::Connection> m_security;
    QString m_mainPath;
    std::unique_ptr<db::Recordset> m_settings;
    std::unique_ptr<db::Recordset> m_securitySettings;
    bool m_programFolderReadOnly = false;
    bool m_securityEnabled = false;
    AccessLevel m_accessLevel = AccessLevel::ReadOnly;
    std::optional<WindowPlace> m_mainWindowPlace;
    QSet<qint64> m_refusedNullReplacements;
    PersonTable m_receiptPersonTable;
    PersonTable m_dispositionPersonTable;
    std::unique_ptr<LicenceData> m_licence;
};

}
