/*
 * Checks single duties of the window: choosing a scale, capturing the screen, placing the text
 * input area, preparing a cursor image and answering a folder pick. Scale and colour key are plain
 * functions that are called directly; the rest goes through a headless canvas, partly with SDL
 * asked for the resulting state. The tests share nothing with each other.
 */
#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::platform {
namespace {

using test::pixelAt;
using test::Rgba;

TEST(WindowScale, StepsDownThroughWholeNumbersUntilItFits) {
    struct Case {
        double wanted;
        int width, height;
        double fitted;
    };
    // The canvas is 800x600. Scale 2.5 needs a height of 1500, so 1499 drops it to the whole
    // number 2, while 1.5 fits 1200x900 exactly and is kept. The result never goes below 1 here,
    // neither for a wish of 0.5 nor for a 10x10 space where even 1 does not fit.
    const Case cases[] = {{3, 2544, 1304, 2},   {3, 1904, 944, 1},  {1.5, 1200, 900, 1.5}, {2.5, 2000, 1499, 2},
                          {0.5, 4000, 4000, 1}, {2, 1599, 4000, 1}, {4, 10, 10, 1}};
    for (const Case& c : cases) EXPECT_EQ(fitWindowScale(c.wanted, c.width, c.height), c.fitted) << c.wanted;
}

TEST(WindowCapture, AveragesTheGameAreaOfALargeWindowAndLeavesOutTheBars) {
    test::HeadlessCanvas canvas;
    Window& window = canvas.window();
    window.resize(2000, 1200);
    window.pollEvents();
    window.beginFrame();
    gfx::Renderer& renderer = canvas.renderer();
    renderer.fillRect({0, 0, 800, 600}, {0, 0, 1, 1});
    // One pixel of the window, which is a quarter of one of the canvas.
    renderer.fillRect({10, 10, 0.5F, 0.5F}, {1, 0, 0, 1});

    gfx::ImageData whole;
    gfx::ImageData game;
    ASSERT_TRUE(window.captureWindow(whole) && window.captureGameArea(game)) << window.error();
    ASSERT_EQ(std::pair(whole.width, whole.height), std::pair(2000, 1200));
    // The canvas is shown at scale 2 between bars of 200, so column 199 is the last one of the
    // left bar, and canvas position (10, 10) is window pixel (200 + 20, 20).
    EXPECT_EQ(pixelAt(whole, 199, 0), test::kOpaqueBlack);
    EXPECT_EQ(pixelAt(whole, 220, 20), test::kRed);
    ASSERT_EQ(std::pair(game.width, game.height), std::pair(800, 600));
    EXPECT_EQ(pixelAt(game, 0, 0), test::kBlue);
    EXPECT_EQ(pixelAt(game, 799, 599), test::kBlue);
    // Four window pixels are averaged into one, here one red and three blue: 255 / 4 rounds to 64,
    // and 3 * 255 / 4 to 191.
    EXPECT_EQ(pixelAt(game, 10, 10), (Rgba{64, 0, 191, 255}));
}

TEST(WindowTextInput, PlacesItsAreaInWindowCoordinates) {
    test::HeadlessCanvas canvas(2);
    SDL_Window* sdlWindow = SDL_GetRenderWindow(canvas.window().sdlRenderer());
    canvas.window().setTextInput(true, 10, 20, 30, 40);
    SDL_Rect area{};
    SDL_GetTextInputArea(sdlWindow, &area, nullptr);
    EXPECT_EQ(std::tuple(area.x, area.y, area.w, area.h), std::tuple(20, 40, 60, 80));
    EXPECT_TRUE(SDL_TextInputActive(sdlWindow));
    canvas.window().setTextInput(false);
    EXPECT_FALSE(SDL_TextInputActive(sdlWindow));
}

TEST(WindowCursor, OnlyPureMagentaBecomesTransparent) {
    // The two pixels differ only in green, 0 and 1, so a colour key with any tolerance would fail.
    gfx::ImageData image = test::paintImage(2, 1, [](int x, int) { return Rgba{255, x, 255, 255}; });
    EXPECT_TRUE(applyColorKey(image));
    EXPECT_EQ(pixelAt(image, 0, 0), (Rgba{255, 0, 255, 0}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Rgba{255, 1, 255, 255}));

    // The image now claims two rows but holds pixels for one, and both calls have to refuse it
    // instead of reading past the end.
    image.height = 2;
    EXPECT_FALSE(applyColorKey(image));
    EXPECT_FALSE(test::HeadlessCanvas().window().setCursorImage(image, 0, 0));
}

TEST(WindowFolderDialog, AFailureArrivesInTheNextPollUnlessItWasCancelled) {
    test::HeadlessCanvas canvas;
    Window& window = canvas.window();
    // No such driver exists, so each dialog fails without anyone having to answer it.
    SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "there-is-none");
    std::vector<std::optional<std::string>> answers;
    const auto keep = [&](std::optional<std::string> folder) { answers.push_back(std::move(folder)); };

    window.pickFolder(keep);
    window.cancelFolderPick();
    window.pollEvents();
    window.pickFolder(keep);
    // The callback must not run inside pickFolder() itself. The cancelled pick has stayed silent
    // through a poll, and of the two polls below only the first may deliver the second pick's
    // answer.
    EXPECT_THAT(answers, testing::IsEmpty());
    window.pollEvents();
    window.pollEvents();
    EXPECT_THAT(answers, testing::ElementsAre(std::nullopt));
    // The empty answer gives no reason for the failure; that is kept here.
    EXPECT_NE(window.folderError(), "");
}

}  // namespace
}  // namespace kestrel::platform
