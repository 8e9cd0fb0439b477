#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::games::zephyr {

class ProgressStore;

/// A term that raises or lowers a managed value while its condition holds.
struct ValueModifier {
    enum class Kind { kUpgrade, kPlot, kByValue, kPlain };

    Kind kind = Kind::kPlain;
    /// The factor of the base; a by-value term takes the other value in its place.
    double value = 0;
    /// The upgrade, story or value that it names; empty for a plain term.
    std::string target;
    /// The upgrade's category.
    std::string category;
};

struct ManagedValue {
    double base = 0;
    /// As values.xml gives it.
    double fileValue = 0;
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
    /// Kept per player in the progress file.
    bool saved = false;
    std::vector<ValueModifier> modifiers;
};

/// The named tuning values and counters of values.xml. A name that the file does not declare is made on first use
/// with the caller's default, and lasts until the file is read again. Main thread only.
class ManagedValueStore {
public:
    /// A by-value chain is followed through this many values; deeper references count 0.
    static constexpr int kMaxDepth = 8;

    /// `progress` must outlive the store.
    explicit ManagedValueStore(ProgressStore& progress) : progress_(progress) {}

    /// Keeps the text and reads it. False when a text that is not empty gives no values.
    bool loadText(std::string text);
    /// Reads the kept text again: every declared value goes back to its file value, or its saved one.
    void loadXml();

    /// The base with every modifier that applies, held within the value's limits.
    double getReal(std::string_view name, double fallback);
    /// `getReal` in single precision, rounded down, held within the int's range.
    int getInt(std::string_view name, int fallback);
    /// The same, within 0 and the largest 32-bit unsigned number.
    std::uint32_t getUint(std::string_view name, std::uint32_t fallback);
    /// `getReal(name, 1)` times `x`; with `clamp`, held within the limits.
    float getScaled(std::string_view name, float x, bool clamp);
    /// `getReal(name, 0)` plus `x`; with `clamp`, held within the limits.
    float getOffset(std::string_view name, float x, bool clamp);

    /// Moves the base by `delta`, beyond the limits if need be.
    void add(std::string_view name, double delta, double fallback, bool save);
    /// Sets the base within the limits; a new name takes `x` as it is.
    void set(std::string_view name, double x, bool save);
    /// Writes the base of a saved value to the progress, while there is a player.
    void saveValue(std::string_view name);
    void saveAll();

    /// Null when the name is not there; makes nothing.
    const ManagedValue* find(std::string_view name) const;
    const std::map<std::string, ManagedValue, std::less<>>& entries() const { return entries_; }

    /// Whether the upgrade `target` of `category` is owned or previewed.
    std::function<bool(const std::string& target, const std::string& category)> upgradePredicate;
    /// Whether the story `target` is active.
    std::function<bool(const std::string& target)> plotPredicate;

private:
    ManagedValue& findOrMake(std::string_view name, double fallback);
    double evaluate(std::string_view name, double fallback);
    double contribution(const ValueModifier& modifier, double base);
    void parseXml();

    ProgressStore& progress_;
    std::string xmlText_;
    std::map<std::string, ManagedValue, std::less<>> entries_;
    /// How deep the reads in progress are nested.
    int depth_ = 0;
    /// What each value came to at each depth, during the outermost read. A value that names others which name it
    /// back would otherwise be read again and again down the chain.
    std::map<std::pair<std::string, int>, double, std::less<>> memo_;
};

}  // namespace kestrel::games::zephyr
