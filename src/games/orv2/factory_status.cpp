/*
 * Draws level bars and a row of pictures for each product. init reads the layout, colours and
 * textures from the style, and postChildrenInit then adds a timer that advances clockMs_. Drawing
 * works out falling, turning and blinking from that one clock, so rows hold no animation state.
 * products_ and productArt_ are matched by index and must change together.
 */
#include "games/orv2/factory_status.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "game/windows/window_helpers.h"
#include "games/orv2/orv2_world.h"
#include "gfx/renderer.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kTickMs = 50;
constexpr float kBottomInset = 16;
constexpr double kBlinkMs = 1000;
constexpr float kWarningAlpha = 0.65F;
constexpr double kFullLevel = 0.75;
constexpr double kMediumLevel = 0.5;

struct Period {
    double upToRate;
    double periodMs;
};

// Searched from the top, so the rates must ascend. Each bound is inclusive: 20 gives 1000 ms, 21
// gives 667, and 61 falls through to 400.
constexpr Period kPeriods[] = {{20, 1000}, {40, 667}, {60, 500}};
constexpr double kFastestPeriodMs = 400;

struct ColorKey {
    const char* key;
    gfx::Color fallback;
};

// The order must be that of the colors array in init, which pairs the two by index.
constexpr ColorKey kColorKeys[] = {
    {"colorLoads", {0.29F, 0.63F, 0.03F, 1}},
    {"colorFull", {0.93F, 0.78F, 0.12F, 1}},
    {"colorMedium", {0.93F, 0.78F, 0.12F, 1}},
    {"colorTrouble", {0.80F, 0.10F, 0.10F, 1}},
};

}  // namespace

double productionPeriodMs(double rate) {
    for (const Period& period : kPeriods) {
        if (rate <= period.upToRate) return period.periodMs;
    }
    return kFastestPeriodMs;
}

FactoryStatus::FactoryStatus(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context), images_(owner, &context.log) {}

FactoryStatus::~FactoryStatus() = default;

// A level of exactly 0.75 still counts as medium and exactly 0.5 as trouble; the first colour
// needs 1 or more.
const gfx::Color& FactoryStatus::barColor(double level) const {
    if (level >= 1) return colorLoads_;
    if (level > kFullLevel) return colorFull_;
    if (level > kMediumLevel) return colorMedium_;
    return colorTrouble_;
}

void FactoryStatus::init(const ui::Style& style) {
    Window::init(style);
    gfx::Color* const colors[] = {&colorLoads_, &colorFull_, &colorMedium_, &colorTrouble_};
    for (std::size_t i = 0; i < std::size(kColorKeys); ++i) {
        *colors[i] = ui::readColor(style, kColorKeys[i].key).value_or(kColorKeys[i].fallback);
    }
    readBars(style);
    readProducts(style);
}

void FactoryStatus::readBars(const ui::Style& style) {
    bars_.clear();
    ui::forEachListedTable(style, "bars", [&](const ui::Style& bar) {
        const float x1 = ui::readFloatAt(bar, 1);
        const float y1 = ui::readFloatAt(bar, 2);
        const float x2 = ui::readFloatAt(bar, 3);
        const float y2 = ui::readFloatAt(bar, 4);
        // The style gives two corners and a level; the bar stores a size. Corners 10, 20 and 30,
        // 100 make it 20 wide and 80 high, and reversed corners give size 0, which drawBars skips.
        bars_.push_back({x1, y1, std::max(x2 - x1, 0.0F), std::max(y2 - y1, 0.0F), bar.numberAt(5).value_or(0)});
    });
}

void FactoryStatus::readProducts(const ui::Style& style) {
    // Both lists are emptied together, so a second init replaces the rows instead of adding to
    // them.
    products_.clear();
    productArt_.clear();
    missedImage_ = images_.texture("image/missed_ingredient");
    ui::forEachListedTable(style, "products", [&](const ui::Style& entry) {
        ProductRow row{ui::readFloatAt(entry, 1),      ui::readFloatAt(entry, 2),
                       entry.stringAt(3).value_or(""), entry.numberAt(4).value_or(0),
                       entry.stringAt(5).value_or(""), saturate(entry.numberAt(6).value_or(0))};
        ProductArt art;
        art.trayImage = images_.texture("image/tray" + std::to_string(row.tray) + "_mini");
        art.machineImage = images_.texture("image/machine_" + row.machine + "_small");
        art.itemImage = images_.texture("item/" + row.item);
        // Moving the row empties its strings, so the image names above must be built first.
        products_.push_back(std::move(row));
        productArt_.push_back(std::move(art));
    });
}

void FactoryStatus::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    manager.addTimer(id, kTickMs, false);
}

bool FactoryStatus::onTimer() {
    clockMs_ += kTickMs;
    return true;
}

void FactoryStatus::draw(ui::DrawContext& context) {
    drawBars(context);
    const Orv2World* world = orv2World(context_);
    // Without a world the rows are drawn at rest.
    const bool animating = world && world->productionAnimating;
    for (std::size_t i = 0; i < products_.size(); ++i) drawRow(context, products_[i], productArt_[i], animating);
}

void FactoryStatus::drawBars(const ui::DrawContext& context) const {
    for (const Bar& bar : bars_) {
        // The fill is limited to the bar's height, but the colour below uses the unlimited level.
        // The bar grows from its bottom: level 0.25 of 80 fills 20, starting 60 below the top.
        const auto filled = static_cast<float>(std::clamp(bar.level, 0.0, 1.0)) * bar.h;
        if (filled <= 0 || bar.w <= 0) continue;
        const gfx::Color color = barColor(bar.level).faded(context.alpha);
        context.renderer->fillRect({context.originX + bar.x, context.originY + bar.y + bar.h - filled, bar.w, filled},
                                   color);
    }
}

void FactoryStatus::drawRow(const ui::DrawContext& context, const ProductRow& row, const ProductArt& art,
                            bool animating) const {
    gfx::Renderer& renderer = *context.renderer;
    const float opacity = context.alpha;
    const gfx::PointF origin = context.origin();
    const gfx::PointF centre = origin + gfx::PointF{row.x, row.y};
    const auto bottom = static_cast<float>(rect.h) - kBottomInset;
    // A rate below 1 counts as standing still: no item, phase 0 and a blinking mark.
    const bool producing = row.rate >= 1;
    double phase = 0;
    if (producing) {
        const double period = productionPeriodMs(row.rate);
        // The phase runs from 0 up to just under 1 in each period: at rate 30 the period is 667
        // ms, so a clock of 1000 gives 333 / 667, about 0.5.
        phase = std::fmod(clockMs_, period) / period;
    }
    const auto e = static_cast<float>(phase);
    if (producing && art.itemImage) {
        if (animating) {
            // The item falls from the row's centre to the bottom line while its opacity rises from
            // half to full.
            const gfx::PointF falling{row.x, row.y + (bottom - row.y) * e};
            drawCentred(renderer, art.itemImage.get(), origin + falling, 1, {1, 1, 1, (0.5F + 0.5F * e) * opacity});
        } else {
            drawCentred(renderer, art.itemImage.get(), origin + gfx::PointF{row.x, bottom}, 1, {1, 1, 1, opacity});
        }
    }
    // Machine and tray are drawn after the item and so cover it at the start of its fall. The tray
    // makes one turn per period, in step with the item.
    drawCentred(renderer, art.machineImage.get(), centre, 1, {1, 1, 1, opacity});
    drawCentred(renderer, art.trayImage.get(), centre, 1, {1, 1, 1, opacity}, animating ? e * 360 : 0);
    // Shown in the second half of each second, whether or not the world is animating.
    if (!producing && missedImage_ && std::fmod(clockMs_, kBlinkMs) >= kBlinkMs / 2) {
        drawCentred(renderer, missedImage_.get(), centre, 1, {1, 1, 1, kWarningAlpha * opacity});
    }
}

std::string FactoryStatus::describe() const {
    return format(" bars=%zu products=%zu", bars_.size(), products_.size());
}

}  // namespace kestrel::game::orv2
