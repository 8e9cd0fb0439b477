/*
 * Drives buttons inside a sprite window with simulated mouse input and checks their names, looks,
 * sounds and click messages. The fixture builds the world and the window; each test then loads a
 * button from a Lua table and adds it to the window's scene. Clicks travel through the window
 * manager to the scene, and the button's press comes back as a message in the fixture's sink, from
 * which the names are read.
 */
#include "games/zephyr/scene/button.h"

#include "games/zephyr/sprites/sprite_window.h"
#include "games/zephyr/zephyr_world.h"
#include "scene_fixture.h"
#include "support/audio/test_sounds.h"
#include "support/ui/input.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;

// The entry without a state is the default look. There is no "on_over" entry, which the fallback
// check depends on.
constexpr const char* kLooks =
    "assets = {face = {{file = 'red.png', anim = false}, {state = 'over', file = 'blue.png', anim = false},"
    " {state = 'on', file = 'half.png', anim = false}, {state = 'disabled', file = 'blue.png', anim = false}}}";

class SceneButtons : public testing::Test, public SceneFixture {
protected:
    SceneButtons() {
        assets.write("click.ogg", *kestrel::test::loadTestSound("a.ogg"));
        addAudio();
        context.world = std::make_unique<ZephyrWorld>(context);
        window = &dynamic_cast<VSpriteWindow&>(
            build(std::make_unique<VSpriteWindow>(manager, context), ui::MapStyle{{"w", 400}, {"h", 300}}));
    }

    // Settings are read before finishLoad(), and the button joins the scene last, on top of those
    // added earlier.
    std::shared_ptr<VButton> button(const std::string& table, int number = 0, const std::string& text = {}) {
        auto made = makeButton(context, number, text);
        withChain(table, [&](const StyleChain& chain) { made->loadFromTable(chain); });
        made->finishLoad();
        window->scene().addSprite(made);
        return made;
    }

    /// Moves there, lets the scene see the hover, and clicks.
    void clickAt(int x, int y) {
        kestrel::test::moveMouse(manager, x, y);
        frame(16);
        frame(16);
        kestrel::test::pressMouse(manager, x, y);
        kestrel::test::releaseMouse(manager, x, y);
        settle();
    }

    // Empties the sink as well, so each call reports only the presses since the one before.
    std::vector<std::string> presses() {
        std::vector<std::string> names;
        for (const ui::Message& message : sink.messages) {
            if (message.type == ui::kButtonPress) names.push_back(message.name);
        }
        sink.messages.clear();
        return names;
    }

    VSpriteWindow* window = nullptr;
};

TEST_F(SceneButtons, TakeTheirNameIdAndSettingsFromTheirTable) {
    // Without a table the name is built from the text and the number.
    EXPECT_EQ(makeButton(context, 7, "buy")->name, "buy_7");
    const auto made = button("{style = {id = 3.9, toggle = true}, sound = 'click.ogg'}", 5, "x");
    // The style's id replaces the number 5, and its fraction is cut off.
    EXPECT_EQ(made->id, 3);
    EXPECT_EQ(made->type, "vbutton");
    EXPECT_EQ(made->text(), "x");
    EXPECT_TRUE(made->toggle);
    EXPECT_EQ(made->clickSound, "click.ogg");
    // An id in the button's own table wins over the one in its style.
    EXPECT_EQ(button("{id = -2, style = {id = 3}}")->id, -2);
    EXPECT_EQ(button("{}", 9)->id, 9);
}

TEST_F(SceneButtons, ShowTheLookOfTheirState) {
    const auto made = button(std::string("{") + kLooks + "}");
    EXPECT_EQ(made->look(), "default");
    made->setOn(true);
    EXPECT_EQ(made->currentState, "on");
    EXPECT_EQ(made->image->path, "half.png");
    // Setting the field changes what look() answers but not the picture; the second setOn(true)
    // below applies it, even though the button is already on.
    made->hovered = true;
    EXPECT_EQ(made->look(), "on_over");
    made->setOn(true);
    EXPECT_EQ(made->currentState, "default") << "a look that the asset lacks falls back";
    made->setDisabled(true);
    // Disabled outranks both on and hovered, which are still set here.
    EXPECT_EQ(made->currentState, "disabled");
    EXPECT_FALSE(made->clickable);
    made->setState("face", "over", "default");
    EXPECT_EQ(made->currentState, "disabled") << "a new asset keeps the look";
    made->setDisabled(false);
    made->hovered = false;
    made->setOn(false);
    EXPECT_EQ(made->currentState, "default");
}

TEST_F(SceneButtons, PostTheirNameToTheOwnerWindowWhenClicked) {
    // Pictures are centred on their sprite's position.
    const auto made =
        button(std::string("{name = 'go', x = 10, y = 10, toggle = true, sound = 'click.ogg', ") + kLooks + "}");
    // The picture is centred on 10, 10, so this point lies just beside its middle.
    clickAt(12, 12);
    EXPECT_THAT(presses(), ElementsAre("go"));
    EXPECT_TRUE(made->isOn()) << "a toggle flips";
    EXPECT_EQ(findZephyrWorld(context)->sound.playing().size(), 1U);

    made->setDisabled(true);
    clickAt(12, 12);
    EXPECT_THAT(presses(), ElementsAre());
    EXPECT_TRUE(made->isOn()) << "a disabled toggle stays";
}

TEST_F(SceneButtons, PassClicksOnTransparentPixelsAndOutsideTheWhitelistToTheSpriteBelow) {
    button("{name = 'below', x = 10, y = 5, assets = {a = {{file = 'red.png', anim = false}}}}");
    const auto above = button("{name = 'above', x = 5, y = 5, assets = {a = {{file = 'half.png', anim = false}}}}");
    clickAt(2, 4);
    // Both pictures cover this point, and the upper one would take the click if only its bounds
    // counted.
    EXPECT_THAT(presses(), ElementsAre("below")) << "the left half of the upper picture is clear";
    clickAt(8, 4);
    EXPECT_THAT(presses(), ElementsAre("above"));

    // The first root is "below", so input is limited to it and the same point that just pressed
    // "above" now reaches the lower button.
    window->scene().allowInput(window->scene().roots[0]);
    clickAt(8, 4);
    EXPECT_THAT(presses(), ElementsAre("below"));
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
