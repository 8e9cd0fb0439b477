/*
 * Turns the list of ports, and the player's state of each, into sprites under the root sprite and
 * rollover windows under the map. buildMarkers drives it: it looks up a port's state, skips the
 * hidden ones, and hands the rest to addMarker, addLabel and addRollover in turn. The position it
 * notes in currentPort_ places the ring here and the vehicle later, when a travel starts. Without
 * a sheet cache a marker gets no sheet, and without a font cache a label is laid out empty.
 */
#include <algorithm>

#include "assets/string_table.h"
#include "game/map/map_window.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_text.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "sdk/sprite/text_sprite.h"
#include "ui/widgets/rollover_window.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

enum class MarkerKind { kTexture, kStillSheet, kAnimatedSheet };

struct MarkerLook {
    std::string_view state;
    std::string_view image;
    MarkerKind kind;
};

constexpr std::string_view kHiddenState = "hidden";
constexpr MarkerLook kLockedLook{"", "image/port_locked.xml", MarkerKind::kStillSheet};
constexpr MarkerLook kMarkerLooks[] = {
    {"open", "image/port_visited", MarkerKind::kTexture},
    {"new", "image/port_new.xml", MarkerKind::kAnimatedSheet},
    {"factory", "image/factory.xml", MarkerKind::kAnimatedSheet},
    {"factory_stall", "image/factory_idle.xml", MarkerKind::kAnimatedSheet},
    {"shop", "image/icon_shop", MarkerKind::kTexture},
};

constexpr float kLabelFontSize = 20;
constexpr int kLabelWidth = 200;
constexpr int kLabelHeight = 20;
constexpr float kLabelGap = 10;
/// From here on a label on the right would leave the map.
constexpr float kLabelsGoLeftFromX = 750;
constexpr gfx::PointF kShadowOffset{2, 2};
constexpr float kShadowAlpha = 0.75F;

constexpr int kRolloverRadius = 17;
constexpr gfx::PointI kPopupOffset{10, -48};

// A state that is not in the table gets the locked look, and so does a port for which the player
// has no state at all. The result refers to a constant, so it stays valid.
const MarkerLook& lookOf(std::string_view state) {
    const auto* look = std::ranges::find(kMarkerLooks, state, &MarkerLook::state);
    return look != std::end(kMarkerLooks) ? *look : kLockedLook;
}

// The port's own name stands in when there is no lookup, or when the lookup gives an empty or a
// missing text.
std::string labelText(const ui::WindowManager& manager, const std::string& portName) {
    std::string text = manager.textLookup ? manager.textLookup(portName) : std::string();
    return text.empty() || text == assets::kMissingText ? portName : text;
}

std::unique_ptr<gfx::text::Layout> layOutLabel(gfx::text::FontCache* fonts, const std::string& text, int align,
                                               const gfx::Color& color) {
    if (!fonts) return std::make_unique<gfx::text::Layout>();
    return layOutSceneText(fonts, text, {kLabelFontSize, color, align}, kLabelWidth, kLabelHeight);
}

}  // namespace

void MapWindow::buildMarkers(const std::vector<PortInfo>& ports, const PlayerPorts& player) {
    for (const PortInfo& port : ports) {
        const auto known = player.portsAvailable.find(port.name);
        const std::string_view state = known != player.portsAvailable.end() ? known->second : std::string_view();
        // Skipped before the position is noted, so a player whose port is hidden leaves
        // currentPort_ empty and the map without a ring.
        if (state == kHiddenState) continue;

        addMarker(port, state);
        addLabel(port);
        addRollover(port);
        if (port.name == player.portName) currentPort_ = {port.mapx, port.mapy};
    }
    // Done after the loop, so there is at most one ring. If two ports share the name of the
    // player's port, the last of them sets the place.
    if (currentPort_) addPicture(*root_, kRingLayer, "ring", manager.loadTexture("image/port_current"), *currentPort_);
}

void MapWindow::addMarker(const PortInfo& port, std::string_view state) {
    const MarkerLook& look = lookOf(state);
    const sdk::SpriteScriptEnv& env = env_.sprites;
    sdk::Sprite* marker = addPicture(*root_, kMarkerLayer, "marker:" + port.name, nullptr, {port.mapx, port.mapy});
    if (look.kind == MarkerKind::kTexture) {
        marker->texture = manager.loadTexture(look.image);
    } else if (env.sheets) {
        marker->setSheet(env.sheets->loadSheet(look.image));
    }
    if (look.kind == MarkerKind::kAnimatedSheet) startAnimation(*marker, env, manager.clockMs);
}

void MapWindow::addLabel(const PortInfo& port) {
    const bool onLeft = port.mapx >= kLabelsGoLeftFromX || port.align == "left";
    // Text on the left of the marker is right-aligned, so that it ends next to it: at mapx 760 the
    // label is placed at 750, and at mapx 100, on the right, at 110.
    const int align = gfx::text::kAlignMiddle | (onLeft ? gfx::text::kAlignRight : 0);
    const std::string text = labelText(manager, port.name);
    const auto addText = [&](sdk::Sprite& owner, int layer, const char* prefix, const gfx::Color& color) {
        return owner.addChild(std::make_unique<sdk::TextSprite>(layer, prefix + port.name,
                                                                layOutLabel(manager.fonts, text, align, color), align,
                                                                kLabelWidth, kLabelHeight));
    };

    sdk::Sprite* label = addText(*root_, kLabelLayer, "label:", gfx::kBlack);
    label->setPosition({port.mapx + (onLeft ? -kLabelGap : kLabelGap), port.mapy});
    sdk::Sprite* shadow = addText(*label, -1, "label-shadow:", gfx::kWhite);
    shadow->setPosition(kShadowOffset);
    shadow->alpha = kShadowAlpha;
}

// Each popup coordinate has its own default: a port at (100, 100) that sets just popupY to 30
// opens its popup at (110, 30).
void MapWindow::addRollover(const PortInfo& port) {
    // A square of 34 centred on the marker: for mapx 100 it starts at 83.
    const gfx::RectI area{saturate(port.mapx - kRolloverRadius), saturate(port.mapy - kRolloverRadius),
                          2 * kRolloverRadius, 2 * kRolloverRadius};
    // The scripts make each port a global of its own name.
    addChild(ui::makeRolloverWindow(manager, area, port.name + ":MapRolloverPopup()", port.name + ":OnClick()",
                                    port.popupX.value_or(saturatingAdd(saturate(port.mapx), kPopupOffset.x)),
                                    port.popupY.value_or(saturatingAdd(saturate(port.mapy), kPopupOffset.y))));
}

}  // namespace kestrel::game
