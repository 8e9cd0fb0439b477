#pragma once

#include <array>
#include <string>
#include <vector>

#include "script/typing_sounds.h"
#include "sdk/user/level_prefs.h"
#include "ui/window_settings.h"

namespace kestrel::script {

/// The modal scripts of a game's two playing screens.
struct ViewScripts {
    std::string port;
    std::string map;
};

/// The fixed facts of one game. A text is empty where the game has no such thing.
struct GameInfo {
    /// What `--game` calls it.
    std::string id;
    /// The title of the game's tree; the default name of its user folder.
    std::string title;

    /// A close request quits at once unless this global is a function.
    std::string quitFunction;
    /// Lua text that a close request runs.
    std::string quitCall;
    /// A second close request quits while the modal of this script is on top.
    std::string quitDialogScript;
    /// Lua text that ends a run in which a game was loaded or saved.
    std::string exitSaveLua;

    std::string displayTitle;
    /// Without a "version" setting, `gVersionString` is the game string "gametitle".
    bool versionFromGameTitle = false;
    bool pauseDialogOnFocusLoss = false;

    ui::WindowOptions windowOptions;

    /// While this global is true, the quit dialog waits.
    std::string busyGlobal;
    /// This global is true while the quit dialog is up.
    std::string quitActiveGlobal;
    std::vector<ViewScripts> viewScripts;

    /// Sound, music and ambience, per mille.
    std::array<int, 3> defaultLevels{sdk::kSoundLevel.defaultLevel, sdk::kMusicLevel.defaultLevel,
                                     sdk::kAmbientLevel.defaultLevel};
    TypingSounds typingSounds;

    std::string cursorImage;
    std::string mainScript;
    std::string stringTable;
    /// The game string that titles the window in place of `title`.
    std::string titleKey;
    int cursorHotX = 0;
    int cursorHotY = 0;
    bool squaredVolumeCurve = false;
};

}  // namespace kestrel::script
