/*
 * Warns at start-up of an FFL licence that is near or past its expiration, and at close-down
 * writes the licence data back, turning a failed write into a box so that closing goes on.
 */
#include "core/ffl_data.h"

#include "data/licence_data.h"
#include "data/session.h"
#include "platform/files/file_error.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessarine::core {

void checkExpirationWarning(const data::LicenceData& licence)
{
    checkExpirationWarning(licence, text::currentDateTime());
}

void checkExpirationWarning(const data::LicenceData& licence, const QDateTime& now)
{
    if (!licence.expirationWarning())
        return;
    // 32 bits: an expiration left at the zero date is some 45,000 days past and must
    // still warn, not overflow.
    const double days = std::nearbyint(text::daysBetween(now, licence.expirationDate()));
    // Clamping before the cast keeps the conversion defined: a distance of -1e12 days becomes the
    // qint32 minimum, which is still at or below the warning period and so still warns.
    const auto count =
        static_cast<qint32>(std::clamp(days, double(std::numeric_limits<qint32>::min()),
                                       double(std::numeric_limits<qint32>::max())));
    if (count <= licence.warningDays()) {
        ui::msgBox(QStringLiteral("Your FFL will expire in ") + QString::number(count)
                       + QStringLiteral(" days."),
                   ui::applicationTitle(), ui::MsgButtons::Ok);
    }
}

void releaseLicence(data::Session& session)
{
    try {
        // Only a FileError is caught here; any other exception leaves this function to its caller.
        session.releaseLicence();
    } catch (const files::FileError& e) {
        ui::noteSkippedStep(e);
        ui::msgBox(QStringLiteral("FFL data could not be saved to FFL.ini."),
                   ui::applicationTitle(), ui::MsgButtons::Ok);
    }
}

}
