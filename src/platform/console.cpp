/*
 * Finds out whether output can be seen and routes messages accordingly. On Windows attachConsole
 * checks the two standard handles, borrows the parent's terminal for those that lead nowhere and
 * records the result in consoleConnected, from which showInfo and showErrorBox choose whether a
 * message box is needed. Elsewhere there is nothing to attach and a console is assumed.
 */
#include "platform/console.h"

#include <SDL3/SDL.h>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrel::app {

#ifdef _WIN32

namespace {

bool consoleConnected = false;

bool leadsSomewhere(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

void reopenOnConsole(std::FILE* stream) {
    if (std::freopen("CONOUT$", "w", stream)) consoleConnected = true;
}

}  // namespace

void attachConsole() {
    const bool hasOutput = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool hasError = leadsSomewhere(STD_ERROR_HANDLE);
    // This value stands when no parent terminal can be attached: one usable stream is enough.
    consoleConnected = hasOutput || hasError;
    if ((hasOutput && hasError) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // With stdout sent to a file and stderr leading nowhere, only stderr is reopened and the file
    // keeps its output.
    if (!hasOutput) reopenOnConsole(stdout);
    if (!hasError) reopenOnConsole(stderr);
    // Unbuffered, so that text shows in the terminal at once.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool hasConsole() {
    return consoleConnected;
}

#else

void attachConsole() {}

bool hasConsole() {
    return true;
}

#endif

void showInfo(const std::string& title, const std::string& text, bool allowBox) {
    if (allowBox && !hasConsole()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
    } else {
        std::fputs(text.c_str(), stdout);
    }
}

void showError(const std::string& title, const std::string& text, bool allowBox) {
    std::fputs(text.c_str(), stderr);
    if (allowBox) showErrorBox(title, text);
}

void showErrorBox(const std::string& title, const std::string& text) {
    if (!hasConsole()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void showWarningBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

}  // namespace kestrel::app
