#include "core/security_switch.h"

#include "data/databases.h"
#include "data/session.h"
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

void switchSecurity(data::Session& session)
{
    if (!session.isAdministrator())
        return;
    if (!session.securityEnabled()) {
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
    session.setSecurityEnabled(!session.securityEnabled());
}

}
