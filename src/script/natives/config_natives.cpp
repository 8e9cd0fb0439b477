/*
 * Lets scripts query configuration values, feature switches and text, all held by the context.
 * Names and keys are read as strings, so a missing one becomes an empty key rather than an error.
 */
#include <utility>

#include "script/native.h"
#include "script/natives/natives.h"

namespace kestrel::script {
namespace {

constexpr int kStringParameters = 5;

/// The features that `CheckConfig` knows, and their keys.
constexpr std::pair<std::string_view, std::string_view> kFeatureKeys[] = {
    {"local", "hiscorelocal"},
    {"anonymous", "hiscoreanon"},
    {"dev", "cheatmode"},
};

int getConfig(NativeCall& call) {
    const auto& values = call.context().config.values;
    const auto found = values.find(call.string(1));
    // Read even when the key is found, so a fallback of the wrong type is still reported. A
    // missing fallback gives the script an empty string, not nil.
    const std::string fallback = call.string(2);
    return call.results(found != values.end() ? found->second : fallback);
}

int isEnabled(NativeCall& call) {
    return call.results(call.context().isEnabled(call.string(1)));
}

int checkConfig(NativeCall& call) {
    const std::string name = call.string(1);
    // Only the listed feature names match: "dev" asks for "cheatmode", but passing "cheatmode"
    // itself gives false.
    for (const auto& [feature, key] : kFeatureKeys) {
        if (feature == name) return call.results(call.context().isEnabled(key));
    }
    return call.results(false);
}

int loadStringFile(NativeCall& call) {
    call.context().loadStrings(call.string(1), assets::StringTarget::kScript);
    return 0;
}

int stringExists(NativeCall& call) {
    return call.results(call.context().strings.hasScriptString(call.string(1)));
}

int getScriptString(NativeCall& call) {
    return call.results(call.context().strings.get(call.string(1)));
}

int getGameString(NativeCall& call) {
    const std::string key = call.string(1);
    // The list has five entries whatever the script passes; omitted ones stay empty.
    std::vector<std::string> parameters(kStringParameters);
    // Argument 1 is the key, so parameters 0 to 4 come from arguments 2 to 6. Numbers are taken as
    // text.
    for (int i = 0; i < kStringParameters; ++i) parameters[i] = call.string(i + 2);
    return call.results(call.context().strings.format(key, parameters));
}

constexpr Native kConfigNatives[] = {
    {"GetConfig", getConfig},          {"IsEnabled", isEnabled},
    {"CheckConfig", checkConfig},      {"hsqLoadStringFile", loadStringFile},
    {"hsqStringExists", stringExists}, {"hsqGetString", getScriptString},
    {"_GetString", getGameString},
};

}  // namespace

void registerConfigNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kConfigNatives);
}

}  // namespace kestrel::script
