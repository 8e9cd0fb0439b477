/*
 * Shows a portrait by drawing a body picture and, over it, the face that the current mood selects.
 * `postChildrenInit` reads the character table, loads the pictures and sizes the window. Later
 * calls to `setMood` only change which loaded face `draw` picks.
 */
#include "games/orv2/character.h"

#include <algorithm>

#include "base/format.h"
#include "gfx/renderer.h"
#include "gfx/texture_cache.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kDispleasedUpTo = 25;
constexpr double kNeutralBelow = 50;
constexpr double kDefaultMood = 50;
constexpr std::size_t kLongestDescription = 127;
// In the order of `Character::Face`, because the face's number is used as the index into the
// loaded pictures.
constexpr const char* kFaceSuffixes[] = {"_displeased.png", "_neutral.png", "_pleased.png"};

}  // namespace

// The bounds fall on different sides: 25 is still displeased, 25.5 is neutral, and 50, the default
// mood, is already pleased.
Character::Face faceForMood(double mood) {
    if (mood <= kDispleasedUpTo) return Character::Face::kDispleased;
    return mood < kNeutralBelow ? Character::Face::kNeutral : Character::Face::kPleased;
}

void Character::setMood(double mood) {
    mood_ = mood;
    face_ = faceForMood(mood);
}

void Character::postChildrenInit(const ui::Style& style) {
    HSQWindow::postChildrenInit(style);
    alpha = ui::readFloat(style, "alpha", 1);
    // Without its character table the window shows nobody, so it asks for no picture.
    if (const std::unique_ptr<ui::Style> person = style.child("char")) {
        characterKey_ = person->string("name").value_or("");
        mood_ = person->number("mood").value_or(kDefaultMood);
        appearance_ = person->string("appearance").value_or(characterKey_);
        loadPictures();
    }
    // The window only grows to hold the body; a larger styled size stays.
    if (body_) {
        rect.w = std::max(rect.w, body_->width);
        rect.h = std::max(rect.h, body_->height);
    }
    // Needed even when the mood was just read, since this is what brings `face_` in line with
    // `mood_`.
    setMood(mood_);
}

void Character::loadPictures() {
    gfx::TextureCache* const cache = manager.textures;
    if (!cache) return;
    const std::string stem = "characters/" + appearance_;
    body_ = cache->loadTexture(stem + ".png");
    // All or nothing: the three files are looked up before any is loaded, so if one is missing
    // `draw` shows the body alone instead of failing on certain moods.
    const bool allFaces = std::ranges::all_of(
        kFaceSuffixes, [&](const char* suffix) { return !cache->resolveImage(stem + suffix).path.empty(); });
    if (!allFaces) return;
    for (std::size_t i = 0; i < faces_.size(); ++i) faces_[i] = cache->loadTexture(stem + kFaceSuffixes[i]);
}

void Character::draw(ui::DrawContext& context) {
    if (context.alpha <= 0 || !body_) return;
    const gfx::Color tint{1, 1, 1, context.alpha};
    const auto drawWhole = [&](const gfx::Texture& texture) {
        context.renderer->drawTexture(
            &texture, gfx::kWholeTexture,
            {context.originX, context.originY, static_cast<float>(texture.width), static_cast<float>(texture.height)},
            tint);
    };
    drawWhole(*body_);
    // The face is drawn from the same corner as the body and at its own size, so its picture must
    // be laid out to match.
    if (hasFaces()) drawWhole(*faces_[static_cast<std::size_t>(face_)]);
}

std::string Character::describe() const {
    std::string text = format(" character=%s mood=%g face=%d%s", characterKey_.c_str(), mood_, static_cast<int>(face_),
                              hasFaces() ? "" : " nofaces");
    if (text.size() > kLongestDescription) text.resize(kLongestDescription);
    return text;
}

}  // namespace kestrel::game::orv2
