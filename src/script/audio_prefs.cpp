/*
 * Carries sound levels between stored preference text and the audio engine. Preferences hold per
 * mille and the engine gets 0 to 1. The preferences are read through a callback, so the parsing
 * does not depend on a user store.
 */
#include "script/audio_prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "base/numbers.h"
#include "script/script_context.h"
#include "sdk/user/level_prefs.h"
#include "sdk/user/user_store.h"

namespace kestrel::script {
namespace {

constexpr double kFullLevel = 1000;

}  // namespace

int levelToPerMille(float level) {
    return saturate(level * 1000.0F + 0.001F);
}

float parseLevelPref(const std::string& text, int defaultPerMille) {
    char* end = nullptr;
    double perMille = std::strtod(text.c_str(), &end);
    // Text without a leading number, such as "abc", takes the default, and so do "inf" and "nan".
    // After that "650" gives 0.65 and "1500" is cut to 1.
    if (end == text.c_str() || !std::isfinite(perMille)) perMille = defaultPerMille;
    return static_cast<float>(std::clamp(perMille, 0.0, kFullLevel) / kFullLevel);
}

AudioPrefs readAudioPrefs(const std::function<std::string(std::string_view key)>& pref) {
    const auto level = [&](const sdk::LevelPref& row) { return parseLevelPref(pref(row.key), row.defaultLevel); };
    return {.sfx = level(sdk::kSoundLevel),
            .music = level(sdk::kMusicLevel),
            .ambient = level(sdk::kAmbientLevel),
            .muted = pref("soundoff") == "1"};
}

void applyAudioPrefs(ScriptContext& context) {
    if (!context.audio) return;
    // Without a user store each preference reads as empty, so the default levels apply and nothing
    // is muted.
    const AudioPrefs prefs = readAudioPrefs(
        [&](std::string_view key) { return context.userStore ? context.userStore->pref(key) : std::string(); });
    context.audio->setLevels(prefs.sfx, prefs.music, prefs.ambient, prefs.muted);
}

}  // namespace kestrel::script
