/*
 * Runs a small particle simulation on the window's clock and paints it. Construction throws every
 * item, so the random source is used before init has loaded the pictures. Each draw turns the
 * elapsed time into a count of due steps, calls step until the tick count catches up, and then
 * paints the items where they stand. An item keeps only an index into the loaded pictures, so
 * movement goes on whether or not there is anything to paint.
 */
#include "games/orv1/windows/finale_window.h"

#include "base/format.h"
#include "base/numbers.h"
#include "game/windows/window_helpers.h"
#include "games/orv1/orv1_world.h"
#include "gfx/renderer.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

constexpr float kThrowX = 400;
constexpr float kThrowY = 250;
constexpr double kFloor = 584;
constexpr double kGravity = 0.08;
// Negative, so a bounce turns the item upwards, with 80% of its speed left.
constexpr double kBounce = -0.8;
constexpr float kLeftEdge = -64;
constexpr float kRightEdge = 864;

// A random number picks an entry by its index, so a change of order or length changes which
// picture a given number throws.
constexpr const char* kPictures[] = {
    "xdark_sq",
    "cashew_dark_sq",
    "almond_dark_sq",
    "hazelnut_milk_sq",
    "cherry_squares",
    "cinnamon_squares",
    "caramel_squares",
    "hazelnut_squares",
    "coffee_squares",
    "mint_squares",
    "almond_squares",
    "cherry_van_squares",
    "cinnamon_van_squares",
    "milk_van_squares",
    "hazelnut_van_squares",
    "almond_van_squares",
    "milk_choc_infusion",
    "vanilla_almond_infusion",
    "coconut_infusion",
    "cherry_infusion",
    "lemon_infusion",
    "coffee_infusion",
    "cinnamon_infusion",
    "raspberry_infusion",
    "mint_infusion",
    "maha_cherry_infusion",
    "quito_coffee_infusion",
    "colo_raspberry_infusion",
    "colo_coffee_almond_infusion",
    "maha_mint_raspberry_infusion",
    "sula_macadamia_infusion",
    "cacao_blend_infusion",
    "milk_truffles",
    "mint_choco_truffles",
    "dark_truffles",
    "almond_choco_truffles",
    "caramel_truffles",
    "coconut_lemon_truffles",
    "coffee_cinnamon_truffles",
    "hazelnut_milk_truffles",
    "maha_cinnamon_cherry_truffles",
    "sula_lemon_macadamia_truffles",
    "colo_coffee_caramel_truffles",
    "trin_almond_vanilla_truffles",
    "blend_mint_coffee_truffles",
    "blend_raspberry_coconut_truffles",
    "milk_blend_truffles",
    "exdark_blend_truffles",
};
constexpr int kPictureCount = static_cast<int>(std::size(kPictures));

}  // namespace

std::span<const char* const> finalePictures() {
    return kPictures;
}

// Takes six numbers from the source for each item, 360 in all, in the order of the items.
FinaleWindow::FinaleWindow(ui::WindowManager& owner, std::function<int()> random)
    : Window(owner), random_(std::move(random)) {
    for (FinaleItem& item : items_) respawn(item);
}

FinaleWindow::FinaleWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : FinaleWindow(owner, randFnOf(context)) {}

FinaleWindow::~FinaleWindow() = default;

// The world is looked up at each number, not once, so the function follows a world that appears or
// goes later. It holds the context by reference, which must outlive it. The constant 1 gives every
// item the same throw: 5 pixels left and 6 up a step, with picture 1.
std::function<int()> FinaleWindow::randFnOf(script::ScriptContext& context) {
    return [&context] {
        Orv1World* world = currentWorld(context);
        return world ? world->nextRandom() : 1;
    };
}

void FinaleWindow::respawn(FinaleItem& item) {
    const int r1 = random_();
    const int r2 = random_();
    const int r3 = random_();
    const int r4 = random_();
    random_();  // drawn and never used, which keeps the sequence of the game
    const int r6 = random_();
    item.x = kThrowX;
    item.y = kThrowY;
    // Whole pixels a step, as the game throws them.
    const int speedX = 800 / ((r1 % 2000 + 1500) / 10);
    // Both divisions drop the fraction. Across is 800 / 150 to 800 / 349, so 5 down to 2 pixels;
    // down is 600 / 100 to 600 / 249, so 6 down to 2. Neither divisor can reach zero while the
    // source gives no negative numbers.
    const int speedY = 600 / ((r2 % 1500 + 1000) / 10);
    item.vx = static_cast<float>(speedX);
    item.vy = static_cast<float>(speedY);
    if (r3 % 2 != 0) item.vx = -item.vx;
    // Two of three remainders throw the item upwards, since y grows downwards.
    if (r4 % 3 > 0) item.vy = -item.vy;
    item.picture = r6 % kPictureCount;
}

void FinaleWindow::init(const ui::Style& style) {
    Window::init(style);
    pictures_.clear();
    if (!manager.textures) return;
    for (const char* product : kPictures) {
        if (auto picture = manager.loadTexture(std::string("item/") + product)) pictures_.push_back(std::move(picture));
    }
}

// The item moves by its old speed first, and gravity counts from the next step. Changing that
// order would change every path.
int FinaleWindow::step() {
    int thrown = 0;
    for (FinaleItem& item : items_) {
        const float v = item.vx;
        item.x += item.vx;
        const float y1 = item.y + item.vy;
        item.vy = static_cast<float>(static_cast<double>(item.vy) + kGravity);
        item.y = y1;
        if (y1 > kFloor) {
            item.vy = static_cast<float>(static_cast<double>(item.vy) * kBounce);
            // What went below the floor is mirrored above it: a y of 590 becomes 578.
            item.y = static_cast<float>(kFloor - (static_cast<double>(y1) - kFloor));
        }
        // The sideways speed is constant during a flight, so each item gets out in the end: 93
        // steps at 5 pixels, 233 at 2.
        if ((v < 0 && item.x < kLeftEdge) || (v > 0 && item.x > kRightEdge)) {
            respawn(item);
            ++thrown;
        }
    }
    return thrown;
}

void FinaleWindow::draw(ui::DrawContext& context) {
    // Returning before the clock is read means that the first throw starts at the first draw that
    // is not fully transparent.
    if (context.alpha <= 0) return;
    const double now = manager.windowClock(*this);
    if (!started_) {
        started_ = true;
        startMs_ = now;
    }
    // Every step that is due runs now, however many were missed.
    const auto due = saturate<std::int64_t>((now - startMs_) / kStepMs);
    // Counting from the start instead of the last draw keeps the remainder: 35 ms makes 3 steps
    // due, and 41 ms the fourth.
    while (ticks_ < due) {
        respawns_ = saturatingAdd(respawns_, step());
        ++ticks_;
    }
    if (!context.renderer) return;
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    for (const FinaleItem& item : items_) {
        // With no or too few pictures loaded the index can lie past the end; the item is then left
        // out but keeps moving.
        if (item.picture >= static_cast<int>(pictures_.size())) continue;
        drawCentred(*context.renderer, pictures_[static_cast<std::size_t>(item.picture)].get(),
                    {context.originX + item.x, context.originY + item.y}, 1, white);
    }
}

std::string FinaleWindow::describe() const {
    return format(" tick=%lld respawns=%d pos0=%.0f,%.0f", static_cast<long long>(ticks_), respawns_,
                  static_cast<double>(items_[0].x), static_cast<double>(items_[0].y));
}

}  // namespace kestrel::game::orv1
