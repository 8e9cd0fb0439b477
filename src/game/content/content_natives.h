#pragma once

#include <string>

#include "game/content/content_files.h"

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// `LoadIngredients`, `LoadProducts`, `LoadPortFileList` and `LoadQuestFileList`.
void registerContentNatives(lua_State* L, ScriptContext& context);

/// Calls the global function of that name with the record as a table. Errors are logged.
void callContentFunction(ScriptContext& context, const std::string& functionName, const game::ContentRecord& record);

}  // namespace kestrel::script
