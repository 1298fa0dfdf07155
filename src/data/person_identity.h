#pragma once

#include "platform/text/blanks.h"

#include <QHashFunctions>
#include <QSet>
#include <QString>

namespace tessarine::data {

// Who is the same person, for the person lookups and the person import alike. A stored
// person is the one wanted when its licence number is not blank and equals the wanted one,
// or when its last name, first name, business name and first street line all equal the
// wanted ones. Letter case does not count (each character in its own upper case); blanks
// do. A text is blank when it is empty or holds blanks only (text::isBlank).

// The texts that tell persons apart.
struct PersonTexts {
    QString lastName;
    QString firstName;
    QString busName;
    QString street1;
    QString licenseNo;
};

// How a wanted text that is blank takes part in the name rule: as itself, or as never equal
// to a stored text, as the new-person duplicate check wants it.
enum class BlankParts { Match, NeverMatch };

// The person wanted, its texts in the form stored texts are compared with.
class WantedPerson {
public:
    explicit WantedPerson(const PersonTexts& texts, BlankParts blankParts = BlankParts::Match);

    // Whether a stored person is the one wanted. The row holds the five texts under the names
    // of PersonTexts, each with isBlank() and equalsUpper(text), which tells whether the
    // stored text in its upper case is that text.
    template <class StoredRow> bool isStoredAs(const StoredRow& row) const
    {
        const bool byLicence =
            !row.licenseNo.isBlank() && row.licenseNo.equalsUpper(m_upper.licenseNo);
        return byLicence
            || (m_namesTakePart && row.lastName.equalsUpper(m_upper.lastName)
                && row.firstName.equalsUpper(m_upper.firstName)
                && row.busName.equalsUpper(m_upper.busName)
                && row.street1.equalsUpper(m_upper.street1));
    }

private:
    friend class KnownPersons;

    PersonTexts m_upper;
    bool m_namesTakePart;
};

// Persons stored or imported, held so that whether a line names one of them is found
// without a scan; the same rule as WantedPerson::isStoredAs.
class KnownPersons {
public:
    void add(const PersonTexts& person);
    bool contains(const WantedPerson& wanted) const;

private:
    struct Names {
        QString lastName;
        QString firstName;
        QString busName;
        QString street1;
        bool operator==(const Names&) const = default;
        friend size_t qHash(const Names& names, size_t seed = 0)
        {
            return qHashMulti(seed, names.lastName, names.firstName, names.busName, names.street1);
        }
    };
    static Names namesOf(const PersonTexts& upper);

    QSet<QString> m_licences;
    QSet<Names> m_names;
};

}
