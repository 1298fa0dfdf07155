/*
 * Lists the main window's copy variables in one fixed order and refills each with a new, unopened
 * Recordset.
 */
#include "data/collection_data.h"

namespace tessarine::data {

std::array<RecordsetPtr*, CollectionData::count> CollectionData::all()
{
    return {&items,        &manufacturers, &importers,     &types,    &calibres,
            &conditions,   &models,        &receiptView,   &receipts, &dispositionView,
            &dispositions, &persons,       &appraisers,    &cities,   &dispositionIds,
            &states,       &zips,          &alienDocuments};
}

void CollectionData::renew()
{
    // Each assignment destroys the recordset held there before.
    for (RecordsetPtr* recordset : all())
        *recordset = std::make_unique<db::Recordset>();
}

}
