/*
 * Builds two text reports of the window system. One is an indented tree of all modals with their
 * windows and sprites; the other lists the modal stack, focus, pending messages, transitions and
 * timers. Both only read the manager and append to a single string. The state report sends its
 * lines through one helper that limits their length, while the tree report writes its lines uncut.
 */
#include "base/format.h"
#include "sdk/sprite/sprite.h"
#include "ui/manager/members.h"

namespace kestrel::ui {
namespace {

constexpr std::size_t kIndentWidth = 2;
/// Names come from the scripts and may be of any length.
constexpr std::size_t kMaxStateLineLength = 255;

// Writes a window, then its sprites, then its child windows, depth first. Sprites and children
// share the next indent: a window at depth 1 starts after 2 spaces, and what it holds after 4.
void dumpSubtree(Window& window, int depth, std::string& out) {
    out.append(kIndentWidth * static_cast<std::size_t>(depth), ' ');
    out += window.dumpLine();
    out += '\n';
    if (const sdk::Sprite* sprite = window.rootSprite()) sprite->dumpTree(out, depth + 1);
    for (const auto& child : window.children) dumpSubtree(*child, depth + 1, out);
}

// The cut comes before the line feed, so even an overlong line still ends properly: 300 bytes
// become 255 and a line feed. A shorter line is copied whole.
void addLine(std::string& out, const std::string& line) {
    out.append(line, 0, kMaxStateLineLength);
    out += '\n';
}

void dumpModals(const WindowManager& manager, std::string& out) {
    const auto& modals = manager.modalStack();
    addLine(out, format("modal stack (%zu, Screen first, top last):", modals.size()));
    for (std::size_t index = 0; index < modals.size(); ++index) {
        const ModalWindow& modal = *modals[index];
        addLine(out, format("  [%zu]%s id=%u name=\"%s\" script=\"%s\" shown=%d clock=%s lua-errors=%d", index,
                            &modal == manager.topModal() ? " (top)" : "", modal.id, modal.name.c_str(),
                            modal.scriptName.c_str(), modal.isVisible(), modal.isClockPaused() ? "paused" : "running",
                            modal.luaErrors));
    }
}

void dumpMessages(const std::deque<Message>& queue, std::string& out) {
    addLine(out, format("pending messages (%zu):", queue.size()));
    // Reads the queue in place, so a dump takes no message away from its receiver.
    for (const Message& message : queue) {
        addLine(out, format("  type=%d name=\"%s\" target=%u", message.type, message.name.c_str(), message.target));
    }
}

void dumpTimers(const WindowManager& manager, const std::vector<WindowTimer>& timers, std::string& out) {
    addLine(out, format("window animations (%zu):", timers.size()));
    for (const WindowTimer& timer : timers) {
        // A timer stores only an id and can still be listed when its window no longer exists. The
        // lookup then gives null, and the line shows "(gone)" with an empty name.
        const Window* window = manager.findWindow(timer.windowId);
        const std::string type(window ? window->typeName() : "(gone)");
        addLine(out, format("  window id=%u %s name=\"%s\" interval=%g ms%s", timer.windowId, type.c_str(),
                            window ? window->name.c_str() : "", timer.intervalMs, timer.catchUp ? " (catch-up)" : ""));
    }
}

}  // namespace

std::string WindowManager::dumpWindows() const {
    std::string out = format("[windows] modal depth %zu, rects are parent-relative\n", modalStack().size());
    // Depth 1 sets each modal two spaces in, beneath the unindented heading.
    for (const auto& modal : modalStack()) dumpSubtree(*modal, 1, out);
    return out;
}

std::string WindowManager::dumpState() const {
    std::string out;
    dumpModals(*this, out);
    addLine(out, format("focus id=%u, hover id=%u, destroyed-pending=%zu, quit-requested=%d", focusId(), hoverId(),
                        pendingDestroyCount(), quitRequested));
    dumpMessages(members_->messages.queue(), out);
    addLine(out, format("transitions running: %zu", members_->transitions.size()));
    dumpTimers(*this, members_->timers.all(), out);
    return out;
}

}  // namespace kestrel::ui
