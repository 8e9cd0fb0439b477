/*
 * Runs short scripts against the natives for players, volumes, saves, scores and script files,
 * then checks what the scripts get back and what reached the user store, the audio levels and the
 * user folder. The fixture adds the audio and sets the default levels before start(). State
 * carries over from one run() to the next within a test, so the order of steps matters.
 */
#include <array>
#include <filesystem>

#include "audio/audio.h"
#include "lua/helpers.h"
#include "script/audio_prefs.h"
#include "script/natives/natives.h"
#include "sdk/user/user_store.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

using namespace std::string_view_literals;
using Levels = std::array<float, 3>;

class UserNatives : public ScriptTest {
protected:
    UserNatives() {
        // Defaults are in thousandths, so levels() reads 0.1, 0.2 and 0.3 until a player has saved
        // levels.
        module.gameInfo.defaultLevels = {100, 200, 300};
        start();
    }

    Levels levels() const { return {audio.sfxLevel(), audio.musicLevel(), audio.envLevel()}; }

    audio::Audio& audio = addAudio();
    const TempFolder& folder = assets.userFolder();
};

TEST(AudioPrefs, LevelsAreClampedAndOnlyAOneMutes) {
    // The fallback 650 means 0.65 and replaces text that is not a finite number. A number is read
    // up to the first stray character, so ' 500x' gives 0.5, and 1500 is cut to 1.
    const std::pair<const char*, float> cases[] = {{"", 0.65F}, {"abc", 0.65F}, {"inf", 0.65F}, {"nan", 0.65F},
                                                   {"1500", 1}, {"-3", 0},      {" 500x", 0.5F}};
    for (const auto& [text, level] : cases) EXPECT_EQ(script::parseLevelPref(text, 650), level) << text;
    for (const std::string value : {"1", "1 ", "true"}) {
        EXPECT_EQ(script::readAudioPrefs([&](std::string_view /*key*/) { return value; }).muted, value == "1");
    }
}

TEST_F(UserNatives, PlayersAreMadeChosenRenamedAndDeleted) {
    // Each row follows on from the one before. With -1 no player is chosen, and a rename then
    // falls to player 0, which is how Ann becomes Amy. DeleteUser(2) removes nobody from two
    // players yet leaves the last one, 1, chosen.
    const std::pair<const char*, const char*> steps[] = {
        {"DeleteUser(0) DeleteUser(-1e12) ChangeCurrentUserName('Nobody') CreateNewUser('')", "0, -1, , "},
        {"CreateNewUser('Ann') CreateNewUser('Bob') CreateNewUser('a\\0b')", "2, 1, Bob, Ann"},
        {"SetCurrentUser(2)", "2, 1, Bob, Ann"},
        {"SetCurrentUser(-1) ChangeCurrentUserName('Amy')", "2, -1, , Amy"},
        {"DeleteUser(2)", "2, 1, Bob, Amy"},
        {"DeleteUser(0)", "1, 0, Bob, Bob"},
    };
    for (const auto& [code, state] : steps) {
        run(code);
        EXPECT_EQ(eval("GetNumUsers(), GetCurrentUser(), GetCurrentUserName(), GetUserName(0)"), state) << code;
    }
    EXPECT_EQ(eval("IsNameInUse('Bob'), IsNameInUse('bob')"), "true, false");
    EXPECT_EQ(timesLogged("[user] CreateNewUser: rejected the name"), 2);
    EXPECT_EQ(timesLogged("[user] ChangeCurrentUserName: nothing renamed"), 1);
}

TEST_F(UserNatives, VolumesAreSavedFromTheSlidersAndFollowThePlayer) {
    EXPECT_EQ(levels(), (Levels{0.1F, 0.2F, 0.3F}));
    // The ambient control is a Window and not a Slider, so that level stays at its default, and
    // sfxslider's 0.5 wins over sfxlevelslider's 0.9. The sliders are found although another modal
    // lies on top.
    run(R"(CreateNewUser('Ann') CreateNewUser('Bob')
           MakeDialog{Slider{name = 'musiclevelslider', value = 0.65}, Window{name = 'ambientslider'},
                      Slider{name = 'sfxslider', value = 0.5}, Slider{name = 'sfxlevelslider', value = 0.9}}
           PushModal('top') SaveVolumes())");
    EXPECT_EQ(context.userStore->pref("musiclevel"), "650");
    EXPECT_EQ(levels(), (Levels{0.5F, 0.65F, 0.3F}));
    run("SetCurrentUser(0)");
    EXPECT_EQ(levels(), (Levels{0.1F, 0.2F, 0.3F}));
    run("DeleteUser(0)");
    EXPECT_EQ(levels(), (Levels{0.5F, 0.65F, 0.3F}));
}

TEST_F(UserNatives, MutingKeepsUnsavedLevelsAndUnmutingRestoresTheSavedOnes) {
    audio.setLevels(1, 1, 1, false);
    run("ToggleSoundMute()");
    EXPECT_TRUE(audio.muted());
    EXPECT_EQ(levels(), (Levels{1, 1, 1}));
    run("ToggleSoundMute()");
    EXPECT_FALSE(audio.muted());
    EXPECT_EQ(levels(), (Levels{0.1F, 0.2F, 0.3F}));
}

TEST_F(UserNatives, FullscreenAsksTheApplicationOrElseFlipsThePreference) {
    // Until a callback is set, each call flips the stored preference; after that the callback's
    // answer is returned and the preference stays.
    for (const char* stored : {"1", "0"}) {
        EXPECT_EQ(eval("ToggleFullScreen()"), "true");
        EXPECT_EQ(context.userStore->globalPref("fullscreen"), stored);
    }
    context.toggleFullscreen = [] { return false; };
    EXPECT_EQ(eval("ToggleFullScreen()"), "false");
    EXPECT_EQ(context.userStore->globalPref("fullscreen"), "0");
}

TEST_F(UserNatives, ScoresGoToTheTableOfTheGameMode) {
    run("CreateNewUser('Ann')");
    context.userStore->setPref("gamemode", "5");
    // Mode 2 sends the score to table 5, the value of the gamemode preference, while mode 0 sends
    // it to table 0.
    run("SetCurrentGameMode(2) LogScore(10, 'a', 'b')");
    EXPECT_TRUE(context.userStore->hasScore("5"));
    EXPECT_FALSE(context.userStore->hasScore("0"));
    run("SetCurrentGameMode(0) LogScore(10)");
    EXPECT_TRUE(context.userStore->hasScore("0"));
}

TEST_F(UserNatives, OnlyARealLoadOrSaveMarksTheRun) {
    run("SaveGameString('nobody') CreateNewUser('Ann') LoadGameString()");
    module.saveRefusal = "blank";
    run("SaveGameString('refused')");
    module.saveRefusal.clear();
    // Writing a file beneath save.txt.tmp turns that path into a folder, so the save cannot be
    // written there.
    folder.write("profiles/Ann/save.txt.tmp/in the way", "");
    run("SaveGameString('unwritable')");
    EXPECT_EQ(takeLog(), (Lines{"[save] refused: blank", "[user] SaveGameString: could not write the save"}));
    EXPECT_FALSE(context.gameSaved);

    std::filesystem::remove_all(folder.path("profiles/Ann/save.txt.tmp"));
    run("SaveGameString('a\\0b')");
    // Clears the mark so that the last check can pass only through LoadGameString.
    EXPECT_TRUE(std::exchange(context.gameSaved, false));
    EXPECT_EQ(folder.read("profiles/Ann/save.txt"), "a\0b"sv);
    EXPECT_EQ(eval("LoadGameString()"), "a\0b"sv);
    EXPECT_TRUE(context.gameSaved);
}

TEST_F(UserNatives, FilesOfTheScriptsLiveUnderTheirNormalNames) {
    // Case, backslashes and '.' parts are normalised to logs/run.txt, and logs, now a folder,
    // cannot be written as a file. NextSaveFileName gives the names in order, then one empty
    // result, then starts again.
    expectValues({{"WriteToFile('Logs\\\\.\\\\Run.TXT', 'text'), ReadFromFile('LOGS/run.txt')", "true, text"},
                  {"WriteToFile('', 'x'), WriteToFile('logs', 'x'), ReadFromFile('none')", "false, false, "},
                  {"WriteToFile('b.kestrel3', ''), WriteToFile('a.kestrel3', '')", "true, true"},
                  {"NextSaveFileName(), NextSaveFileName(), NextSaveFileName(), NextSaveFileName()", "a, b, , a"}});
    EXPECT_EQ(folder.read("logs/run.txt"), "text");
    EXPECT_EQ(takeLog(),
              (Lines{"[user] WriteToFile: could not write ''", "[user] WriteToFile: could not write 'logs'"}));
}

TEST_F(UserNatives, RefusedNamesAreNeitherWrittenNorRead) {
    // Saves first, so that a read of the profile's save.txt that got past the check would return
    // text and not the expected empty string.
    run("CreateNewUser('ann') SaveGameString('save') ToggleFullScreen()");
    // clang-format off
    const std::string_view refused[] = {
        "C:/x.txt", "x.txt:stream", "/x.txt", "\\x.txt", "../x.txt", "a/../x.txt",
        "users.txt", "./Prefs.TXT", "hiscore.dat", "profiles", "profiles\\ann//save.txt", "notes.tmp", "a/notes.TMP",
        "users.txt.", "prefs.txt ", "profiles./ann/save.txt", "users.txt\0x"sv, "NUL", "a/com1.txt", "con .txt", "...",
        "hiscore.dat/x", "users.txt.tmp/x"};
    // clang-format on
    for (const std::string_view name : refused) {
        const std::string quoted = script::quoteLuaString(name);
        EXPECT_EQ(eval("WriteToFile(" + quoted + ", 'x'), ReadFromFile(" + quoted + ")"), "false, ") << quoted;
        EXPECT_EQ(takeLog(), Lines{"[user] WriteToFile: refused '" + std::string(name) + "'"});
    }
    // Near misses that stay allowed: users.txt is reserved at the top of the folder but not inside
    // a, and console.txt merely begins like a device name.
    for (const char* name : {"./a.txt", "a/users.txt", "profiles2/x", "console.txt", ".hidden", "a..b", "my file"}) {
        EXPECT_FALSE(script::isRefusedUserPath(name)) << name;
    }
}

}  // namespace
}  // namespace kestrel::test
