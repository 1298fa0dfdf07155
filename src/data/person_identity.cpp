/*
 * Applies the shared same-person rule: a WantedPerson upper-cases each text once when it is built,
 * and KnownPersons keeps hashed sets of upper-cased licence numbers and name quadruples, so
 * contains() needs two lookups rather than a scan.
 */
#include "data/person_identity.h"

#include "platform/text/upper_case.h"

namespace tessarine::data {

WantedPerson::WantedPerson(const PersonTexts& texts, BlankParts blankParts)
    : m_upper{text::upperEachCharacter(texts.lastName), text::upperEachCharacter(texts.firstName),
              text::upperEachCharacter(texts.busName), text::upperEachCharacter(texts.street1),
              text::upperEachCharacter(texts.licenseNo)}
    , m_namesTakePart(blankParts == BlankParts::Match
                      || (!text::isBlank(texts.lastName) && !text::isBlank(texts.firstName)
                          && !text::isBlank(texts.busName) && !text::isBlank(texts.street1)))
{
}

void KnownPersons::add(const PersonTexts& person)
{
    const WantedPerson upper(person);
    m_names.insert(namesOf(upper.m_upper));
    if (!text::isBlank(person.licenseNo))
        m_licences.insert(upper.m_upper.licenseNo);
}

bool KnownPersons::contains(const WantedPerson& wanted) const
{
    return m_licences.contains(wanted.m_upper.licenseNo)
        || (wanted.m_namesTakePart && m_names.contains(namesOf(wanted.m_upper)));
}

KnownPersons::Names KnownPersons::namesOf(const PersonTexts& upper)
{
    return {upper.lastName, upper.firstName, upper.busName, upper.street1};
}

}
