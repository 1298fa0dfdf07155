#pragma once

#include "data/pick_list_model.h"
#include "data/pick_lists.h"

#include <array>
#include <memory>

namespace tessarine::data {

class CollectionData;

// The model of every pick list, one each, as the collection data owns them.
class PickListModels {
public:
    explicit PickListModels(CollectionData& data);

    PickListModel& operator[](PickList list) { return *m_models.at(std::size_t(list)); }
    const PickListModel& operator[](PickList list) const { return *m_models.at(std::size_t(list)); }

private:
    std::array<std::unique_ptr<PickListModel>, pickListCount> m_models;
};

}
