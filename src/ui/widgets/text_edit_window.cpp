/*
 * Edits one line of text held in a byte buffer, with the caret as a byte offset that steps over
 * whole UTF-8 characters. The buffer is the truth, and the base class's text is a copy for
 * display, masked for passwords, that `refreshText` renews. Typing and Backspace end in
 * `bufferChanged`, which also posts the change message. Initial text may be marked for clearing,
 * and then the first edit, click or confirming key empties the field through `touch`.
 */
#include "ui/widgets/text_edit_window.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "gfx/renderer.h"
#include "ui/keys.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

constexpr int kFirstPrintable = 32;
constexpr int kFirstNonAscii = 128;
/// A width-limited edit takes a character only while this many pixels are free.
constexpr int kWidthReserve = 20;
constexpr int kBlinkPeriodMs = 800;

/// Goes by the lead byte alone, so malformed text is still cut into pieces.
std::string_view firstCharacter(std::string_view text) {
    // Needs text that isn't empty. A lead byte of 0xE2 gives a length of 3; ASCII and stray
    // continuation bytes give 1, and `substr` shortens a character cut off at the end.
    const auto lead = static_cast<unsigned char>(text.front());
    return text.substr(0, 1 + (lead >= 0xC0) + (lead >= 0xE0) + (lead >= 0xF0));
}

int countCharacters(std::string_view text) {
    return clampToInt(std::ssize(text) - std::ranges::count_if(text, isUtf8Continuation));
}

}  // namespace

TextEditWindow::TextEditWindow(WindowManager& owner) : TextWindow(owner) {
    flags |= kWindowFocusable;
    // Keeps the base class from looking up the label as a key or dropping a leading '#'.
    useLiteralLabel();
}

void TextEditWindow::init(const Style& style) {
    touched_ = !style.boolean("clearinitial").value_or(false);
    enableWindow_ = style.string("enablewindow").value_or("");
    if (auto command = style.function("onkey")) keyCommand_ = std::move(*command);
    widthLimited_ = style.boolean("widthlimited").value_or(false);
    password_ = style.boolean("password").value_or(false);
    length_ = readInt(style, "length", kDefaultLength);
    ignore_ = style.string("ignore").value_or("");
    utf8_ = style.boolean("utf8").value_or(false);
    TextWindow::init(style);
    // The base `init` has just stored the label as shown text. Copying it to the buffer must come
    // after that, and after `password_` is read, or a password would be shown unmasked.
    setBuffer(shownText());
}

void TextEditWindow::setBuffer(std::string text) {
    buffer_ = std::move(text);
    caret_ = buffer_.size();
    refreshText();
}

std::string TextEditWindow::displayText() const {
    return password_ ? std::string(buffer_.size(), '*') : buffer_;
}

bool TextEditWindow::insertText(std::string_view character) {
    if (character.empty()) return false;
    if (character.size() == 1 && character.front() == kKeyBackspace) return deleteBackward();

    const int firstByte = static_cast<unsigned char>(character.front());
    // Control bytes are declined without a word to the hook. Bytes from 128 up need UTF-8 or
    // password mode.
    if (firstByte < kFirstPrintable || (firstByte >= kFirstNonAscii && !utf8_ && !password_)) return false;
    // An ignored character counts as handled and posts a change, though the buffer and any initial
    // text stay as they were.
    if (ignore_.find(character) != std::string::npos) {
        postChanged();
        return true;
    }

    // Comes before the limits are checked, so initial text about to vanish takes up no room.
    touch();
    if (utf8_ && countCharacters(buffer_) >= length_) {
        notifyKeyHook(KeyKind::kRefused, firstByte, false);
        return false;
    }
    const bool accepted = hasRoomForCharacter();
    notifyKeyHook(KeyKind::kTyped, firstByte, accepted);
    if (!accepted) return false;

    playTypingSound();
    buffer_.insert(caret_, character);
    caret_ += character.size();
    bufferChanged();
    return true;
}

bool TextEditWindow::hasRoomForCharacter() const {
    if (widthLimited_ && saturatingSub(rect.w, textBounds().w) < kWidthReserve) return false;
    // With a length of 10, UTF-8 mode holds 10 characters, counted in `insertText`, while the
    // other mode stops at 9 single-byte ones, since 9 + 1 is not below 10.
    return utf8_ || std::ssize(buffer_) + 1 < length_;
}

void TextEditWindow::touch() {
    if (touched_) return;
    touched_ = true;
    setBuffer({});
}

/// `possible` is judged before the touch, which may empty the buffer: the edit itself must cope with that.
bool TextEditWindow::beginEdit(bool possible, int firstByte) {
    touch();
    notifyKeyHook(possible ? KeyKind::kEdited : KeyKind::kRefused, firstByte, possible);
    return possible;
}

bool TextEditWindow::deleteBackward() {
    if (!beginEdit(caret_ > 0, kKeyBackspace)) return false;
    const std::size_t previous = previousUtf8(buffer_, caret_);
    buffer_.erase(previous, caret_ - previous);
    caret_ = previous;
    bufferChanged();
    return true;
}

void TextEditWindow::deleteForward() {
    // Text still waiting to be cleared has its caret at the end, so the first Delete empties the
    // field on this path, while the hook is told of a refusal.
    if (caret_ == buffer_.size()) {
        beginEdit(false, 0);
        return;
    }
    // Unlike Backspace, Delete tells nobody.
    buffer_.erase(caret_, nextBoundary() - caret_);
    refreshText();
}

std::size_t TextEditWindow::nextBoundary() const {
    return caret_ == buffer_.size() ? caret_ : caret_ + firstCharacter(std::string_view(buffer_).substr(caret_)).size();
}

// Input of several characters is split, and the key command runs after each one, even if the edit
// refused it.
bool TextEditWindow::onTextInput(const std::string& utf8) {
    for (std::string_view rest = utf8; !rest.empty();) {
        const std::string_view character = firstCharacter(rest);
        rest.remove_prefix(character.size());
        insertText(character);
        runKeyCommand();
    }
    return !utf8.empty();
}

bool TextEditWindow::onKeyDown(const KeyPress& key) {
    if (key.name == "Backspace") {
        deleteBackward();
        runKeyCommand();
    } else if (key.name == "Left") {
        if (beginEdit(caret_ > 0, 0)) caret_ = previousUtf8(buffer_, caret_);
    } else if (key.name == "Right") {
        if (beginEdit(caret_ < buffer_.size(), 0)) caret_ = nextBoundary();
    } else if (key.name == "Delete") {
        deleteForward();
    } else {
        // A key that types is taken here, so that it is no hot key; its character comes as text input.
        return !key.ctrl && !key.alt && (key.name.size() == 1 || key.name == "Space");
    }
    return true;
}

// Enter and Tab clear untouched initial text before the command runs, so a script doesn't take the
// prompt for an entry. Escape runs the command but leaves the text. The false result leaves the
// key itself to others.
bool TextEditWindow::onDialogKey(const KeyPress& key) {
    const char code = dialogKeyCode(key);
    const bool confirms = code == kKeyEnter || code == kKeyTab;
    if (confirms) touch();
    if (confirms || code == kKeyEscape) runKeyCommand();
    return false;
}

// Only the click that clears the initial text is consumed.
bool TextEditWindow::onMouseUp(int, int) {
    const bool clears = !touched_;
    touch();
    return clears;
}

// `setBuffer` doesn't pass through here, so text set by code leaves the enable window as it is.
void TextEditWindow::bufferChanged() {
    updateEnableWindow();
    refreshText();
    postChanged();
}

void TextEditWindow::refreshText() {
    // The call must name the base class: the override goes through `setBuffer` back to here and
    // would never end. Unchanged text is skipped, which keeps its layout.
    if (std::string text = displayText(); text != shownText()) TextWindow::setLabel(std::move(text));
}

void TextEditWindow::postChanged() {
    manager.postMessage({kTextEditChanged, name, kNoWindow});
}

void TextEditWindow::updateEnableWindow() {
    ModalWindow* modal = modalRoot();
    if (Window* window = modal ? modal->findByName(enableWindow_) : nullptr) window->setVisible(!buffer_.empty());
}

void TextEditWindow::playTypingSound() {
    // A generator of its own, so that typing leaves the game's random streams alone.
    typingSoundState_ = typingSoundState_ * 1103515245U + 12345U;
    // The upper 16 bits are used because the low bits of such a generator repeat quickly. The
    // first state, 1, leads to 16838.
    if (manager.typingSoundHook) manager.playSound(manager.typingSoundHook(typingSoundState_ >> 16), false);
}

void TextEditWindow::notifyKeyHook(KeyKind kind, int firstByte, bool accepted) const {
    if (keyHook_) keyHook_(kind, firstByte, accepted);
}

void TextEditWindow::runKeyCommand() {
    if (manager.scriptSink && !keyCommand_.empty()) manager.scriptSink->runInMain(keyCommand_);
}

void TextEditWindow::draw(DrawContext& context) {
    TextWindow::draw(context);
    // The caret shows in the second half of each period: at 1000 ms the remainder 200 hides it, at
    // 1300 ms 500 shows it.
    const bool blinkOn = saturate<std::int64_t>(manager.clockMs) % kBlinkPeriodMs > kBlinkPeriodMs / 2;
    if (manager.focusId() != id || !blinkOn) return;
    const gfx::text::Caret caret = caretPlace();
    context.renderer->fillRect(
        {context.originX + std::floor(caret.x), context.originY + std::floor(caret.top), 1, caret.height},
        textStyle().color.faded(context.alpha));
}

gfx::text::Caret TextEditWindow::caretPlace() const {
    using namespace gfx::text;
    if (!shownText().empty() && !rect.empty()) {
        const std::string_view before = std::string_view(buffer_).substr(0, caret_);
        // A password shows one asterisk per byte, so a two-byte character moves the caret by two
        // glyphs there and by one elsewhere.
        const int glyph = password_ ? clampToInt(std::ssize(before)) : countCharacters(before);
        if (const std::optional<Caret> caret = layout().caretPosition(glyph)) return *caret;
    }
    const TextStyle& style = textStyle();
    // Without a laid-out position, the caret stands where an empty line of this font size would be
    // aligned.
    const gfx::RectF box = gfx::toRectF(rect);
    const gfx::PointF place = alignedOffset(style.align, {box.w, box.h - style.size});
    return {place.x, place.y, style.size};
}

std::string TextEditWindow::describe() const {
    std::string text =
        TextWindow::describe() + " text=\"" + shownText() + format("\" caret=%zu length=%d", caret_, length_);
    if (utf8_) text += " utf8";
    if (password_) text += " password";
    if (!touched_) text += " clearinitial";
    if (manager.focusId() == id) text += " focused";
    return text;
}

}  // namespace kestrel::ui
