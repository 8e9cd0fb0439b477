/*
 * Gives scripts the list of players, the current player and the preferences for sound, volume and
 * full screen. State lives in the context's `UserStore`, which `registerUserNatives` makes before
 * it registers the natives that use it. Natives that can change who is current go through
 * `changePlayer`, which then drops the claim on the loaded game and applies the audio preferences.
 * The sound natives write their preferences first and bring the audio into line afterwards.
 */
#include <algorithm>

#include "assets/asset_store.h"
#include "audio/audio.h"
#include "base/numbers.h"
#include "script/audio_prefs.h"
#include "script/game_module.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "script/natives/sub_registrars.h"
#include "sdk/user/user_store.h"
#include "ui/volume_sliders.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_search.h"

// Players and their preferences.
namespace kestrel::script {
namespace {

sdk::UserStore& users(const NativeCall& call) {
    // Dereferenced without a test: the store has to exist before a script can call one of these
    // natives, which `registerUserNatives` sees to.
    return *call.context().userStore;
}

int getNumUsers(NativeCall& call) {
    return call.results(users(call).userCount());
}

int getCurrentUser(NativeCall& call) {
    return call.results(users(call).currentUser());
}

int getCurrentUserName(NativeCall& call) {
    return call.results(users(call).userName(users(call).currentUser()));
}

int getUserName(NativeCall& call) {
    return call.results(users(call).userName(call.integer(1)));
}

int isNameInUse(NativeCall& call) {
    return call.results(users(call).hasUserNamed(call.string(1)));
}

/// Whoever is current afterwards, the game that the scripts hold stays with the player it was loaded for.
template <typename Change>
void changePlayer(NativeCall& call, const Change& change) {
    sdk::UserStore& store = users(call);
    // Compared by id because an index may stand for another player once somebody is deleted. The
    // id is copied before the change, while the old player can still be looked up.
    const std::string before = store.userId(store.currentUser());
    change(store);
    if (store.userId(store.currentUser()) != before) call.context().forgetLoadedGame();
    // Runs even if the player stayed the same, so a failed creation also brings the audio back to
    // the stored preferences.
    applyAudioPrefs(call.context());
}

int createNewUser(NativeCall& call) {
    changePlayer(call, [&](sdk::UserStore& store) {
        // A return here leaves just this lambda; `changePlayer` still does its remaining steps.
        if (store.createUser(call.string(1)) != sdk::UserStore::kNoUser) return;
        call.context().log.log(
            "[user] CreateNewUser: rejected the name (empty, too long, bad UTF-8 or control characters)");
    });
    return 0;
}

int setCurrentUser(NativeCall& call) {
    changePlayer(call, [&](sdk::UserStore& store) { store.setCurrentUser(call.integer(1)); });
    return 0;
}

int changeCurrentUserName(NativeCall& call) {
    // A negative current index is raised to 0, so the rename is then tried on the first user.
    if (!users(call).renameUser(std::max(users(call).currentUser(), 0), call.string(1))) {
        call.context().log.log("[user] ChangeCurrentUserName: nothing renamed");
    }
    return 0;
}

int deleteUser(NativeCall& call) {
    const int index = call.integer(1);
    changePlayer(call, [&](sdk::UserStore& store) {
        // If the store deletes nothing, the player before the given index is made current instead:
        // 3 selects 2. The subtraction saturates, so the lowest integer can't overflow.
        if (!store.deleteUser(index)) store.setCurrentUser(saturatingSub(index, 1));
    });
    return 0;
}

int setCurrentGameMode(NativeCall& call) {
    // Modes other than 0 are ignored and leave the preference alone.
    if (call.integer(1) == 0) users(call).setPref("gamemode", "0");
    return 0;
}

int toggleSoundMute(NativeCall& call) {
    // Whatever isn't "1" counts as sound on, an unset preference included, so the first toggle
    // mutes.
    const bool mute = users(call).pref("soundoff") != "1";
    users(call).setPref("soundoff", mute ? "1" : "0");
    // Muting passes on the audio's present levels, with the mute flag set. Unmuting takes the
    // levels from the preferences, as does the case without an audio service.
    if (audio::Audio* audio = call.context().audio; audio && mute) {
        // The levels in force may be those of a slider that is not saved yet.
        audio->setLevels(audio->sfxLevel(), audio->musicLevel(), audio->envLevel(), true);
    } else {
        applyAudioPrefs(call.context());
    }
    return 0;
}

int saveVolumes(NativeCall& call) {
    for (const ui::VolumeSlider& row : ui::kVolumeSliders) {
        // Sliders that aren't found are passed over, and their preferences keep the old values.
        if (const auto* slider = ui::findAs<ui::SliderWindow>(call.context().windows, row.windowName)) {
            users(call).setPref(row.prefKey, std::to_string(levelToPerMille(slider->value())));
        }
    }
    // After the loop, so that the audio is set from the complete set of new values.
    applyAudioPrefs(call.context());
    return 0;
}

int toggleFullScreen(NativeCall& call) {
    ScriptContext& context = call.context();
    // The hook, when set, does the switch and supplies the result. Otherwise just the stored
    // preference is flipped, and the script gets true.
    if (context.toggleFullscreen) return call.results(context.toggleFullscreen());
    context.setFullscreenPref(users(call).globalPref("fullscreen") != "1");
    return call.results(true);
}

constexpr Native kUserNatives[] = {
    {"GetNumUsers", getNumUsers},
    {"GetCurrentUser", getCurrentUser},
    {"GetCurrentUserName", getCurrentUserName},
    {"GetUserName", getUserName},
    {"IsNameInUse", isNameInUse},
    {"CreateNewUser", createNewUser},
    {"SetCurrentUser", setCurrentUser},
    {"ChangeCurrentUserName", changeCurrentUserName},
    {"DeleteUser", deleteUser},
    {"SetCurrentGameMode", setCurrentGameMode},
    {"ToggleSoundMute", toggleSoundMute},
    {"SaveVolumes", saveVolumes},
    {"ToggleFullScreen", toggleFullScreen},
};

// Makes the store over the assets' user folder. The game's profile id and default levels come from
// the module, so without one the store gets neither.
void createUserStore(ScriptContext& context) {
    context.userStore = std::make_shared<sdk::UserStore>(context.assets.userFolder());
    if (!context.module) return;
    context.userStore->setGame(context.module->profileId(context.assets));
    const auto [sound, music, ambient] = context.module->info().defaultLevels;
    context.userStore->setDefaultLevels(sound, music, ambient);
}

}  // namespace

void registerUserNatives(lua_State* L, ScriptContext& context) {
    // A store that is already there is used as it stands; its game and default levels are not set
    // again here.
    if (!context.userStore) createUserStore(context);
    registerNatives(L, context, kUserNatives);
    // Comes after the store is made, since the save natives dereference it as well.
    registerSaveNatives(L, context);
}

}  // namespace kestrel::script
