/*
 * Feeds text in the format of aurellite.spec to the parser and checks the events, the messages and
 * the merged table that result. An event is a header line followed by play, stop and call lines,
 * and its kind is worked out from their combined effect, measured against the other sounds the
 * text plays. A call reaches only events defined on earlier lines, so the tests put their helper
 * blocks first. parseEventSpec handles the text alone, buildEventTableFromSpec joins the result
 * with a built-in table, and loadEventSpecFile first fetches the text from the asset store.
 */
#include "audio/event_spec.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "support/assets/test_assets.h"

namespace kestrel::audio {
namespace {

using Lines = std::vector<std::string>;

// The blank line at the end is needed: it closes the event, and a header without one before it is
// an error.
std::string block(const std::string& name, const std::string& entries) {
    return ":\"" + name + "\"\n" + entries + "\n\n";
}

std::string callTo(int number) {
    return '"' + std::to_string(number) + "\"\n";
}

Lines namesIn(const EventTable& table) {
    Lines names;
    for (const AudioEvent& event : table.events()) names.push_back(event.name);
    return names;
}

TEST(EventSpecFile, DerivesAnEventFromWhatItDoes) {
    // Sets the scene for the cases: the environments are w and r, and the only music besides a
    // case's own is m. Calm stops w alone, which is not enough to count as stopping the
    // environments.
    const std::string earlier = block("wind", "play Environments w loop") + block("rain", "play Environments r") +
                                block("tune", "play Music m") + block("calm", "stop w") + block("pop", "play Sfx p");
    const AudioEvent unknown{.kind = EventKind::unknownEffect};
    // A stop has to cover its whole group. Calm with "stop r" ends both w and r, so it stops the
    // environments; playing w and stopping r is a change of environment; rain, which plays r and
    // leaves w running, fits no kind. For effects, stopping the same file once makes a oneshot
    // restart. Commas, tabs and a carriage return separate words, and LOOP may be in capitals, but
    // "sfx" is not taken for Sfx.
    const std::pair<const char*, AudioEvent> cases[] = {
        {"play Sfx a", {.kind = EventKind::oneshot, .files = {"a"}}},
        {"play,\tSfx,, a LOOP \r", {.kind = EventKind::loop, .files = {"a"}}},
        {"stop a\nplay Sfx a", {.kind = EventKind::oneshot, .files = {"a"}, .restarts = true}},
        {"\"pop\"\nstop p", {.kind = EventKind::oneshot, .files = {"p"}, .restarts = true}},
        {"play Music a loop\nstop m",
         {.kind = EventKind::musicFile, .bus = Bus::music, .files = {"a"}, .musicLoops = true}},
        {"\"wind\"\nstop r", {.kind = EventKind::environment, .bus = Bus::env, .files = {"w"}}},
        {"play sfx a", {.kind = EventKind::none, .files = {"a"}}},
        {"\"calm\"\nstop r\nstop m", {.kind = EventKind::stop, .bus = Bus::env, .stopMode = StopMode::kEnvironments}},
        {"\"calm\"\nstop m", {.kind = EventKind::stop, .bus = Bus::music, .stopMode = StopMode::kMusic}},
        {"", unknown},
        {"\"calm\"", unknown},
        {"\"rain\"", unknown},
        {"\"pop\"\n\"pop\"", unknown},
        {"play Sfx a\nstop b", unknown},
        {"play Sfx a\nstop a\nstop a", unknown},
        {"play Sfx a loop\nstop a", unknown}};
    // Leaves out the name and the file resources, which the expected events do not fill in.
    const auto traits = [](const AudioEvent& e) {
        return std::tuple(e.kind, e.bus, e.files, e.stopMode, e.restarts, e.musicLoops);
    };
    for (const auto& [entries, expected] : cases) {
        const ParsedEventSpec spec = parseEventSpec(earlier + block("x", entries));
        // An event that fits no kind is not an error.
        EXPECT_EQ(spec.errors, 0) << entries;
        EXPECT_EQ(traits(spec.events.back()), traits(expected)) << entries;
    }
    EXPECT_EQ(parseEventSpec(":\"x\"\nplay Sfx s/a.ogg").events.at(0).fileRes,
              std::vector<SoundFile>{{"aurel/s/a.ogg"}});
}

TEST(EventSpecFile, ReportsEachFaultWithItsLineAndGoesOn) {
    constexpr const char* kText = R"(: "a"
play Sfx a
:""
:"a"
:"b"
"a"
"a" again
play Sfx
play Sfx a twice
stop a b
PLAY Sfx a
  play Sfx a
play Sfx a

:"empty"

:"a"
"a")";
    Lines messages;
    const EventTable table = buildEventTableFromSpec(kText, EventTable::empty(), &messages);
    const std::string at = "[audio] aurellite.spec:";
    EXPECT_EQ(messages, (Lines{at + "1: malformed event header", at + "2: line outside an event",
                               at + "3: malformed event header",
                               at + "5: event header inside event \"a\" (no blank line before it)",
                               at + "6: call to \"a\", which is not defined on an earlier line: dropped",
                               at + "7: malformed call", at + "8: bad play entry", at + "9: bad play entry",
                               at + "10: bad stop entry", at + "11: unknown directive", at + "12: unknown directive",
                               at + "17: event \"a\" is already defined: dropped",
                               at + "15: event \"empty\" has no engine equivalent: it does nothing",
                               at + " 2 events, 11 errors, 1 duplicates dropped, 1 without an engine equivalent"}));
    EXPECT_EQ(table.find("a").event->kind, EventKind::oneshot);
}

TEST(EventSpecFile, FollowsDoublingAndEndlessCallsWithoutWritingThemOut) {
    std::string doubling = block("tune", "play Music m") + block("0", "stop m");
    // Each event calls the one before it twice, so writing the calls out would give 2 to the power
    // of 80 stops.
    for (int i = 1; i <= 80; ++i) doubling += block(std::to_string(i), callTo(i - 1) + callTo(i - 1));
    EXPECT_EQ(parseEventSpec(doubling).events.back().stopMode, StopMode::kMusic);

    std::string chain = block("0", "play Sfx a");
    // A chain this long would risk the stack if each call were followed by recursion.
    for (int i = 1; i <= 50000; ++i) chain += block(std::to_string(i), callTo(i - 1));
    EXPECT_EQ(parseEventSpec(chain).events.back().files, Lines{"a"});
}

TEST(EventSpecFile, StopsTheMusicOnlyByStoppingEveryOneOfManyFiles) {
    std::string text = block("0", "");
    for (int i = 1; i <= 600; ++i) {
        const std::string file = std::to_string(i);
        // Event i stops the files 1 to i, by way of the event before it. Event 599 leaves file 600
        // playing and so has no kind, while 600 covers them all.
        text += block("play " + file, "play Music " + file) + block(file, callTo(i - 1) + "stop " + file);
    }
    const EventTable table = buildEventTableFromSpec(text, EventTable::empty());
    EXPECT_EQ(table.find("599").event->kind, EventKind::unknownEffect);
    EXPECT_EQ(table.find("600").event->kind, EventKind::stop);
}

TEST(EventSpecFile, ReplacesAllButTheEnginesOwnEvents) {
    // Kept are direct, volume and pause events, and those of kind none on the direct bus. Click
    // and mute are dropped, and Pause gives way to the one in the file.
    constexpr EventSpec::Event kBuiltin[] = {{"click", EventKind::oneshot}, {"bang", EventKind::direct},
                                             {"mute", EventKind::none},     {"key", EventKind::none, Bus::direct},
                                             {"level", EventKind::volume},  {"Pause", EventKind::pause},
                                             {"Unpause", EventKind::pause}};
    const EventTable builtin({.events = kBuiltin});
    test::TestAssets assets;
    // Without a spec file the built-in table comes back unchanged, and no Stop_Music is added.
    EXPECT_EQ(namesIn(*loadEventSpecFile(assets.store(), builtin)), namesIn(builtin));

    assets.write("aurel/aurellite.spec", block("Pause", "play Sfx a"));
    std::string error;
    ASSERT_TRUE(app::openLogFile(assets.userFolder().utf8("log.txt"), error)) << error;
    const auto table = loadEventSpecFile(assets.store(), builtin);
    // Closed before it is read, so that its lines are in the file.
    app::closeLogFile();
    EXPECT_EQ(namesIn(*table), (Lines{"Pause", "bang", "key", "level", "Unpause", "Stop_Music"}));
    EXPECT_EQ(table->events().back().stopMode, StopMode::kMusic);
    EXPECT_NE(assets.userFolder().read("log.txt").find("aurellite.spec: 1 events, 0 errors"), std::string::npos);

    // A Stop_Music defined by the text itself is not joined by a second one.
    EXPECT_EQ(namesIn(buildEventTableFromSpec(block("Stop_Music", ""), EventTable::empty())), Lines{"Stop_Music"});
}

}  // namespace
}  // namespace kestrel::audio
