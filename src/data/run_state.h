#pragma once

#include <memory>

namespace tessarine::core {
class LicenceData;
}

namespace tessarine::data {

// The state every window shares for the whole run: the licence data, read on first use.
struct RunState {
    std::shared_ptr<core::LicenceData> gFFL;
};

// The one shared run-time state of the program.
RunState& runState();

}
