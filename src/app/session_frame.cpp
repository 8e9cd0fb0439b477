/*
 * Carries a run through its frames and its end. A frame sets the clock, steps the test runner,
 * handles window events, ticks the game and draws, then serves captures and presents, and pace()
 * slows it in the background. dispatchUi() is repeated between these steps, so that messages and
 * destroyed windows from one are settled before the next. Whatever ends the run here only clears
 * running_: the current frame still completes, and finish() does the exit save and the reports.
 */
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/save_png.h"
#include "app/session.h"
#include "app/test_runner.h"
#include "audio/audio.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "platform/clock.h"
#include "platform/sdl_renderer.h"
#include "platform/window.h"
#include "script/script_host.h"
#include "script/unimplemented_report.h"
#include "ui/window_manager.h"

namespace kestrel::app {
namespace {

constexpr double kHeadlessFrameMs = 1000.0 / 60.0;
constexpr int kBackgroundDelayStepMs = 10;
constexpr int kMaxBackgroundDelayMs = 1000;

}  // namespace

void Session::frame() {
    advanceClock();
    if (testRunner_) testRunner_->step(nowMs_);
    dispatchUi();
    deliverDeferredQuit();
    startPlaytest();
    for (const platform::WindowEvent& event : window_->pollEvents()) handleEvent(event);
    std::fflush(stdout);
    if (host_) tickGame();
    updateTextInput();
    draw();

    if (testRunner_) serveTestRunner();
    // The count goes up before it is compared, so a limit of 3 ends the run with the third frame,
    // and 0 does not match.
    if (++frameCount_ == options_.frames) running_ = false;
    // Any end of a successful run counts here, not just the frame limit. The capture comes before
    // present(), so it shows the frame just drawn.
    const bool wantsLastFrame = !running_ && exitCode_ == kExitSuccess && !options_.screenshot.empty();
    if (wantsLastFrame && !saveScreenshot(options_.screenshot, false)) fail();
    window_->present();
    // Whatever the first screen did not ask for belongs to no screen.
    if (frameCount_ == 1 && textures_) textures_->endPrefetch();
    if (frameCount_ == 1 && audio_) audio_->cache().endEarlyPrefetch();
    pace();
}

void Session::advanceClock() {
    // Headless time depends on the frame count alone: with 90 frames done it is 1500 ms, however
    // fast the machine is.
    nowMs_ = options_.headless ? static_cast<double>(frameCount_) * kHeadlessFrameMs
                               : static_cast<double>(platform::ticksMs() - startTicks_);
    if (windows_) windows_->clockMs = nowMs_;
}

void Session::dispatchUi() {
    if (!windows_) return;
    // Read before the flush, which settles the very windows being counted.
    const bool destroysWindows = windows_->pendingDestroyCount() > 0;
    windows_->flushDestroyed();
    if (destroysWindows) {
        // Sheets first, because they hold textures.
        sheets_->purgeUnused();
        textures_->purgeUnused();
    }
    windows_->pumpMessages();
    if (std::exchange(windows_->pumpOverflow, false)) {
        logInfo("[ui] message dispatch stopped after %d messages in one pass\n", ui::kMaxMessagesPerPump);
    }
    if (windows_->quitRequested) stop("kQuitNow");
}

// Needs the whole script stack. Timers run and their messages are delivered before the script's
// tick, and audio comes last, so it follows what both have started in this frame.
void Session::tickGame() {
    windows_->clockMs = nowMs_;
    windows_->updateTransitions(nowMs_);
    windows_->tickTimers(nowMs_);
    dispatchUi();

    host_->tick(nowMs_);
    if (host_->returned()) stop("Main returned");
    dispatchUi();

    audio_->update(nowMs_);
    if (context_->world) context_->world->updateAudio(*audio_);
}

void Session::updateTextInput() {
    if (!windows_) return;
    if (const std::optional<gfx::RectI> rect = windows_->textInputRect()) {
        const gfx::RectF area = gfx::toRectF(*rect);
        window_->setTextInput(true, area.x, area.y, area.w, area.h);
    } else if (window_->textInputActive()) {
        window_->setTextInput(false);
    }
}

void Session::draw() {
    window_->beginFrame();
    if (text_) text_->atlas().setOutputScale(renderer_->outputScale());
    if (host_) {
        windows_->draw(*renderer_);
        if (badge_ && isBadgeTime()) badge_->draw(*renderer_);
    } else {
        drawTestScene(*renderer_, testTextures_);
        fontTestScene_.draw(*renderer_);
    }
    window_->flush();
}

void Session::serveTestRunner() {
    // A switch may already have cleared running_ here, but a screenshot asked for in the same step
    // is still taken.
    if (const auto variant = testRunner_->takeSwitchRequest()) switchByScript(*variant);
    const auto request = testRunner_->takeScreenshotRequest();
    if (request && !saveScreenshot(request->path, request->gameAreaOnly)) fail();
    if (testRunner_->quitRequested() || testRunner_->finished()) running_ = false;
    if (testRunner_->failed()) fail();
}

bool Session::saveScreenshot(const std::string& path, bool gameAreaOnly) {
    gfx::ImageData image;
    if (!window_->capture(image, gameAreaOnly)) {
        logError("screenshot failed: %s\n", window_->error().c_str());
        return false;
    }
    if (!savePng(image, path)) {
        logError("could not write PNG '%s'\n", path.c_str());
        return false;
    }
    logInfo("[screenshot] %s %dx%d\n", path.c_str(), image.width, image.height);
    return true;
}

void Session::pace() {
    const bool throttled = !foreground_ && !options_.headless;
    // Grows by 10 ms a frame: 10, 20, 30, up to 1000 ms from the hundredth background frame on.
    // One frame in the foreground puts it back to 0, and a headless run stays there.
    backgroundDelayMs_ = throttled ? std::min(backgroundDelayMs_ + kBackgroundDelayStepMs, kMaxBackgroundDelayMs) : 0;
    setForegroundState(foreground_, backgroundDelayMs_);
    if (throttled) platform::sleepMs(backgroundDelayMs_);
}

void Session::stop(const char* reason) {
    // Only the first reason is logged, since a later call finds running_ already false.
    if (std::exchange(running_, false)) logInfo("[app] exit: %s\n", reason);
}

void Session::fail() {
    exitCode_ = kExitFailure;
    running_ = false;
}

int Session::finish() {
    if (testRunner_) {
        testRunner_->fail("the app stopped first");
        if (testRunner_->failed()) fail();
    }
    // Dumped before the exit save, whose script might still change the windows.
    if (windows_ && options_.dumpWindows) logInfoText(windows_->dumpWindows());
    runExitSave();

    const std::string& report = options_.logUnimplemented;
    // A report that cannot be written is logged but leaves the exit code alone.
    if (!report.empty() && !script::writeUnimplementedReport(unimplementedCounts_, report)) {
        logError("cannot write '%s'\n", report.c_str());
    }
    if (text_) {
        const gfx::text::GlyphAtlas& atlas = text_->atlas();
        logInfo("[text] glyph atlas: %zu rasterisations, %zu uploads (%zu partial), %zu pages\n",
                atlas.rasterisations(), atlas.uploads(), atlas.partialUploads(), atlas.pageCount());
    }
    logInfo("[app] exit after %lld frames\n", static_cast<long long>(frameCount_));
    return exitCode_;
}

void Session::runExitSave() {
    if (!host_ || gameInfo().exitSaveLua.empty()) return;
    // Without a game in progress the scripts would write their blank start values over the player's save.
    if (context_->gameSaved) {
        host_->runString(gameInfo().exitSaveLua);
    } else {
        logInfo("[save] exit save skipped: no game was loaded or saved in this run\n");
    }
}

}  // namespace kestrel::app
