/*
 * Runs a journey on the travel map and reports its progress to the game's Lua. animateTravel turns
 * a script's table into legs and starts the trip; timer ticks then advance it by the window's
 * clock, play a sound when the vehicle changes, fade the music near the end and queue Lua for the
 * days and the arrival. Drawing only reads the position, heading and dots that the last advance
 * left in trip_. A running trip is also counted in the world, so starting and ending one go
 * through setCounted.
 */
#include "games/orv1/map/map_screen.h"

#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "games/orv1/orv1_world.h"
#include "games/orv1/sound/music_queue.h"
#include "games/orv1/sound/sounds.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"
#include "lua/helpers.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

// The vehicle moves on to the next frame of its sheet after this much leg time.
constexpr std::int64_t kFrameMs = 100;

// A missing entry ends the list, while an entry without a path is skipped and the legs after it
// still count. A leg without a time takes one day, and one without a vehicle goes by boat. The
// points are copied out of the table, so the legs do not depend on it afterwards.
std::vector<TripLeg> readLegs(const ui::Style& journey) {
    std::vector<TripLeg> legs;
    const auto list = journey.child("legs");
    if (!list) return legs;
    for (int i = 1; i <= list->size(); ++i) {
        const auto leg = list->childAt(i);
        if (!leg) break;
        const auto path = leg->child("path");
        if (!path) continue;
        std::vector<PathPoint> points = readPathPoints(*path);
        const std::int32_t duration = legDurationMs(leg->number("time").value_or(1));
        legs.push_back({TimedPath(duration, false, std::move(points)), leg->string("vehicle").value_or("boat")});
    }
    return legs;
}

}  // namespace

// The 2000 equals Trip::kDayMs, by which advance counts the days, so both have to change together.
// For example, 2.5 days become 5000 ms and 0 days become 1.
std::int32_t legDurationMs(double days) {
    // Rounds to even in the default rounding mode.
    return std::max(saturate<std::int32_t>(std::nearbyint(days * 2000)), 1);
}

MapScreen* findMapScreen(const ui::WindowManager& manager) {
    return ui::findFirstOf<MapScreen>(manager);
}

MapScreen::MapScreen(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {}

MapScreen::~MapScreen() {
    setCounted(false);
}

void MapScreen::init(const ui::Style& style) {
    Window::init(style);
    if (manager.sheets) {
        boatSheet_ = manager.loadSheet("image/icon_boat.xml");
        trainSheet_ = manager.loadSheet("image/icon_train.xml");
        airshipSheet_ = manager.loadSheet("image/icon_airship.xml");
    }
    if (manager.textures) dotTexture_ = manager.loadTexture("image/traveldot");
}

// The timer runs from here on even without a trip; advance then returns an empty step and the tick
// has no effect.
void MapScreen::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    manager.addTimer(id, kTickMs, false);
}

std::int64_t MapScreen::clockMs() const {
    return saturate<std::int64_t>(manager.windowClock(*this));
}

// A journey started over a running one replaces it, and the world still counts one trip because
// setCounted ignores an unchanged flag.
void MapScreen::animateTravel(const ui::Style& journey) {
    std::vector<TripLeg> legs = readLegs(journey);
    if (legs.empty()) return;
    trip_.start(journey.string("endName").value_or(""), std::move(legs), clockMs());
    setCounted(true);
}

void MapScreen::pauseTravel() {
    manager.removeTimer(id);
}

void MapScreen::resumeTravel() {
    // Has to move before the ticks return, since advance travels the whole gap from here to now.
    // After a pause from 5000 to 9000 ms, a tick at 9062 travels 62 ms; without this line it would
    // travel over 4000.
    trip_.lastNowMs = clockMs();
    manager.addTimer(id, kTickMs, false);
}

// Keeps runningTrips in step with counted_, so that one screen adds at most 1. Without a world an
// increase is not recorded, which keeps a later decrease from subtracting a trip that was never
// added.
void MapScreen::setCounted(bool counted) {
    if (counted == counted_) return;
    Orv1World* world = currentWorld(context_);
    if (counted && !world) return;
    if (world) world->runningTrips += counted ? 1 : -1;
    counted_ = counted;
}

bool MapScreen::onTimer() {
    const TripStep step = trip_.advance(clockMs());
    if (step.arrivingSoon) fadeMusicOut();
    if (!step.vehicleChanged.empty()) script::orv1PlaySound(context_, step.vehicleChanged);
    // Comes last because the Lua it runs may destroy this screen; nothing after it may touch a
    // member.
    tell(step);
    return true;
}

// The last second of a trip can span about 16 ticks, and this is called on each of them; a queue
// in any state but kPlaying is left as it is.
void MapScreen::fadeMusicOut() {
    Orv1World* world = currentWorld(context_);
    if (!world || !context_.audio || world->musicQueue.state() != MusicQueue::State::kPlaying) return;
    AudioMusicSink sink(*context_.audio);
    world->musicQueue.start(sink, "", context_.clock.nowMs);
}

void MapScreen::tell(const TripStep& step) {
    if (step.kind == TripStepKind::kNothing) return;
    // The copy lets the check at the end look the window up without reading a member of a
    // destroyed object. isDying is asked only once that lookup has returned this very screen.
    const ui::WindowId self = id;
    if (manager.scriptSink) {
        const std::string destination = script::quoteForGameLua(trip_.endName);
        std::string call;
        switch (step.kind) {
            case TripStepKind::kDayTick: call = "gSim:TravelTick()"; break;
            case TripStepKind::kLastDayTick: call = "gSim:TravelTick(" + destination + ")"; break;
            default: call = "gSim:ArriveAtPort(" + destination + ")"; break;
        }
        // The call is wrapped in a function and appended to gCommandQueue, so it runs when the
        // game works through that queue and not inside this timer tick.
        manager.scriptSink->runString("table.insert(gCommandQueue, function() " + call + " end)");
    }
    // The Lua may have closed this screen, whose end then takes the trip off the count.
    if (step.kind != TripStepKind::kArrival || manager.findWindow(self) != this || isDying()) return;
    setCounted(false);
}

const gfx::SpriteSheet* MapScreen::vehicleSheet() const {
    const TripLeg* leg = trip_.currentLeg();
    const std::string vehicle = leg ? leg->vehicle : "";
    if (vehicle == "train") return trainSheet_.get();
    if (vehicle == "airship") return airshipSheet_.get();
    return boatSheet_.get();
}

void MapScreen::draw(ui::DrawContext& context) {
    // Before the first advance posX and posY still hold zero or an earlier trip's last place, so a
    // trip at 0 ms draws nothing.
    if (!context.renderer || trip_.elapsedMs == 0 || trip_.legs.empty()) return;
    gfx::Renderer& renderer = *context.renderer;
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    if (dotTexture_) {
        const auto w = static_cast<float>(dotTexture_->width);
        const auto h = static_cast<float>(dotTexture_->height);
        // The dots go first so that the vehicle lies over them.
        for (const gfx::PointF& dot : trip_.dots) {
            renderer.drawTexture(dotTexture_.get(), gfx::kWholeTexture,
                                 {context.originX + dot.x - w / 2, context.originY + dot.y - h / 2, w, h}, white);
        }
    }
    const gfx::SpriteSheet* sheet = vehicleSheet();
    if (!sheet || !sheet->image || sheet->frames.empty()) return;
    // At 750 ms a sheet of 4 frames shows frame 7 % 4 = 3. The test for an empty sheet above also
    // keeps this from dividing by zero.
    const auto frameIndex = static_cast<std::size_t>(trip_.elapsedMs / kFrameMs) % sheet->frames.size();
    const gfx::SpriteFrame& frame = sheet->frames[frameIndex];
    const bool mirrored = isMirrored(trip_.heading);
    // Mirroring swaps the sides of the frame, so the anchor is measured from the other edge: in a
    // frame 40 wide with regx 10 it moves to 30, and the same spot of the art stays on the path.
    const int anchorX = mirrored ? saturatingSub(frame.w, frame.regx) : frame.regx;
    const gfx::RectF destination{context.originX + trip_.posX - static_cast<float>(anchorX),
                                 context.originY + trip_.posY - static_cast<float>(frame.regy),
                                 static_cast<float>(frame.w), static_cast<float>(frame.h)};
    renderer.drawTexture(sheet->image.get(), frame.source(), destination, white, gfx::BlendMode::Normal, 0, {},
                         mirrored);
}

std::string MapScreen::describe() const {
    // A trip that has arrived keeps its legs and so reads as done.
    const char* state = trip_.active ? "active" : trip_.legs.empty() ? "none" : "done";
    const TripLeg* leg = trip_.currentLeg();
    return format(" trip=%s end=\"%s\" leg=%zu/%zu elapsed=%lld dots=%zu vehicle=%s pos=%.0f,%.0f mirror=%d", state,
                  trip_.endName.c_str(), trip_.legIndex + 1, trip_.legs.size(), static_cast<long long>(trip_.elapsedMs),
                  trip_.dots.size(), leg ? leg->vehicle.c_str() : "", static_cast<double>(trip_.posX),
                  static_cast<double>(trip_.posY), isMirrored(trip_.heading) ? 1 : 0);
}

}  // namespace kestrel::game::orv1
