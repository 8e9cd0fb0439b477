#pragma once

#include <array>
#include <string_view>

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
    {"sfxlevelslider", "soundlevel", 750, 0},
    {"musiclevelslider", "musiclevel", 650, 1},
    {"ambientlevelslider", "ambientlevel", 500, 2},
    {"sfxslider", "soundlevel", 750, 0},
    {"musicslider", "musiclevel", 650, 1},
    {"ambientslider", "ambientlevel", 500, 2},
    {"options_sfxlevel_slider", "soundlevel", 750, 0},
    // The spin-off's music starts louder than that of the other games.
    {"options_musiclevel_slider", "musiclevel", 750, 1},
}};

constexpr const VolumeSlider* findVolumeSlider(std::string_view windowName) {
    for (const VolumeSlider& slider : kVolumeSliders) {
        if (windowName == slider.windowName) return &slider;
    }
    return nullptr;
}

}  // namespace kestrel::ui
