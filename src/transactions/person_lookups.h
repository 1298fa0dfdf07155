#pragma once

#include "data/collection_data.h"
#include "data/person_identity.h"

#include <QString>

namespace tessarine::data {
class Session;
}

namespace tessarine::transactions {

// The person lookups over the persons. Each re-reads the recordset, compares without regard
// to letter case (blanks count), stores "" in place of each Null text of a row it passes,
// and returns the 1-based position of the person found, -1 for none; on a find the
// recordset stands on that row. Null replacements go into the session's main database in one
// transaction. None of them raises.

// The first row that is the person of these texts by the rule of person_identity.h: its
// non-blank LicenseNo equals licenseNo, or its lastName, firstName, BusName and Street1 all
// equal the four texts. Never asks the user.
qint16 findPerson(data::Session& session, const data::RecordsetPtr& persons,
                  const QString& lastName, const QString& firstName, const QString& businessName,
                  const QString& street1, const QString& licenseNo,
                  data::BlankParts blankParts = data::BlankParts::Match);

// The row of that last and first name; when several match, the user picks one in the
// choose-person dialog (-1 when the dialog is closed or left without a choice).
qint16 findPersonByName(data::Session& session, const data::RecordsetPtr& persons,
                        const QString& lastName, const QString& firstName);

// The row of that business name, chosen like findPersonByName.
qint16 findPersonByBusinessName(data::Session& session, const data::RecordsetPtr& persons,
                                const QString& businessName);

// The position of the row whose SeqKey is key in the persons as they stand (not re-read, not
// moved); -1 when no row has it or the recordset is not open.
qint16 personPositionOfKey(const data::RecordsetPtr& persons, qint64 key);

}
