#pragma once

#include <string>

#include "ui/widgets/options_window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// The real state of the window where the application tells it, else the machine-wide preference.
bool readFullscreenPref(const script::ScriptContext& context);
/// The current player's preference.
bool readSoundOffPref(const script::ScriptContext& context);

/// An options dialog that also sets its "fullscreen" and "mute" toggles.
class OptionsPanel : public ui::OptionsWindow {
public:
    /// `type` is the name under which the game registers it.
    OptionsPanel(ui::WindowManager& owner, script::ScriptContext& context, std::string type);

    std::string_view typeName() const override { return typeName_; }
    void postChildrenInit(const ui::Style& style) override;

private:
    script::ScriptContext& context_;
    std::string typeName_;
};

}  // namespace kestrel::game
