#pragma once

#include <string>
#include <string_view>

#include "lua/helpers.h"

namespace kestrel::game::orv2 {

/// The Lua text that fills the offline submit form with the player's name and empty credentials.
inline std::string submitFormText(std::string_view player) {
    return "gName='" + script::escapeLuaString(player, '\'', script::CarriageReturn::kDigits) +
           "'; gUsername=''; gPassword=''; gRemember=false; gScore=0";
}

}  // namespace kestrel::game::orv2
