#pragma once

#include "game/windows/options_panel.h"

namespace kestrel::game::orv1 {

/// The shared options panel under the first game's type name.
class OptionsDialog final : public OptionsPanel {
public:
    OptionsDialog(ui::WindowManager& owner, script::ScriptContext& context)
        : OptionsPanel(owner, context, "OptionsDialog") {}
};

}  // namespace kestrel::game::orv1
