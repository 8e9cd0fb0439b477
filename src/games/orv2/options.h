#pragma once

#include "game/windows/options_panel.h"

namespace kestrel::game::orv2 {

/// The second game's options dialog: the shared one under the type name "Options".
class Options final : public OptionsPanel {
public:
    Options(ui::WindowManager& owner, script::ScriptContext& context) : OptionsPanel(owner, context, "Options") {}
};

}  // namespace kestrel::game::orv2
