/*
 * Splits markup tags out of text and decodes single UTF-8 characters. `Tag::at` cuts out what
 * stands between two brackets and keeps it as a view, so the text must outlive the tag. Nothing is
 * parsed ahead: `kind` and `attribute` scan that view afresh on every call, and `integer` and
 * `color` build on `attribute`. The small helpers work like a cursor, shortening the view they are
 * handed.
 */
#include "gfx/text/markup.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel::gfx::text {
namespace {

// Counts the bytes between the brackets, so a '<' without a '>' close behind it stays ordinary
// text.
constexpr std::size_t kLongestTag = 128;

// `prefix` is compared with the start of the tag, since attributes may follow, and must be in
// lower case because only the tag's side is lowered.
struct TagName {
    std::string_view prefix;
    TagKind kind;
};

// The first match wins, so "br" must stay ahead of "b".
constexpr TagName kTagNames[] = {
    {"br", TagKind::kBreak},
    {"/p", TagKind::kEndParagraph},
    {"a", TagKind::kLink},
    {"/a", TagKind::kEndLink},
    {"b", TagKind::kBold},
    {"/b", TagKind::kEndBold},
    {"i", TagKind::kItalic},
    {"/i", TagKind::kEndItalic},
    {"u", TagKind::kUnderline},
    {"/u", TagKind::kEndUnderline},
    {"cursor", TagKind::kIgnored},
    {"center", TagKind::kCenter},
    {"left", TagKind::kLeft},
    {"right", TagKind::kRight},
    {"/center", TagKind::kEndAlignment},
    {"/left", TagKind::kEndAlignment},
    {"/right", TagKind::kEndAlignment},
    {"font", TagKind::kFont},
    {"/font", TagKind::kEndFont},
    {"outline", TagKind::kOutline},
    {"/outline", TagKind::kEndOutline},
    {"tab", TagKind::kTab},
};

// Returns the leading characters that belong and removes them from the caller's view. The result
// is empty when the first one does not belong.
template <typename Predicate>
std::string_view takeWhile(std::string_view& text, Predicate belongs) {
    const std::string_view taken(text.begin(), std::ranges::find_if_not(text, belongs));
    text.remove_prefix(taken.size());
    return taken;
}

bool take(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

void skipSpaces(std::string_view& text) {
    takeWhile(text, isAsciiSpace);
}

std::string_view takeWord(std::string_view& text) {
    return takeWhile(text, [](char c) { return !isAsciiSpace(c); });
}

// A quoted value ends at the same kind of quote, so the other kind may stand inside it. Without a
// closing quote it takes the rest.
std::string_view takeValue(std::string_view& text) {
    for (const char quote : {'"', '\''}) {
        if (!take(text, quote)) continue;
        const std::string_view value = takeWhile(text, [quote](char c) { return c != quote; });
        take(text, quote);
        return value;
    }
    return takeWord(text);
}

// Spaces are skipped before each character, so " / B" matches "/b". `inner` is a copy, and the
// caller's view stays whole.
bool startsWithName(std::string_view inner, std::string_view name) {
    for (const char expected : name) {
        skipSpaces(inner);
        if (inner.empty() || asciiLower(inner.front()) != expected) return false;
        inner.remove_prefix(1);
    }
    return true;
}

}  // namespace

std::optional<Tag> Tag::at(std::string_view text, std::size_t offset) {
    if (text[offset] != '<') return std::nullopt;
    // One byte more than the longest tag, to leave room for the '>' itself.
    const std::string_view reach = text.substr(offset + 1, kLongestTag + 1);
    const std::size_t close = reach.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    return Tag(reach.substr(0, close));
}

TagKind Tag::kind() const {
    for (const auto& [prefix, kind] : kTagNames) {
        if (startsWithName(inner_, prefix)) return kind;
    }
    return TagKind::kIgnored;
}

std::optional<std::string_view> Tag::attribute(std::string_view name) const {
    std::string_view rest = inner_;
    takeWord(rest);
    // Each round removes at least one character, so the loop ends. A word without '=' is passed
    // over: in "font x size = 20", `x` is dropped and `size` gives "20".
    while (!rest.empty()) {
        skipSpaces(rest);
        const std::string_view found = takeWhile(rest, [](char c) { return c != '=' && !isAsciiSpace(c); });
        skipSpaces(rest);
        if (!take(rest, '=')) continue;
        skipSpaces(rest);
        const std::string_view value = takeValue(rest);
        if (equalsIgnoreCase(found, name)) return value;
    }
    return std::nullopt;
}

std::optional<int> Tag::integer(std::string_view name) const {
    const std::optional<std::string_view> value = attribute(name);
    if (!value) return std::nullopt;
    return leadingInteger(*value);
}

std::optional<Color> Tag::color(std::string_view name) const {
    // A missing attribute becomes an empty value, which the length check below turns away.
    std::string_view digits = attribute(name).value_or("");
    take(digits, '#');
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    float channels[] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigitValue(digits[i]);
        const int low = hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "#FF8000" the second pair is 8 * 16 + 0 = 128, which gives 128 / 255, about 0.5.
        // Alpha stays 1 unless a fourth pair sets it.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

DecodedCharacter decodeCharacter(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<std::uint8_t>(text[offset++]);
    if (lead < 0xC0) return {lead, offset};
    const std::size_t following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. E2 82 AC gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 0x20AC.
    std::uint32_t code = lead & (0x3F >> following);
    // `substr` stops at the end of the text, so a sequence that is cut short ends there too.
    const std::string_view tail = text.substr(offset, following);
    for (const char byte : tail) code = code << 6 | (byte & 0x3F);
    return {code, offset + tail.size()};
}

}  // namespace kestrel::gfx::text
