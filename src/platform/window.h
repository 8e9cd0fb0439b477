#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_injector.h"
#include "platform/window_event.h"

struct SDL_Renderer;
union SDL_Event;

namespace kestrel::gfx {
struct ImageData;
}

namespace kestrel::platform {

class SdlVideo;
struct SdlObjects;

struct WindowConfig {
    /// The window opens this many times as large as the canvas, or smaller when the desktop is.
    double scale = 1.0;
    bool fullscreen = false;
    bool headless = false;
    /// The desktop that a headless window fills in fullscreen.
    int displayWidth = 2560;
    int displayHeight = 1440;
    std::string title = "Quillory";
};

/// The game's window: an 800x600 canvas letterboxed into whatever size it has. For the main thread only.
class Window final : public InputInjector {
public:
    /// Gets the picked folder, or nothing when the dialog was cancelled or failed.
    using FolderCallback = std::function<void(std::optional<std::string>)>;
    struct FolderPickState;

    /// Unless it is `ready` afterwards, only `error` may be used.
    Window(SdlVideo& video, const WindowConfig& config);
    ~Window() override;

    bool ready() const { return ready_; }
    /// Why the window did not open, or why the last capture failed.
    const std::string& error() const { return error_; }
    /// The configured scale, after it was fitted to the desktop.
    double scale() const { return scale_; }
    SDL_Renderer* sdlRenderer() const;

    /// The hook hands batched drawing to SDL; it runs before every clear, flush, present and capture.
    void setFlushHook(std::function<void()> hook) { flushHook_ = std::move(hook); }
    /// This hook runs after `beginFrame` has cleared the frame.
    void setClearHook(std::function<void()> hook) { clearHook_ = std::move(hook); }
    /// Clears to opaque black.
    void beginFrame();
    void flush();
    void present();

    /// What happened since the last call, in order. F11 and Alt+Enter toggle fullscreen and are not passed on.
    std::vector<WindowEvent> pollEvents();

    /// Both return whether the window is now in the state asked for.
    bool setFullscreen(bool on);
    bool toggleFullscreen() { return setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;

    /// Reads back the frame being drawn: the game area resampled to 800x600, or the whole output at its pixel size.
    bool capture(gfx::ImageData& image, bool gameAreaOnly);
    bool captureGameArea(gfx::ImageData& image) { return capture(image, true); }
    bool captureWindow(gfx::ImageData& image) { return capture(image, false); }

    /// On failure the system's cursor is shown.
    bool setCursorImage(const gfx::ImageData& image, int hotX, int hotY);

    /// The rectangle, in game coordinates, tells an input method where the text goes.
    void setTextInput(bool on, float x = 0, float y = 0, float width = 0, float height = 0);
    bool textInputActive() const { return textInputActive_; }

    /// Opens the system's folder dialog and drops an earlier request. `callback` runs inside a later `pollEvents`.
    void pickFolder(FolderCallback callback);
    void cancelFolderPick();
    /// Why the last folder dialog failed; empty when it was answered or cancelled.
    const std::string& folderError() const { return folderError_; }

    void moveMouse(float x, float y) override;
    void mouseButton(float x, float y, bool down) override;
    void moveMouseWindow(float x, float y) override;
    void mouseButtonWindow(float x, float y, bool down) override;
    bool pressKey(std::string_view description) override;
    void typeText(const std::string& text) override;
    void requestQuit() override;
    void setFocus(bool gained) override;
    void resize(int width, int height) override;

private:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    bool createWindow(const WindowConfig& config);
    void setIcon();
    void fitScaleToDesktop(Size desktop);
    void fitFrameToDesktop(Size desktop);
    Size scaledCanvas() const;
    std::optional<Size> pixelSize() const;
    void applyLetterbox();
    void setSizeNow(Size size);

    std::optional<WindowEvent> translate(SDL_Event& event);
    std::optional<WindowEvent> noteFullscreen(bool on);
    std::optional<WindowEvent> toggleFullscreenByKey();
    std::optional<WindowEvent> takeInjected(int code);
    std::optional<WindowEvent> takeSizeChange();
    void pollFolderPick();

    std::function<void()> flushHook_;
    std::function<void()> clearHook_;
    FolderCallback folderCallback_;
    std::shared_ptr<FolderPickState> folderState_;
    std::string folderError_;
    std::unique_ptr<SdlObjects> sdl_;
    bool ready_ = false;
    bool headless_;
    /// A headless window only pretends, by taking the size of the desktop.
    bool emulatedFullscreen_ = false;
    /// The last known state, as events report it.
    bool fullscreen_ = false;
    bool sizeChanged_ = false;
    Size windowedSize_;
    Size outputSize_;
    bool textInputActive_ = false;
    double scale_;
    Size displaySize_;
    std::string error_;
};

/// `n` times `scale`, rounded.
int scaledSize(int n, double scale);

/// Steps `scale` down through the whole numbers until the canvas fits; never below 1.
double fitWindowScale(double scale, int availableWidth, int availableHeight);

/// Makes pure magenta transparent. Returns whether there was any.
bool applyColorKey(gfx::ImageData& image);

}  // namespace kestrel::platform
