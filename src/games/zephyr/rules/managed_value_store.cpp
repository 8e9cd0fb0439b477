/*
 * Reads named values from XML and works out what each comes to: its base plus modifiers, held
 * within limits. Reads go through getReal to evaluate, which asks contribution for each modifier
 * and may be entered again for a by-value one; depth_ and memo_ are shared along that chain.
 * Writes change only the base. Saved bases are taken from the progress while the XML is parsed, so
 * the player's progress has to be loaded before that, and the XML read again after it changes.
 */
#include "games/zephyr/rules/managed_value_store.h"

#include <algorithm>
#include <cmath>

#include "assets/xml_document.h"
#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/rules/progress_store.h"

namespace kestrel::games::zephyr {
namespace {

// Keeps these entries apart from the "level." and "cash." keys in the same progress.
constexpr std::string_view kSavedPrefix = "value.";

/// Missing or empty gives `fallback`; a text that is no number gives 0.
double numberAttribute(pugi::xml_node node, const char* name, double fallback) {
    const std::string_view text = node.attribute(name).value();
    if (text.empty()) return fallback;
    return leadingNumber(text).value_or(0);
}

ValueModifier readModifier(pugi::xml_node node) {
    ValueModifier modifier;
    modifier.value = numberAttribute(node, "value", 0);
    modifier.category = node.attribute("category").value();
    constexpr std::pair<const char*, ValueModifier::Kind> kTargets[] = {
        {"upgrade", ValueModifier::Kind::kUpgrade},
        {"plot", ValueModifier::Kind::kPlot},
        {"byval", ValueModifier::Kind::kByValue},
    };
    // The first attribute that is not empty wins, in the order of the table: a node with both
    // "upgrade" and "byval" becomes an upgrade term.
    for (const auto& [attribute, kind] : kTargets) {
        const std::string_view target = node.attribute(attribute).value();
        if (target.empty()) continue;
        modifier.kind = kind;
        modifier.target = target;
        return modifier;
    }
    modifier.kind = ValueModifier::Kind::kPlain;
    return modifier;
}

std::string savedKey(std::string_view name) {
    return std::string(kSavedPrefix) + std::string(name);
}

/// Brings the depth back however the read ends: a predicate may throw.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

float clampSingle(float value, const ManagedValue& limits) {
    // The lower limit wins where the two cross.
    return std::max(std::min(value, narrowToFloat(limits.max)), narrowToFloat(limits.min));
}

}  // namespace

bool ManagedValueStore::loadText(std::string text) {
    xmlText_ = std::move(text);
    loadXml();
    return !entries_.empty() || xmlText_.empty();
}

void ManagedValueStore::loadXml() {
    // This also drops the values made on first use and any unsaved change to a base. Pointers
    // obtained from find are invalid afterwards.
    entries_.clear();
    if (!xmlText_.empty()) parseXml();
}

void ManagedValueStore::parseXml() {
    assets::XmlDocument document;
    if (!document.load(asBytes(xmlText_))) return;
    for (const pugi::xml_node node : document.root().children("value")) {
        const std::string name = node.attribute("name").value();
        if (name.empty()) continue;
        ManagedValue value;
        value.fileValue = numberAttribute(node, "value", 0);
        value.min = numberAttribute(node, "min", value.min);
        value.max = numberAttribute(node, "max", value.max);
        value.saved = std::string_view(node.attribute("saved").value()) == "true";
        for (const pugi::xml_node modify : node.children("modify")) value.modifiers.push_back(readModifier(modify));
        // The base is taken as stored, even outside the limits; evaluate applies those on each
        // read.
        value.base = value.saved ? progress_.getDouble(savedKey(name), value.fileValue) : value.fileValue;
        // If a name is declared twice, the later node replaces the earlier one whole, modifiers
        // included.
        entries_.insert_or_assign(name, std::move(value));
    }
}

const ManagedValue* ManagedValueStore::find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() ? &found->second : nullptr;
}

ManagedValue& ManagedValueStore::findOrMake(std::string_view name, double fallback) {
    auto found = entries_.find(name);
    // The fallback counts only when the entry is made. Reading a new name with 1 and later with 5
    // gives 1 both times.
    if (found == entries_.end()) {
        ManagedValue value;
        value.base = value.fileValue = fallback;
        found = entries_.emplace(name, std::move(value)).first;
    }
    return found->second;
}

double ManagedValueStore::getReal(std::string_view name, double fallback) {
    // Bases and predicates may have changed since the last outermost read, so its results are
    // dropped. A predicate that reads a value during a read arrives with a depth above 0 and keeps
    // them.
    if (depth_ == 0) memo_.clear();
    return evaluate(name, fallback);
}

double ManagedValueStore::evaluate(std::string_view name, double fallback) {
    const ManagedValue& value = findOrMake(name, fallback);
    const DepthGuard guard(depth_);
    // The depth belongs in the key because the chain is cut at kMaxDepth: the same value can come
    // out differently nearer the cut. The guard has already counted this read, so the outermost is
    // at depth 1.
    const auto key = std::pair(std::string(name), depth_);
    if (const auto known = memo_.find(key); known != memo_.end()) return known->second;

    // A by-value read may add entries, which leaves this one where it is.
    double sum = value.base;
    for (auto modifier = value.modifiers.rbegin(); modifier != value.modifiers.rend(); ++modifier) {
        // Each term scales the base, not the running sum: base 100 with plain modifiers 0.1 and
        // 0.2 gives 130, not 132.
        sum += contribution(*modifier, value.base);
    }
    // The lower limit wins where the two cross. The argument order matters for a NaN sum: std::min
    // then returns its first argument, the upper limit.
    const double result = std::max(std::min(value.max, sum), value.min);
    memo_.emplace(key, result);
    return result;
}

double ManagedValueStore::contribution(const ValueModifier& modifier, double base) {
    switch (modifier.kind) {
        case ValueModifier::Kind::kUpgrade:
            // An unset predicate counts as false, so the term adds nothing.
            return upgradePredicate && upgradePredicate(modifier.target, modifier.category) ? modifier.value * base : 0;
        case ValueModifier::Kind::kPlot:
            return plotPredicate && plotPredicate(modifier.target) ? modifier.value * base : 0;
        // The depth check is what ends a circular reference. An unlimited value of base 1 that
        // names itself comes to 8: 1 at depth 8, and one more at each depth above it.
        case ValueModifier::Kind::kByValue: return depth_ < kMaxDepth ? evaluate(modifier.target, 0.0) * base : 0;
        case ValueModifier::Kind::kPlain: return modifier.value * base;
    }
    return 0;
}

int ManagedValueStore::getInt(std::string_view name, int fallback) {
    const float value = std::floor(narrowToFloat(getReal(name, fallback)));
    // As a float this constant is 2147483648, so whatever passes both checks fits the cast, which
    // would be undefined outside the int's range. NaN fails both comparisons and becomes 0 below.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return std::isnan(value) ? 0 : static_cast<int>(value);
}

std::uint32_t ManagedValueStore::getUint(std::string_view name, std::uint32_t fallback) {
    const float value = std::floor(narrowToFloat(getReal(name, fallback)));
    // Written as a negation so that NaN gives 0 too, along with everything below 1.
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

float ManagedValueStore::getScaled(std::string_view name, float x, bool clamp) {
    // getReal has to run first: it makes a missing entry, without which at() would throw below.
    // With the fallback of 1, an unknown name leaves x unchanged.
    const float product = narrowToFloat(getReal(name, 1.0)) * x;
    return clamp ? clampSingle(product, entries_.at(std::string(name))) : product;
}

float ManagedValueStore::getOffset(std::string_view name, float x, bool clamp) {
    const float sum = narrowToFloat(getReal(name, 0.0)) + x;
    return clamp ? clampSingle(sum, entries_.at(std::string(name))) : sum;
}

void ManagedValueStore::add(std::string_view name, double delta, double fallback, bool save) {
    // The excess stays in the base. With a maximum of 10, adding 5 to 9 stores 14 and reads 10;
    // taking 3 away stores 11 and still reads 10.
    findOrMake(name, fallback).base += delta;
    if (save) saveValue(name);
}

void ManagedValueStore::set(std::string_view name, double x, bool save) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        ManagedValue value;
        value.base = value.fileValue = x;
        entries_.emplace(name, std::move(value));
    } else {
        ManagedValue& value = found->second;
        value.base = x > value.max ? value.max : x;
        if (value.base < value.min) value.base = value.min;
    }
    if (save) saveValue(name);
}

void ManagedValueStore::saveValue(std::string_view name) {
    const ManagedValue* value = find(name);
    if (!value || !value->saved || !progress_.hasPlayer()) return;
    // The bare base is stored, without modifiers, since evaluate would otherwise apply them a
    // second time after a reload. The file itself changes only when the progress is saved.
    progress_.setDouble(savedKey(name), value->base);
}

void ManagedValueStore::saveAll() {
    for (const auto& [name, value] : entries_) saveValue(name);
}

}  // namespace kestrel::games::zephyr
