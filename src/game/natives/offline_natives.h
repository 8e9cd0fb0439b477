#pragma once

#include <string>

#include "ui/window.h"

struct lua_State;

/// The third game's scripts know of movies and of a score server. The engine has neither, and answers so that the
/// scripts go on as if the movie had ended and the score had been sent.
namespace kestrel::script {

struct ScriptContext;

/// The root of the submission dialog.
class SubmitWindow : public ui::Window {
public:
    using Window::Window;

    std::string_view typeName() const override { return "SubmitWindow"; }
};

void registerOfflineNatives(lua_State* L, ScriptContext& context);

/// The Lua text with which the scripts preset their submission dialog.
std::string submitSetupText(const ScriptContext& context, bool medals);

}  // namespace kestrel::script
