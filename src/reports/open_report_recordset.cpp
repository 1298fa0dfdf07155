/*
 * Opens the rows a report prints. For most callers the base query is opened first so its field
 * names can be offered in a fresh criteria dialog. The recordset is then reopened on the query
 * built from the picks, or on the base query again if the dialog was cancelled. The single-item
 * caller skips the dialog. An invalid-criteria or database failure becomes a message and a closed
 * recordset.
 */
#include "reports/open_report_recordset.h"

#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "reports/report_criteria_dialog.h"
#include "reports/report_query.h"

using namespace Qt::StringLiterals;

namespace tessarine::reports {

namespace {

// Closing first lets one recordset carry the base query and then the narrowed one.
void reopen(data::Session& session, db::Recordset& recordset, const ReportQuery& query)
{
    if (recordset.isOpen())
        recordset.close();
    recordset.open(session.main(), query.sql, query.params, true);
}

QStringList offeredColumns(const db::Recordset& recordset, QStringView callerName)
{
    QStringList columns;
    for (int c = 0; c < recordset.fieldCount(); ++c) {
        const QString name = recordset.fieldName(c);
        if (!criteriaLeavesOut(callerName, name))
            columns.append(name);
    }
    return columns;
}

void build(data::Session& session, db::Recordset& recordset, QStringView callerName,
           std::optional<qint64> itemKey)
{
    if (callerName == DescriptionSingleCaller) {
        reopen(session, recordset, singleItemQuery(itemKey));
        return;
    }
    const ReportQuery base{reportBaseQuery(callerName), {}};
    reopen(session, recordset, base);

    // A new dialog for every build, so nothing of an earlier one shows again.
    ReportCriteriaDialog dialog;
    dialog.cancelled = true;
    // Fields the caller leaves out are never offered, and this same list then goes to the query
    // builder along with the picks.
    const QStringList columns = offeredColumns(recordset, callerName);
    dialog.addColumns(columns);
    dialog.exec();
    reopen(session, recordset,
           dialog.cancelled ? base : buildReportQuery(callerName, dialog.criteria(), columns));
}

}

void openReportRows(data::Session& session, db::Recordset& recordset, QStringView callerName,
                    std::optional<qint64> itemKey)
{
    // Only InvalidCriteria and DbError are turned into the message; any other exception reaches
    // the caller.
    const auto refuseCriteria = [&](const std::exception& e) {
        ui::noteSkippedStep(e);
        ui::step([&] {
            if (recordset.isOpen())
                recordset.close();
        });
        ui::msgBox(u"Invalid Criteria.  Please re-enter criteria."_s);
    };
    try {
        build(session, recordset, callerName, itemKey);
    } catch (const InvalidCriteria& e) {
        refuseCriteria(e);
    } catch (const db::DbError& e) {
        refuseCriteria(e);
    }
}

}
