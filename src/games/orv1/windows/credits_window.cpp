/*
 * Fetches the credits text through the manager's optional lookup and ends it with a version line
 * built from the "gameversion" config value. Without a lookup or a text at the path the result is
 * empty, and no version line is made.
 */
#include "games/orv1/windows/credits_window.h"

#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

constexpr std::string_view kAssetsPrefix = "assets/";

}  // namespace

std::string creditsWithVersion(std::string text, std::string_view gameVersion) {
    // The version is what follows the first comma, when there is one.
    if (const auto comma = gameVersion.find(','); comma != std::string_view::npos) gameVersion.remove_prefix(comma + 1);
    // A line break goes in only where one is missing: "Thanks" with "12,1.0" becomes "Thanks",
    // then "Orvanti version 1.0" on its own line.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "Orvanti version ";
    text += gameVersion;
    text += '\n';
    return text;
}

CreditsWindow::CreditsWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : ui::CreditsWindow(owner), context_(context) {}

CreditsWindow::~CreditsWindow() = default;

std::optional<std::string> CreditsWindow::readText(const ui::CreditsSettings& settings) {
    std::string path = settings.file;
    // "assets/credits.txt" is looked up as "credits.txt".
    if (path.size() > kAssetsPrefix.size() && path.starts_with(kAssetsPrefix)) path.erase(0, kAssetsPrefix.size());
    if (!manager.optionalTextLookup) return std::nullopt;
    std::optional<std::string> text = manager.optionalTextLookup(path);
    if (!text) return std::nullopt;
    return creditsWithVersion(std::move(*text), context_.configValue("gameversion"));
}

}  // namespace kestrel::game::orv1
