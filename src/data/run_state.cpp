/*
 * A function-local static gives one RunState, built on the first call.
 */
#include "data/run_state.h"

namespace tessarine::data {

RunState& runState()
{
    static RunState state;
    return state;
}

}
