#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/rollover_window.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::script {
class LuaValue;
struct ScriptContext;
}  // namespace kestrel::script

namespace kestrel::game {

struct ItemPicture {
    std::shared_ptr<gfx::Texture> picture;
    gfx::Color tint;
};

/// The ledger's display of the factory that has this window's name: its product, its output and its supplies. The
/// ledger refreshes and animates it.
class DookieDropper : public ui::RolloverWindow {
public:
    DookieDropper(ui::WindowManager& owner, script::ScriptContext& context)
        : RolloverWindow(owner), context_(context) {}

    /// Reads the factory's record in `Player.factories`.
    void refresh();
    /// Takes the pictures and the ingredients of an entry of `_AllProducts`.
    void setProduct(const script::LuaValue& description);
    /// One step of the ledger's clock.
    void animate();
    /// The hand turns once and the product pops up, the more often the more is made.
    void restartAnimation() { animationClock_ = 0; }

    std::string_view typeName() const override { return "DookieDropper"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void drawOverlay(ui::DrawContext& context) override;
    std::string describe() const override;

private:
    struct Ingredient {
        std::string name;
        /// May be null.
        std::shared_ptr<gfx::Texture> icon;
    };

    static constexpr int kAnimationMs = 2000;
    static constexpr float kRestingItemScale = 0.25F;

    bool isIdle() const { return stalled_ || production_ == 0; }
    void addPicture(const std::string& image, const gfx::Color& tint);
    void drawSupplies(const ui::DrawContext& context) const;
    void drawIdleHelp(const ui::DrawContext& context) const;

    script::ScriptContext& context_;

    gfx::PointI itemCentre_{18, 86};
    gfx::PointI clockCentre_{57, 86};
    int ingredientY_ = 58;
    int barHeight_ = 42;

    std::string product_;
    int production_ = 0;
    bool stalled_ = false;
    int rank_ = 1;
    std::vector<Ingredient> ingredients_;
    std::vector<ItemPicture> pictures_;

    std::shared_ptr<gfx::Texture> timerFace_;
    std::shared_ptr<gfx::Texture> timerHand_;
    std::shared_ptr<gfx::Texture> idleHelp_;

    int animationClock_ = kAnimationMs;
    float itemScale_ = kRestingItemScale;
    float handDegrees_ = 0;
};

}  // namespace kestrel::game
