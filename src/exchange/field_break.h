#pragma once

namespace tessarine::exchange {

// What keeps a text from reading back as the one field it was written as: the field
// separator, in a line cut at it, or a line break, which ends the line in any layout.
enum class FieldBreak { None, Separator, LineBreak };

}
