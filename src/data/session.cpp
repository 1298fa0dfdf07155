#include "data/session.h"

#include "data/databases.h"
#include "data/schema.h"
#include "platform/db/db_error.h"
#include "platform/db/value.h"

namespace tessarine::data {

AccessLevel accessLevelFromStored(const db::Value& stored)
{
    const auto level = [](qint64 number) {
        switch (number) {
        case 2:
            return AccessLevel::DataEntry;
        case 3:
            return AccessLevel::Administrator;
        default:
            return AccessLevel::ReadOnly;
        }
    };
    switch (stored.type()) {
    case db::Value::Type::Integer:
        return level(stored.toInt64());
    case db::Value::Type::Double: {
        const double number = stored.toDouble();
        return number == 2.0 || number == 3.0 ? level(qint64(number)) : AccessLevel::ReadOnly;
    }
    case db::Value::Type::Text: {
        const QString text = stored.toString();
        return text == u"2" || text == u"3" ? level(text.toLongLong()) : AccessLevel::ReadOnly;
    }
    default:
        return AccessLevel::ReadOnly;
    }
}

void Session::openDatabases()
{
    // Where the start tells the user that nothing can be stored, the connections are opened to
    // read only: such a connection refuses a write by itself, and that refusal is not told
    // again with each change the program would make.
    m_security.reset();
    m_security.emplace(db::Connection::open(programFile(SecurityDatabaseName.toString()),
                                            m_programFolderReadOnly));
    m_securitySettings = std::make_unique<db::Recordset>();
    m_securitySettings->open(*m_security, QStringLiteral("select enabled from System"));

    m_main.reset();
    m_mainPath = programFile(MainDatabaseName.toString());
    m_main.emplace(db::Connection::open(m_mainPath, m_programFolderReadOnly));
    if (m_main->isReadOnly() && !m_programFolderReadOnly)
        m_main.emplace(db::Connection::open(m_mainPath, true));
    if (!m_main->isReadOnly()) {
        // A database that cannot take this version's bound-book view keeps the one it has.
        try {
            updateBoundBookView(*m_main);
        } catch (const db::DbError&) {
        }
    }
    m_settings = std::make_unique<db::Recordset>();
    m_settings->open(*m_main, QStringLiteral("Select * from System"));
}

void Session::closeDatabases()
{
    // The security connection is closed even when closing the main one fails, so that
    // neither file stays held while the utilities copy over it.
    struct CloseSecurity {
        std::optional<db::Connection>& security;
        ~CloseSecurity()
        {
            try {
                if (security && security->isOpen())
                    security->close();
            } catch (const db::DbError&) {
            }
            security.reset();
        }
    };
    m_settings.reset();
    m_securitySettings.reset();
    CloseSecurity guard{m_security};
    if (m_main && m_main->isOpen())
        m_main->close();
    m_main.reset();
}

db::Connection& Session::main()
{
    if (!m_main)
        throw db::DbError::objectClosed();
    return *m_main;
}

LicenceData& Session::licence()
{
    if (!m_licence)
        m_licence = std::make_unique<LicenceData>();
    return *m_licence;
}

void Session::releaseLicence()
{
    const std::unique_ptr<LicenceData> released = std::move(m_licence);
    if (released && !m_programFolderReadOnly)
        released->save();
}

}
