#pragma once

namespace tessarine::ui {

// The screen's mouse pointer as a state, not a stack: hourglass() any number of times,
// one normal() restores it.
class Pointer {
public:
    static void hourglass();
    static void normal();
    static bool isHourglass();
};

}
