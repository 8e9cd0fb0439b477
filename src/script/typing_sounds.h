#pragma once

#include <cstdint>
#include <string>

namespace kestrel::script {

/// The sounds of keystrokes in a game's text edits: the prefix, a number from 01 to `count`, and the suffix.
struct TypingSounds {
    std::string prefix;
    int count = 0;
    std::string suffix;

    /// The sound for a keystroke that drew `number`; empty for a game without typing sounds.
    std::string fileFor(std::uint32_t number) const;
};

}  // namespace kestrel::script
