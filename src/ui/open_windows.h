#pragma once

#include <map>
#include <typeindex>
#include <vector>

namespace kestrel::ui {

class Window;

/// Knows "the open window" of each kind that natives drive without naming it: the newest one that still exists, even
/// while it waits for destruction.
class OpenWindows {
public:
    /// What becomes of the older windows of a kind when another one opens.
    enum class Older { kComeBackLater, kAreForgotten };

    /// A member of such a window: `Entry open_{manager.openWindows, *this, Older::kAreForgotten}`.
    class Entry {
    public:
        template <class Kind>
        Entry(OpenWindows& all, Kind& window, Older older) : list_(all.byKind_[typeid(Kind)]), window_(&window) {
            if (older == Older::kAreForgotten) list_.clear();
            list_.push_back(window_);
        }
        ~Entry() { std::erase(list_, window_); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        std::vector<Window*>& list_;
        Window* window_;
    };

    /// `Kind` is the class that has the entry. Null when none is open.
    template <class Kind>
    Kind* current() const {
        const auto found = byKind_.find(typeid(Kind));
        return found == byKind_.end() || found->second.empty() ? nullptr : static_cast<Kind*>(found->second.back());
    }

private:
    std::map<std::type_index, std::vector<Window*>> byKind_;
};

}  // namespace kestrel::ui
