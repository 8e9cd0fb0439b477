#include "lua/library/matcher.h"

#include "base/text.h"
#include "lua/library/arguments.h"
#include "lua/library/character_classes.h"

namespace kestrel::lua {
namespace {

/// Each capture and each quantifier that matching has passed is one level on the machine's stack.
constexpr int kMaxDepth = 1000;

bool startsSpecial(const char* pattern) {
    return pattern[0] == '%' && (pattern[1] == 'b' || pattern[1] == 'f' || isAsciiDigit(pattern[1]));
}

/// Whether a pattern may hold a back reference. A set may only seem to, which costs nothing but a short cut.
bool refersBack(const char* pattern) {
    for (; *pattern != '\0'; ++pattern) {
        if (*pattern != '%') continue;
        if (isAsciiDigit(pattern[1])) return true;
        if (pattern[1] != '\0') ++pattern;
    }
    return false;
}

}  // namespace

inline bool Matcher::Item::accepts(unsigned char candidate) const {
    switch (shape) {
        case Shape::kAny: return true;
        case Shape::kClass: return ((kClassesOfByte[candidate] & classes) != 0) != negated;
        case Shape::kSet: return setContains(candidate);
        default: return candidate == literal;
    }
}

bool Matcher::Item::setContains(unsigned char byte) const {
    const bool complement = first[1] == '^';
    const char* closing = end - 1;
    for (const char* member = first + (complement ? 2 : 1); member < closing; ++member) {
        const auto low = static_cast<unsigned char>(*member);
        bool found = byte == low;
        if (low == '%') {
            found = matchesEscape(byte, *++member);
        } else if (member[1] == '-' && member + 2 < closing) {
            member += 2;
            found = byte >= low && byte <= static_cast<unsigned char>(*member);
        }
        if (found) return !complement;
    }
    return complement;
}

// The loops of searching and of runs, with the shape of the item decided once rather than at every byte.
const char* Matcher::seek(const Item& item, const char* at, bool wanted) const {
    const auto seekBy = [&](auto accepts) {
        while (at < end_ && accepts(static_cast<unsigned char>(*at)) != wanted) ++at;
        return at;
    };
    switch (item.shape) {
        case Item::Shape::kAny: return wanted ? at : end_;
        case Item::Shape::kClass:
            return seekBy(
                [&item](unsigned char byte) { return ((kClassesOfByte[byte] & item.classes) != 0) != item.negated; });
        case Item::Shape::kSet: return seekBy([&item](unsigned char byte) { return item.setContains(byte); });
        default: return seekBy([&item](unsigned char byte) { return byte == item.literal; });
    }
}

void Matcher::fail(const char* message) const {
    luaL_error(L_, "%s", message);
}

inline Matcher::Item Matcher::itemAt(const char* pattern) const {
    const auto single = static_cast<unsigned char>(pattern[0]);
    if (single == '%') {
        const auto letter = static_cast<unsigned char>(pattern[1]);
        if (letter == '\0') fail("malformed pattern (ends with `%')");
        const std::uint16_t classes = kClassOfLetter[letter];
        if (classes == 0) return {pattern, pattern + 2, Item::Shape::kByte, 0, false, letter};
        // A capital letter names the complement of its class.
        return {pattern, pattern + 2, Item::Shape::kClass, classes, letter < 'a'};
    }
    if (single == '.') return {pattern, pattern + 1, Item::Shape::kAny};
    if (single != '[') return {pattern, pattern + 1, Item::Shape::kByte, 0, false, single};

    // The first member of a set may be a closing bracket.
    const char* member = pattern + (pattern[1] == '^' ? 2 : 1);
    do {
        if (*member == '\0') fail("malformed pattern (missing `]')");
        member += member[0] == '%' && member[1] != '\0' ? 2 : 1;
    } while (*member != ']');
    return {pattern, member + 1, Item::Shape::kSet};
}

bool Matcher::matchAt(std::size_t offset) {
    captureCount_ = 0;
    matchStart_ = begin_ + offset;
    matchEnd_ = matchRest(matchStart_, pattern_);
    return matchEnd_ != nullptr;
}

bool Matcher::searchFrom(std::size_t offset) {
    const auto size = static_cast<std::size_t>(end_ - begin_);
    // Most patterns start with an item that has to be there, and most places can be passed by that alone.
    const char* lead = pattern_ + (pattern_[0] == '(' ? 1 : 0);
    const bool leadsWithItem = *lead != '\0' && *lead != '(' && *lead != ')' && *lead != '$' && !startsSpecial(lead);
    const Item item = leadsWithItem ? itemAt(lead) : Item{lead, lead};
    const bool isRequired = leadsWithItem && *item.end != '*' && *item.end != '?' && *item.end != '-';
    // A longest run that failed tried every place where a run from inside it could end, and what follows it cannot
    // tell where the run began, unless it refers back to a capture.
    const bool skipsRuns = leadsWithItem && (*item.end == '*' || *item.end == '+') && !refersBack(item.end);
    for (; offset <= size; ++offset) {
        if (isRequired) {
            offset = seek(item, begin_ + offset, true) - begin_;
            if (offset == size) return false;
        }
        if (matchAt(offset)) return true;
        if (skipsRuns) offset = seek(item, begin_ + offset, false) - begin_;
    }
    return false;
}

const char* Matcher::tryRest(const char* at, const char* pattern) {
    if (++depth_ > kMaxDepth) fail("pattern too complex");
    const char* end = matchRest(at, pattern);
    --depth_;
    return end;
}

const char* Matcher::matchRest(const char* at, const char* pattern) {
    while (at && *pattern != '\0') {
        if (*pattern == '(') return openCapture(at, pattern + 1);
        if (*pattern == ')') return closeCapture(at, pattern + 1);
        if (*pattern == '$' && pattern[1] == '\0') return at == end_ ? at : nullptr;
        if (startsSpecial(pattern)) {
            at = matchSpecial(at, pattern);
            continue;
        }
        const Item item = itemAt(pattern);
        switch (*item.end) {
            case '*': return longestRun(at, item);
            case '+': return accepts(item, at) ? longestRun(at + 1, item) : nullptr;
            case '-': return shortestRun(at, item);
            case '?':
                pattern = item.end + 1;
                if (const char* end = accepts(item, at) ? tryRest(at + 1, pattern) : nullptr) return end;
                break;
            default:
                pattern = item.end;
                at = accepts(item, at) ? at + 1 : nullptr;
                break;
        }
    }
    return at;
}

const char* Matcher::longestRun(const char* at, const Item& item) {
    const char* const longest = seek(item, at, false);
    const char* rest = item.end + 1;
    for (const char* stop = longest;; --stop) {
        // Inside the run, a rest that cannot start with the byte there is not worth trying.
        if (stop == longest || mayStartWith(rest, *stop)) {
            if (const char* end = tryRest(stop, rest)) return end;
        }
        if (stop == at) return nullptr;
    }
}

// Judged by the first items alone, and only by those that cannot be malformed, so that skipping a place never skips an
// error. Captures take no bytes, and an optional item that refuses the byte leaves it to the next item.
bool Matcher::mayStartWith(const char* pattern, unsigned char byte) const {
    for (;;) {
        if (*pattern == '(' || *pattern == ')') {
            ++pattern;
            continue;
        }
        if (*pattern == '\0' || *pattern == '[' || startsSpecial(pattern)) return true;
        if (*pattern == '%' && pattern[1] == '\0') return true;
        // The end of the subject is no place that holds a byte.
        if (*pattern == '$' && pattern[1] == '\0') return false;
        const Item item = itemAt(pattern);
        if (*item.end != '*' && *item.end != '?' && *item.end != '-') return item.accepts(byte);
        if (item.accepts(byte)) return true;
        pattern = item.end + 1;
    }
}

const char* Matcher::shortestRun(const char* at, const Item& item) {
    for (;; ++at) {
        const char* end = tryRest(at, item.end + 1);
        if (end || !accepts(item, at)) return end;
    }
}

const char* Matcher::openCapture(const char* at, const char* pattern) {
    if (captureCount_ == kMaxCaptures) fail("too many captures");
    const bool isPosition = *pattern == ')';
    captures_[captureCount_++] = {at, at, isPosition ? Capture::State::kPosition : Capture::State::kOpen};
    const char* end = tryRest(at, pattern + (isPosition ? 1 : 0));
    if (!end) --captureCount_;
    return end;
}

const char* Matcher::closeCapture(const char* at, const char* pattern) {
    int index = captureCount_ - 1;
    while (index >= 0 && captures_[index].state != Capture::State::kOpen) --index;
    if (index < 0) fail("invalid pattern capture");
    captures_[index].last = at;
    captures_[index].state = Capture::State::kClosed;
    const char* end = tryRest(at, pattern);
    if (!end) captures_[index].state = Capture::State::kOpen;
    return end;
}

const char* Matcher::matchSpecial(const char* at, const char*& pattern) const {
    if (pattern[1] == 'b') return matchBalanced(at, pattern);
    return pattern[1] == 'f' ? matchFrontier(at, pattern) : matchBackReference(at, pattern);
}

const char* Matcher::matchBalanced(const char* at, const char*& pattern) const {
    if (pattern[2] == '\0' || pattern[3] == '\0') fail("unbalanced pattern");
    const char opening = pattern[2];
    const char closing = pattern[3];
    pattern += 4;
    if (at == end_ || *at != opening) return nullptr;
    for (std::size_t open = 1; ++at < end_;) {
        if (*at == closing) {
            if (--open == 0) return at + 1;
        } else if (*at == opening) {
            ++open;
        }
    }
    return nullptr;
}

// Beyond either end of the subject there is a zero byte.
const char* Matcher::matchFrontier(const char* at, const char*& pattern) const {
    if (pattern[2] != '[') fail("missing `[' after `%f' in pattern");
    const Item set = itemAt(pattern + 2);
    pattern = set.end;
    return !set.setContains(at == begin_ ? '\0' : at[-1]) && set.setContains(at == end_ ? '\0' : *at) ? at : nullptr;
}

const char* Matcher::matchBackReference(const char* at, const char*& pattern) const {
    const Capture& earlier = finishedCapture(pattern[1] - '1');
    pattern += 2;
    const std::string_view text(earlier.first, earlier.last);
    if (earlier.state == Capture::State::kPosition || !std::string_view(at, end_).starts_with(text)) return nullptr;
    return at + text.size();
}

const Matcher::Capture& Matcher::finishedCapture(int index) const {
    if (index < 0 || index >= captureCount_ || captures_[index].state == Capture::State::kOpen) {
        fail("invalid capture index");
    }
    return captures_[index];
}

Value Matcher::capture(int index) const {
    const Capture& found = finishedCapture(index);
    if (found.state == Capture::State::kPosition) return Value::number(static_cast<double>(found.first - begin_ + 1));
    return L_->universe.intern({found.first, found.last});
}

int Matcher::pushCaptures() const {
    if (captureCount_ == 0) return textResult(L_, {matchStart_, matchEnd_});
    for (int index = 0; index < captureCount_; ++index) {
        if (captures_[index].state == Capture::State::kOpen) fail("unfinished capture");
        pushNew(L_, capture(index));
    }
    return captureCount_;
}

}  // namespace kestrel::lua
