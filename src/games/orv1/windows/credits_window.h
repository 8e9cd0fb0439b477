#pragma once

#include "ui/widgets/credits_window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The credits file, with the game's version line after it.
std::string creditsWithVersion(std::string text, std::string_view gameVersion);

/// The shared credits scroller, which reads its file from the game's assets and ends it with the version.
class CreditsWindow final : public ui::CreditsWindow {
public:
    CreditsWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~CreditsWindow() override;

    std::optional<std::string> readText(const ui::CreditsSettings& settings) override;

private:
    script::ScriptContext& context_;
};

}  // namespace kestrel::game::orv1
