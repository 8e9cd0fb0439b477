/*
 * Covers the second game's own windows: frames built from tiled pieces, characters with a face for
 * their mood, sprites placed by their anchor, and the main menu with its timed intro. The frame
 * layout is tested as plain arithmetic, without a window. The rest opens dialogs from script,
 * moves the fixture's clock, and then reads window state, recorded draw calls and the log. Image
 * files are written by the fixture, so the expected sizes come from there.
 */
#include <gtest/gtest.h>

#include "games/orv2/character.h"
#include "games/orv2/frame_window.h"
#include "games/orv2/main_menu.h"
#include "games/orv2/module.h"
#include "games/orv2/sprite_window.h"
#include "support/base/captured_errors.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/script/script_fixture.h"

namespace kestrel::game::orv2 {
namespace {

using Kind = FramePiece::Kind;

// A visible area larger than the frames tested with it, so that no piece is left out for being off
// screen.
constexpr gfx::RectI kAll{-1000, -1000, 4000, 4000};

// Keeps the order of the pieces. The bottom and right edges are the top and left pictures flipped,
// so `flipped` tells opposite sides apart.
std::vector<gfx::RectI> placesOf(const std::vector<FramePiece>& pieces, Kind kind, bool flipped) {
    std::vector<gfx::RectI> places;
    for (const FramePiece& piece : pieces) {
        if (piece.kind == kind && (piece.flipX || piece.flipY) == flipped) places.push_back(piece.place);
    }
    return places;
}

TEST(Orv2FramePieces, TileTheEdgesWhileTheyStartInsideAndPlaceTheCornersAtTheInset) {
    // The sizes are given as corner, top, left and ornament, and an empty size means there is no
    // such picture. Tiles 30 wide start at 0, 30, 60 and 90; the last would reach 120, and the
    // clip cuts it at the frame's width of 100.
    const auto top = computeFramePieces(100, 50, {{{}, {30, 10}, {}, {}}}, kAll);
    EXPECT_EQ(placesOf(top, Kind::kTop, false),
              (std::vector<gfx::RectI>{{0, -10, 30, 10}, {30, -10, 30, 10}, {60, -10, 30, 10}, {90, -10, 30, 10}}));
    EXPECT_EQ(placesOf(top, Kind::kTop, true),
              (std::vector<gfx::RectI>{{0, 50, 30, 10}, {30, 50, 30, 10}, {60, 50, 30, 10}, {90, 50, 30, 10}}));
    EXPECT_EQ(top.front().clip, (gfx::RectI{0, -10, 100, 10}));
    EXPECT_TRUE(top.back().flipY && !top.back().flipX);

    const auto corners = computeFramePieces(100, 60, {{{20, 20}, {}, {}, {}}}, kAll);
    ASSERT_EQ(corners.size(), 4u);
    // Without a left edge the corners sit fully outside, moved out by their own 20 pixels. They
    // come in the order top left, top right, bottom left, bottom right, and carry no clip.
    const gfx::PointI expected[] = {{-20, -20}, {100, -20}, {-20, 60}, {100, 60}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((gfx::PointI{corners[i].place.x, corners[i].place.y}), expected[i]) << i;
        EXPECT_EQ(corners[i].clip.w, 0);
    }

    // With a left edge, the corners and the ornament take its width as the inset.
    const auto framed = computeFramePieces(100, 40, {{{20, 20}, {}, {8, 40}, {31, 12}}}, kAll);
    // The side tiles start at y = 0 and y = 40. The second start equals the frame's height, and
    // that tile is still expected.
    EXPECT_EQ(placesOf(framed, Kind::kLeft, true), (std::vector<gfx::RectI>{{100, 0, 8, 40}, {100, 40, 8, 40}}));
    // The inset is now 8, so a right corner starts at 100 + 8 - 20 = 88 and overlaps the frame.
    // The ornament is centred with whole numbers: (100 - 31) / 2 = 34.
    EXPECT_EQ(placesOf(framed, Kind::kCorner, true).front(), (gfx::RectI{88, -20, 20, 20}));
    EXPECT_EQ(placesOf(framed, Kind::kOrnament, false), (std::vector<gfx::RectI>{{34, -12, 31, 12}}));
    // A picture with no width or no height gives no pieces; tiling with a step of zero would never
    // reach the end.
    EXPECT_TRUE(computeFramePieces(100, 40, {{{0, 20}, {5, 0}, {}, {}}}, kAll).empty());
    // A left picture without height lays no tiles, but its width still sets the inset, so the
    // corner starts at -8 and not at -20.
    const auto flatLeft = computeFramePieces(100, 40, {{{20, 20}, {}, {8, 0}, {}}}, kAll);
    EXPECT_TRUE(placesOf(flatLeft, Kind::kLeft, false).empty());
    EXPECT_EQ(placesOf(flatLeft, Kind::kCorner, false).front(), (gfx::RectI{-8, -20, 20, 20}));
}

TEST(Orv2FramePieces, LeaveOutTheTilesOutsideTheVisibleArea) {
    // A one-pixel tile along a huge window would otherwise be two billion pieces a frame.
    const auto pieces = computeFramePieces(2'000'000'000, 2'000'000'000, {{{}, {1, 1}, {1, 1}, {}}}, {100, 0, 10, 5});
    // Each edge is cut down along its own direction only. The visible x from 100 to 109 leaves 10
    // top tiles, and the visible y from 0 to 4 leaves 5 left tiles, even though the left edge
    // itself lies outside that area.
    EXPECT_EQ(placesOf(pieces, Kind::kTop, false).size(), 10u);
    EXPECT_EQ(placesOf(pieces, Kind::kTop, false).front().x, 100);
    EXPECT_EQ(placesOf(pieces, Kind::kLeft, false).size(), 5u);
}

struct Orv2WindowsTest : test::ScriptFixture, testing::Test {
    Orv2WindowsTest() {
        assets.write("characters/ann.png", test::solidPng(40, 60));
        for (const char* face : {"_displeased", "_neutral", "_pleased"}) {
            assets.write(std::string("characters/ann") + face + ".png", test::solidPng(10, 10));
        }
        // Bob has no displeased picture. One missing face is enough to make a character count as
        // having none.
        assets.write("characters/bob.png", test::solidPng(30, 30));
        assets.write("characters/bob_neutral.png", test::solidPng(10, 10));
        assets.write("characters/bob_pleased.png", test::solidPng(10, 10));
        assets.write("image/top.png", test::solidPng(30, 10));
        assets.write("image/pic.png", test::solidPng(100, 50));
        for (const char* splash : {"searchlight", "blimp", "skyline_left", "skyline_right"}) {
            assets.write(std::string("image/splash_") + splash + ".png", test::solidPng(20, 40));
        }
        assets.write("image/walk.png", test::solidPng(40, 10));
        // Four frames of 10 by 10 whose anchor is at (5, 10), the middle of the lower edge.
        assets.write("image/walk.xml",
                     test::writeAnimXml({.image = "walk.png", .frames = test::frameRow(4, 10, 10, 5, 10)}));
        start(games::orv2::module());
        takeLog();
    }
    template <class T>
    T& window(std::string_view name) {
        // The name must belong to an open window, because the result is dereferenced unchecked. A
        // window of another type throws std::bad_cast and fails the test.
        return dynamic_cast<T&>(*manager.findByName(name));
    }
};

TEST_F(Orv2WindowsTest, CharactersShowTheFaceOfTheirMoodAndFollowSetCharacterMood) {
    run("MakeDialog{Character{name='a', char={name='ann', mood=25}}, Character{name='b', char={name='bob'}}}"
        "MakeDialog{Character{name='c', char={name='x', appearance='ann', mood=25.5}}, Character{name='d', "
        "char={name='ann'}}}");
    // A mood of 25 still shows the lowest face, 25.5 the middle one, and 50, which is also the
    // mood when none is given, already the highest. The pictures follow `appearance` if it is set
    // and the name otherwise.
    const std::pair<const char*, const char*> described[] = {
        {"a", " character=ann mood=25 face=0"},
        {"b", " character=bob mood=50 face=2 nofaces"},
        {"c", " character=x mood=25.5 face=1"},
        {"d", " character=ann mood=50 face=2"},
    };
    for (const auto& [name, text] : described) EXPECT_EQ(window<Character>(name).describe(), text) << name;
    EXPECT_EQ(window<Character>("a").rect.w, 40);
    EXPECT_EQ(window<Character>("a").rect.h, 60);

    // The mood goes by the character's name, not by its looks: "c" is drawn as ann but is called
    // x, so it keeps its face.
    run("SetCharacterMood('ann', 10)");
    EXPECT_EQ(window<Character>("a").face(), Character::Face::kDispleased);
    EXPECT_EQ(window<Character>("d").face(), Character::Face::kDispleased) << "in the other modal too";
    EXPECT_EQ(window<Character>("c").face(), Character::Face::kNeutral);

    recorder.calls.clear();
    draw();
    // The lower modal is drawn first, and in each window the body comes before the face. Bob adds
    // his body alone.
    EXPECT_EQ(recorder.drawnPaths(),
              (std::vector<std::string>{"characters/ann.png", "characters/ann_displeased.png", "characters/bob.png",
                                        "characters/ann.png", "characters/ann_neutral.png", "characters/ann.png",
                                        "characters/ann_displeased.png"}));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Orv2WindowsTest, ACharacterWithoutItsTableLoadsNoPicture) {
    const std::string stderrText = test::errorsOf([&] { run("MakeDialog{Character{name='nobody', w=5, h=7}}"); });
    EXPECT_EQ(stderrText, "") << "no picture is asked for, so none is missing";
    EXPECT_EQ(window<Character>("nobody").describe(), " character= mood=50 face=2 nofaces");
    // With no picture to take a size from, the window keeps the size the script gave it.
    EXPECT_EQ(window<Character>("nobody").rect.w, 5);
}

TEST_F(Orv2WindowsTest, FramesFillUnlessEmptyAndDrawTheirPiecesOutsideTheirRectangle) {
    run("MakeDialog{Frame{name='f', x=10, y=20, w=100, h=50, color={1, 0, 0, 0.5}, top='image/top', alpha=0.5},"
        "Frame{name='e', empty=true}}");
    EXPECT_EQ(window<FrameWindow>("f").describe(), " image/top");
    EXPECT_EQ(window<FrameWindow>("e").describe(), " empty");
    recorder.calls.clear();
    draw();
    const auto fills = recorder.callsOf(test::DrawCall::Kind::kFill);
    ASSERT_EQ(fills.size(), 1u) << "the empty frame draws nothing";
    EXPECT_EQ(fills[0].destination, (gfx::RectF{10, 20, 100, 50}));
    // The colour's alpha and the window's alpha are both 0.5, but they are not multiplied for the
    // fill, which would give 0.25.
    EXPECT_FLOAT_EQ(fills[0].color.a, 0.5F);
    const auto tiles = recorder.callsOf(test::DrawCall::Kind::kTexture);
    // Four tiles along the top and four flipped ones along the bottom. The first sits at y = 20 -
    // 10, above the window, so the clip has to reach outside the window's rectangle too.
    ASSERT_EQ(tiles.size(), 8u);
    EXPECT_EQ(tiles[0].destination, (gfx::RectF{10, 10, 30, 10}));
    EXPECT_FLOAT_EQ(tiles[0].color.a, 0.5F);
    EXPECT_EQ(tiles[0].clip, (gfx::RectI{10, 10, 100, 10}));
    EXPECT_TRUE(tiles[7].flipY);
}

TEST_F(Orv2WindowsTest, SpritesPutTheAnchorOfTheirPictureAtTheirPosition) {
    run("MakeDialog{Sprite{name='p', image='image/pic', x=400, y=300, scale=2, tint={0.5}},"
        "Sprite{name='w', image='image/walk.xml', x=50, y=50}, Sprite{name='x', image='.xml'},"
        "AnimationWindow{name='a', fps=12.7}}");
    const auto& picture = window<SpriteWindow>("p");
    // The picture is 100 by 50 and doubled, and its anchor is its centre: 400 - 100 = 300 and 300
    // - 50 = 250. Inside the window the sprite therefore stands at (100, 50).
    EXPECT_EQ(picture.rect, (gfx::RectI{300, 250, 200, 100}));
    const sdk::Sprite& sprite = *window<SpriteWindow>("p").rootSprite();
    EXPECT_EQ(sprite.position(), (gfx::PointF{100, 50}));
    // Channels missing from the tint table count as 1.
    EXPECT_EQ(sprite.tint, (gfx::Color{0.5F, 1, 1, 1}));
    EXPECT_EQ(picture.describe(), " image=\"image/pic\"");

    auto& walker = window<SpriteWindow>("w");
    // The sheet's anchor is taken off the position: 50 - 5 = 45 and 50 - 10 = 40.
    EXPECT_EQ(walker.rect, (gfx::RectI{45, 40, 10, 10}));
    EXPECT_TRUE(walker.rootSprite()->isScriptRunning());
    const int firstFrame = walker.rootSprite()->frame;
    advance(500);
    EXPECT_NE(walker.rootSprite()->frame, firstFrame) << "the sheet's DoAnim runs on the window's timer";

    EXPECT_EQ(window<SpriteWindow>("x").describe(), " image=\".xml\" noimage") << "a picture, not a sheet";
    EXPECT_EQ(window<SpriteWindow>("x").rect.w, 0);
    EXPECT_EQ(window<AnimationWindow>("a").describe(), " fps=12");
    // A sheet name needs something before the suffix, and the suffix must be in lower case.
    EXPECT_FALSE(isAnimationSheetName(".xml"));
    EXPECT_FALSE(isAnimationSheetName("a.XML"));
    EXPECT_TRUE(isAnimationSheetName("a.xml"));
}

struct Orv2MainMenuTest : Orv2WindowsTest {
    void open(bool withButton = true) {
        // The command counts its presses in a Lua global that stays nil until the first one, so a
        // test can tell "not yet" from "once" and from "twice".
        run(std::string("MakeDialog{Window{name='other'}, MainMenu{name='menu', w=800, h=600,") +
            (withButton
                 ? "Button{name='intro_button', w=100, h=30, command=function() pressed = (pressed or 0) + 1 end},"
                 : "") +
            "Text{name='intro_text', label='#story'}}}");
    }
    MainMenuWindow& menu() { return window<MainMenuWindow>("menu"); }
};

TEST_F(Orv2MainMenuTest, TheIntroFadesThroughItsStatesAndPressesTheButtonAfterAbout26Seconds) {
    open();
    run("DoIntro()");
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kMenuFadingOut);
    advance(520);
    // The text leaves with the menu over about 1000 ms: 1 - 520 / 1000 = 0.48.
    EXPECT_NEAR(manager.findByName("intro_text")->alpha, 0.48, 0.05);
    // A second DoIntro must not restart a running intro. If it did, the menu would still be fading
    // out 500 ms later.
    run("DoIntro()");
    advance(500);
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kFadingIn);
    EXPECT_EQ(manager.findByName("intro_text")->alpha, 0);
    advance(1000);
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kShowing);
    EXPECT_EQ(manager.findByName("intro_text")->alpha, 1);
    advance(22000);
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kFadingOut);
    EXPECT_EQ(eval("pressed"), "nil");
    // The steps add up to 520 + 500 + 1000 + 22000 + 2100 = 26120 ms. The button is pressed only
    // when the text has finished fading out, hence the nil just before.
    advance(2100);
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kIdle);
    EXPECT_EQ(eval("pressed"), "1");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Orv2MainMenuTest, PressingTheButtonEndsTheIntroAndTheScriptStillGetsThePress) {
    open();
    run("DoIntro()");
    // 1200 ms falls while the text is fading in, so its alpha would go on changing if the click
    // did not stop the intro.
    advance(1200);
    click("intro_button");
    settle();
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kIdle);
    EXPECT_EQ(eval("pressed"), "1");
    const float kept = manager.findByName("intro_text")->alpha;
    advance(3000);
    // An unchanged alpha after 3000 ms shows that no fade is still running behind the idle state.
    EXPECT_EQ(manager.findByName("intro_text")->alpha, kept);
}

TEST_F(Orv2MainMenuTest, DoIntroWarnsEveryTimeWithoutAMenuButton) {
    open(false);
    run("DoIntro() DoIntro()");
    // The warning is not limited to the first call, and a refused call leaves the intro idle.
    EXPECT_EQ(timesLogged("[native-warning] DoIntro: no MainMenu with an intro_button in the top modal"), 2);
    EXPECT_EQ(menu().introState(), MainMenuWindow::Intro::kIdle);
}

}  // namespace
}  // namespace kestrel::game::orv2
