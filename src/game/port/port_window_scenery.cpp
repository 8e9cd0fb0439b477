/*
 * Places a port's scenery: still pictures, sprites that follow a Bezier path, and the tiles and
 * tinted masks laid on them as children. addSceneSprite decides by chance whether an entry
 * appears, picks its image, builds the moving or still sprite, then adds tiles and overlay. The
 * random choices share random_.choices(), so their order matters: an added or removed draw shifts
 * the ones after it.
 */
#include <algorithm>
#include <cmath>

#include "game/port/path_sprite.h"
#include "game/port/port_window.h"
#include "game/scene/scene_sprites.h"
#include "gfx/sprite_sheet_cache.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr int kPercent = 100;
// Multiples of the tile distance: with 200, copies stand at -400, -200, 200 and 400 around the
// sprite itself.
constexpr float kTileOffsets[] = {-1, -2, 1, 2};

bool isPlaced(const SceneSpriteSpec& spec, RandomEngine& random) {
    // With a frequency of 30, rolls 0 to 29 place the sprite; 0 rules it out and a negative value
    // places it whatever the roll. The roll comes first, so a negative frequency uses up a draw as
    // well.
    return script::randomInt(random, 0, kPercent - 1) < saturate(spec.frequency) || spec.frequency < 0;
}

/// The image and its mask, which may be empty.
std::pair<std::string, std::string> pickPicture(const SceneSpriteSpec& spec, RandomEngine& random) {
    if (spec.images.empty()) return {spec.image, spec.mask};
    const std::size_t index = script::randomIndex(random, spec.images.size());
    // Image and mask are paired by index. A list of masks shorter than the images leaves the later
    // images without one, and spec.mask is not consulted.
    return {spec.images[index], index < spec.masks.size() ? spec.masks[index] : std::string()};
}

void setUpMotion(PathSprite& sprite, const SceneSpriteSpec& spec) {
    sprite.path = gfx::BezierPath(spec.path);
    sprite.timing = {.motion = spec.motion, .time = spec.time, .pause = spec.pause, .cycleMode = spec.cycleMode};
    sprite.headingFrames = spec.headingFrames;
    sprite.mirrored = spec.mirrored;
    sprite.mirrorWhenMovingRight = spec.mirrorWhenMovingRight;
}

void setUpDepth(PathSprite& sprite, const PortSpec& port, const SceneSpriteSpec& spec) {
    // Each of the four values falls back to the port's on its own, so an entry may override just
    // one.
    const DepthScale depth{spec.yFar.value_or(port.yFar), spec.yNear.value_or(port.yNear),
                           spec.scaleFar.value_or(port.scaleFar), spec.scaleNear.value_or(port.scaleNear)};
    if (!depth.isFlat()) {
        sprite.setDepthScale(depth);
        sprite.speedFar = spec.speedFar;
        sprite.speedNear = spec.speedNear;
    }
    // Equal scales at both ends keep the size constant at any depth. This follows the block above
    // so that the sprite's own scale wins, while the speeds set there remain.
    if (spec.scale > 0 && !spec.cycleMode) sprite.setDepthScale({depth.yFar, depth.yNear, spec.scale, spec.scale});
}

void addTiles(sdk::Sprite& sprite, float distance) {
    for (const float offset : kTileOffsets) {
        sdk::Sprite* tile = addPicture(sprite, 0, std::string(kTileName), sprite.texture, {offset * distance, 0});
        tile->setSheet(sprite.sharedSheet());
        tile->frame = sprite.frame;
    }
}

}  // namespace

void PortWindow::addSceneSprite(const PortSpec& port, const SceneSpriteSpec& spec) {
    if (!isPlaced(spec, random_.choices())) return;
    const auto [image, mask] = pickPicture(spec, random_.choices());

    PathSprite* moving = spec.hasPath ? addMovingSprite(port, spec, image) : nullptr;
    sdk::Sprite& sprite = moving ? *moving : *addStillSprite(spec, image);
    if (spec.htile != 0) addTiles(sprite, spec.htile);
    if (mask.empty()) return;

    sdk::Sprite* overlay = addOverlay(sprite, spec, image, mask);
    if (moving) moving->overlay = overlay;
}

PathSprite* PortWindow::addMovingSprite(const PortSpec& port, const SceneSpriteSpec& spec, const std::string& image) {
    PathSprite* sprite = root_->addChild(std::make_unique<PathSprite>(spec.layer, "path:" + sceneName(image)));
    // root_ owns the sprite; this is a plain pointer to it.
    paths_.push_back(sprite);
    if (spec.texture) {
        sprite->texture = spec.texture;
    } else {
        sprite->setSheet(manager.loadSheet(image));
        if (!sprite->sheet()) sprite->texture = manager.loadTexture(image);
        if (!sprite->sheet() && !sprite->texture) warnCannotLoad(image);
    }

    setUpMotion(*sprite, spec);
    setUpDepth(*sprite, port, spec);
    if (!spec.headingFrames) runDoAnim(*sprite);
    // Comes after the path, timing and depth are set, because it advances the sprite through them.
    if (spec.randomStart && spec.time > 1) startAtRandom(*sprite);
    return sprite;
}

/// Step by step, because its speed depends on where it is.
void PortWindow::startAtRandom(PathSprite& sprite) {
    const int stepsPerRun = saturate(std::floor((sprite.timing.time + sprite.timing.pause) / kStepMs));
    // The cap bounds the work of the loop below. It applies after the draw, so on a long run the
    // rolls beyond it share one starting place.
    const int steps = std::min(script::randomInt(random_.choices(), 0, stepsPerRun), kMaxRandomStartSteps);
    for (int i = 0; i < steps; ++i) sprite.advance(kStepMs);
}

sdk::Sprite* PortWindow::addStillSprite(const SceneSpriteSpec& spec, const std::string& image) {
    sdk::Sprite* sprite = addPicture(*root_, spec.layer, "scenery:" + sceneName(image), nullptr, {spec.x, spec.y});
    scenery_.push_back(sprite);
    if (spec.texture) {
        sprite->texture = spec.texture;
    } else if (image.find(".xml") != std::string::npos) {
        sprite->setSheet(manager.loadSheet(image));
    } else if (!image.empty()) {
        sprite->texture = manager.loadTexture(image);
    }
    if (!sprite->sheet() && !sprite->texture) warnCannotLoad(image);

    sprite->scale = spec.scale;
    sprite->flipX = spec.mirrored;
    runDoAnim(*sprite);
    return sprite;
}

sdk::Sprite* PortWindow::addOverlay(sdk::Sprite& sprite, const SceneSpriteSpec& spec, const std::string& image,
                                    const std::string& mask) {
    sdk::Sprite* overlay = addPicture(sprite, 0, "mask", nullptr);
    if (spec.hasPath && manager.sheets) overlay->setSheet(manager.sheets->loadSheet(image, image, mask));
    if (!overlay->sheet()) {
        overlay->texture = manager.loadTexture(mask);
    } else if (sprite.sheet()) {
        // Starts the mask on the same frame as the picture beneath it.
        overlay->frame = sprite.frame;
    }
    // A list of tints takes precedence over the single tint, and only the list costs a random
    // draw.
    overlay->tint =
        spec.tints.empty() ? spec.tint : spec.tints[script::randomIndex(random_.choices(), spec.tints.size())];
    return overlay;
}

/// A single frame needs no script.
void PortWindow::runDoAnim(sdk::Sprite& sprite) {
    if (!sprite.sheet() || sprite.sheet()->frames.size() < 2) return;
    startAnimation(sprite, {manager.sheets, &random_, &log_}, manager.clockMs);
}

void PortWindow::warnCannotLoad(const std::string& image) {
    // Keyed by image, so several sprites that share a broken picture give one warning.
    warnOnce(image, "[port] cannot load '" + image + "'");
}

}  // namespace kestrel::game
