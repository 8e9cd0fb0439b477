#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// A window whose children a script file builds, again on demand or whenever the player types in any text field.
class DynamicWindow : public ui::Window {
public:
    /// `tag` starts its log lines.
    DynamicWindow(ui::WindowManager& owner, script::ScriptContext& context, std::string tag);

    /// Rebuilds every dynamic window of that name, from the Screen up, and tells how many did.
    static int updateNamed(ui::WindowManager& windows, std::string_view wanted);

    /// False without contents, while the window waits for destruction, and from inside its own rebuild.
    bool rebuild();
    /// Does nothing during a rebuild.
    void clearChildren();

    std::string_view typeName() const override { return "DynamicWindow"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

private:
    void onTextChanged();

    script::ScriptContext& context_;
    std::string tag_;
    std::string contents_;
    bool buildAtOnce_ = true;
    std::string script_;
    bool ontext_ = false;
    bool scriptRunning_ = false;
    bool rebuilding_ = false;
    std::uint32_t builds_ = 0;
    std::uint32_t ontextRuns_ = 0;
};

}  // namespace kestrel::game
