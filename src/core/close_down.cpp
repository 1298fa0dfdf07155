#include "core/close_down.h"

#include "core/ffl_data.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "data/collection_data.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

#include <QApplication>

namespace tessarine::core {

namespace {

void writeSecurityFlag(data::Session& session)
{
    db::Recordset* settings = session.securitySettings();
    try {
        if (!settings)
            throw db::DbError::noCurrentRow();
        settings->setField(QStringLiteral("Enabled"), db::Value(session.securityEnabled()));
        settings->update();
    } catch (const db::DbError& e) {
        ui::noteSkippedStep(e);
        if (settings)
            ui::step([&] { settings->cancelUpdate(); });
        // Only a permission failure was reported before; any other one would let an
        // administrator believe the next start asks for a login when it will not.
        if (e.isPermissionDenied())
            ui::msgBox(QStringLiteral("Permission Denied.\r\n\r\n")
                       + data::problemText(data::programFile(data::SecurityDatabaseName.toString()),
                                           data::DatabaseProblem::CanOnlyBeRead));
        else
            ui::msgBox(QStringLiteral("The security setting could not be saved."));
    }
}

}

void closeDown(data::Session& session, data::CollectionData& collection)
{
    ui::step([&] { releaseLicence(session); });
    // A folder that can only be read was told at the start, and its read-only session has no
    // Security menu to change the flag: writing it there would only fail.
    if (!session.programFolderReadOnly())
        writeSecurityFlag(session);

    const auto recordsets = collection.all();
    for (data::RecordsetPtr* recordset : recordsets) {
        if (*recordset && (*recordset)->isOpen())
            ui::step([&] { (*recordset)->close(); });
    }
    for (data::RecordsetPtr* recordset : recordsets)
        recordset->reset();

    ui::step([&] { session.closeDatabases(); });
    QApplication::processEvents();
}

}
