#pragma once

#include <array>
#include <string_view>

#include "lua/core/value.h"

namespace kestrel::lua {

/// Matches a pattern by backtracking. A fault in the pattern raises a Lua error when matching reaches it.
class Matcher {
public:
    /// The pattern ends at its first zero byte. A leading "^" is the caller's business.
    Matcher(lua_State* L, std::string_view subject, const char* pattern)
        : L_(L), begin_(subject.data()), end_(begin_ + subject.size()), pattern_(pattern) {}

    /// Whether a match starts at that offset, which is at most the subject's size.
    bool matchAt(std::size_t offset);
    /// The same for the first offset from there that has a match.
    bool searchFrom(std::size_t offset);

    // Of the last match

    std::size_t start() const { return matchStart_ - begin_; }
    std::size_t finish() const { return matchEnd_ - begin_; }
    int captureCount() const { return captureCount_; }
    /// A new string or a position. `index` counts from 0; one that the pattern does not have raises an error.
    Value capture(int index) const;
    /// Pushes the captures, or the whole match when there are none, and returns their number.
    int pushCaptures() const;

private:
    static constexpr int kMaxCaptures = 32;

    struct Capture {
        enum class State : char { kOpen, kClosed, kPosition };

        const char* first;
        const char* last;
        State state;
    };

    /// One character of the pattern, a class or a set.
    struct Item {
        enum class Shape : std::uint8_t { kByte, kAny, kClass, kSet };

        bool accepts(unsigned char byte) const;
        bool setContains(unsigned char byte) const;

        const char* first;
        const char* end;
        Shape shape = Shape::kByte;
        /// Of a class: its bit, and whether the item is its complement.
        std::uint16_t classes = 0;
        bool negated = false;
        unsigned char literal = 0;
    };

    [[noreturn]] void fail(const char* message) const;
    Item itemAt(const char* pattern) const;
    bool accepts(const Item& item, const char* at) const { return at < end_ && item.accepts(*at); }
    /// The first place from `at` on where the item accepts the byte (`wanted`) or does not, or the end.
    const char* seek(const Item& item, const char* at, bool wanted) const;
    const Capture& finishedCapture(int index) const;

    // Each returns the end of the match of the rest of the pattern, or null.
    const char* tryRest(const char* at, const char* pattern);
    const char* matchRest(const char* at, const char* pattern);
    const char* openCapture(const char* at, const char* pattern);
    const char* closeCapture(const char* at, const char* pattern);
    const char* longestRun(const char* at, const Item& item);
    bool mayStartWith(const char* pattern, unsigned char byte) const;
    const char* shortestRun(const char* at, const Item& item);

    // Each returns the end of one item, or null, and moves the pattern behind it.
    const char* matchSpecial(const char* at, const char*& pattern) const;
    const char* matchBalanced(const char* at, const char*& pattern) const;
    const char* matchFrontier(const char* at, const char*& pattern) const;
    const char* matchBackReference(const char* at, const char*& pattern) const;

    lua_State* L_;
    const char* begin_;
    const char* end_;
    const char* pattern_;
    const char* matchStart_ = nullptr;
    const char* matchEnd_ = nullptr;
    int depth_ = 0;
    int captureCount_ = 0;
    std::array<Capture, kMaxCaptures> captures_;
};

}  // namespace kestrel::lua
