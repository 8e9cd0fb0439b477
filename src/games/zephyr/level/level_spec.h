#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"

namespace pugi {
class xml_node;
}

namespace kestrel::games::zephyr {

/// What a customer orders: an extra, and for a chocolate its shape, layers and mix.
struct OrderSpec {
    static constexpr int kLayerTypes = 5;

    /// 0 chocolate, 1 sauce, 2 drink; -1 not recognised or missing.
    int extra = -1;
    /// 0 bar, 1 truffle, 2 novelty, 3 infusion; -2 not given or not recognised.
    int shape = -2;
    /// By layer type (0 bucket, 1 ingredient, 2 chocolate, 3 infusion, 4 topping): -2 not listed, -1 listed without
    /// an option, else the option. The bucket's entry is never filled.
    std::array<int, kLayerTypes> layerOption{-2, -2, -2, -2, -2};
    int mix = -1;
    /// 1 to 3 for a chocolate; -1 otherwise.
    int layers = -1;

    friend bool operator==(const OrderSpec&, const OrderSpec&) = default;
};

inline constexpr float kNever = std::numeric_limits<float>::max();

/// A customer that a story level schedules.
struct CustomerData {
    std::string type;
    std::string name;
    std::string station;
    /// When the level timer's percentage reaches it; by default never.
    float start = kNever;
    float end = kNever;
    float decay = -1;
    float tip = -1;
    std::vector<OrderSpec> orders;
};

/// A story level as its file describes it.
struct LevelSpec {
    int level = 0;
    std::string name;
    std::string location;
    int minutes = 0;
    int seconds = 0;
    float goal = 0;
    float mastery = 0;
    std::vector<std::string> plots;
    /// (name, category) pairs.
    std::vector<std::pair<std::string, std::string>> upgrades;
    /// The shop floor clears it once it has shown the pre-level window.
    bool prelevelPending = false;
    int maxLayers = 3;
    /// The level timer's percentages, both included, in which the scene ignores the mouse; -1 and -1 match none.
    float lockdownMin = -1;
    float lockdownMax = -1;
    int chocolateDecay = 0;
    float customerDecay = 0;
    std::vector<std::shared_ptr<CustomerData>> customers;
    std::vector<OrderSpec> zeppelinOrders;
};

/// What loading a level file came to. The loader writes no log line: its caller does, from this.
struct LevelLoadResult {
    /// The level's elements were read; otherwise the spec holds only its defaults.
    bool loaded = false;
    /// The reader's error, or "no <level> root"; empty when the file parsed.
    std::string error;
    /// A shape spelt "kTruffler" was read as a truffle.
    bool truffleFixed = false;
    /// An `order` that was never closed was closed, and the repaired text parsed.
    bool orderRepaired = false;
    /// The file did not parse, and what came before the error was used.
    bool partial = false;
};

/// The name of the level file of a level, "levels/level07.xml".
std::string levelFileName(int level);

/// Fills `spec` from the bytes of a level file, plain or packed; at least with the defaults and the level number.
/// Never throws for bad content. `fixbugs` turns on the repairs of damaged files.
LevelLoadResult loadLevelSpec(int level, ByteView bytes, bool fixbugs, LevelSpec& spec);

/// Closes every `order` element that is still open before the next tag that is neither a `layer` nor its own end tag.
/// Sets `*repaired` once it inserts something.
std::string repairUnclosedOrder(std::string_view text, bool* repaired);

std::shared_ptr<CustomerData> parseCustomer(const pugi::xml_node& customer, bool fixbugs, bool* truffleFixed);
OrderSpec parseOrder(const pugi::xml_node& order, bool fixbugs, bool* truffleFixed);

/// The texts of an order: its four attributes and its (type, option) layers.
struct OrderTexts {
    std::string type;
    std::string shape;
    std::string mix;
    std::string layers;
    std::vector<std::pair<std::string, std::string>> layerList;
};

OrderSpec buildOrder(const OrderTexts& texts, bool fixbugs, bool* truffleFixed);

/// Any mix of case; -1 for a name not listed.
int extraFromName(std::string_view name);
int barTypeFromName(std::string_view name);
int layerTypeFromName(std::string_view name);

}  // namespace kestrel::games::zephyr
