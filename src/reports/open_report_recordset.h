#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tessarine::data {
class Session;
}

namespace tessarine::db {
class Recordset;
}

namespace tessarine::reports {

// Opens the recordset of a criteria-driven report or of the statistics on the session's main
// connection: the caller's base query, narrowed and ordered with the criteria dialog (the
// single-item caller shows none and narrows to the item of itemKey; without one it fails).
// Cancel opens the base query whole. A build that fails shows "Invalid Criteria.  Please
// re-enter criteria." and leaves the recordset closed, which the caller tests.
void openReportRows(data::Session& session, db::Recordset& recordset, QStringView callerName,
                    std::optional<qint64> itemKey = std::nullopt);

}
