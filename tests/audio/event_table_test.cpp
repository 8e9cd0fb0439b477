/*
 * Checks the event table on its own, without playing a sound. A table is built either from a spec
 * of constant rows, whose lists are still text and whose references the constructor checks, or
 * straight from finished events. The tests then follow names and listed files through it and see
 * what comes back when they lead nowhere.
 */
#include "audio/event_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrel::audio {
namespace {

TEST(EventLists, KeepEmptyItemsExceptALastOne) {
    // A semicolon ends an item rather than standing between two, so "a;" is one item and ";" is
    // one empty item.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a"}}, {";a", {"", "a"}}, {";", {""}}};
    for (const auto& [text, items] : cases) EXPECT_EQ(splitList(text), items) << text;
    // Only the first bar divides a pair; an item without a bar leaves the second half empty.
    EXPECT_EQ(splitPairs("a|b|c;d"), (std::vector<SoundFile>{{"a", "b|c"}, {"d", ""}}));
}

TEST(EventTables, FindTheFirstEventOfANameBeforeAnyAlias) {
    constexpr EventSpec::Event kEvents[] = {{"a"}, {"b"}, {"a"}};
    // The event "a" hides the alias "a", and the first of the two rows for "c" wins. "d" leads to
    // an event that is not in the table, so it counts as not found.
    constexpr EventSpec::Alias kAliases[] = {{"a", "b", 1}, {"c", "b", 2, 30, 40}, {"c", "a"}, {"d", "gone"}};
    const EventTable table({.events = kEvents, .aliases = kAliases});
    const auto found = [&](const char* name) {
        const EventLookup lookup = table.find(name);
        EXPECT_EQ(lookup.event, lookup.index < 0 ? nullptr : &table.events()[lookup.index]);
        return std::tuple(lookup.index, lookup.viaAlias, lookup.stage, lookup.fadeInMs, lookup.fadeOutMs);
    };
    EXPECT_EQ(found("a"), std::tuple(0, false, 0, -1, -1));
    EXPECT_EQ(found("c"), std::tuple(1, true, 2, 30, 40));
    for (const char* name : {"C", "d"}) EXPECT_EQ(found(name), std::tuple(-1, false, 0, -1, -1));
}

TEST(EventTables, NameTheFileThatAnEventPlaysAsMusic) {
    const EventTable table(std::vector<AudioEvent>{
        {.name = "tune", .kind = EventKind::musicFile, .files = {"a", "b"}, .fileRes = {{"x/a.ogg", "y/a.ogg"}}},
        {.name = "plain", .kind = EventKind::musicFile, .files = {"c"}},
        {.name = "none", .kind = EventKind::musicFile},
        {.name = "sound", .kind = EventKind::oneshot, .files = {"d"}},
        {.name = "score", .kind = EventKind::music, .files = {"e"}}});
    EXPECT_EQ(table.musicFileOf("tune"), (SoundFile{"x/a.ogg", "y/a.ogg"}));
    EXPECT_EQ(table.musicFileOf("plain"), SoundFile{defaultAudioPath("c")});
    for (const char* name : {"none", "sound", "score", "gone"})
        EXPECT_EQ(table.musicFileOf(name), std::nullopt) << name;
}

TEST(EventTables, PairAFileByItsPlaceInItsList) {
    const AudioEvent event{
        .files = {"a", "b"}, .sweeteners = {"b", "a", "c"}, .fileRes = {{"1"}}, .sweetenerRes = {{"2"}, {"3"}}};
    EXPECT_EQ(event.findFileRes("a"), &event.fileRes.front());
    // "b" is second in files, which has only one resolved entry, so the search goes on to the
    // sweeteners, where it is first. "c" is third there against two entries and gets nothing.
    EXPECT_EQ(event.findFileRes("b"), &event.sweetenerRes.front());
    EXPECT_EQ(event.findFileRes("c"), nullptr);
}

TEST(EventTables, NameTheBrokenReference) {
    // Two files against one resolved pair.
    const EventSpec::Event unpaired{.name = "a", .files = "x;y", .fileRes = "x|z"};
    const EventSpec::Event stop{.name = "a", .stopTarget = "b"};
    const EventSpec::Arrangement arrangement{"c"};
    const EventSpec::Placement placement{"d"};
    const std::pair<EventSpec, const char*> cases[] = {
        {{.events = {&unpaired, 1}}, "event table: fileRes of a"},
        {{.events = {&stop, 1}}, "event table: stop target b"},
        {{.arrangements = {&arrangement, 1}}, "event table: arrangement c"},
        {{.clipPlacements = {&placement, 1}}, "event table: clip arrangement d"}};
    for (const auto& [spec, message] : cases) {
        try {
            const EventTable table(spec);
            ADD_FAILURE() << message;
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace kestrel::audio
