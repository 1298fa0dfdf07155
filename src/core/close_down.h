#pragma once

namespace tessarine::data {
class CollectionData;
class Session;
}

namespace tessarine::core {

// The end of a run, from the main window's unload: writes the licence data first, then the
// security flag (neither in a program folder that can only be read, where the read-only
// session cannot change them), closes every copy of the collection and both connections of
// the session.
void closeDown(data::Session& session, data::CollectionData& collection);

}
