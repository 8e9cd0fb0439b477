/*
 * Shows what one factory makes and what it has in store, read from the script's `Player` and
 * `_AllProducts` tables. `refresh` copies the factory's record into members and calls `setProduct`
 * when the product has changed, while `animate` turns the clock into a hand angle and a picture
 * scale. `drawOverlay` draws from those members, but the supplies are read from the script at each
 * draw. A factory that is stalled or makes nothing holds its pose and shows the help picture, if
 * there is one.
 */
#include "game/ledger/dookie_dropper.h"

#include <algorithm>

#include "game/ledger/ledger_window.h"
#include "game/ledger/supply_bars.h"
#include "game/scene/item_layers.h"
#include "game/windows/window_helpers.h"
#include "gfx/texture.h"
#include "script/script_context.h"
#include "ui/style_values.h"

namespace kestrel::game {
namespace {

/// An icon of this size fills its slot.
constexpr float kIconSize = 32;
constexpr float kIdleHelpOpacity = 0.75F;

// A value that is no number takes the fallback, and a negative one becomes 0, so the idle test can
// simply compare production with 0.
int readCount(const script::LuaValue& value, double fallback) {
    return std::max(0, saturate(value.number().value_or(fallback)));
}

// A shorter period fits more pops into one turn of the hand: a production of 10 to 29 gives two in
// the 2000 ms, 50 or more gives four.
int popPeriodMs(int production) {
    if (production < 10) return 2000;
    if (production < 30) return 1000;
    return production < 50 ? 666 : 500;
}

gfx::PointF onCanvas(const ui::DrawContext& context, gfx::PointI point) {
    return context.origin() + gfx::toPointF(point.x, point.y);
}

}  // namespace

void DookieDropper::init(const ui::Style& style) {
    RolloverWindow::init(style);
    timerFace_ = optionalTexture(*this, "image/timer_face_small");
    timerHand_ = optionalTexture(*this, "image/timer_hand_small");
    idleHelp_ = optionalTexture(*this, "image/factory_idle_help");
}

// The members' present values serve as defaults, so a style without `itemx` leaves the item's
// centre at 18.
void DookieDropper::postChildrenInit(const ui::Style& style) {
    RolloverWindow::postChildrenInit(style);
    itemCentre_ = {ui::readInt(style, "itemx", itemCentre_.x), ui::readInt(style, "itemy", itemCentre_.y)};
    ingredientY_ = ui::readInt(style, "ingredienty", ingredientY_);
    barHeight_ = ui::readInt(style, "barHeight", barHeight_);
    clockCentre_ = {ui::readInt(style, "countx", clockCentre_.x), ui::readInt(style, "county", clockCentre_.y)};
}

void DookieDropper::refresh() {
    const script::LuaValue player = context_.global("Player");
    const script::LuaValue factory = player["factories"][name];

    const std::string product = factory["current"].stringOrEmpty();
    // Pictures are looked up here only when the name changes. A product without a table in
    // `_AllProducts` leaves the pictures and ingredients as they were.
    if (product != product_) {
        product_ = product;
        const script::LuaValue description = context_.global("_AllProducts")[product];
        if (description.isTable()) setProduct(description);
    }

    production_ = readCount(factory["production"], 0);
    setWindowLabel(findByName("count"), std::to_string(production_));
    stalled_ = factory["stall"].isTrue();
    rank_ = readCount(player["rank"], 1);
}

void DookieDropper::setProduct(const script::LuaValue& description) {
    pictures_.clear();
    description.withStyle([this](const ui::Style& style) {
        for (const ItemLayer& layer : readItemLayers(style)) {
            // Pictures are drawn in the order they are added, so this untinted highlight lies over
            // its tinted layer.
            addPicture(layer.image, layer.tint);
            addPicture(layer.image + "_highlight", gfx::kWhite);
        }
    });
    itemScale_ = kRestingItemScale;

    ingredients_.clear();
    description["counts"].forEach([this](const script::LuaValue& key, const script::LuaValue& /*count*/) {
        // The return skips one key and not the whole walk; once six ingredients are held, the rest
        // are passed over, as there are no more slots.
        if (!key.isString() || ingredients_.size() == kSupplySlots) return;
        const std::string ingredient = key.stringOrEmpty();
        ingredients_.push_back({ingredient, optionalTexture(*this, "items/" + ingredient)});
    });
}

void DookieDropper::addPicture(const std::string& image, const gfx::Color& tint) {
    if (auto picture = optionalTexture(*this, image)) pictures_.push_back({std::move(picture), tint});
}

void DookieDropper::animate() {
    // The clock runs on to 2000 even while the factory idles; only the hand and the product stay
    // as they were.
    animationClock_ = std::min(animationClock_ + kLedgerStepMs, kAnimationMs);
    if (isIdle()) return;

    handDegrees_ = static_cast<float>(animationClock_) * gfx::kFullTurn / kAnimationMs;
    itemScale_ = kRestingItemScale;
    // The last step leaves the product at its resting size. Without this return, 2000 % 1000 would
    // give 0 and shrink it to a thousandth of that.
    if (animationClock_ == kAnimationMs) return;
    const int period = popPeriodMs(production_);
    // With a period of 1000 the product grows from 1/1000 of its resting size at 0 ms to 951/1000
    // at 950 ms, then starts over. The added 1 keeps the scale above zero.
    itemScale_ *= static_cast<float>(animationClock_ % period + 1) / static_cast<float>(period);
}

void DookieDropper::drawOverlay(ui::DrawContext& context) {
    gfx::Renderer& renderer = *context.renderer;
    for (const ItemPicture& layer : pictures_) {
        drawCentred(renderer, layer.picture.get(), onCanvas(context, itemCentre_), itemScale_,
                    layer.tint.faded(context.alpha));
    }
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    drawCentred(renderer, timerFace_.get(), onCanvas(context, clockCentre_), 1, white);
    drawCentred(renderer, timerHand_.get(), onCanvas(context, clockCentre_), 1, white, handDegrees_);
    if (!ingredients_.empty()) drawSupplies(context);
    if (idleHelp_ && isIdle()) drawIdleHelp(context);
}

void DookieDropper::drawSupplies(const ui::DrawContext& context) const {
    const script::LuaValue store = context_.global("Player")["supply"];
    // A metamethod of the store may change the product, and with it the ingredients.
    const std::vector<Ingredient> ingredients = ingredients_;
    std::vector<double> supplies;
    supplies.reserve(ingredients.size());
    // One number for each ingredient, 0 where the store has none, keeps the bars in step with the
    // icons that share their index below.
    for (const Ingredient& ingredient : ingredients) supplies.push_back(store[ingredient.name].number().value_or(0));

    const std::vector<SupplyBar> bars = supplyBars(supplies, rank_, rect.w, ingredientY_, barHeight_);
    for (std::size_t slot = 0; slot < bars.size(); ++slot) {
        const SupplyBar& bar = bars[slot];
        if (!bar.rect.empty()) context.renderer->fillRect(context.onCanvas(bar.rect), bar.color.faded(context.alpha));
        drawCentred(*context.renderer, ingredients[slot].icon.get(),
                    context.origin() + gfx::PointF{bar.centreX, static_cast<float>(ingredientY_)},
                    supplySlotWidth(rect.w) / kIconSize, gfx::kWhite.faded(context.alpha));
    }
}

void DookieDropper::drawIdleHelp(const ui::DrawContext& context) const {
    // The top lies one bar height above the ingredients, by default at 58 - 42 = 16. The shift
    // that follows centres the area: one 120 wide moves 40 to the right in a window of 200.
    gfx::RectF area =
        context.onCanvas({0, saturatingSub(ingredientY_, barHeight_), idleHelp_->width, idleHelp_->height});
    area.x += (static_cast<float>(rect.w) - area.w) / 2;
    context.renderer->drawTexture(idleHelp_.get(), gfx::kWholeTexture, area,
                                  gfx::kWhite.faded(kIdleHelpOpacity * context.alpha));
}

std::string DookieDropper::describe() const {
    return RolloverWindow::describe() + " product=\"" + product_ + "\" production=" + std::to_string(production_) +
           (stalled_ ? " stalled" : "");
}

}  // namespace kestrel::game
