/*
 * Supplies the behaviour of a game whose module leaves these operations alone: the hooks do
 * nothing, the queries answer "none", and the profile takes the game's title.
 */
#include "script/game_module.h"

#include "audio/event_table.h"

namespace kestrel::script {

std::string GameModule::profileId(const assets::AssetStore&) const {
    return info().title;
}

// The full `EventTable` is needed here, since a `unique_ptr` destroys what it holds; the module's
// header only declares the type.
std::unique_ptr<audio::EventTable> GameModule::loadAudioEvents(const assets::AssetStore&) const {
    return nullptr;
}

std::vector<audio::SoundFile> GameModule::prefetchSounds() const {
    return {};
}

void GameModule::registerEngineWindows(ui::WindowManager&, ScriptContext&, const sdk::SpriteScriptEnv&) const {}

void GameModule::registerDateNatives(lua_State*, ScriptContext&) const {}

void GameModule::registerContentNatives(lua_State*, ScriptContext&) const {}

void GameModule::addLuaGlobals(lua_State*, ScriptContext&) const {}

bool GameModule::refuseSave(std::string_view, std::string&) const {
    return false;
}

void GameModule::onEscape(ScriptContext&) const {}

void GameModule::describeStatus(ScriptContext&, std::string&) const {}

}  // namespace kestrel::script
