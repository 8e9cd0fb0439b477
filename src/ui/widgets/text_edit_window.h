#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lua/lua_ref.h"
#include "ui/widgets/text_window.h"

namespace kestrel::ui {

/// A one-line text field. Its label is what was typed, also when it shows asterisks.
class TextEditWindow : public TextWindow {
public:
    enum class KeyKind {
        kTyped = 0,
        /// Backspace or a move of the caret.
        kEdited = 1,
        /// At the length limit or at an end of the buffer.
        kRefused = 5,
    };
    /// Called before the key takes effect.
    using KeyHook = std::function<void(KeyKind kind, int firstByte, bool accepted)>;

    explicit TextEditWindow(WindowManager& owner);

    /// Types one UTF-8 character, or deletes backwards for the byte 8. False when the edit refuses it.
    bool insertText(std::string_view character);
    /// Puts the caret at the end and posts no message.
    void setBuffer(std::string text);
    std::string displayText() const;
    void setKeyHook(KeyHook hook) { keyHook_ = std::move(hook); }

    std::string_view typeName() const override { return "TextEdit"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    const std::string& label() const override { return buffer_; }
    void setLabel(std::string text) override { setBuffer(std::move(text)); }
    std::string labelForDump() const override { return displayText(); }
    bool onMouseUp(int x, int y) override;
    bool onKeyDown(const KeyPress& key) override;
    bool onDialogKey(const KeyPress& key) override;
    bool onTextInput(const std::string& utf8) override;
    bool wantsTextInput() const override { return true; }
    std::string describe() const override;

private:
    static constexpr int kDefaultLength = 10;

    void touch();
    bool beginEdit(bool possible, int firstByte);
    bool hasRoomForCharacter() const;
    bool deleteBackward();
    void deleteForward();
    std::size_t nextBoundary() const;

    void bufferChanged();
    void refreshText();
    void postChanged();
    void updateEnableWindow();
    void playTypingSound();
    void notifyKeyHook(KeyKind kind, int firstByte, bool accepted) const;
    void runKeyCommand();

    gfx::text::Caret caretPlace() const;

    std::string buffer_;
    std::size_t caret_ = 0;
    /// False while the initial text still waits to be cleared by the first edit.
    bool touched_ = true;
    bool password_ = false;
    bool utf8_ = false;
    bool widthLimited_ = false;
    int length_ = kDefaultLength;
    std::string ignore_;
    std::string enableWindow_;
    script::LuaRef keyCommand_;
    std::uint32_t typingSoundState_ = 1;
    KeyHook keyHook_;
};

}  // namespace kestrel::ui
