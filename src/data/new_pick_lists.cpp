/*
 * Seeds a new database's NRAConditions and State tables from two constant tables, with all inserts
 * made inside one transaction that is committed only after the last insert.
 */
#include "data/new_pick_lists.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace tessarine::data {

namespace {

// Both members view static UTF-16 literals in constexpr tables, so the views never dangle;
// toString() makes the owned copies that are bound to the query.
struct ConditionGrade {
    QStringView code;
    QStringView description;
};

// The NRA condition standards, best grade first; the rows are added in this order, which
// their seqKey keeps as the list's order.
constexpr ConditionGrade ConditionGrades[] = {
    {u"N", u"New: not previously sold at retail, in same condition as current factory production."},
    {u"PF", u"Perfect: in new condition in every respect."},
    {u"EX",
     u"Excellent: new condition, used but little, no noticeable marring of wood or metal, bluing "
     u"perfect "
     u"(except at muzzle or sharp edges)."},
    {u"VG",
     u"Very Good: in perfect working condition, no appreciable wear on working surfaces, no "
     u"corrosion or "
     u"pitting, only minor surface dents or scratches."},
    {u"G",
     u"Good: in safe working condition, minor wear on working surfaces, no broken parts, no "
     u"corrosion or "
     u"pitting that will interfere with proper functioning."},
    {u"F",
     u"Fair: in safe working condition, but well worn, perhaps requiring replacement of minor "
     u"parts or "
     u"adjustments, no rust, but may have corrosion pits which do not render the firearm unsafe or "
     u"inoperable."},
    {u"P",
     u"Poor: major and minor parts replaced or needing replacement and extensive restoration, "
     u"metal deeply "
     u"pitted, lettering, numerals and design obliterated, wood badly scratched, bruised, cracked "
     u"or broken, "
     u"mechanically inoperative."},
};

// The 50 states, the District of Columbia and the inhabited territories, as postal codes.
constexpr QStringView StateCodes[] = {
    u"AK", u"AL", u"AR", u"AS", u"AZ", u"CA", u"CO", u"CT", u"DC", u"DE", u"FL", u"GA",
    u"GU", u"HI", u"IA", u"ID", u"IL", u"IN", u"KS", u"KY", u"LA", u"MA", u"MD", u"ME",
    u"MI", u"MN", u"MO", u"MP", u"MS", u"MT", u"NC", u"ND", u"NE", u"NH", u"NJ", u"NM",
    u"NV", u"NY", u"OH", u"OK", u"OR", u"PA", u"PR", u"RI", u"SC", u"SD", u"TN", u"TX",
    u"UT", u"VA", u"VI", u"VT", u"WA", u"WI", u"WV", u"WY",
};

}

// Expects empty NRAConditions and State tables in a newly made database.
void fillNewPickLists(db::Connection& connection)
{
    // The transaction opens before the first insert, and commit() comes last; if any execute()
    // throws, the commit is never reached.
    db::Transaction transaction(connection);
    // Seven grades give seven rows, inserted best first; the order of the array is the order of
    // the list.
    for (const ConditionGrade& grade : ConditionGrades)
        connection.execute(
            u"INSERT INTO NRAConditions (ConditionCode, Description) VALUES (?, ?)"_s,
            {db::Value(grade.code.toString()), db::Value(grade.description.toString())});
    // The 56 codes in StateCodes each become one row holding only the State column.
    for (const QStringView state : StateCodes)
        connection.execute(u"INSERT INTO State (State) VALUES (?)"_s,
                           {db::Value(state.toString())});
    transaction.commit();
}

}
