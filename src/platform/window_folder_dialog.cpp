#include <cstdint>
#include <mutex>

#include "platform/sdl_objects.h"
#include "platform/window.h"

namespace kestrel::platform {

/// Where the dialog leaves its answer, possibly from another thread.
struct Window::FolderPickState {
    struct Answer {
        std::optional<std::string> folder;
        std::string error;
    };

    std::mutex mutex;
    std::optional<Answer> answer;
};

namespace {

using Answer = Window::FolderPickState::Answer;
// Weak, because the request may be cancelled or the window gone by the time the player answers.
using StateLink = std::weak_ptr<Window::FolderPickState>;

Answer readAnswer(const char* const* folders) {
    if (!folders) return {.error = SDL_GetError()};
    const bool isEmpty = reinterpret_cast<std::uintptr_t>(folders) == UINTPTR_MAX || !folders[0];
    if (isEmpty) return {};
    return {.folder = folders[0]};
}

void SDLCALL storeAnswer(void* userData, const char* const* folders, int /*filter*/) {
    const std::unique_ptr<StateLink> link(static_cast<StateLink*>(userData));
    if (const auto state = link->lock()) {
        const std::lock_guard lock(state->mutex);
        state->answer = readAnswer(folders);
    }
}

std::optional<Answer> takeAnswer(Window::FolderPickState& state) {
    const std::lock_guard lock(state.mutex);
    return std::exchange(state.answer, std::nullopt);
}

}  // namespace

void Window::pickFolder(FolderCallback callback) {
    folderCallback_ = std::move(callback);
    folderError_.clear();
    folderState_ = std::make_shared<FolderPickState>();
    SDL_ShowOpenFolderDialog(storeAnswer, std::make_unique<StateLink>(folderState_).release(), sdl_->window.get(),
                             nullptr, false);
}

void Window::cancelFolderPick() {
    folderCallback_ = nullptr;
    folderState_.reset();
}

void Window::pollFolderPick() {
    if (!folderState_) return;
    std::optional<Answer> answer = takeAnswer(*folderState_);
    if (!answer) return;
    folderError_ = std::move(answer->error);
    if (!headless_) SDL_RaiseWindow(sdl_->window.get());
    // Taken out first: the callback may open the dialog again.
    if (const FolderCallback callback = std::exchange(folderCallback_, nullptr)) callback(std::move(answer->folder));
}

}  // namespace kestrel::platform
