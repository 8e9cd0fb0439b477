#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrel::script {

struct ScriptContext;

/// Levels run from 0 to 1.
struct AudioPrefs {
    float sfx = 0;
    float music = 0;
    float ambient = 0;
    bool muted = false;
};

/// The level that a preference in per mille stands for; the default's when the text is no finite number.
float parseLevelPref(const std::string& text, int defaultPerMille);

/// A level from 0 to 1 as the preference stores it. The nudge keeps a level such as 0.65, which a float holds a little
/// low, from being cut to 649.
int levelToPerMille(float level);

/// `pref` gives a preference's text, empty when it is not set.
AudioPrefs readAudioPrefs(const std::function<std::string(std::string_view key)>& pref);

/// Hands the current player's levels to the audio engine, when there is one.
void applyAudioPrefs(ScriptContext& context);

}  // namespace kestrel::script
