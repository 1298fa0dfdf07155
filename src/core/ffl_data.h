#pragma once

#include <QDateTime>

namespace tessarine::data {
class LicenceData;
class Session;
}

namespace tessarine::core {

// Shows "Your FFL will expire in N days." when the warning is on and the licence expires
// within the warning period (or has expired).
void checkExpirationWarning(const data::LicenceData& licence);
// The same against a given local date and time.
void checkExpirationWarning(const data::LicenceData& licence, const QDateTime& now);

// Writes FFL.ini from the session's licence data and drops it; does nothing when it was not
// read. A write that fails is reported in a box and loses the run's changes.
void releaseLicence(data::Session& session);

}
