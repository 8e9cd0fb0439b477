/*
 * Gives Lua two calls that act on windows of the modal stack, and ties type names to the window
 * classes created for them. The natives return 0, the count of values handed back to Lua, so a
 * script isn't told whether its call found a window. Natives and window types are registered by
 * separate functions.
 */
#include "game/window_types.h"
#include "games/orv2/character.h"
#include "games/orv2/frame_window.h"
#include "games/orv2/main_menu.h"
#include "games/orv2/registrars.h"
#include "games/orv2/sprite_window.h"
#include "script/native.h"
#include "ui/modal_window.h"
#include "ui/window_search.h"

// The natives of the second game's menu and character windows, and the factories of its small window types.
namespace kestrel::script {
namespace {

using game::orv2::Character;

int doIntro(NativeCall& call) {
    ScriptContext& context = call.context();
    game::orv2::MainMenuWindow* menu = game::orv2::findMainMenu(context.windows);
    if (!menu || !menu->startIntro()) {
        context.log.log("[native-warning] DoIntro: no MainMenu with an intro_button in the top modal");
    }
    return 0;
}

int setCharacterMood(NativeCall& call) {
    const std::string key = call.string(1);
    const double mood = call.number(2);
    // Covers the entire stack, not just the top modal, and doesn't stop at a match, so characters
    // that share a key all change; an unknown key changes none.
    for (const auto& modal : call.context().windows.modalStack()) {
        ui::forEachWindow(*modal, [&](ui::Window& window) {
            auto* character = dynamic_cast<Character*>(&window);
            if (character && character->characterKey() == key) character->setMood(mood);
        });
    }
    return 0;
}

constexpr Native kWindowNatives[] = {{"DoIntro", doIntro}, {"SetCharacterMood", setCharacterMood}};

}  // namespace

void registerOrv2WindowNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kWindowNatives);
}

void registerOrv2WindowTypes(ScriptContext& context) {
    registerWindowType<game::orv2::FrameWindow>(context, "Frame");
    registerWindowType<Character>(context, "Character");
    // SpriteWindow keeps a reference to the context, which therefore has to outlive its windows.
    registerWindowType<game::orv2::SpriteWindow>(context, "Sprite", std::ref(context));
    registerWindowType<game::orv2::AnimationWindow>(context, "AnimationWindow");
    registerWindowType<game::orv2::MainMenuWindow>(context, "MainMenu");
}

}  // namespace kestrel::script
