#pragma once

#include "game/factory/factory_window.h"

namespace kestrel::script {

/// The window types "ChocolateFactory" and "CoffeeFactory", and the natives that drive the newest factory.
void registerFactoryNatives(lua_State* L, ScriptContext& context);

/// Empties the panel and runs the script in it, which finds the key in the global "gPauseText".
game::FactoryWindow::PanelFiller makeFill(ScriptContext& context);

}  // namespace kestrel::script
