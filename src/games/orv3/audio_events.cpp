/*
 * Holds built-in sound data as constant tables and turns them, once, into an EventTable. Small
 * constexpr helpers build the rows for events, music arrangements and section placements, while
 * aliases map further names to music events. The tables refer to one another by event and file
 * names alone, so a renamed event or file has to change in each table that mentions it. buildTable
 * copies the events, adds paths worked out through storedName and pairList, and passes all four
 * tables on; builtinEventSpec keeps the result for the rest of the run.
 */
#include "games/orv3/audio_events.h"

#include <algorithm>
#include <deque>
#include <iterator>

// The names of the files are the game's own, misspellings included.
namespace kestrel::audio {
namespace {

using Event = EventSpec::Event;
using Arrangement = EventSpec::Arrangement;
using Text = std::string_view;

// The bounds, in milliseconds, that environment copies to sweetenerMinMs and sweetenerMaxMs. The
// lower one comes first: baghdad has 1140 and 5140. Both are -1 in casino_ambience, the one
// environment that lists no sweeteners.
struct Pauses {
    int minMs;
    int maxMs;
};

// One pair type serves two sets of fields: environment copies it to fadeInMs and fadeOutMs, music
// to musicInMs and musicOutMs. Only the order in the braces tells the two numbers apart, in before
// out. Some music rows have -1 as the out value; no environment row does.
struct Fades {
    int inMs;
    int outMs;
};

// The braces fill Event by position, in the order name, kind, bus, volume, files. A change to the
// order of those members in EventSpec::Event therefore affects this line and the hand-written rows
// of kEvents as well. The volume may exceed 1, as it does for crate_with_money.
constexpr Event oneshot(Text name, Text file, float volume = 1) {
    return {name, EventKind::oneshot, Bus::sfx, volume, file};
}

// Sets neither bus nor volume, so a loop takes the defaults that Event declares for them. The
// fades are plain ints here, in before out: win_money gets 401 and 1501, and machine_spin passes
// -1 for both.
constexpr Event loop(Text name, Text file, int fadeInMs, int fadeOutMs) {
    return {.name = name, .kind = EventKind::loop, .files = file, .fadeInMs = fadeInMs, .fadeOutMs = fadeOutMs};
}

constexpr Event environment(Text name, Text file, Text sweeteners, Pauses pauses, Fades fades, float variance) {
    return {.name = name,
            .kind = EventKind::environment,
            .bus = Bus::env,
            .files = file,
            .sweeteners = sweeteners,
            .sweetenerMinMs = pauses.minMs,
            .sweetenerMaxMs = pauses.maxMs,
            .fadeInMs = fades.inMs,
            .fadeOutMs = fades.outMs,
            .volumeVariance = variance};
}

// Lists the files of a piece without saying what part each one plays; that comes from the row of
// the same event in kArrangements. The order can therefore differ between ports: Kona_ lists its
// sting first, belize_ the percussion layer.
constexpr Event music(Text name, Text files, Fades fades, float volume = 1) {
    return {.name = name,
            .kind = EventKind::music,
            .bus = Bus::music,
            .volume = volume,
            .files = files,
            .musicInMs = fades.inMs,
            .musicOutMs = fades.outMs};
}

// The target is either the name of one event, as in Stop_win_money, or a word with @ in front that
// names no event of this table, as in Stop_Music. The loops machine_spin, win_money and
// travel_plane each have a stop event, so renaming one of them means changing its target too.
constexpr Event stop(Text name, Bus bus, Text target) {
    return {.name = name, .kind = EventKind::stop, .bus = bus, .stopTarget = target};
}

// Semicolons separate the files of a list. A list that runs over two lines is a single literal to
// the compiler, so the first line has to end with a semicolon, or two names would fuse into
// launch_gears_2.ogglaunch_pop_1.ogg. Event and file numbers don't always agree:
// ingredient_match_1 to ingredient_match_5 use the files numbered 3 to 7. Direct rows hold paths
// with a folder, which buildTable leaves alone, and rows of kind none list no file. Hand-written
// rows that end early leave the remaining members at their defaults.
constexpr Event kEvents[] = {
    oneshot("award_fanfare", "award fanfare.ogg"),
    oneshot("board_clear_bonus", "board_clear_bonus.ogg"),
    oneshot("button_click", "button_click.ogg"),
    oneshot("button_rollover", "button_rollover.ogg"),
    oneshot("buy", "buy.ogg"),
    oneshot("chocolate_counted", "chocolate_counted.ogg"),
    oneshot("clock_tick", "clock_tick.ogg"),
    oneshot("crate_click", "crate_click.ogg"),
    oneshot("crate_no_money", "crate_no_money.ogg"),
    oneshot("crate_with_money", "crate_with_money.ogg", 1.02435994f),
    oneshot("game_over", "game_over.ogg"),
    oneshot("ingredient_appear", "ingredient_appear.ogg"),
    oneshot("ingredient_color_match_1", "ingredient_color_match_1.ogg", 0.688964009f),
    oneshot("ingredient_color_match_2", "ingredient_color_match_2.ogg", 0.739835978f),
    oneshot("ingredient_color_match_3", "ingredient_color_match_3.ogg", 0.688964009f),
    oneshot("ingredient_color_match_4", "ingredient_color_match_4.ogg", 0.739835978f),
    oneshot("ingredient_color_match_5", "ingredient_color_match_5.ogg"),
    oneshot("ingredient_complete", "ingredient_complete.ogg", 0.383332014f),
    oneshot("ingredient_complete_colormatch", "ingredient_complete_colormatch.ogg"),
    oneshot("ingredient_complete_full_bonus", "ingredient_complete_full_bonus.ogg"),
    oneshot("ingredient_failure_1", "ingredient_failure_1.ogg"),
    oneshot("ingredient_failure_2", "ingredient_failure_2.ogg"),
    oneshot("ingredient_failure_3", "ingredient_failure_3.ogg"),
    oneshot("ingredient_failure_4", "ingredient_failure_4.ogg"),
    oneshot("ingredient_failure_5", "ingredient_failure_5.ogg"),
    oneshot("ingredient_failure_6", "ingredient_failure_6.ogg"),
    oneshot("ingredient_failure_7", "ingredient_failure_7.ogg"),
    oneshot("ingredient_failure_8", "ingredient_failure_8.ogg"),
    oneshot("ingredient_failure_factory_shutdown", "ingredient_failure_factory_shutdown.ogg"),
    oneshot("ingredient_match_0", "match_ingredient_0.ogg"),
    oneshot("ingredient_match_1", "ingredient_match_3.ogg", 0.758952975f),
    oneshot("ingredient_match_2", "ingredient_match_4.ogg", 0.817350984f),
    oneshot("ingredient_match_3", "ingredient_match_5.ogg", 0.744839013f),
    oneshot("ingredient_match_4", "ingredient_match_6.ogg", 0.787611008f),
    oneshot("ingredient_match_5", "ingredient_match_7.ogg", 0.730985999f),
    oneshot("ingredient_success_1", "ingredient_success_1.ogg", 0.766295016f),
    oneshot("ingredient_success_2", "ingredient_success_2.ogg", 0.766295016f),
    oneshot("ingredient_success_3", "ingredient_success_3.ogg", 0.701344013f),
    oneshot("ingredient_success_4", "ingredient_success_4.ogg", 0.766295016f),
    oneshot("ingredient_success_5", "ingredient_success_5.ogg", 0.766295016f),
    {"launch", EventKind::random, Bus::sfx, 0.416220009f,
     "launch_base_1.ogg;launch_base_2.ogg;launch_base_3.ogg;launch_gears_1.ogg;launch_gears_2.ogg;"
     "launch_pop_1.ogg;launch_pop_2.ogg;launch_pop_3.ogg;launch_pop_4.ogg;launch_pop_5.ogg"},
    loop("machine_spin", "machine_spin.ogg", -1, -1),
    oneshot("major_award_fanfare", "major_award_fanfare.ogg"),
    oneshot("money_in_account", "money_in_account.ogg"),
    oneshot("negative_haggle", "negative_haggle.ogg"),
    oneshot("positive_haggle", "poitive_haggle.ogg"),
    oneshot("pull_lever", "pull_lever.ogg"),
    oneshot("quest_complete", "quest_complete.ogg"),
    oneshot("quest_requirements_met", "quest_requirements_met.ogg"),
    oneshot("randomize", "randomize.ogg"),
    oneshot("recycler", "recycler.ogg"),
    oneshot("sell", "sell.ogg"),
    oneshot("slots_win_3_in_row", "slots_win_3_in_row.ogg"),
    oneshot("slots_win_4_in_row", "slots_win_4_in_row.ogg"),
    oneshot("snatch", "snatch.ogg"),
    oneshot("spin_stop", "spin_stop.ogg"),
    oneshot("start_bell", "start_bell.ogg"),
    loop("travel_plane", "travel_plane.ogg", 1601, 1601),
    oneshot("whistle", "whistle.ogg"),
    loop("win_money", "win_money.ogg", 401, 1501),

    environment("baghdad", "city.ogg", "bird3.ogg;car_by_4.ogg;car_by_6.ogg;car_horn_2.ogg;dog_bark_2.ogg",
                {1140, 5140}, {1201, 1301}, 0),
    environment("bali", "waterfront city.ogg", "bird1.ogg;bird3.ogg;bird5.ogg;wave1.ogg;wave3.ogg;wind2.ogg",
                {1130, 4830}, {1301, 1201}, 0),
    environment("bank", "bank.ogg", "cash.ogg;coin2.ogg;coin5.ogg;money.ogg", {1210, 3210}, {501, 1301}, 0.305f),
    environment("belize", "jungle.ogg", "bird1.ogg;bird3.ogg;bird5.ogg;insect3.ogg;tree_frog_1.ogg", {1900, 6000},
                {1501, 1201}, 0),
    environment("bogota", "city.ogg", "car_by_4.ogg;car_by_6.ogg;car_horn_2.ogg;horn.ogg", {1300, 5100}, {1501, 1401},
                0.015f),
    environment("capetown", "waterfront city.ogg", "seagull1.ogg;water_splash_3.ogg;wave1.ogg;wave3.ogg;wind2.ogg",
                {1000, 3500}, {1401, 1301}, 0.12f),
    environment("casino_ambience", "casino_ambience.ogg", "", {-1, -1}, {1101, 1101}, 0),
    environment("douala", "jungle.ogg", "bird1.ogg;bird3.ogg;bird5.ogg", {940, 4750}, {1401, 1401}, 0),
    environment("falkland_islands", "waterfront city.ogg",
                "bird7.ogg;seagull1.ogg;water_splash_3.ogg;wave1.ogg;wave3.ogg;wind2.ogg", {1000, 3400}, {1401, 1401},
                0.185f),
    environment("gobi_desert", "desert.ogg", "bird7.ogg;birds_cicadas.ogg;insect3.ogg;wind2.ogg", {1100, 4900},
                {1301, 1301}, 0),
    environment("havana", "city.ogg", "bird3.ogg;car_by_4.ogg;car_by_6.ogg;car_horn_2.ogg;horn.ogg", {1000, 4000},
                {1401, 1401}, 0.17f),
    environment("kona", "waterfront city.ogg", "seagull1.ogg;wave1.ogg;wave3.ogg", {1140, 4140}, {1401, 1401}, 0.165f),
    environment("las_vegas", "city.ogg", "car_by_4.ogg;car_by_6.ogg;horn.ogg", {1090, 4090}, {1401, 1401}, 0.13f),
    environment("lima", "waterfront city.ogg", "car_by_4.ogg;car_by_6.ogg;wave1.ogg", {1110, 4590}, {1301, 1401}, 0.2f),
    environment("market", "market.ogg", "chain.ogg;coin2.ogg;coin5.ogg;drop_bag2.ogg;footsteps.ogg", {1100, 2400},
                {701, 1601}, 0.135f),
    environment("morocco", "city.ogg", "car_by_4.ogg;car_by_6.ogg;dog_bark_2.ogg;horn.ogg", {1020, 2920}, {1301, 1301},
                0.105f),
    environment("plantation", "jungle.ogg", "bird1.ogg;bird3.ogg;bird5.ogg;bird7.ogg;birds_cicadas.ogg;insect3.ogg",
                {1000, 2200}, {801, 1801}, 0.12f),
    environment("reykjavik", "waterfront city.ogg", "seagull1.ogg;water_splash_3.ogg;wave1.ogg", {1512, 3902},
                {1401, 1401}, 0),
    environment("san_francisco", "city.ogg", "boat_horn_2.ogg;car_by_4.ogg;car_by_6.ogg;seagull1.ogg", {1100, 4000},
                {1301, 1501}, 0.215f),
    environment("test_kitchen", "bank.ogg", "bottle2.ogg;cut.ogg;pour.ogg;untensils2.ogg;untensils4.ogg", {1150, 4450},
                {1401, 1501}, 0.255f),
    environment("tokyo", "city.ogg", "car_by_4.ogg;car_by_6.ogg;dog_bark_2.ogg", {1200, 2900}, {1301, 1301}, 0.13f),
    environment("toronto", "city.ogg", "car_by_4.ogg;car_by_6.ogg;dog_bark_2.ogg", {1500, 3810}, {1201, 1201}, 0),
    environment("uluru", "desert.ogg", "birds_cicadas.ogg;insect3.ogg;wind2.ogg", {1160, 4400}, {1201, 1601}, 0.16f),
    environment("wellington", "city.ogg", "bird1.ogg;car_by_4.ogg;car_by_6.ogg;dog_bark_2.ogg", {800, 4400},
                {1261, 1601}, 0.05f),
    environment("zurich", "city.ogg", "bird1.ogg;bird3.ogg;bird5.ogg;dog_bark_2.ogg;footsteps.ogg", {1000, 3200},
                {1101, 1201}, 0),

    music("O3 Gameplay 1",
          "O3G1_Bass.ogg;O3G1_Brass.ogg;O3G1_Drums.ogg;O3G1_Glock.ogg;O3G1_Piano.ogg;O3G1_Sax.ogg;"
          "O3G1_Vibes.ogg;O3G1_Xylo.ogg",
          {1300, -1}),
    music("O3 Gameplay 2",
          "O3G2_Brass.ogg;O3G2_Cymbal.ogg;O3G2_Drums.ogg;O3G2_Glock.ogg;O3G2_HornLine.ogg;"
          "O3G2_Percussion.ogg;O3G2_Piano.ogg;O3G2_Vibes.ogg;O3G2_Bass.ogg",
          {1500, 1500}),
    music("O3 Gameplay 3",
          "O3G3_Bass.ogg;O3G3_Brass.ogg;O3G3_Drums.ogg;O3G3_Glock.ogg;O3G3_Percussion.ogg;O3G3_Piano.ogg;"
          "O3G3_Pizz.ogg;O3G3_Vibes.ogg;O3G3_Xylo.ogg",
          {2720, -1}),
    music("Kona_", "Kona_Hawaii_2.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {2700, 2380}),
    music("Zurich_", "Zurich_v3.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg", {2820, -1}),
    music("baghdad_", "O3_Sting_Baghdad_V2.ogg;Ce_MapPERCUSSIVELAYER.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg",
          {1800, 1210}),
    music("bali_", "O3_Sting_Bali_V2.ogg;Ce_MapPERCUSSIVELAYER.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg",
          {1100, 1100}),
    music("belize_", "Ce_MapPERCUSSIVELAYER.ogg;STING_Belize.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg", {2480, -1}),
    music("bogota_", "STING_BogotaColombia.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg;Ce_MapPERCUSSIVELAYER.ogg",
          {2700, -1}),
    music("capetown_", "Capetown_SouthAfrica_2.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1400, 1170}),
    music("choco_making_game", "O3_Mini1_NEWENDING3-TiSh_02.ogg;O3_Minigame1_Intro.ogg;O3_Minigame1_Bpdy_60sec.ogg",
          {2100, 1800}, 1.352952f),
    music("coffee_making", "O3_MG2_IntroNoPiano.ogg;O3_Mini2_NEWEND3-TiSh_01.ogg;O3_Minigame2_Body_60secs.ogg",
          {1760, -1}, 1.30560803f),
    music("douala_", "Douala_Cameroon_3.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1850, 1700}),
    music("falklands_", "STING_FalklandIslands.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg;Ce_MapPERCUSSIVELAYER.ogg",
          {2510, -1}),
    music("gobi", "STING_GobiDesert.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1400, 1300}),
    music("havana_", "Havana_Cuba_2.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg;Ce_MapPERCUSSIVELAYER.ogg",
          {3000, 1600}),
    music("las_vegas_", "Ce_MapMELODICLAYER.ogg;STING_LasVegas.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg",
          {2200, -1}),
    music("lima_", "STING_LimaPeru.ogg;Ce_MapPERCUSSIVELAYER.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg",
          {1500, 1830}),
    music("main_menu_", "Main_Menu_v2.ogg", {1260, -1}),
    music("map_", "Ce_MapMELODICLAYER.ogg;Ce_MapPERCUSSIVELAYER.ogg", {2210, -1}),
    music("reykjavik_", "Reykjavik_Iceland_4.ogg", {1000, 1000}),
    music("san_francisco_",
          "O3_Sting_SanFran__V2.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg;Ce_MapPERCUSSIVELAYER.ogg", {1110, 1100}),
    music("tangiers_", "STING_TangiersMorocco.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {2760, 1000}),
    music("tokyo_", "STING_Tokyo.ogg;Ce_MapPERCUSSIVELAYER.ogg;Ce_MapMELODICLAYER.ogg;portmusicFADE.ogg", {1500, 1400}),
    music("toronto_", "STING_TorontoCanada.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1100, 1300}),
    music("uluru_", "STING_UluruAustrailia.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1460, 1510}),
    music("wellington_", "STING_WellingtonNZ.ogg;Ce_MapPERCUSSIVELAYER.ogg;portmusicFADE.ogg;Ce_MapMELODICLAYER.ogg",
          {1860, 1400}),

    {"ui_click", EventKind::direct, Bus::direct, 1, "aurel/ui_click.ogg"},
    {"aurel/ui_click.ogg", EventKind::none, Bus::direct},
    {"sfx/main_rollover.ogg", EventKind::none, Bus::direct},
    {"firework1", EventKind::direct, Bus::direct, 1, "sfx/firework1.ogg"},
    {"firework2", EventKind::direct, Bus::direct, 1, "sfx/firework2.ogg"},
    {"firework3", EventKind::direct, Bus::direct, 1, "sfx/firework3.ogg"},
    {"firework4", EventKind::direct, Bus::direct, 1, "sfx/firework4.ogg"},
    {"firework5", EventKind::direct, Bus::direct, 1, "sfx/firework5.ogg"},
    {"sfx_typing_01", EventKind::none, Bus::direct},
    {"sfx_typing_02", EventKind::none, Bus::direct},
    {"sfx_typing_03", EventKind::none, Bus::direct},
    {"sfx_typing_04", EventKind::none, Bus::direct},
    {"sfx/hsq_splash.ogg", EventKind::none, Bus::sfx},
    {"sfx/slot_accept.ogg", EventKind::none, Bus::sfx},
    stop("Stop_Music", Bus::music, "@Music"),
    stop("Stop_Environments", Bus::env, "@Environments"),
    stop("Stop_machine_spin", Bus::sfx, "machine_spin"),
    stop("Stop_win_money", Bus::sfx, "win_money"),
    stop("Stop_travel_plane", Bus::sfx, "travel_plane"),
    {"Stop_conveyor_belt_loop", EventKind::none, Bus::sfx},
    {"Music Volume", EventKind::volume, Bus::music},
    {"Sfx Volume", EventKind::volume, Bus::sfx},
    {"Environments Volume", EventKind::volume, Bus::env},
    {"Pause", EventKind::pause, Bus::sfx},
    {"Unpause", EventKind::pause, Bus::sfx},
};

// The two layers shared by map_ and the themes built with portTheme. The names are spelled as in
// kEvents: the change that storedName makes to the melodic layer goes into the events' paths, not
// into this list.
constexpr Text kMapLayers = "Ce_MapMELODICLAYER.ogg;Ce_MapPERCUSSIVELAYER.ogg";

/// What it sounds like is in `kPlacements`.
constexpr Arrangement gameplayTheme(Text event, Text layers, int lengthFrames) {
    // The layers repeat the file list of the event's row in kEvents, so both lists have to change
    // together. The length is given by hand and isn't worked out from the sections: theme 2 has
    // exactly 4 * 747320 = 2989280 frames, but theme 1 has 4208085 where its sections cover 5 *
    // 839048 = 4195240.
    return {.event = event, .note = "inferred", .layers = layers, .loops = true, .lengthFrames = lengthFrames};
}

// The sting, the length and the looping vary from port to port; layers, sting layer, tail and
// layer start are common to all. The lengths given, like those of map_ and reykjavik_, are whole
// multiples of 92034 frames, and the layer start of 276102 is three times that number. Kona_ has
// 21 * 92034 = 1932714 frames, which leaves 1656612, or 18 * 92034, after the layers start.
constexpr Arrangement portTheme(Text event, Text sting, int lengthFrames, bool loops = false) {
    return {.event = event,
            .note = "inferred",
            .sting = sting,
            .layers = kMapLayers,
            .stingLayer = "Ce_MapPERCUSSIVELAYER.ogg",
            .tail = "portmusicFADE.ogg",
            .loops = loops,
            .lengthFrames = lengthFrames,
            .layerStartFrames = 276102};
}

// Gives the event's three files their roles, which the row in kEvents doesn't show:
// choco_making_game lists its ending first there, coffee_making its intro. The file arguments all
// have the same type, so swapped ones would still compile.
constexpr Arrangement minigameTheme(Text event, Text intro, Text body, Text ending, int lengthFrames) {
    return {.event = event,
            .note = "inferred",
            .intro = intro,
            .body = body,
            .ending = ending,
            .loops = true,
            .lengthFrames = lengthFrames};
}

// Each music event of kEvents has exactly one row here, under the same name. Rows from the three
// helpers carry the note "inferred", the three written out in full "settled". Those three fit no
// helper: main_menu_ and reykjavik_ have a single file as their body, and map_ has the two layers
// without a sting or tail. tangiers_ is the one port theme that passes true for looping.
constexpr Arrangement kArrangements[] = {
    gameplayTheme("O3 Gameplay 1",
                  "O3G1_Bass.ogg;O3G1_Brass.ogg;O3G1_Drums.ogg;O3G1_Glock.ogg;O3G1_Piano.ogg;O3G1_Sax.ogg;"
                  "O3G1_Vibes.ogg;O3G1_Xylo.ogg",
                  4208085),
    gameplayTheme("O3 Gameplay 2",
                  "O3G2_Brass.ogg;O3G2_Cymbal.ogg;O3G2_Drums.ogg;O3G2_Glock.ogg;O3G2_HornLine.ogg;"
                  "O3G2_Percussion.ogg;O3G2_Piano.ogg;O3G2_Vibes.ogg;O3G2_Bass.ogg",
                  2989280),
    gameplayTheme("O3 Gameplay 3",
                  "O3G3_Bass.ogg;O3G3_Brass.ogg;O3G3_Drums.ogg;O3G3_Glock.ogg;O3G3_Percussion.ogg;O3G3_Piano.ogg;"
                  "O3G3_Pizz.ogg;O3G3_Vibes.ogg;O3G3_Xylo.ogg",
                  3992800),
    portTheme("Kona_", "Kona_Hawaii_2.ogg", 1932714),
    portTheme("Zurich_", "Zurich_v3.ogg", 2116782),
    portTheme("baghdad_", "O3_Sting_Baghdad_V2.ogg", 2116782),
    portTheme("bali_", "O3_Sting_Bali_V2.ogg", 2116782),
    portTheme("belize_", "STING_Belize.ogg", 2853054),
    portTheme("bogota_", "STING_BogotaColombia.ogg", 2116782),
    portTheme("capetown_", "Capetown_SouthAfrica_2.ogg", 2300850),
    portTheme("douala_", "Douala_Cameroon_3.ogg", 2300850),
    portTheme("falklands_", "STING_FalklandIslands.ogg", 1932714),
    portTheme("gobi", "STING_GobiDesert.ogg", 2116782),
    portTheme("havana_", "Havana_Cuba_2.ogg", 1932714),
    portTheme("las_vegas_", "STING_LasVegas.ogg", 1840680),
    portTheme("lima_", "STING_LimaPeru.ogg", 1656612),
    portTheme("san_francisco_", "O3_Sting_SanFran__V2.ogg", 2024748),
    portTheme("tangiers_", "STING_TangiersMorocco.ogg", 1748646, true),
    portTheme("tokyo_", "STING_Tokyo.ogg", 2116782),
    portTheme("toronto_", "STING_TorontoCanada.ogg", 1840680),
    portTheme("uluru_", "STING_UluruAustrailia.ogg", 3681360),
    portTheme("wellington_", "STING_WellingtonNZ.ogg", 1932714),
    minigameTheme("choco_making_game", "O3_Minigame1_Intro.ogg", "O3_Minigame1_Bpdy_60sec.ogg",
                  "O3_Mini1_NEWENDING3-TiSh_02.ogg", 3374058),
    minigameTheme("coffee_making", "O3_MG2_IntroNoPiano.ogg", "O3_Minigame2_Body_60secs.ogg",
                  "O3_Mini2_NEWEND3-TiSh_01.ogg", 3325812),
    {.event = "main_menu_", .note = "settled", .body = "Main_Menu_v2.ogg", .loops = true, .lengthFrames = 1612800},
    {.event = "map_", .note = "settled", .layers = kMapLayers, .loops = true, .lengthFrames = 920340},
    {.event = "reykjavik_",
     .note = "settled",
     .body = "Reykjavik_Iceland_4.ogg",
     .loops = true,
     .lengthFrames = 1012374},
};

/// How a gameplay theme is cut into sections.
struct Sections {
    // The music event that the theme belongs to; place copies it into every placement.
    Text event;
    // Sections are numbered from 0, so the last one is count - 1.
    int count;
    // The length of each section but the last, and so also the step from one start to the next.
    // Being 64 bits wide, it makes the product in place 64 bits wide too.
    std::int64_t frames;
    // The length of the last section alone; it has no effect on where a section starts.
    std::int64_t lastFrames;
};

// Its sections start at frames 0, 839048, 1678096, 2517144 and 3356192.
constexpr Sections kGameplay1{"O3 Gameplay 1", 5, 839048, 839048};
constexpr Sections kGameplay2{"O3 Gameplay 2", 4, 747320, 747320};
// The one theme whose last section differs: 4 * 796536 + 796538 = 3982682 frames, two more than
// five equal sections would have.
constexpr Sections kGameplay3{"O3 Gameplay 3", 5, 796536, 796538};

// Turns a section number into a start and a length in frames. The number isn't checked, so it has
// to lie between 0 and count - 1; a larger one would give a start beyond the theme's sections,
// with the ordinary length. In kGameplay3, section 3 starts at 2389608 and has 796536 frames,
// while section 4 starts at 3186144 and has 796538.
constexpr EventSpec::Placement place(const Sections& theme, Text file, int section, float volume = 1) {
    const bool isLast = section == theme.count - 1;
    return {theme.event, file, section * theme.frames, isLast ? theme.lastFrames : theme.frames, volume};
}

constexpr EventSpec::Placement kPlacements[] = {
    place(kGameplay1, "O3G1_Bass.ogg", 0, 0.976220012f),
    place(kGameplay1, "O3G1_Bass.ogg", 1, 0.976220012f),
    place(kGameplay1, "O3G1_Bass.ogg", 2, 0.976220012f),
    place(kGameplay1, "O3G1_Bass.ogg", 3, 0.976220012f),
    place(kGameplay1, "O3G1_Bass.ogg", 4, 0.976220012f),
    place(kGameplay1, "O3G1_Brass.ogg", 3),
    place(kGameplay1, "O3G1_Brass.ogg", 4),
    place(kGameplay1, "O3G1_Drums.ogg", 1, 0.944782972f),
    place(kGameplay1, "O3G1_Drums.ogg", 2, 0.077990897f),
    place(kGameplay1, "O3G1_Drums.ogg", 3, 0.944782972f),
    place(kGameplay1, "O3G1_Drums.ogg", 4, 0.944782972f),
    place(kGameplay1, "O3G1_Glock.ogg", 2),
    place(kGameplay1, "O3G1_Glock.ogg", 3),
    place(kGameplay1, "O3G1_Piano.ogg", 0, 0.687307477f),
    place(kGameplay1, "O3G1_Piano.ogg", 1, 1.04276705f),
    place(kGameplay1, "O3G1_Piano.ogg", 2, 1.04276705f),
    place(kGameplay1, "O3G1_Piano.ogg", 4, 1.04276705f),
    place(kGameplay1, "O3G1_Sax.ogg", 3),
    place(kGameplay1, "O3G1_Vibes.ogg", 2),
    place(kGameplay1, "O3G1_Xylo.ogg", 3),

    place(kGameplay2, "O3G2_Bass.ogg", 0),
    place(kGameplay2, "O3G2_Bass.ogg", 1),
    place(kGameplay2, "O3G2_Bass.ogg", 2),
    place(kGameplay2, "O3G2_Bass.ogg", 3),
    place(kGameplay2, "O3G2_Brass.ogg", 2, 0.828840971f),
    place(kGameplay2, "O3G2_Brass.ogg", 3),
    place(kGameplay2, "O3G2_Cymbal.ogg", 0),
    place(kGameplay2, "O3G2_Drums.ogg", 1),
    place(kGameplay2, "O3G2_Drums.ogg", 2),
    place(kGameplay2, "O3G2_Drums.ogg", 3),
    place(kGameplay2, "O3G2_Glock.ogg", 3),
    place(kGameplay2, "O3G2_HornLine.ogg", 2, 1.26905096f),
    place(kGameplay2, "O3G2_Percussion.ogg", 2),
    place(kGameplay2, "O3G2_Percussion.ogg", 3),
    place(kGameplay2, "O3G2_Piano.ogg", 0),
    place(kGameplay2, "O3G2_Piano.ogg", 1),
    place(kGameplay2, "O3G2_Piano.ogg", 2),
    place(kGameplay2, "O3G2_Piano.ogg", 3),
    place(kGameplay2, "O3G2_Vibes.ogg", 0, 0.559611976f),
    place(kGameplay2, "O3G2_Vibes.ogg", 1, 0.524151027f),

    place(kGameplay3, "O3G3_Bass.ogg", 0, 0.982820988f),
    place(kGameplay3, "O3G3_Bass.ogg", 1, 0.982820988f),
    place(kGameplay3, "O3G3_Bass.ogg", 2, 0.982820988f),
    place(kGameplay3, "O3G3_Bass.ogg", 3, 0.982820988f),
    place(kGameplay3, "O3G3_Bass.ogg", 4, 0.982820988f),
    place(kGameplay3, "O3G3_Brass.ogg", 3),
    place(kGameplay3, "O3G3_Brass.ogg", 4),
    place(kGameplay3, "O3G3_Drums.ogg", 0),
    place(kGameplay3, "O3G3_Drums.ogg", 1),
    place(kGameplay3, "O3G3_Drums.ogg", 2),
    place(kGameplay3, "O3G3_Drums.ogg", 4),
    place(kGameplay3, "O3G3_Glock.ogg", 2),
    place(kGameplay3, "O3G3_Percussion.ogg", 1),
    place(kGameplay3, "O3G3_Percussion.ogg", 2),
    place(kGameplay3, "O3G3_Percussion.ogg", 4),
    place(kGameplay3, "O3G3_Piano.ogg", 0),
    place(kGameplay3, "O3G3_Piano.ogg", 1),
    place(kGameplay3, "O3G3_Piano.ogg", 2),
    place(kGameplay3, "O3G3_Piano.ogg", 3),
    place(kGameplay3, "O3G3_Piano.ogg", 4),
    place(kGameplay3, "O3G3_Pizz.ogg", 1),
    place(kGameplay3, "O3G3_Pizz.ogg", 2),
    place(kGameplay3, "O3G3_Pizz.ogg", 3),
    place(kGameplay3, "O3G3_Pizz.ogg", 4),
    place(kGameplay3, "O3G3_Vibes.ogg", 3),
    place(kGameplay3, "O3G3_Xylo.ogg", 3),
};

// The first name stands for the music event in second place, which has to be spelled as in
// kEvents: Kona_ and Zurich_ have a capital, gobi has no underscore at the end, and morocco_sting
// leads to tangiers_. Several aliases can share an event: three lead to choco_making_game and two
// to coffee_making. The third value differs within those groups; it is 1 for the two intros, 2 for
// the outro and 0 in all other rows.
constexpr EventSpec::Alias kAliases[] = {
    {"baghdad_sting", "baghdad_", 0, 3000, 1410},
    {"bali_sting", "bali_", 0, 3200, 1500},
    {"belize_sting", "belize_", 0, 3480, 1210},
    {"bogota_sting", "bogota_", 0, 3000, 1220},
    {"capetown_sting", "capetown_", 0, 3100, 1270},
    {"chocolate_making_game", "choco_making_game", 0, 1400, 0},
    {"chocolate_making_game_intro", "choco_making_game", 1, 0, 860},
    {"chocolate_making_game_outro", "choco_making_game", 2, -1, -1},
    {"coffee_making_game", "coffee_making", 0, 1160, -1},
    {"coffee_making_game_intro", "coffee_making", 1, 3500, -1},
    {"douala_sting", "douala_", 0, 3000, 1470},
    {"falklands_sting", "falklands_", 0, 3110, -1},
    {"gobidesert_sting", "gobi", 0, 3100, -1},
    {"havana_sting", "havana_", 0, 1300, 1615},
    {"kona_sting", "Kona_", 0, 2700, 1380},
    {"las_vegas_sting", "las_vegas_", 0, 3060, -1},
    {"lima_sting", "lima_", 0, 3270, 1800},
    {"main_menu", "main_menu_", 0, 1260, 910},
    {"map_screen", "map_", 0, 2580, 960},
    {"morocco_sting", "tangiers_", 0, 2430, 1050},
    {"port_music1", "O3 Gameplay 1", 0, 3400, 1600},
    {"port_music2", "O3 Gameplay 2", 0, 2760, 2000},
    {"port_music3", "O3 Gameplay 3", 0, 3290, 2030},
    {"reykjavik_sting", "reykjavik_", 0, 2000, -1},
    {"san_francisco_sting", "san_francisco_", 0, 3410, 1400},
    {"tokyo_sting", "tokyo_", 0, 3180, 1500},
    {"toronto_sting", "toronto_", 0, 3400, 1800},
    {"uluru_sting", "uluru_", 0, 3400, 1500},
    {"wellington_sting", "wellington_", 0, 3560, 1300},
    {"zurich_sting", "Zurich_", 0, 3320, 1490},
};

/// Two pairs of the game's sounds share a name, so the second of each is kept under another.
Text storedName(Text event, Text file) {
    // These four events keep the plain name of the melodic layer. A new music event that lists
    // this layer gets the second file unless its name is added here.
    constexpr Text kUsersOfFirstMelody[] = {"belize_", "bogota_", "falklands_", "las_vegas_"};
    // Case and underscore matter: zurich is the environment, Zurich_ the music. The environment
    // market lists footsteps.ogg too and keeps the plain name.
    if (file == "footsteps.ogg" && event == "zurich") return "footsteps_2.ogg";
    // For example, belize_ is in the list and falls through to the plain name, while map_ and
    // Kona_ get the name with (2).
    if (file == "Ce_MapMELODICLAYER.ogg" && std::ranges::count(kUsersOfFirstMelody, event) == 0) {
        return "Ce_MapMELODICLAYER (2).ogg";
    }
    // Unlike the literals above, this view points into the caller's text and is valid only as long
    // as that text. pairList uses it up before its file string goes out of scope.
    return file;
}

/// The pairs of a list of files. None needs a fallback: the archives offer their files under these paths too.
std::string pairList(Text event, Text files) {
    // Keeps the order of the list. The event matters only to storedName, which can give the same
    // file another name in another event: for zurich, the last of the five sweeteners reaches
    // defaultAudioPath as footsteps_2.ogg.
    std::vector<std::string> paths;
    for (const std::string& file : splitList(files)) paths.push_back(defaultAudioPath(storedName(event, file)));
    return joinFileList(paths);
}

EventTable buildTable() {
    // kEvents is constant, so the paths are written into a copy of its rows.
    std::vector<Event> events(std::begin(kEvents), std::end(kEvents));
    // Owns the text that fileRes and sweetenerRes refer to. A deque leaves its existing strings in
    // place when one is added at the end, so what earlier rounds of the loop stored stays valid; a
    // vector could move the strings as it grows.
    std::deque<std::string> pairLists;
    for (Event& event : events) {
        // The files of direct events are already paths with a folder, such as sfx/firework1.ogg
        // for firework1, so none is worked out for them.
        if (event.kind == EventKind::direct) continue;
        // The name passed on is the one in kEvents, not an alias, and that is what storedName
        // compares with.
        event.fileRes = pairLists.emplace_back(pairList(event.name, event.files));
        event.sweetenerRes = pairLists.emplace_back(pairList(event.name, event.sweeteners));
    }
    // The table is built while events and pairLists still exist; both end with this function. The
    // other three tables are static constants and go in unchanged.
    return EventTable(EventSpec{events, kArrangements, kPlacements, kAliases});
}

}  // namespace

// The first call builds the table and later ones return the same object, so callers can keep the
// reference until statics are destroyed at exit. C++ runs such an initialization only once, even
// when several threads make the first call together.
const EventTable& builtinEventSpec() {
    static const EventTable table = buildTable();
    return table;
}

}  // namespace kestrel::audio
