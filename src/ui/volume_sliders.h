#pragma once

#include <array>
#include <string_view>

#include "sdk/user/level_prefs.h"

namespace kestrel::ui {

/// A slider of the games' options screens that sets a volume.
struct VolumeSlider {
    const char* windowName;
    const char* prefKey;
    /// Per mille.
    int defaultLevel;
    /// 0 sound, 1 music, 2 ambient.
    int levelIndex;
};

inline constexpr std::array<VolumeSlider, 8> kVolumeSliders{{
    {"sfxlevelslider", sdk::kSoundLevel.key, sdk::kSoundLevel.defaultLevel, 0},
    {"musiclevelslider", sdk::kMusicLevel.key, sdk::kMusicLevel.defaultLevel, 1},
    {"ambientlevelslider", sdk::kAmbientLevel.key, sdk::kAmbientLevel.defaultLevel, 2},
    {"sfxslider", sdk::kSoundLevel.key, sdk::kSoundLevel.defaultLevel, 0},
    {"musicslider", sdk::kMusicLevel.key, sdk::kMusicLevel.defaultLevel, 1},
    {"ambientslider", sdk::kAmbientLevel.key, sdk::kAmbientLevel.defaultLevel, 2},
    {"options_sfxlevel_slider", sdk::kSoundLevel.key, sdk::kSoundLevel.defaultLevel, 0},
    // The spin-off's music starts louder than that of the other games.
    {"options_musiclevel_slider", sdk::kMusicLevel.key, 750, 1},
}};

constexpr const VolumeSlider* findVolumeSlider(std::string_view windowName) {
    for (const VolumeSlider& slider : kVolumeSliders) {
        if (windowName == slider.windowName) return &slider;
    }
    return nullptr;
}

}  // namespace kestrel::ui
