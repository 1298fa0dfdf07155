#pragma once

#include <QString>

namespace tessarine::core {

// Whether a typed password matches a stored one. New passwords are stored as Argon2id
// strings; older rows hold the password as typed, compared exactly in constant time.
bool passwordMatches(const QString& stored, const QString& typed);

// Whether a stored password is the password as typed, as an older version wrote it.
bool isStoredAsTyped(const QString& stored);

// The stored form of a new or changed password (an Argon2id string).
QString passwordStoredForm(const QString& typed);

}
