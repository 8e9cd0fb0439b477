#pragma once

#include <string>

#include "script/money.h"
#include "script/script_context.h"

namespace kestrel::game {

/// An amount of money in the words of "score_format".
inline std::string scoreText(const script::ScriptContext& context, double amount) {
    return context.strings.format("score_format", {script::formatMoney(context.luaThread(), amount), "", "", "", ""});
}

}  // namespace kestrel::game
