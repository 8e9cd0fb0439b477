/*
 * Runs a game of picking prizes out of crates. Once the child windows exist, the position of each
 * crate is taken from its button and a timer starts. `prepare` then deals the prizes, and drawing
 * waits for that. `selectPrize` opens a crate and starts its sounds, `onTimer` moves the clock of
 * the opening crates, and `draw` asks the crate for its current scale, opacity and text size. The
 * state all of them share is `crates_`, whose entries also hold the laid-out prize text between
 * frames.
 */
#include "game/minigames/crates_game.h"

#include <iterator>

#include "audio/audio.h"
#include "base/format.h"
#include "game/scene/scene_text.h"
#include "game/windows/window_helpers.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "script/money.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

// This is both the timer period and the time that `onTimer` adds per call, so the two cannot drift
// apart.
constexpr int kTickMs = 50;
/// The prize may be this much wider than its crate on either side.
constexpr int kTextMargin = 20;
constexpr gfx::Color kRevealedColour{0.8F, 0.2F, 0, 1};

// Adds up the positions from the descendant through its parents and stops before adding that of
// the ancestor. A button at (10, 5) in a panel at (100, 40) of the ancestor gives (110, 45). The
// ancestor must be on the parent chain, as nothing else ends the loop.
gfx::RectI rectWithin(const ui::Window& descendant, const ui::Window& ancestor) {
    gfx::RectI rect{0, 0, descendant.rect.w, descendant.rect.h};
    for (const ui::Window* window = &descendant; window != &ancestor; window = window->parent) {
        rect.x = saturatingAdd(rect.x, window->rect.x);
        rect.y = saturatingAdd(rect.y, window->rect.y);
    }
    return rect;
}

// An opened crate reads as state/prize/milliseconds, such as "opening/500/150".
std::string describeCrate(const Crate& crate) {
    if (crate.state == Crate::State::kWaiting) return "waiting";
    return format("%s/%u/%d", crate.state == Crate::State::kBlank ? "blank" : "opening", crate.prize,
                  saturate(crate.ms));
}

}  // namespace

// The number of crates is fixed here; `prepare` and `postChildrenInit` only overwrite the entries.
CratesGame::CratesGame(ui::WindowManager& owner, script::ScriptContext& context, const CratesSetup& setup)
    : Window(owner),
      context_(context),
      setup_(setup),
      crates_(setup.crateCount()),
      open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

// `emptyImage_` is left out here, as `open` loads it when the first crate without a prize is
// opened.
void CratesGame::init(const ui::Style& style) {
    Window::init(style);
    closedImage_ = optionalTexture(*this, setup_.closedImage);
    openImage_ = optionalTexture(*this, setup_.openImage);
    frontImage_ = optionalTexture(*this, setup_.frontImage);
}

// The buttons are looked up by name, so this has to wait until the children exist. Positions are
// not taken again later: a button that moves afterwards leaves its crate behind.
void CratesGame::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    int number = 0;
    for (PlacedCrate& placed : crates_) placed = placeCrate(++number);
    manager.addTimer(id, kTickMs, /*catchUp=*/false);
}

// Without a button the result keeps its empty text box, which is the sign for `draw` to skip the
// crate. Such a crate still has a prize and can be opened by number.
CratesGame::PlacedCrate CratesGame::placeCrate(int number) const {
    PlacedCrate placed;
    if (const ui::Window* button = findByName("select_" + std::to_string(number))) {
        const gfx::RectI place = rectWithin(*button, *this);
        placed.centre = gfx::toPointF(place.x, place.y) + gfx::toPointF(place.w, place.h) * 0.5F;
        // The width grows by both margins because the left edge has moved out by one: a button at
        // x 100 that is 60 wide gives a box from 80 to 180, still centred on 130.
        placed.textBox = {saturatingSub(place.x, kTextMargin), place.y, saturatingAdd(place.w, 2 * kTextMargin),
                          place.h};
    }
    return placed;
}

// The deal must give at least as many prizes as there are crates, since it is indexed by crate.
// Crate states are not reset.
std::uint32_t CratesGame::prepare(std::uint32_t total) {
    const std::vector<std::uint32_t> prizes = dealPrizes(setup_, total, context_.random.choices());
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < crates_.size(); ++i) {
        crates_[i].crate.prize = prizes[i];
        // `drawPrize` compares only the text size, so a layout kept from an earlier deal would go
        // on showing the old amount.
        crates_[i].text.reset();
        sum += prizes[i];
    }
    prepared_ = true;
    return sum;
}

// Asking again for an open crate gives the same prize without a second sound or a restarted
// animation.
std::uint32_t CratesGame::selectPrize(int number, bool reveal) {
    if (number < 1 || number > std::ssize(crates_)) return 0;
    Crate& crate = crates_[static_cast<std::size_t>(number - 1)].crate;
    if (crate.state == Crate::State::kWaiting) open(crate, reveal);
    return crate.prize;
}

// The click is heard for any crate. An empty one adds its own sound even when it is merely
// revealed, while the money sound is kept for a prize that the player picked.
void CratesGame::open(Crate& crate, bool reveal) {
    playSound(setup_.clickSound);
    crate.open(reveal);
    if (crate.prize == 0) {
        if (!emptyImage_) emptyImage_ = optionalTexture(*this, setup_.emptyImage);
        playSound(setup_.noMoneySound);
    } else if (!reveal) {
        context_.reportUnimplemented("StartSparkle", "crate sparkle particles");
        playSound(setup_.moneySound);
    }
}

// With a prefix the sound is a file: "sfx/" and "click" would play "sfx/click.ogg". Without one
// the bare name is posted as a sound event. The file route is silent when there is no audio.
void CratesGame::playSound(std::string_view sound) {
    if (setup_.soundPrefix.empty()) {
        context_.postSoundEvent(std::string(sound));
    } else if (context_.audio) {
        context_.audio->playFile(std::string(setup_.soundPrefix) + std::string(sound) + ".ogg");
    }
}

bool CratesGame::onTimer() {
    for (PlacedCrate& placed : crates_) {
        if (placed.crate.state == Crate::State::kOpening) placed.crate.ms += kTickMs;
    }
    return true;
}

void CratesGame::draw(ui::DrawContext& context) {
    if (!prepared_) return;
    for (PlacedCrate& placed : crates_) {
        if (!placed.textBox.empty()) drawCrate(context, placed);
    }
}

// The order of drawing makes the depth: the open box, then its content, then the front image,
// which covers the lower layers where they overlap. A waiting crate is one closed image at full
// opacity.
void CratesGame::drawCrate(const ui::DrawContext& context, PlacedCrate& placed) {
    const auto drawImage = [&](const std::shared_ptr<gfx::Texture>& image, float scale, float opacity) {
        if (opacity <= 0) return;
        drawCentred(*context.renderer, image.get(), context.origin() + placed.centre, scale,
                    gfx::kWhite.faded(opacity * context.alpha));
    };
    const Crate& crate = placed.crate;
    if (crate.state == Crate::State::kWaiting) {
        drawImage(closedImage_, setup_.scale, 1);
        return;
    }
    const float boxScale = crate.boxGrowth() * setup_.scale;
    drawImage(openImage_, boxScale, crate.boxAlpha());
    if (crate.prize == 0) {
        // The empty picture follows its own scale and does not get the scale of the setup.
        drawImage(emptyImage_, crate.emptyScale(), 1);
    } else if (manager.fonts) {
        drawPrize(context, placed);
    }
    drawImage(frontImage_, boxScale, crate.boxAlpha());
}

// Laying out text is repeated only when the size changes or `prepare` has dropped the layout.
// `manager.fonts` must not be null, which `drawCrate` has checked.
void CratesGame::drawPrize(const ui::DrawContext& context, PlacedCrate& placed) {
    const int size = placed.crate.prizeTextSize();
    if (!placed.text || placed.textSize != size) layOutPrize(placed, size);
    const gfx::PointF corner = context.origin() + gfx::toPointF(placed.textBox.x, placed.textBox.y);
    gfx::text::drawLayout(*placed.text, *context.renderer, manager.fonts->atlas(), corner, context.alpha);
}

void CratesGame::layOutPrize(PlacedCrate& placed, int size) const {
    const SceneTextLook look{static_cast<float>(size), placed.crate.revealed ? kRevealedColour : gfx::kBlack};
    const std::string money = script::formatMoney(context_.luaThread(), placed.crate.prize);
    placed.text = layOutSceneText(manager.fonts, money, look, placed.textBox.w, placed.textBox.h);
    // Remembering the size is what lets the next frame reuse this layout.
    placed.textSize = size;
}

// Before the deal the text has no " prepared". Afterwards it may read " prepared c1=waiting
// c2=opening/500/150".
std::string CratesGame::describe() const {
    std::string text = prepared_ ? " prepared" : "";
    int number = 0;
    for (const PlacedCrate& placed : crates_) text += format(" c%d=%s", ++number, describeCrate(placed.crate).c_str());
    return text;
}

}  // namespace kestrel::game
