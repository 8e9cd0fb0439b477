/*
 * Reads the description tables of a port, its buildings and its sprites into plain structs.
 * `readPortSpecTable` walks the two lists and hands each entry to `readBuildingSpec` or
 * `readSceneSpriteSpec`. Many fallbacks are the struct's own initial values, so changing one in
 * the header also changes what a missing field means.
 */
#include "game/port/port_spec.h"

#include "base/text.h"
#include "ui/style_values.h"

namespace kestrel::game {
namespace {

// Stands for a missing scale on a sprite with a path. It must not be above 0, as that would fix
// the scale.
constexpr float kScaledByDepth = -1;

// A "behind" table overrides the sprite's own layer and puts it one below the layer given there,
// so 5 becomes 4.
int readSpriteLayer(const ui::Style& table) {
    const std::unique_ptr<ui::Style> inFront = table.child("behind");
    if (!inFront) return ui::readInt(table, "layer");
    const int layer = ui::readInt(*inFront, "layer");
    // Layer 0 stays 0 instead of becoming -1. The subtraction saturates because the lowest int has
    // no value below it.
    return layer == 0 ? 0 : saturatingSub(layer, 1);
}

Motion readMotion(const ui::Style& table) {
    const std::optional<std::string> word = table.string("motion");
    // A missing word equals neither literal, so it means a loop, just as an unknown word does. No
    // word gives `kOneWayAndStay`.
    if (word == "oneway") return Motion::kOneWay;
    return word == "bounce" ? Motion::kBounce : Motion::kLoop;
}

void readPictures(const ui::Style& table, SceneSpriteSpec& sprite) {
    sprite.images = ui::readStrings(table, "images");
    sprite.masks = ui::readStrings(table, "masks");
    sprite.image = table.string("image").value_or("");
    sprite.mask = table.string("mask").value_or("");
    if (const std::unique_ptr<ui::Style> tint = table.child("tint")) sprite.tint = ui::readColor(*tint);
    ui::forEachListedTable(table, "tints", [&](const ui::Style& tint) { sprite.tints.push_back(ui::readColor(tint)); });
}

void readMovement(const ui::Style& table, SceneSpriteSpec& sprite) {
    if (const std::unique_ptr<ui::Style> path = table.child("path")) {
        // Set by the presence of the table, not by the number of points in it.
        sprite.hasPath = true;
        sprite.path = ui::readPoints(*path);
    }
    sprite.time = ui::readFloat(table, "time");
    sprite.motion = readMotion(table);
    // These four stay optional so that a missing value can be told from a written 0 and replaced
    // by the port's.
    sprite.yFar = ui::readOptionalFloat(table, "yFar");
    sprite.yNear = ui::readOptionalFloat(table, "yNear");
    sprite.scaleFar = ui::readOptionalFloat(table, "scaleFar");
    sprite.scaleNear = ui::readOptionalFloat(table, "scaleNear");
    sprite.speedFar = ui::readFloat(table, "speedFar", sprite.speedFar);
    sprite.speedNear = ui::readFloat(table, "speedNear", sprite.speedNear);
    sprite.randomStart = table.boolean("random").value_or(sprite.randomStart);
}

}  // namespace

PortSpec readPortSpecTable(const ui::Style& table) {
    PortSpec port;
    port.name = table.string("name").value_or("");
    port.yFar = ui::readFloat(table, "yFar", port.yFar);
    port.yNear = ui::readFloat(table, "yNear", port.yNear);
    port.scaleFar = ui::readFloat(table, "scaleFar", port.scaleFar);
    port.scaleNear = ui::readFloat(table, "scaleNear", port.scaleNear);
    ui::forEachListedTable(table, "buildings",
                           [&](const ui::Style& building) { port.buildings.push_back(readBuildingSpec(building)); });
    ui::forEachListedTable(table, "sprites",
                           [&](const ui::Style& sprite) { port.sprites.push_back(readSceneSpriteSpec(sprite)); });
    return port;
}

BuildingSpec readBuildingSpec(const ui::Style& table) {
    BuildingSpec building;
    building.name = table.string("name").value_or("");
    building.x = ui::readFloat(table, "x");
    building.y = ui::readFloat(table, "y");
    building.layer = ui::readInt(table, "layer");
    building.labelx = ui::readOptionalFloat(table, "labelx");
    building.labely = ui::readOptionalFloat(table, "labely");
    return building;
}

SceneSpriteSpec readSceneSpriteSpec(const ui::Style& table) {
    SceneSpriteSpec sprite;
    readPictures(table, sprite);
    // Must run before the scale is read below, because it sets `hasPath`, which decides the
    // scale's fallback.
    readMovement(table, sprite);
    sprite.frequency = table.number("frequency").value_or(sprite.frequency);
    sprite.layer = readSpriteLayer(table);
    sprite.x = ui::readFloat(table, "x");
    sprite.y = ui::readFloat(table, "y");
    sprite.scale = ui::readFloat(table, "scale", sprite.hasPath ? kScaledByDepth : 1);
    sprite.htile = ui::readFloat(table, "htile");
    return sprite;
}

std::string sceneName(const std::string& path) {
    // In "ports/a/ship.xml" the last slash is at 7, so the text from 8 on, "ship.xml", is kept and
    // becomes "ship". Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps
    // the whole path.
    return std::string(withoutSuffix(path.substr(path.rfind('/') + 1), ".xml"));
}

}  // namespace kestrel::game
