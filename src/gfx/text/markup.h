#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "gfx/geometry.h"

namespace kestrel::gfx::text {

enum class TagKind {
    kIgnored,
    kBreak,
    kEndParagraph,
    kLink,
    kEndLink,
    kBold,
    kEndBold,
    kItalic,
    kEndItalic,
    kUnderline,
    kEndUnderline,
    kCenter,
    kLeft,
    kRight,
    kEndAlignment,
    kFont,
    kEndFont,
    kOutline,
    kEndOutline,
    kTab,
};

/// A markup tag. It refers to the text that it was read from.
class Tag {
public:
    /// The tag that starts at `offset`; nothing when that character is to be shown as it is.
    static std::optional<Tag> at(std::string_view text, std::size_t offset);

    TagKind kind() const;
    /// In bytes, with both brackets.
    std::size_t length() const { return inner_.size() + 2; }

    /// The value of the first attribute of that name, which is matched in any case.
    std::optional<std::string_view> attribute(std::string_view name) const;
    /// 0 for a value that is no number.
    std::optional<int> integer(std::string_view name) const;
    /// From RRGGBB or RRGGBBAA, with or without a '#'; nothing for any other value.
    std::optional<Color> color(std::string_view name) const;

private:
    explicit Tag(std::string_view inner) : inner_(inner) {}

    std::string_view inner_;
};

struct DecodedCharacter {
    std::uint32_t code = 0;
    std::size_t end = 0;  ///< Where the next one starts.
};

/// Decodes UTF-8 without checking it: a stray continuation byte stands for itself, as in Latin-1, and a lead byte
/// takes whatever follows. `offset` must be inside the text.
DecodedCharacter decodeCharacter(std::string_view text, std::size_t offset);

}  // namespace kestrel::gfx::text
