#pragma once

#include <QString>

namespace tessarine::text {

// Each character in its own upper case (the simple mapping): a text keeps its length in
// characters, so "ß" stays "ß" and a ligature stays one character, and two texts compare
// character by character.
QString upperEachCharacter(const QString& text);

}
