#pragma once

namespace tessarine::data {

// How a list shows its texts: sorted ignoring letter case, or in the order they were read.
enum class ListOrder { IgnoringCase, AsRead };

}
