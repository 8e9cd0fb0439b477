#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/sprite_sheet_cache.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/gfx/recording_renderer.h"
#include "support/ui/input.h"
#include "support/ui/recording_sink.h"
#include "ui/map_style.h"
#include "ui/window_manager.h"

namespace kestrel::test {

/// The font of `blockFontFile`, which every `UiFixture` has among its assets.
inline constexpr const char* kBlockFont = "fonts/block.mvec";

/// A window manager with all that it needs around it, and without a script host. Derive a test class from it and from
/// `testing::Test`, and write further assets with `assets.write`.
class UiFixture {
public:
    using BuildChildren = std::function<void()>;

    /// Textures go to `recorder`, or to `uploader` when the test draws with a real renderer.
    explicit UiFixture(gfx::TextureUploader* uploader = nullptr);

    /// Builds a window in the current creation parent as a script does. `buildChildren` runs between `init` and
    /// `postChildrenInit`. A text in `style` is also the sink's function of that name: {"command", "quit"}.
    ui::Window& build(std::unique_ptr<ui::Window> window, const ui::MapStyle& style,
                      const BuildChildren& buildChildren = {});

    /// The same for a registered type. Throws when the window is not a `T`.
    template <class T = ui::Window>
    T& add(std::string_view typeName, const ui::MapStyle& style, const BuildChildren& buildChildren = {}) {
        return dynamic_cast<T&>(build(manager.createWindow(typeName), style, buildChildren));
    }

    /// The window side of one frame, `elapsedMs` after the last.
    void frame(double elapsedMs = 0);
    /// The calls of drawing the whole tree once.
    const std::vector<DrawCall>& draw();

    TestAssets assets;
    RecordingRenderer recorder;
    gfx::TextureCache textures;
    gfx::SpriteSheetCache sheets;
    gfx::text::FontCache fonts;
    RecordingSink sink;
    /// What `errorLog` and `soundHook` were given; a rollover sound is followed by " (rollover)".
    std::vector<std::string> errors;
    std::vector<std::string> sounds;
    /// For a derived fixture: it ends after the windows, and before the caches and the assets.
    std::shared_ptr<void> outlivesWindows;
    ui::WindowManager manager;
};

}  // namespace kestrel::test
