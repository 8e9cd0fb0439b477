/*
 * Connects a window manager to caches, a script sink and recorders, then does the work of a script
 * that builds windows and of a loop that runs frames. Texts in a style become functions of the
 * sink by way of a wrapper around that style.
 */
#include "support/ui/ui_fixture.h"

#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

class StyleWithFunctions : public ui::MapStyle {
public:
    StyleWithFunctions(const ui::MapStyle& style, RecordingSink& sink) : MapStyle(style), sink_(sink) {}

    std::optional<script::LuaRef> function(const char* key) const override {
        const std::optional<std::string> name = string(key);
        if (!name) return std::nullopt;
        return sink_.function(*name);
    }

private:
    RecordingSink& sink_;
};

}  // namespace

UiFixture::UiFixture(gfx::TextureUploader* uploader)
    : assets{{kBlockFont, blockFontFile()}},
      textures(assets.store(), uploader ? uploader : &recorder),
      sheets(assets.store(), textures),
      fonts(&assets.store(), uploader ? uploader : &recorder) {
    manager.textures = &textures;
    manager.sheets = &sheets;
    manager.fonts = &fonts;
    manager.scriptSink = &sink;
    manager.errorLog = [this](const std::string& text) { errors.push_back(text); };
    manager.soundHook = [this](const std::string& sound, bool rollover) {
        sounds.push_back(rollover ? sound + " (rollover)" : sound);
    };
}

ui::Window& UiFixture::build(std::unique_ptr<ui::Window> window, const ui::MapStyle& style,
                             const BuildChildren& buildChildren) {
    const StyleWithFunctions description(style, sink);
    // `createChild` leaves the new window as the creation parent, so `buildChildren` adds into it.
    // Without the `popParent` below, the next window would become its child too.
    ui::Window& built = *manager.createChild(std::move(window), description);
    if (buildChildren) buildChildren();
    built.postChildrenInit(description);
    manager.popParent();
    return built;
}

void UiFixture::frame(double elapsedMs) {
    const auto settle = [this] {
        manager.flushDestroyed();
        manager.pumpMessages();
    };
    manager.clockMs += elapsedMs;
    settle();
    manager.updateTransitions(manager.clockMs);
    manager.tickTimers(manager.clockMs);
    // Transitions and timers may post messages or destroy windows, so both are dealt with again
    // within the same frame.
    settle();
}

const std::vector<DrawCall>& UiFixture::draw() {
    // The result refers to the recorder's own list: a later draw changes what an earlier caller
    // still holds.
    recorder.calls.clear();
    manager.draw(recorder);
    return recorder.calls;
}

}  // namespace kestrel::test
