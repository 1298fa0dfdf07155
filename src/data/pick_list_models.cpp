/*
 * Builds one model per PickList, placing each at its enum's numeric value.
 */
#include "data/pick_list_models.h"

namespace tessarine::data {

PickListModels::PickListModels(CollectionData& data)
{
    for (std::size_t index = 0; index < m_models.size(); ++index)
        m_models[index] = std::make_unique<PickListModel>(PickList(index), data);
}

}
