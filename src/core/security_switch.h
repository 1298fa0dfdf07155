#pragma once

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The Security menu's "enabled" switch: turns the login requirement of the next start on
// or off (the session's flag, written back at close-down). Switching on needs an
// administrator account other than a lone "Admin" and is refused with a message otherwise;
// switching off needs no check. Only an administrator may switch; the caller mirrors the
// flag in the menu's check mark.
void switchSecurity(data::Session& session);

}
