#pragma once

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::core {

// The end of a run, from the main window's unload: writes the licence data first, then the
// security flag, closes every copy of the collection and both connections of the session.
void CloseDown(data::Session& session, data::CollectionData& collection);

}
