/*
 * Turns one script description of a port decoration into a plain spec that the port can place
 * later. readPortSprite takes the image and position, sorts out the company sign, then hands over
 * to readBuilding or readSceneSprite, which fill different halves of the same spec. Both settle
 * perspective through depthScale, so buildings and scenery shrink with distance by one rule.
 * Absent keys get defaults or stay empty, and trouble is collected in the spec's warnings.
 */
#include "games/orv2/port_sprite.h"

#include <algorithm>

#include "ui/style.h"

namespace kestrel::game::orv2 {
namespace {

constexpr std::string_view kLogoImage = ".LOGO";
constexpr std::string_view kByName = "ByName('";
constexpr float kDefaultPathMs = 10000;
constexpr float kDefaultNear = 400;

bool isSheet(const std::string& image) {
    return image.ends_with(".xml");
}

/// The scale at height y between the far and the near depth.
float depthScale(float y, float nearScale, float farScale, float yFar, float yNear) {
    // Equal depths would divide by zero below; with equal scales the height makes no difference.
    if (nearScale == farScale || yNear == yFar) return nearScale;
    // With far 100 at 0.5 and near 400 at 1, y 250 gives 150 / 300 * 0.5 + 0.5 = 0.75. Heights
    // outside the two depths extrapolate: y 550 gives 1.25, and only the lower end is held, at 0.
    return std::max((y - yFar) / (yNear - yFar) * (nearScale - farScale) + farScale, 0.0f);
}

std::optional<float> optionalFloat(const ui::Style& style, const char* key) {
    if (const auto value = style.number(key)) return static_cast<float>(*value);
    return std::nullopt;
}

float floatOr(const ui::Style& style, const char* key, float fallback) {
    return optionalFloat(style, key).value_or(fallback);
}

void readBuilding(const ui::Style& description, PortSpriteSpec& spec, int layoutIndex, float x, float y) {
    BuildingSpec& label = spec.label;
    spec.kind = PortSpriteSpec::Kind::kBuilding;
    label.image = spec.image;
    label.popupScript = description.string("contents").value_or("");
    label.name = nameFromContents(label.popupScript, spec.image);
    label.x = x;
    label.y = y;
    label.layer = layoutIndex;
    // A plain "scale" stands in for whichever end is absent. Given alone it makes both ends equal,
    // so depthScale returns it at every height.
    const float scale = floatOr(description, "scale", 1);
    label.scale = depthScale(y, floatOr(description, "nearscale", scale), floatOr(description, "farscale", scale),
                             floatOr(description, "far", 0), floatOr(description, "near", kDefaultNear));
    // Left empty when absent, so that a label offset of 0 differs from none given.
    label.labelx = optionalFloat(description, "labelx");
    label.labely = optionalFloat(description, "labely");
    if (auto command = description.function("command")) label.command = std::move(*command);
}

// Lua lists count from 1. An entry that is no table is skipped, and a missing coordinate becomes
// 0. hasPath is set even if no point was usable, so the path may be empty.
void readPath(const ui::Style& path, SceneSpriteSpec& sprite) {
    sprite.hasPath = true;
    for (int i = 1; i <= path.size(); ++i) {
        if (const auto point = path.childAt(i)) {
            sprite.path.push_back({static_cast<float>(point->numberAt(1).value_or(0)),
                                   static_cast<float>(point->numberAt(2).value_or(0))});
        }
    }
}

void readSceneSprite(const ui::Style& description, PortSpriteSpec& spec, int layoutIndex, float x, float y,
                     const ImageWidth& imageWidth) {
    SceneSpriteSpec& sprite = spec.sprite;
    spec.kind = PortSpriteSpec::Kind::kSceneSprite;
    sprite.image = spec.image;
    sprite.x = x;
    sprite.y = y;
    sprite.layer = layoutIndex;
    if (const auto path = description.child("path")) {
        readPath(*path, sprite);
        sprite.time = floatOr(description, "time", kDefaultPathMs);
    }
    sprite.cycleMode = true;
    sprite.mirrored = description.boolean("hflip").value_or(false);
    sprite.motion = description.boolean("bounce").value_or(false) ? Motion::kBounce : Motion::kLoop;
    sprite.pause = floatOr(description, "hold", 0);

    // The -1 marks a path without a "scale": it keeps the block below from filling in far and near
    // scales that the script left out.
    sprite.scale = floatOr(description, "scale", sprite.hasPath ? -1.0f : 1.0f);
    sprite.yFar = optionalFloat(description, "far");
    sprite.yNear = optionalFloat(description, "near");
    sprite.scaleFar = optionalFloat(description, "farscale");
    sprite.scaleNear = optionalFloat(description, "nearscale");
    if (sprite.scale > 0) {
        if (!sprite.scaleFar) sprite.scaleFar = sprite.scale;
        if (!sprite.scaleNear) sprite.scaleNear = sprite.scale;
    }
    // Without a path the height is fixed, so the scale can be settled here. With scale 0.8,
    // farscale 0.4 and y 200 between the default depths 0 and 400, it is 0.5 * 0.4 + 0.4 = 0.6. A
    // sprite with a path changes height, so it keeps both ends in the spec.
    if (!sprite.hasPath) {
        sprite.scale = depthScale(y, sprite.scaleNear.value_or(sprite.scale), sprite.scaleFar.value_or(sprite.scale),
                                  sprite.yFar.value_or(0), sprite.yNear.value_or(kDefaultNear));
    }

    // A number is the tile width itself; `true` asks for the image's own width, which needs the
    // callback.
    if (const auto width = description.number("htile")) {
        sprite.htile = static_cast<float>(*width);
    } else if (description.boolean("htile") == true && imageWidth) {
        sprite.htile = static_cast<float>(imageWidth(spec.image));
    }
    sprite.mirrorWhenMovingRight = true;
    sprite.headingFrames = !isSheet(spec.image);
}

}  // namespace

// Only the first "ByName('" counts. A marker without a closing quote falls back to the image's
// name, while "ByName('')" yields an empty name.
std::string nameFromContents(const std::string& contents, const std::string& image) {
    if (contents.size() >= kByName.size()) {
        const auto at = contents.find(kByName);
        if (at != std::string::npos && at + kByName.size() < contents.size()) {
            const auto start = at + kByName.size();
            const auto end = contents.find('\'', start);
            if (end != std::string::npos) return contents.substr(start, end - start);
        }
    }
    return sceneName(image);
}

PortSpriteSpec readPortSprite(const ui::Style& description, int layoutIndex, const ImageWidth& imageWidth) {
    PortSpriteSpec spec;
    spec.image = description.string("image").value_or("");
    if (spec.image == kLogoImage) {
        const auto logo = description.child("logo");
        if (!logo) {
            spec.warnings.push_back("[port] hsqAddSprite: .LOGO has no `logo` table; no sign");
            // The kind is still kNothing here, so neither half of the spec is filled.
            return spec;
        }
        // No return here: the sign is placed like any other decoration, as building or scenery by
        // the keys below.
        spec.isLogo = true;
        spec.logo = logoFromTable(*logo, "");
    }
    if (description.number("wait") || description.boolean("wait")) {
        spec.warnings.push_back("[port] hsqAddSprite: `wait` on '" + spec.image + "' is not read");
    }
    const float x = floatOr(description, "x", 0);
    const float y = floatOr(description, "y", 0);
    if (description.string("contents") || description.function("command")) {
        readBuilding(description, spec, layoutIndex, x, y);
    } else {
        readSceneSprite(description, spec, layoutIndex, x, y, imageWidth);
    }
    return spec;
}

}  // namespace kestrel::game::orv2
