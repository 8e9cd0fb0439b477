#pragma once

#include <vector>

#include "game/factory/chocolate_spec.h"
#include "game/factory/ingredient.h"

namespace kestrel::gfx::text {
class FontCache;
}
namespace kestrel::sdk {
class TextSprite;
}

namespace kestrel::game {

/// Where a slot lies, from the centre of its tray: the first at the top, the others clockwise.
gfx::PointF traySlotOffset(std::size_t slot, std::size_t slotCount);

/// Circles the chocolate factory and collects one of each entry of the recipe.
class ChocolateTray final : public sdk::Sprite {
public:
    /// What a tray has gone by on its way around.
    struct Passage {
        bool trayEnd = false;
        bool loopEnd = false;
    };

    /// `spec` and `images` must outlive it.
    ChocolateTray(int index, const ChocolateSpec& spec, SpriteImageCache& images);

    /// Adds the pistons, or the pulley and the ropes, to `scene`, which the tray is to be a child of.
    void buildRig(sdk::Sprite& scene);
    /// Moves the tray, and its rig, to its own place for that phase of the loop.
    Passage moveTo(double loopPhase);

    /// Whether a shot that has just flown between the two points is near enough.
    bool catches(gfx::PointF from, gfx::PointF to) const;
    /// The first free slot for its kind, or -1.
    int findSlot(const Ingredient& ingredient) const;
    /// Moves a child of another sprite into a slot that `findSlot` gave, and mixes its colour in.
    void receive(Ingredient& ingredient, int slot);
    /// Destroys the ingredients.
    void clear();

    int count() const { return count_; }
    int slotCount() const { return static_cast<int>(slots_.size()); }
    /// A tray without slots never is.
    bool isFull() const { return count_ > 0 && count_ == slotCount(); }
    int color() const { return color_; }

    /// Shows the number of slots in the tray's colour for a moment.
    void showPopup(gfx::text::FontCache* fonts);
    /// One step of the factory.
    void fadePopup();
    void hidePopup() { setPopupTime(0); }
    /// How much longer the popup shows.
    double popupMs() const { return popupMs_; }

    sdk::Sprite& sparkle() const { return *sparkle_; }
    /// Null unless the tray hangs on ropes.
    sdk::Sprite* pulley() const { return pulley_; }

private:
    void layoutRig();
    void mixColor(Ingredient& ingredient);
    void setPopupTime(double ms);

    const ChocolateSpec& spec_;
    SpriteImageCache& images_;
    /// In the order of the recipe; null where free.
    std::vector<Ingredient*> slots_;
    int count_ = 0;
    int color_ = kNoColor;
    double popupMs_ = 0;
    double phaseOffset_;
    double lastPhase_;

    sdk::Sprite* ring_ = nullptr;
    sdk::Sprite* sparkle_ = nullptr;
    sdk::TextSprite* text_ = nullptr;
    sdk::Sprite* pulley_ = nullptr;
    std::vector<sdk::Sprite*> pistons_;
    std::vector<sdk::Sprite*> ropes_;
};

}  // namespace kestrel::game
