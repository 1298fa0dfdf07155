#include "data/databases.h"

#include "data/run_state.h"
#include "data/schema.h"
#include "platform/db/db_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/program_folder.h"

#include <QFileInfo>

namespace tessarine::data {

QString programFile(const QString& name)
{
    const QString found = files::findFileNoCase(files::ProgramFolder::path(), name);
    return found.isEmpty() ? files::ProgramFolder::file(name) : found;
}

CheckCopies checkCopies(const QString& database)
{
    const QFileInfo info(database);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
    const QString extension = u'.' + info.suffix();
    return {stem + u"PreRCBackup" + extension, stem + u"Compress" + extension,
            stem + u"GoodBackup" + extension};
}

void OpenDatabases()
{
    RunState& s = runState();

    s.gdbSecurity.reset();
    s.gdbSecurity.emplace(db::Connection::open(programFile(SecurityDatabaseName.toString())));
    s.adoSecuritySystemRS = std::make_unique<db::Recordset>();
    s.adoSecuritySystemRS->open(*s.gdbSecurity, QStringLiteral("select enabled from System"));

    s.gdbMain.reset();
    const QString mainPath = programFile(MainDatabaseName.toString());
    s.gstrConnectString = mainPath;
    s.gdbMain.emplace(db::Connection::open(mainPath));
    if (!s.gdbMain->isReadOnly()) {
        // A database that cannot take this version's bound-book view keeps the one it has.
        try {
            updateBoundBookView(*s.gdbMain);
        } catch (const db::DbError&) {
        }
    }
    s.adoSystemRS = std::make_unique<db::Recordset>();
    s.gstrSQL = QStringLiteral("Select * from System");
    s.adoSystemRS->open(*s.gdbMain, s.gstrSQL);
}

void CloseDatabases()
{
    RunState& s = runState();
    // The security connection is closed even when closing the main one fails, so that
    // neither file stays held while the utilities copy over it.
    struct CloseSecurity {
        RunState& s;
        ~CloseSecurity()
        {
            try {
                if (s.gdbSecurity && s.gdbSecurity->isOpen())
                    s.gdbSecurity->close();
            } catch (...) {
            }
            s.gdbSecurity.reset();
        }
    };
    {
        CloseSecurity guard{s};
        if (s.gdbMain && s.gdbMain->isOpen())
            s.gdbMain->close();
        s.gdbMain.reset();
    }
}

}
