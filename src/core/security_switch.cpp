#include "core/security_switch.h"

#include "core/security_gating.h"
#include "data/databases.h"
#include "data/run_state.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_service.h"

namespace tessarine::core {

namespace {

// Read on a connection of the switch's own: the shared connections and the main
// database's connection string stay as they are.
bool administratorEstablished()
{
    db::Connection security =
        db::Connection::open(data::programFile(data::SecurityDatabaseName.toString()));
    db::Recordset administrators;
    administrators.open(security,
                        QStringLiteral("select userID,password,accessLevel from Users where "
                                       "Users.accessLevel > 2 Order by userID"),
                        {}, true);
    const int count = administrators.recordCount();
    if (count == 0)
        return false;
    if (count > 1)
        return true;
    administrators.moveFirst();
    return administrators.field(QStringLiteral("userID")).toString() != QLatin1String("Admin");
}

}

void switchSecurity()
{
    if (!accessLevelAdministrator())
        return;
    auto& state = data::runState();
    if (!state.gblnSecurityEnabled) {
        try {
            if (!administratorEstablished()) {
                ui::msgBox(QStringLiteral("No administrative level user has been established.  "
                                          "Please set up an administrative level user before "
                                          "enabling security"));
                return;
            }
        } catch (const db::DbError& e) {
            // Without the accounts there is no telling whether anyone could log in.
            ui::msgBox(e.description());
            return;
        }
    }
    state.gblnSecurityEnabled = !state.gblnSecurityEnabled;
}

}
