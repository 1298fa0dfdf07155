#pragma once

// What the main window's set-up reads, query by query, as the benchmarks step it with SQLite
// alone or hand it to the sqlite3 command.
#include <QString>

namespace tessarine::bench {

// Every query of the set-up, in its order.
inline const QString SetUpQueries[] = {
    QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey"),
    QStringLiteral("Select * from Firearm Order By Manufacturer, SeqKey"),
    QStringLiteral("Select * from Manufacturer Order By MFGCode"),
    QStringLiteral("Select * from Importer Order By IMPCode"),
    QStringLiteral("Select * from Type Order By Type"),
    QStringLiteral("Select * from CalOrGauge Order By CalOrGauge"),
    QStringLiteral("Select * from Appraiser Order By appraiser"),
    QStringLiteral("Select ConditionCode, Description from NRAConditions Order By seqKey"),
    QStringLiteral("Select Model, Description from Model Order By Model"),
    QStringLiteral("Select * from City Order By City"),
    QStringLiteral("Select * from State Order By State"),
    QStringLiteral("Select * from Zip Order By Zip"),
    QStringLiteral("Select * from DispID Order By DispID"),
    QStringLiteral("Select * from Alien Order By ResDOC"),
};

// What one item selection reads, for the item whose key is bound to ?1.
inline const QString SelectionQueries[] = {
    QStringLiteral("Select * from Picture Where ItemSeqKey = ?1 Order By seqKey"),
    QStringLiteral("Select * from qryReceipts Where ItemSeqKey = ?1"),
    QStringLiteral("Select * from qryDispositions Where ItemSeqKey = ?1"),
    QStringLiteral("Select * from Receipt Where Receipt.ItemSeqKey = ?1"),
    QStringLiteral("Select * from Disposition Where Disposition.ItemSeqKey = ?1"),
};

}
