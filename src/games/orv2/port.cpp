/*
 * Builds a port scene from what the script adds piece by piece and then animates it. addSprite and
 * startFireworks collect buildings, scenery and fireworks, all numbered by one layout counter that
 * sets their order. readPortSpec hands the collected buildings and sprites over and closes the
 * collection, so later additions are logged and ignored. postChildrenInit then puts the fireworks
 * into the scene and starts the timer that drives everything.
 */
#include "games/orv2/port.h"

#include <utility>

#include "base/log.h"
#include "games/orv2/find_window.h"
#include "games/orv2/port_sprite.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "ui/style.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kTimerMs = 40;
constexpr int kFireworksPerShow = 5;
/// Where the fireworks burst, in the scene's coordinates.
constexpr FireworkArea kFireworkArea{.kinds = 6, .x = 100, .width = 600, .y = 10, .height = 90};
/// The scene's near depth, whatever the port holds.
constexpr float kSceneNear = 400;
constexpr const char* kSignTexture = "$logo-sign";
// The position in this list is the firework's colour kind, so kind 2 uses the red image;
// reordering the list changes the colours.
constexpr const char* kParticleImages[] = {"glitz/firework_blue", "glitz/firework_green", "glitz/firework_red",
                                           "glitz/firework_white", "glitz/firework_yellow"};
constexpr PortOptions kSecondGamePort{.fadeIn = false, .music = false, .pulseMode = true};

/// Children before their parent, so that a parent grows around children that have grown.
void fitDeepestFirst(ui::Window& window) {
    for (const auto& child : window.children) fitDeepestFirst(*child);
    // A window without children keeps the size it has.
    if (!window.children.empty()) window.fitToChildren();
}

}  // namespace

FireworkSprite::FireworkSprite(int layer, std::unique_ptr<Firework> firework)
    : Sprite(layer, "firework"), firework_(std::move(firework)) {}

void FireworkSprite::draw(gfx::Renderer& renderer, const sdk::SpriteTransform& parentTransform) {
    if (!isShown()) return;
    const sdk::SpriteTransform transform = childTransform(parentTransform);
    firework_->draw(renderer, particleTexture_.get(), {transform.x, transform.y}, transform.alpha);
}

void FireworkSprite::loadParticleTexture(gfx::TextureCache* textures) {
    if (particleTexture_ || !textures) return;
    const int kind = firework_->colourKind();
    // A kind outside 0 to 4 has no image here, and the texture then stays null.
    if (kind < 0 || kind >= static_cast<int>(std::size(kParticleImages))) return;
    particleTexture_ = textures->loadIfPresent(kParticleImages[kind]);
}

Port::Port(ui::WindowManager& windowManager, RandomEngines& random, app::Logger& log, World* world)
    : PortWindow(windowManager, random, log, world, kSecondGamePort), log_(log), random_(random) {}

Port::~Port() = default;

Port* Port::building(const ui::WindowManager& manager) {
    return firstUpwards<Port>(manager.currentParent());
}

Port* Port::current(const ui::WindowManager& manager) {
    // A port still under construction takes precedence, so that script calls made while it is
    // built reach it and not another open port.
    if (Port* port = building(manager)) return port;
    return ui::findFirstOf<Port>(manager);
}

void Port::init(const ui::Style& style) {
    PortWindow::init(style);
    // addSprite applies these offsets at the moment a sprite is added, so they must be read before
    // the first one arrives.
    xOffset_ = static_cast<float>(style.number("xOffset").value_or(0));
    yOffset_ = static_cast<float>(style.number("yOffset").value_or(0));
}

int Port::imageWidth(const std::string& image) const {
    // The length check rules out a bare ".xml". For a sheet the width of its first frame counts,
    // and anything that cannot be loaded has width 0.
    if (image.size() > 4 && image.ends_with(".xml")) {
        if (!manager.sheets) return 0;
        const auto sheet = manager.sheets->loadSheet(image);
        return sheet && !sheet->frames.empty() ? sheet->frames.front().w : 0;
    }
    if (!manager.textures) return 0;
    const auto texture = manager.textures->loadTexture(image);
    return texture ? texture->width : 0;
}

std::shared_ptr<gfx::Texture> Port::renderSign(const LogoSpec& logo) {
    // Created with the first sign and kept for later ones.
    if (!logoImages_) logoImages_.emplace(manager.textures);
    if (!manager.textures) return nullptr;
    const gfx::ImageData sign = composeLogo(logo, logoImages_->assets(gfx::text::FontCache::installed()));
    return manager.textures->createFromPixels(kSignTexture, sign);
}

void Port::addSprite(const ui::Style& description) {
    if (built_) {
        if (onceKeys_.first("late-addsprite")) {
            log_.log("[native-warning] hsqAddSprite after the Port was built; ignored");
        }
        return;
    }
    // The number is taken before anything can fail, so a sign that is dropped still uses one up
    // and the sprites after it keep their places.
    const int layoutIndex = layoutCounter_++;
    PortSpriteSpec spec =
        readPortSprite(description, layoutIndex, [this](const std::string& image) { return imageWidth(image); });
    if (spec.isLogo) {
        spec.label.texture = renderSign(spec.logo);
        if (!spec.label.texture) {
            log_.log("[port] hsqAddSprite: the player logo could not be rendered; no sign");
            return;
        }
        // A sign without a building is scenery, which must show the sign too.
        spec.sprite.texture = spec.label.texture;
    }
    for (const std::string& line : spec.warnings) {
        // The key joins image and message: the same warning appears once per image, but again for
        // a different image.
        if (onceKeys_.first(spec.image + "|" + line)) log_.log(line);
    }
    switch (spec.kind) {
        case PortSpriteSpec::Kind::kSceneSprite:
            // Positions are shifted into the window here, once: x = 50 with an offset of 10 is
            // stored as 60.
            spec.sprite.x += xOffset_;
            spec.sprite.y += yOffset_;
            sprites_.push_back(std::move(spec.sprite));
            break;
        case PortSpriteSpec::Kind::kBuilding:
            spec.label.x += xOffset_;
            spec.label.y += yOffset_;
            // A separate label position is optional; when present it must move by the same offset
            // as its building, or the two would drift apart.
            if (spec.label.labelx) *spec.label.labelx += xOffset_;
            if (spec.label.labely) *spec.label.labely += yOffset_;
            buildings_.push_back(std::move(spec.label));
            break;
        case PortSpriteSpec::Kind::kNothing: break;
    }
}

void Port::startFireworks() {
    if (built_) {
        if (onceKeys_.first("late-fireworks")) {
            log_.log("[native-warning] StartFireworks after the Port was built; ignored");
        }
        return;
    }
    const int first = layoutCounter_;
    firstFireworkItem_ = first;
    // Reserves five consecutive layers. With the counter at 7 the fireworks take 7 to 11 and the
    // next sprite gets 12, so sprites added before and after lie on either side of them.
    layoutCounter_ = first + kFireworksPerShow;
    for (int i = 0; i < kFireworksPerShow; ++i) {
        auto firework = std::make_unique<Firework>(random_, Firework::kRandomColour, kFireworkArea);
        pendingFireworks_.push_back(std::make_unique<FireworkSprite>(first + i, std::move(firework)));
    }
    if (onceKeys_.first("fireworks")) {
        log_.log("[port] StartFireworks: five fireworks between layout items " + std::to_string(first - 1) + " and " +
                 std::to_string(first));
    }
}

PortSpec Port::readPortSpec(const ui::Style& /*style*/) {
    built_ = true;
    PortSpec scene;
    // The exchange leaves the members empty, so a second call would return a scene without these
    // buildings and sprites.
    scene.buildings = std::exchange(buildings_, {});
    scene.sprites = std::exchange(sprites_, {});
    scene.yFar = yFar_;
    scene.yNear = kSceneNear;
    scene.scaleFar = scaleFar_;
    scene.scaleNear = scaleNear_;
    return scene;
}

void Port::fitBuildingLabels() {
    ui::Window* labels = findByName("buildinglabels");
    if (!labels) return;
    // Only the labels inside are fitted; the window that holds them keeps its size.
    for (const auto& child : labels->children) fitDeepestFirst(*child);
}

void Port::postChildrenInit(const ui::Style& style) {
    // The base class goes first, because the code below needs the label windows and the root
    // sprite.
    PortWindow::postChildrenInit(style);
    fitBuildingLabels();
    for (auto& firework : pendingFireworks_) {
        firework->loadParticleTexture(manager.textures);
        // Ownership passes to the root sprite. fireworks_ keeps plain pointers for the timer,
        // which are valid only as long as the root holds those sprites.
        fireworks_.push_back(rootSprite()->addChild(std::move(firework)));
    }
    pendingFireworks_.clear();
    manager.addTimer(id, kTimerMs, true);
}

bool Port::onTimer() {
    // Each tick advances the scene by a fixed 40 ms, however long the tick really took, so late
    // ticks slow the animation down and do not make it jump.
    advance(kTimerMs);
    for (FireworkSprite* firework : fireworks_) {
        // Zero means that no sound is due; a result of 3 plays "sfx/firework3.ogg".
        if (const int kind = firework->firework().step()) {
            manager.playSound("sfx/firework" + std::to_string(kind) + ".ogg", false);
        }
    }
    return true;
}

}  // namespace kestrel::game::orv2
