#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/minigames/crates.h"
#include "gfx/text/layout.h"
#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// Draws a crate at each descendant named "select_1", "select_2" and so on. Those take the clicks, and their script
/// opens the crates.
class CratesGame : public ui::Window {
public:
    /// `setup` must outlive the window.
    CratesGame(ui::WindowManager& owner, script::ScriptContext& context, const CratesSetup& setup);

    /// Deals the prizes, also to crates that are open, and gives their sum.
    std::uint32_t prepare(std::uint32_t total);
    /// Opens the crate, counted from 1, unless it is open, and gives its prize; 0 when there is no such crate.
    std::uint32_t selectPrize(int number, bool reveal);

    std::string_view typeName() const override { return setup_.typeName; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    struct PlacedCrate {
        Crate crate;
        gfx::PointF centre;
        /// Empty for a crate without its window, which is not drawn.
        gfx::RectI textBox;
        std::unique_ptr<gfx::text::Layout> text;
        int textSize = 0;
    };

    PlacedCrate placeCrate(int number) const;
    void open(Crate& crate, bool reveal);
    void playSound(std::string_view sound);
    void drawCrate(const ui::DrawContext& context, PlacedCrate& placed);
    void drawPrize(const ui::DrawContext& context, PlacedCrate& placed);
    void layOutPrize(PlacedCrate& placed, int size) const;

    script::ScriptContext& context_;
    const CratesSetup& setup_;
    std::vector<PlacedCrate> crates_;
    bool prepared_ = false;
    std::shared_ptr<gfx::Texture> closedImage_;
    std::shared_ptr<gfx::Texture> openImage_;
    std::shared_ptr<gfx::Texture> frontImage_;
    std::shared_ptr<gfx::Texture> emptyImage_;
    ui::OpenWindows::Entry open_;
};

}  // namespace kestrel::game
