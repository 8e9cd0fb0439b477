/*
 * Opens a popup when the mouse moves over a hot part of the window and pulses a named image while
 * it is up. The popup's contents come from a Lua script, which is told the target through a
 * global. The popup stays until the mouse leaves its keep rectangle or releases a button on it,
 * and its closing ends the pulse. The world holds the open popup's id and the pulse list for all
 * rollovers, so opening one popup first closes whichever is open. Without a world popups still
 * open, but nothing pulses.
 */
#include "games/orv1/windows/rollover_window.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "games/orv1/orv1_world.h"
#include "lua/helpers.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

constexpr int kMaxAreas = 255;
/// A rollover's pulse lasts as long as its popup.
constexpr int kEndlessPulse = 1073741823;
constexpr double kPulseStepMs = 100;

}  // namespace

RolloverPopup::RolloverPopup(ui::WindowManager& owner, ui::WindowId rolloverId, const gfx::RectI& keepRect)
    : PopupWindow(owner, rolloverId, keepRect), keepRect_(keepRect) {}

RolloverPopup::~RolloverPopup() = default;

// The flag is set before the callback, so onClose runs once however many mouse events ask for a
// close. The base handler is named outright: a virtual call would come back here, stop at the flag
// and never reach it.
void RolloverPopup::close() {
    if (closed_) return;
    closed_ = true;
    if (onClose) onClose();
    PopupWindow::onMouseLeave();
}

bool RolloverPopup::onMouseMove(int x, int y) {
    const gfx::PointF corner = absolutePosition();
    // The mouse comes relative to the popup, while the keep rectangle is in absolute coordinates,
    // so the corner is added first.
    const int px = saturatingAdd(saturate(corner.x), x);
    const int py = saturatingAdd(saturate(corner.y), y);
    if (keepRect_.contains(px, py)) return true;
    close();
    return false;
}

void RolloverPopup::onMouseLeave() {
    close();
}

bool RolloverPopup::onMouseUp(int /*x*/, int /*y*/) {
    close();
    // Puts the click handler in the script's command queue instead of calling it from within the
    // mouse event.
    if (manager.scriptSink) manager.scriptSink->runString("table.insert(gCommandQueue,DispatchRolloverClick)");
    manager.playSound(clickSound, false);
    return true;
}

RolloverWindow::RolloverWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context) {}

RolloverWindow::~RolloverWindow() = default;

void RolloverWindow::init(const ui::Style& style) {
    Window::init(style);
    rect.x = ui::readInt(style, "x");
    rect.y = ui::readInt(style, "y");
    target_ = style.string("target").value_or("");
    script_ = style.string("script").value_or("ui/rollover.lua");
    image_ = style.string("image").value_or("");
    clickSound_ = style.string("clicksound").value_or("");
    popupSound_ = style.string("popupsound").value_or("");
    // The fallbacks chain: "hotSize" 60 alone gives 60 by 60, "hotWidth" 80 alone gives 80 by 80,
    // and neither gives 40 by 40.
    hotWidth_ = ui::readInt(style, "hotWidth", ui::readInt(style, "hotSize", 40));
    hotHeight_ = ui::readInt(style, "hotHeight", hotWidth_);
    xOffset_ = ui::readInt(style, "xOffset", 20);
    yOffset_ = ui::readInt(style, "yOffset", 0);
    // -1 stands for not set; openPopup needs both values to be at least 1 before it uses them.
    xAbsolute_ = ui::readInt(style, "xAbsolute", -1);
    yAbsolute_ = ui::readInt(style, "yAbsolute", -1);
    areas_.clear();
    // Numbered from 1 and read up to the first gap, so with areas 1, 2 and 4 the last is not read.
    for (int i = 1; i <= kMaxAreas; ++i) {
        const auto area = style.indexedNumbers("area", i, 4, 0);
        if (!area) break;
        areas_.push_back({saturate((*area)[0]), saturate((*area)[1]), saturate((*area)[2]), saturate((*area)[3])});
    }
}

void RolloverWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    fitToChildren();
    // Set again because fitting to the children works on the rectangle; the position from the
    // style has the last word.
    rect.x = ui::readInt(style, "x");
    rect.y = ui::readInt(style, "y");
}

// Without areas the whole window is hot. The right and bottom bounds are outside: an area from 0
// to 40 holds 39 but not 40.
bool RolloverWindow::isHot(int x, int y) const {
    if (areas_.empty()) return true;
    return std::ranges::any_of(areas_,
                               [x, y](const Area& a) { return x >= a.x1 && x < a.x2 && y >= a.y1 && y < a.y2; });
}

bool RolloverWindow::onMouseMove(int x, int y) {
    if (!manager.scriptSink) return true;
    if (!isHot(x, y)) return false;
    const ui::Window* last = manager.findWindow(lastPopupId_);
    const Orv1World* world = currentWorld(context_);
    // This rollover's own popup must be gone or dying, so further moves don't open it again.
    // Running trips hold back the popup too, but the move still counts as handled.
    if ((!last || last->isDying()) && (!world || world->runningTrips <= 0)) {
        const gfx::PointF corner = absolutePosition();
        openPopup(saturatingAdd(saturate(corner.x), x), saturatingAdd(saturate(corner.y), y));
    }
    return true;
}

void RolloverWindow::closeOpenPopup() {
    Orv1World* world = currentWorld(context_);
    if (!world) return;
    // The id may belong to another rollover's popup, or to one that is gone already, in which case
    // only the id is reset.
    if (auto* open = ui::findAs<RolloverPopup>(manager, world->popupId); open && !open->isClosed()) open->close();
    world->popupId = ui::kNoWindow;
}

void RolloverWindow::openPopup(int px, int py) {
    // Must come before the new popup is recorded: closing the old one runs endPulse, which clears
    // the shared id and would otherwise wipe the new one.
    closeOpenPopup();
    const bool absolute = xAbsolute_ >= 1 && yAbsolute_ >= 1;
    const int x = saturatingAdd(absolute ? xAbsolute_ : px, xOffset_);
    const int y = saturatingAdd(absolute ? yAbsolute_ : py, yOffset_);
    // Placed absolutely, the square is centred on the point mirrored through the absolute one.
    const int keepX = absolute ? clampToInt(2 * std::int64_t{xAbsolute_} - px) : px;
    const int keepY = absolute ? clampToInt(2 * std::int64_t{yAbsolute_} - py) : py;
    // With an absolute x of 400, the mouse at 390 and a hot width of 40, keepX is 410 and the
    // square starts at 390. Without absolute values it is centred on the mouse.
    const gfx::RectI keep{saturatingSub(keepX, hotWidth_ / 2), saturatingSub(keepY, hotHeight_ / 2), hotWidth_,
                          hotHeight_};

    auto popup = std::make_unique<RolloverPopup>(manager, id, keep);
    popup->clickSound = clickSound_;
    // Captures the context and a copy of the image name, not this window, so the pulse can end
    // even after the rollover is gone.
    popup->onClose = [&context = context_, image = image_] { endPulse(context, image); };
    // Set before the popup is shown, so that its script can read the target.
    if (manager.scriptSink) manager.scriptSink->setGlobalString("_rollover", target_);
    const std::string contents =
        "dofile(\"" + script::escapeLuaString(script_, '"', script::CarriageReturn::kDigits) + "\")";
    lastPopupId_ = manager.showPopup(std::move(popup), contents, x, y, {.noFade = true, .screenMargin = 0});
    if (Orv1World* world = currentWorld(context_)) world->popupId = lastPopupId_;
    // Comes after lastPopupId_ is set, since it pulses only for a popup that it can find by that
    // id.
    pulseImage();
    manager.playSound(popupSound_, true);
}

void RolloverWindow::pulseImage() {
    Orv1World* world = currentWorld(context_);
    const ui::Window* popup = manager.findWindow(lastPopupId_);
    if (!world || image_.empty() || !popup || popup->isDying()) return;
    std::vector<Pulse>& pulses = world->pulses;
    auto own = std::ranges::find_if(pulses, [&](const Pulse& p) { return p.fromRollover && p.windowName == image_; });
    if (own == pulses.end()) {
        pulses.push_back({.windowName = image_, .fromRollover = true});
        // Adding may move the list's storage and make the old iterator invalid, so it is taken
        // afresh.
        own = pulses.end() - 1;
    }
    own->count = kEndlessPulse;
    own->phase = 0;
    own->nextMs = context_.clock.nowMs + kPulseStepMs;
    // A pulse that a script started on the same image keeps both in step.
    const auto scripted =
        std::ranges::find_if(pulses, [&](const Pulse& p) { return !p.fromRollover && p.windowName == image_; });
    if (scripted != pulses.end()) {
        own->phase = scripted->phase;
        own->nextMs = scripted->nextMs;
    }
}

void RolloverWindow::endPulse(script::ScriptContext& context, const std::string& image) {
    Orv1World* world = currentWorld(context);
    if (!world) return;
    // Cleared before the image is looked at, so a popup without an image gives up the id as well.
    world->popupId = ui::kNoWindow;
    if (image.empty()) return;
    std::erase_if(world->pulses, [&](const Pulse& p) { return p.fromRollover && p.windowName == image; });
    // A pulse from a script may still run on this image; the tint is then left to it. Otherwise it
    // goes back to plain white, as the pulse may have stopped halfway.
    if (std::ranges::any_of(world->pulses, [&](const Pulse& p) { return p.windowName == image; })) return;
    forEachWindowNamed(context.windows, image, [](ui::Window& window) {
        if (auto* tint = dynamic_cast<ui::BitmapTintWindow*>(&window)) tint->setTint({1, 1, 1, 1});
    });
}

std::string RolloverWindow::describe() const {
    std::string out = " target=\"" + target_ + "\"" + format(" hot=%dx%d", hotWidth_, hotHeight_);
    if (!areas_.empty()) out += format(" areas=%zu", areas_.size());
    return out;
}

}  // namespace kestrel::game::orv1
