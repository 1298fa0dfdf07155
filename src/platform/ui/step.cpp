/*
 * Handles errors that a step swallowed. Every error is logged, and a refused database write is
 * also told in a box, at most once per pass of the event loop.
 */
#include "platform/ui/step.h"

#include "platform/ui/message_service.h"

#include <QTimer>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

// Set by a refused write's box until the event loop runs again.
bool s_refusalTold = false;

QString refusalText(const db::DbError& refused)
{
    // A refusal for a full disk names the disk; any other refusal names the file or its folder.
    if (refused.writeRefusal() == db::DbError::WriteRefusal::DiskFull)
        return u"A change could not be saved: the disk that holds the database %1 is full."_s.arg(
            refused.path());
    return u"A change could not be saved: the database %1 or its folder cannot be written."_s.arg(
        refused.path());
}

void tellRefusedWrite(const db::DbError& refused)
{
    if (s_refusalTold)
        return;
    s_refusalTold = true;
    msgBox(refusalText(refused));
    // The zero-delay timer fires only once the event loop runs again, so further refusals in the
    // same event show no second box.
    QTimer::singleShot(0, [] { s_refusalTold = false; });
}

}

void noteSkippedStep(const std::exception& e)
{
    qWarning("step skipped: %s", e.what());
}

void skipFailedStep(const std::exception& e)
{
    // File errors and database errors without a refusal reason are only logged.
    const auto* refused = dynamic_cast<const db::DbError*>(&e);
    if (refused && refused->writeRefusal() != db::DbError::WriteRefusal::None)
        tellRefusedWrite(*refused);
    noteSkippedStep(e);
}

}
