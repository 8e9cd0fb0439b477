#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/style.h"

namespace kestrel::games::zephyr {

/// The lookup chain of a scene object's table: the entry's own table, its `style` sub-table and the chain of the
/// table around it. Each lookup takes a depth: -1 the whole chain, 0 this level only, n this level and n parents.
///
/// Three non-owning pointers, built on the stack for one load and never stored; `ChainLevel` owns the `style` part.
struct StyleChain {
    const ui::Style* primary = nullptr;
    const ui::Style* secondary = nullptr;
    const StyleChain* parent = nullptr;

    std::optional<double> lookupNumber(const char* key, int depth) const;
    std::optional<double> findNumber(const char* key, int depth) const { return lookupNumber(key, depth); }
    std::optional<std::string> lookupString(const char* key, int depth) const;
    /// A key whose value is a table does not answer; the walk goes on past it.
    std::optional<bool> lookupBool(const char* key, int depth) const;
    std::optional<std::vector<double>> lookupNumbers(const char* key, int count, double fill, int depth) const;
    std::unique_ptr<ui::Style> lookupChild(const char* key, int depth) const;

    double getNumber(const char* key, double fallback, int depth) const;
    /// Truncated toward zero, saturating.
    int getInt(const char* key, int fallback, int depth) const;
    std::string getString(const char* key, const std::string& fallback, int depth) const;
    bool getBool(const char* key, bool fallback, int depth) const;

    /// The number of levels, this one included.
    int length() const;

    /// The first table of the walk that gives a value.
    template <class Read>
    auto find(int depth, const Read& read) const -> decltype(read(*primary)) {
        for (const StyleChain* level = this; level; level = level->parent) {
            if (auto found = read(*level->primary)) return found;
            if (level->secondary) {
                if (auto found = read(*level->secondary)) return found;
            }
            if (depth == 0) break;
            if (depth > 0) --depth;
        }
        return {};
    }
};

/// One level of a chain with the `style` sub-table that it owns. Destroy levels in the reverse order of their making,
/// as the styles may be views of the Lua stack.
class ChainLevel {
public:
    ChainLevel(const ui::Style& table, const StyleChain* parent)
        : style_(table.child("style")), chain_{&table, style_.get(), parent} {}
    ChainLevel(const ChainLevel&) = delete;
    ChainLevel& operator=(const ChainLevel&) = delete;

    const StyleChain& chain() const { return chain_; }

private:
    std::unique_ptr<ui::Style> style_;
    StyleChain chain_;
};

}  // namespace kestrel::games::zephyr
