#pragma once

#include "platform/db/value.h"

#include <QtGlobal>

#include <string_view>

namespace tessarine::db {

// A value as SQLite stored it, read in place before any reading as its column's kind: a
// text is its UTF-8 bytes, valid only until what holds them next changes.
struct StoredCell {
    enum class Type { Null, Integer, Double, Text };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    std::string_view text;
};

// The cell as a value of its storage form (integer, double, text or Null).
Value storedValue(const StoredCell& cell);

}
