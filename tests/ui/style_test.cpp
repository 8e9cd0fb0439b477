/*
 * Checks the typed lookups of MapStyle, the order in which its entries are walked, and the readers
 * that turn entries into integers, colours and points.
 */
#include <climits>

#include "ui/style_values.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

TEST(MapStyles, ConvertNothing) {
    const MapStyle style{{"zero", 0}, {"two", 2}, {"text", "5"}, {"list", Numbers{1}}, {"frame.2", "second"}};
    EXPECT_EQ(style.number("two"), 2);
    EXPECT_EQ(style.number("text"), std::nullopt);
    EXPECT_EQ(style.string("two"), std::nullopt);
    EXPECT_EQ(style.child("list"), nullptr);
    EXPECT_EQ(style.strings("list", 1), std::nullopt);
    EXPECT_EQ(style.indexedString("frame", 2), "second");

    EXPECT_EQ(style.boolean("two"), true);
    EXPECT_EQ(style.boolean("zero"), false);
    // An entry that is present but not a number reads as false; just an absent one gives no value,
    // so callers can tell the two apart.
    EXPECT_EQ(style.boolean("text"), false);
    EXPECT_EQ(style.boolean("absent"), std::nullopt);
}

TEST(MapStyles, ListsAreCutOrFilledToTheCount) {
    const MapStyle style{{"numbers", Numbers{0.2, 0.3}}, {"strings", Strings{"a"}}};
    EXPECT_EQ(style.numbers("numbers", 4, 1), (Numbers{0.2, 0.3, 1, 1}));
    EXPECT_EQ(style.numbers("numbers", 1, 1), Numbers{0.2});
    EXPECT_EQ(style.strings("strings", 2), (Strings{"a", ""}));
}

TEST(MapStyles, ItemsCountFromOneAndChildrenOutliveTheirParent) {
    std::unique_ptr<Style> child;
    {
        const MapStyle style = MapStyle::list({7, "text", MapStyle{{"n", 1}}});
        EXPECT_EQ(style.numberAt(1), 7);
        EXPECT_EQ(style.stringAt(2), "text");
        // Index 0 and index 4 lie outside the three items, and item 1 is a number, so none of them
        // is a child.
        for (const int index : {0, 1, 4}) EXPECT_EQ(style.childAt(index), nullptr) << index;
        child = style.childAt(3);
    }
    EXPECT_EQ(child->number("n"), 1);
}

TEST(MapStyles, AreWalkedItemsFirstAndThenByKey) {
    // The walks visit keys in sorted order, not in the order written here. The default-made table
    // under "e" is passed to no callback; the first one relies on that, because it dereferences
    // "id" unchecked.
    MapStyle style{{"d", 3}, {"b", 0.5}, {"a", MapStyle{{"id", "named"}}}, {"c", Numbers{1}}, {"e", MapStyle::Table()}};
    style.items = {MapStyle{{"id", "item"}}, 4};
    Lines seen;
    style.forEachChild([&](const Style& table) { seen.push_back(*table.string("id")); });
    EXPECT_EQ(take(seen), (Lines{"item", "named"}));
    style.forEachNumber([&](const std::string& key, double) { seen.push_back(key); });
    EXPECT_EQ(take(seen), (Lines{"b", "d"}));
    style.forEachEntry([&](const std::string& key, const Style* table, const std::optional<std::string>& text) {
        // A list such as "c" arrives with neither table nor text, while numbers arrive as text.
        seen.push_back(key + "=" + text.value_or(table ? "table" : "none"));
    });
    EXPECT_EQ(take(seen), (Lines{"a=table", "b=0.5", "c=none", "d=3"}));
}

TEST(StyleValues, SaturateAndFillWhatIsMissing) {
    const MapStyle style{{"huge", 1e300},
                         {"color", Numbers{0.5, 0}},
                         {"path", MapStyle::list({MapStyle::list({1, 2}), "skipped", MapStyle::list({3})})}};
    EXPECT_EQ(readInt(style, "huge"), INT_MAX);
    EXPECT_EQ(str(*readColor(style, "color")), "0.5,0,1,1");
    // The string is skipped because it is not a list, and a missing y becomes 0, whereas missing
    // colour parts become 1.
    EXPECT_EQ(readPoints(style, "path"), (std::vector<gfx::PointF>{{1, 2}, {3, 0}}));
}

}  // namespace
}  // namespace kestrel::ui
