#pragma once

namespace kestrel::sdk {

/// A player's preference that holds a volume, per mille.
struct LevelPref {
    const char* key;
    /// Unless the game has one of its own.
    int defaultLevel;
};

inline constexpr LevelPref kSoundLevel{"soundlevel", 750};
inline constexpr LevelPref kMusicLevel{"musiclevel", 650};
inline constexpr LevelPref kAmbientLevel{"ambientlevel", 500};

}  // namespace kestrel::sdk
