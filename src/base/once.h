#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace kestrel {

/// Remembers keys, so that each warning is given once in its owner's life.
class OncePerKey {
public:
    /// True the first time it sees `key`.
    bool first(std::string_view key) { return !seen_.contains(key) && seen_.emplace(key).second; }

    void clear() { seen_.clear(); }

private:
    std::set<std::string, std::less<>> seen_;
};

}  // namespace kestrel
