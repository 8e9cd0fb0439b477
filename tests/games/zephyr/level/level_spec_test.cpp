/*
 * Pins how level XML becomes a LevelSpec: what is read, what missing, broken or oversized values
 * turn into, and how damaged text is repaired. load() and order() wrap the parser for a whole
 * level and for a single order element; both repair by default and take fixbugs = false to read
 * the text as it stands. The result tells a level that loaded in part from one that did not load,
 * and reports each kind of repair by a flag of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <limits>

#include "games/zephyr/level/level_spec.h"

namespace kestrel::games::zephyr {
namespace {

using testing::ElementsAre;
using testing::Pair;

LevelLoadResult load(std::string_view text, LevelSpec& spec, bool fixbugs = true, int level = 7) {
    return loadLevelSpec(level, asBytes(text), fixbugs, spec);
}

/// An order element, parsed on its own.
OrderSpec order(std::string_view xml, bool fixbugs = true, bool* fixed = nullptr) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(std::string(xml).c_str()));
    return parseOrder(document.first_child(), fixbugs, fixed);
}

// Mixes repeated elements, tags in other case such as NAME and LAYER, untidy numbers and values
// out of range.
constexpr std::string_view kLevel = R"(<?xml version="1.0"?>
<level>
  <name>First</name><name>Harbour Rush</name>
  <location>iquitos</location>
  <minutes>2.9</minutes><seconds> 30</seconds>
  <goal>1500.5</goal><mastery>lots</mastery>
  <plot>intro</plot><plot>rival</plot>
  <upgrade category="counter" name="bell"/>
  <maxlayers>2</maxlayers>
  <lockdown min="10" max="20"/><lockdown min="40" max="55.5"/>
  <chocolatedecay>4</chocolatedecay><customerdecay>0.25</customerdecay>
  <!-- a comment -->
  <customer>
    <NAME>yachtsman</NAME><type>rich</type><Station>bar</Station>
    <start>12.5</start><decay>3</decay>
    <order type="kChocolate" shape="Truffle" mix="4" layers="7">
      <layer type="kBucketLayer" option="9"/><LAYER type="kToppingLayer" option="3"/><layer type="infusion"/>
    </order>
    <order type="sauce" shape="bar" layers="3"/>
  </customer>
  <zeppelin><order type="drink"/><Order type="chocolate"/></zeppelin>
  <zeppelin><order type="chocolate" shape="novelty"/></zeppelin>
  <Zeppelin><order type="chocolate"/></Zeppelin>
</level>)";

TEST(LevelFile, LoadsEveryElementOfALevel) {
    LevelSpec spec;
    const LevelLoadResult result = load(kLevel, spec);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.partial || result.orderRepaired || result.truffleFixed);

    EXPECT_EQ(spec.level, 7);
    // Of a repeated name or lockdown the last one counts, while plots are gathered in order.
    EXPECT_EQ(spec.name, "Harbour Rush");
    EXPECT_EQ(spec.location, "iquitos");
    // The fraction is cut off, so 2.9 gives 2. A blank in front of 30 does no harm, and a text
    // that is no number, like the mastery, gives 0.
    EXPECT_EQ(spec.minutes, 2);
    EXPECT_EQ(spec.seconds, 30);
    EXPECT_FLOAT_EQ(spec.goal, 1500.5F);
    EXPECT_EQ(spec.mastery, 0);
    EXPECT_THAT(spec.plots, ElementsAre("intro", "rival"));
    EXPECT_THAT(spec.upgrades, ElementsAre(Pair("bell", "counter")));
    EXPECT_TRUE(spec.prelevelPending);
    EXPECT_EQ(spec.maxLayers, 2);
    EXPECT_EQ(spec.lockdownMin, 40);
    EXPECT_FLOAT_EQ(spec.lockdownMax, 55.5F);
    EXPECT_EQ(spec.chocolateDecay, 4);
    EXPECT_FLOAT_EQ(spec.customerDecay, 0.25F);

    ASSERT_EQ(spec.customers.size(), 1U);
    const CustomerData& customer = *spec.customers[0];
    EXPECT_EQ(customer.name, "yachtsman");
    EXPECT_EQ(customer.type, "rich");
    EXPECT_EQ(customer.station, "bar");
    EXPECT_FLOAT_EQ(customer.start, 12.5F);
    EXPECT_EQ(customer.end, kNever);
    EXPECT_EQ(customer.decay, 3);
    EXPECT_EQ(customer.tip, -1);
    ASSERT_EQ(customer.orders.size(), 2U);
    // The fields are the type, the shape, five layer options, the mix and the layer count. The
    // topping's 3 lands in the last slot, the bucket layer's 9 reads as -1, and the infusion
    // without an option leaves its slot at -2. The 7 layers asked for become 3.
    EXPECT_EQ(customer.orders[0], (OrderSpec{0, 1, {-2, -2, -2, -1, 3}, 4, 3}));
    EXPECT_EQ(customer.orders[1], (OrderSpec{1, -2, {-2, -2, -2, -2, -2}, -1, -1}));

    ASSERT_EQ(spec.zeppelinOrders.size(), 2U);
    // extra holds the number of the order type: chocolate is 0, sauce 1 and drink 2. The Order and
    // Zeppelin tags with a capital add no entries here.
    EXPECT_EQ(spec.zeppelinOrders[0].extra, 2);
    EXPECT_EQ(spec.zeppelinOrders[1].shape, 2);
}

TEST(LevelFile, NarrowsNumbersBeyondAFloatToInfinity) {
    LevelSpec spec;
    load("<level><goal>1e300</goal><mastery>-1e300</mastery><minutes>99999999999</minutes></level>", spec);
    // The number is read wider than a float, and narrowing it gives infinity; the minutes stop at
    // the largest int instead.
    EXPECT_EQ(spec.goal, std::numeric_limits<float>::infinity());
    EXPECT_EQ(spec.mastery, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(spec.minutes, std::numeric_limits<int>::max());
}

TEST(LevelFile, ReadsOrdersByTheirTables) {
    // An order without a type keeps the defaults. Names match in any case and with or without the
    // leading k, and unknown layer types are skipped. A chocolate has at least 1 layer, so 0
    // becomes 1, while a drink ignores shape, layers and options.
    const struct {
        const char* xml;
        OrderSpec expected;
    } cases[] = {
        {R"(<order/>)", {}},
        {R"(<order type="CHOCOLATE"/>)", {0, -2, {-2, -2, -2, -2, -2}, -1, 1}},
        {R"(<order type="chocolate" layers="0" mix=""/>)", {0, -2, {-2, -2, -2, -2, -2}, -1, 1}},
        {R"(<order type="chocolate" shape="kBar" layers="2" mix="-3"/>)", {0, 0, {-2, -2, -2, -2, -2}, -3, 2}},
        {R"(<order type="chocolate"><layer type="topping"/><layer type="topping" option="5"/></order>)",
         {0, -2, {-2, -2, -2, -2, 5}, -1, 1}},
        {R"(<order type="chocolate"><layer type="kIngredient" option="1"/><layer type="bogus" option="2"/></order>)",
         {0, -2, {-2, 1, -2, -2, -2}, -1, 1}},
        {R"(<order type="drink" shape="truffle" layers="3"><layer type="topping" option="1"/></order>)",
         {2, -2, {-2, -2, -2, -2, -2}, -1, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(order(c.xml), c.expected) << c.xml;
}

TEST(LevelFile, ReadsTheMisspeltTruffleOnlyWhenRepairing) {
    bool fixed = false;
    EXPECT_EQ(order(R"(<order type="chocolate" shape="KTRUFFLER"/>)", true, &fixed).shape, 1);
    EXPECT_TRUE(fixed);
    // Cleared by hand, so that the check below covers the two calls that must not set it.
    fixed = false;
    EXPECT_EQ(order(R"(<order type="chocolate" shape="kTruffler"/>)", false, &fixed).shape, -2);
    EXPECT_EQ(order(R"(<order type="chocolate" shape="kTrufflers"/>)", true, &fixed).shape, -2);
    EXPECT_FALSE(fixed);

    LevelSpec spec;
    const auto result =
        load(R"(<level><customer><order type="chocolate" shape="kTruffler"/></customer></level>)", spec);
    EXPECT_TRUE(result.truffleFixed);
}

// Two orders are left open: one before a station tag, the other right before its customer ends.
constexpr std::string_view kUnclosed = R"(<level>
  <name>Rush</name>
  <customer><name>yachtsman</name>
    <order type="chocolate" shape="bar"><layer type="topping" option="2"/>
    <station>bar</station>
  </customer>
  <customer><name>last</name><order type="sauce"></customer>
  <minutes>3</minutes>
</level>)";

TEST(LevelFile, ClosesAnUnclosedOrderWhenRepairing) {
    LevelSpec spec;
    const LevelLoadResult repaired = load(kUnclosed, spec);
    EXPECT_TRUE(repaired.loaded);
    EXPECT_TRUE(repaired.orderRepaired);
    EXPECT_FALSE(repaired.partial);
    EXPECT_EQ(repaired.error, "");
    ASSERT_EQ(spec.customers.size(), 2U);
    EXPECT_EQ(spec.customers[0]->station, "bar");
    EXPECT_EQ(spec.customers[0]->orders[0].layerOption[4], 2);
    EXPECT_EQ(spec.customers[1]->orders[0].extra, 1);
    EXPECT_EQ(spec.minutes, 3);

    const LevelLoadResult asIs = load(kUnclosed, spec, false);
    EXPECT_TRUE(asIs.loaded);
    EXPECT_TRUE(asIs.partial);
    EXPECT_FALSE(asIs.orderRepaired);
    EXPECT_THAT(asIs.error, testing::StartsWith("XML parse error: "));
    // The name stands before the damage and is kept; the minutes stand after it and are lost. The
    // 3 of the first load is gone too, since a load does not keep what the spec held.
    EXPECT_EQ(spec.name, "Rush");
    EXPECT_EQ(spec.minutes, 0);
}

TEST(LevelFile, RepairsOnlyBeforeTheNextForeignTag) {
    bool inserted = false;
    // Layer tags belong inside an order, so the closing tag goes before the first other one, here
    // b. In the last case the parent's closing tag plays that part.
    EXPECT_EQ(repairUnclosedOrder("<a><order x='1'><layer/><layer></layer><b/></a>", &inserted),
              "<a><order x='1'><layer/><layer></layer></order><b/></a>");
    EXPECT_TRUE(inserted);
    inserted = false;
    // An order inside a comment, one that is closed already and a lone bracket at the end all
    // leave the text as it is.
    const std::string untouched = "<?xml version='1.0'?><!-- <order> --><a><order></order><!x></a> tail <";
    EXPECT_EQ(repairUnclosedOrder(untouched, &inserted), untouched);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(repairUnclosedOrder("<c><order></c>", &inserted), "<c><order></order></c>");
}

TEST(LevelFile, ReportsFilesThatAreNoLevel) {
    // The parser's message may go on after the prefix, so only the start is compared. The root
    // name is matched with its case, unlike the tags inside a customer, so Level is refused.
    const struct {
        std::string_view text;
        const char* error;
    } cases[] = {
        {"<Level><name>x</name></Level>", "no <level> root"},
        {"", "XML parse error: No document element found"},
        {"<other><name>x", "XML parse error: "},
    };
    for (const auto& c : cases) {
        LevelSpec spec;
        // A failed load must still clear what the spec held and set the new level number.
        spec.name = "stale";
        const LevelLoadResult result = load(c.text, spec, true, 3);
        EXPECT_FALSE(result.loaded) << c.text;
        EXPECT_THAT(result.error, testing::StartsWith(c.error)) << c.text;
        EXPECT_EQ(spec.name, "");
        EXPECT_EQ(spec.level, 3);
        EXPECT_FALSE(spec.prelevelPending);
    }
    EXPECT_EQ(levelFileName(4), "levels/level04.xml");
}

}  // namespace
}  // namespace kestrel::games::zephyr
