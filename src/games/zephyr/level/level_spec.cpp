/*
 * Turns the XML of a story level into a `LevelSpec`. `loadLevelSpec` parses the bytes, retries
 * once on repaired text if that is allowed, and hands each child of the root to `readRootChild`.
 * Simple fields are filled through tables that pair an element name with a member, while customers
 * and orders go through `parseCustomer`, `parseOrder` and `buildOrder`. Names become numbers
 * through small lookup tables. The flags for repairs are passed down as pointers and are set but
 * never cleared on the way.
 */
#include "games/zephyr/level/level_spec.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "assets/xml_document.h"
#include "base/numbers.h"
#include "base/text.h"

namespace kestrel::games::zephyr {

namespace {

// Levels 1 to 3 start with `prelevelPending` false, level 4 and later with true.
constexpr int kFirstPrelevelLevel = 4;
constexpr int kTruffle = 1;
// Must agree with the default of `OrderSpec::shape`, so that a missing shape and an unknown one
// look the same.
constexpr int kNotGiven = -2;
constexpr int kListedWithoutOption = -1;
constexpr int kMaxLayers = 3;

// Names in these tables must be lower case: `lookUp` lowers the name it is given, not the entry.
struct NamedValue {
    std::string_view name;
    int value;
};

constexpr NamedValue kExtras[] = {{"chocolate", 0}, {"kchocolate", 0}, {"sauce", 1},
                                  {"ksauce", 1},    {"drink", 2},      {"kdrink", 2}};

constexpr NamedValue kBarTypes[] = {{"bar", 0},     {"kbar", 0},     {"truffle", 1},  {"ktruffle", 1},
                                    {"novelty", 2}, {"knovelty", 2}, {"infusion", 3}, {"kinfusion", 3}};

// The bucket is listed so that its name is recognised, although `buildOrder` stores nothing for
// it.
constexpr NamedValue kLayerTypes[] = {
    {"bucket", 0},         {"kbucket", 0},         {"bucketlayer", 0},      {"kbucketlayer", 0}, {"ingredient", 1},
    {"kingredient", 1},    {"ingredientlayer", 1}, {"kingredientlayer", 1}, {"chocolate", 2},    {"kchocolate", 2},
    {"chocolatelayer", 2}, {"kchocolatelayer", 2}, {"infusion", 3},         {"kinfusion", 3},    {"infusionlayer", 3},
    {"kinfusionlayer", 3}, {"topping", 4},         {"ktopping", 4},         {"toppinglayer", 4}, {"ktoppinglayer", 4},
};

template <std::size_t N>
int lookUp(const NamedValue (&table)[N], std::string_view name) {
    const std::string lower = asciiLower(name);
    for (const NamedValue& entry : table) {
        if (entry.name == lower) return entry.value;
    }
    // No table holds a negative value, so -1 cannot be mistaken for an entry.
    return -1;
}

/// The value of the first text or CDATA child, as C's `atol` and `atof` read it.
std::string textOf(const pugi::xml_node& node) {
    return node.child_value();
}

int integerOf(const pugi::xml_node& node) {
    return leadingInteger(textOf(node));
}

float floatOf(std::string_view text) {
    // Text without a leading number gives 0, not the member's default. A customer's `start`
    // therefore stays at `kNever` when the element is missing, but becomes 0 when the element is
    // there without a number.
    return narrowToFloat(leadingNumber(text).value_or(0));
}

float floatOf(const pugi::xml_node& node) {
    return floatOf(textOf(node));
}

std::string attributeOf(const pugi::xml_node& node, const char* name) {
    // pugixml gives an empty string for a missing attribute, so callers can't tell it from an
    // empty one.
    return node.attribute(name).value();
}

// This spelling has one letter more than the "ktruffler"-free table `kBarTypes` knows, so `lookUp`
// misses it.
bool isTruffler(std::string_view shape) {
    return asciiLower(shape) == "ktruffler";
}

/// The fields of a record that an element's text fills, by element name.
template <class Record>
struct TextFields {
    // The spans own nothing. They point into the constant arrays below, which live as long as the
    // program.
    std::span<const std::pair<std::string_view, std::string Record::*>> texts;
    std::span<const std::pair<std::string_view, int Record::*>> integers;
    std::span<const std::pair<std::string_view, float Record::*>> floats;

    /// False for a name that none of the tables holds.
    bool read(std::string_view name, const pugi::xml_node& node, Record& record) const {
        // The name is compared as it stands, so the caller decides about case. An element that
        // occurs twice overwrites the earlier value.
        for (const auto& [field, member] : texts) {
            if (field != name) continue;
            record.*member = textOf(node);
            return true;
        }
        for (const auto& [field, member] : integers) {
            if (field != name) continue;
            record.*member = integerOf(node);
            return true;
        }
        for (const auto& [field, member] : floats) {
            if (field != name) continue;
            record.*member = floatOf(node);
            return true;
        }
        return false;
    }
};

constexpr std::pair<std::string_view, std::string LevelSpec::*> kLevelTexts[] = {{"name", &LevelSpec::name},
                                                                                 {"location", &LevelSpec::location}};
constexpr std::pair<std::string_view, int LevelSpec::*> kLevelIntegers[] = {
    {"minutes", &LevelSpec::minutes},
    {"seconds", &LevelSpec::seconds},
    {"maxlayers", &LevelSpec::maxLayers},
    {"chocolatedecay", &LevelSpec::chocolateDecay}};
constexpr std::pair<std::string_view, float LevelSpec::*> kLevelFloats[] = {
    {"goal", &LevelSpec::goal}, {"mastery", &LevelSpec::mastery}, {"customerdecay", &LevelSpec::customerDecay}};
constexpr TextFields<LevelSpec> kLevelFields{kLevelTexts, kLevelIntegers, kLevelFloats};

constexpr std::pair<std::string_view, std::string CustomerData::*> kCustomerTexts[] = {
    {"name", &CustomerData::name}, {"type", &CustomerData::type}, {"station", &CustomerData::station}};
constexpr std::pair<std::string_view, float CustomerData::*> kCustomerFloats[] = {{"start", &CustomerData::start},
                                                                                  {"end", &CustomerData::end},
                                                                                  {"decay", &CustomerData::decay},
                                                                                  {"tip", &CustomerData::tip}};
constexpr TextFields<CustomerData> kCustomerFields{kCustomerTexts, {}, kCustomerFloats};

// Element names are matched with their case here, whereas `parseCustomer` lowers them first.
// Unknown elements are skipped.
void readRootChild(const pugi::xml_node& child, bool fixbugs, LevelSpec& spec, LevelLoadResult& result) {
    const std::string_view name = child.name();
    if (kLevelFields.read(name, child, spec)) return;
    if (name == "plot") {
        spec.plots.push_back(textOf(child));
    } else if (name == "upgrade") {
        spec.upgrades.emplace_back(attributeOf(child, "name"), attributeOf(child, "category"));
    } else if (name == "customer") {
        // The flag is shared by all orders of the file, so one repaired shape is enough to set it.
        spec.customers.push_back(parseCustomer(child, fixbugs, &result.truffleFixed));
    } else if (name == "zeppelin") {
        for (const pugi::xml_node& order : child.children("order")) {
            spec.zeppelinOrders.push_back(parseOrder(order, fixbugs, &result.truffleFixed));
        }
    } else if (name == "lockdown") {
        // Both bounds are replaced together; an attribute without a number gives 0 rather than the
        // default of -1.
        spec.lockdownMin = floatOf(attributeOf(child, "min"));
        spec.lockdownMax = floatOf(attributeOf(child, "max"));
    }
}

// Written out so that it doesn't depend on the locale, and so that a negative `char` is no
// problem, as it would be for `std::isspace`.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string levelFileName(int level) {
    // The longest result, for the lowest 32-bit level, takes 28 characters with its terminator.
    // Two digits are a minimum: 7 gives "07" and 123 gives "123".
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%02i.xml", level);
    return name;
}

int extraFromName(std::string_view name) {
    return lookUp(kExtras, name);
}

int barTypeFromName(std::string_view name) {
    return lookUp(kBarTypes, name);
}

int layerTypeFromName(std::string_view name) {
    return lookUp(kLayerTypes, name);
}

// For example, type "kChocolate", shape "Truffle", mix "12" and layers "5" give extra 0, shape 1,
// mix 12 and layers 3.
OrderSpec buildOrder(const OrderTexts& texts, bool fixbugs, bool* truffleFixed) {
    OrderSpec order;
    order.extra = extraFromName(texts.type);
    // A sauce, a drink or an unknown type keeps the defaults for everything else, even if the
    // order lists a shape or layers.
    if (order.extra != 0) return order;

    order.shape = barTypeFromName(texts.shape);
    // Tried after the normal lookup has failed. Without `fixbugs` the shape ends up as not given.
    if (order.shape == -1 && fixbugs && isTruffler(texts.shape)) {
        order.shape = kTruffle;
        if (truffleFixed) *truffleFixed = true;
    }
    // The lookup reports a miss as -1, but the spec uses -2 for it.
    if (order.shape == -1) order.shape = kNotGiven;
    // An empty mix keeps the default of -1, which stays distinct from an explicit "0".
    if (!texts.mix.empty()) order.mix = leadingInteger(texts.mix);
    // Numbers below 1 count as one layer and those above 3 as three.
    order.layers = std::clamp(leadingInteger(texts.layers), 1, kMaxLayers);
    for (const auto& [type, option] : texts.layerList) {
        const int layerType = layerTypeFromName(type);
        // Drops unknown types (-1) and the bucket (0), which also keeps the index below within the
        // array.
        if (layerType < 1 || layerType >= OrderSpec::kLayerTypes) continue;
        // A type listed twice keeps the later entry. An infusion with option "2" sets entry 3 to
        // 2; a topping without an option sets entry 4 to -1.
        order.layerOption[static_cast<std::size_t>(layerType)] =
            option.empty() ? kListedWithoutOption : leadingInteger(option);
    }
    return order;
}

// Collects plain strings first, so that the rules in `buildOrder` need no XML node.
OrderSpec parseOrder(const pugi::xml_node& order, bool fixbugs, bool* truffleFixed) {
    OrderTexts texts{attributeOf(order, "type"),
                     attributeOf(order, "shape"),
                     attributeOf(order, "mix"),
                     attributeOf(order, "layers"),
                     {}};
    for (const pugi::xml_node& child : order.children()) {
        if (asciiLower(child.name()) != "layer") continue;
        texts.layerList.emplace_back(attributeOf(child, "type"), attributeOf(child, "option"));
    }
    return buildOrder(texts, fixbugs, truffleFixed);
}

// Never returns null: a customer without known children comes back with the defaults. Orders keep
// the order of the file.
std::shared_ptr<CustomerData> parseCustomer(const pugi::xml_node& customer, bool fixbugs, bool* truffleFixed) {
    auto data = std::make_shared<CustomerData>();
    for (const pugi::xml_node& child : customer.children()) {
        const std::string name = asciiLower(child.name());
        if (kCustomerFields.read(name, child, *data)) continue;
        if (name == "order") data->orders.push_back(parseOrder(child, fixbugs, truffleFixed));
    }
    return data;
}

// Copies the text tag by tag and keeps a stack of open elements. For example,
// `<customer><order><layer/></customer>` gains an `</order>` just before `</customer>`. An order
// still open when the text ends is left so.
std::string repairUnclosedOrder(std::string_view text, bool* repaired) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // The names are views into `text`, which must stay alive and unchanged during the call.
    std::vector<std::string_view> open;
    // Needs an order on top of the stack. The current tag is appended at the end of the loop, so
    // the inserted end tag lands before it.
    const auto closeOrder = [&] {
        out += "</order>";
        open.pop_back();
        if (repaired) *repaired = true;
    };
    const auto topIsOrder = [&] { return !open.empty() && open.back() == "order"; };

    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tagStart = text.find('<', at);
        if (tagStart == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, tagStart - at));
        std::size_t tagEnd;
        // A comment ends at its own marker, so tags inside it don't reach the stack.
        if (text.substr(tagStart).starts_with("<!--")) {
            const std::size_t close = text.find("-->", tagStart + 4);
            tagEnd = close == std::string_view::npos ? text.size() : close + 3;
        } else {
            const std::size_t close = text.find('>', tagStart + 1);
            tagEnd = close == std::string_view::npos ? text.size() : close + 1;
        }
        const std::string_view tag = text.substr(tagStart, tagEnd - tagStart);
        at = tagEnd;

        // Declarations, comments and a lone `<` at the end are copied without touching the stack.
        if (tag.size() > 1 && tag[1] != '?' && tag[1] != '!') {
            const bool closing = tag[1] == '/';
            std::size_t nameEnd = closing ? 2 : 1;
            const std::size_t nameStart = nameEnd;
            while (nameEnd < tag.size() && tag[nameEnd] != '>' && tag[nameEnd] != '/' && !isSpace(tag[nameEnd])) {
                ++nameEnd;
            }
            const std::string_view name = tag.substr(nameStart, nameEnd - nameStart);
            // An end tag for something other than the open order closes that order first. One that
            // still doesn't match the top is copied and pops nothing.
            if (closing) {
                while (!open.empty() && open.back() != name && topIsOrder()) closeOrder();
                if (!open.empty() && open.back() == name) open.pop_back();
            } else {
                // One check is enough: a new `order` closes the one on top before it is pushed, so
                // two never lie directly on each other.
                if (topIsOrder() && name != "layer") closeOrder();
                const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
                // A self-closing tag has no end tag to pop it, so it must not be pushed.
                if (!selfClosing) open.push_back(name);
            }
        }
        out.append(tag);
    }
    return out;
}

LevelLoadResult loadLevelSpec(int level, ByteView bytes, bool fixbugs, LevelSpec& spec) {
    // Clears what an earlier load left in the caller's object, also when this load fails.
    spec = LevelSpec{};
    spec.level = level;
    spec.prelevelPending = level >= kFirstPrelevelLevel;
    LevelLoadResult result;

    assets::XmlDocument document;
    bool ok = document.load(bytes);
    if (!ok && fixbugs) {
        bool inserted = false;
        const std::string repaired = repairUnclosedOrder(assets::decodeZxmlText(bytes), &inserted);
        // Text in which nothing was inserted is not parsed again, as it would not differ in its
        // orders.
        if (inserted && document.load(asBytes(repaired))) {
            ok = true;
            result.orderRepaired = true;
        }
    }

    const pugi::xml_node root = document.root();
    // Checked even after a parse error, because the reader may still hold the elements that came
    // before it.
    const bool levelRoot = root && std::string_view(root.name()) == "level";
    if (!levelRoot) {
        result.error = ok ? "no <level> root" : document.error();
        return result;
    }
    // The error is kept for the caller to log, but `loaded` still becomes true and the children
    // that were read are used.
    if (!ok) {
        result.partial = true;
        result.error = document.error();
    }
    result.loaded = true;
    for (const pugi::xml_node& child : root.children()) readRootChild(child, fixbugs, spec, result);
    return result;
}

}  // namespace kestrel::games::zephyr
