/*
 * Links the profile screen's widgets with the game's Lua script. updatePlayerChoices reads the
 * user store and sends the script one generated call, once the children exist and again when the
 * script asks through SetPlayerChoices. The way back is the radio buttons: selectedIndex reads
 * their toggle state on demand, so the window stores no selection of its own.
 */
#include "games/zephyr/screens/player_chooser.h"

#include <algorithm>

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "script/native.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/script_sink.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

const std::string kChoicePrefix = "chooseplayer_button_";

int setPlayerChoices(script::NativeCall& call) {
    if (TChoosePlayer* window = boundWindow<TChoosePlayer>(call)) window->updatePlayerChoices();
    return 0;
}

int getSelectedUserIndex(script::NativeCall& call) {
    const TChoosePlayer* window = boundWindow<TChoosePlayer>(call);
    return call.results(window ? window->selectedIndex() : 0);
}

int getSelectedUserName(script::NativeCall& call) {
    const TChoosePlayer* window = boundWindow<TChoosePlayer>(call);
    const sdk::UserStore* users = call.context().userStore.get();
    if (!window || !users) return call.results(std::string());
    const int index = window->selectedIndex();
    // selectedIndex() falls back to 0 when no button is on, so the index has to be checked: with
    // no users, 0 < 0 fails and the script gets an empty name.
    return call.results(index < users->userCount() ? users->userName(index) : std::string());
}

int setNameField(script::NativeCall& call) {
    const std::string windowName = luaL_checkstring(call.lua(), 1);
    std::string text = luaL_checkstring(call.lua(), 2);
    if (TChoosePlayer* window = boundWindow<TChoosePlayer>(call)) window->setNameField(windowName, std::move(text));
    return 0;
}

constexpr script::Native kChooserNatives[] = {{"SetPlayerChoices", setPlayerChoices},
                                              {"GetSelectedUserIndex", getSelectedUserIndex},
                                              {"GetSelectedUserName", getSelectedUserName},
                                              {"SetNameField", setNameField}};

}  // namespace

// The text is run as Lua, so names go through quoteForGameLua first. The comma after the last name
// is allowed in a Lua table; current 0 with no players gives "UpdatePlayerChoices( 0, 0, {} )".
std::string playerChoicesCall(int current, int count, const std::vector<std::string>& names) {
    std::string table = "{";
    for (const std::string& name : names) table += script::quoteForGameLua(name) + ",";
    table += "}";
    return "UpdatePlayerChoices( " + std::to_string(current) + ", " + std::to_string(count) + ", " + table + " )";
}

TChoosePlayer::TChoosePlayer(ui::WindowManager& owner, script::ScriptContext& runContext)
    : ui::Window(owner), context(runContext), natives_(runContext) {
    for (const script::Native& native : kChooserNatives) natives_.bind(native, id);
}

void TChoosePlayer::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    updatePlayerChoices();
}

int TChoosePlayer::selectedIndex() const {
    for (int i = 0; i < kShownPlayers; ++i) {
        const auto* button = dynamic_cast<const ui::ButtonWindow*>(findDescendant(kChoicePrefix + std::to_string(i)));
        if (button && button->toggleState()) return i;
    }
    return 0;
}

void TChoosePlayer::updatePlayerChoices() {
    const sdk::UserStore* users = context.userStore.get();
    if (!users) return;
    const int count = users->userCount();
    std::vector<std::string> names;
    // The lower bound 0 keeps a negative count from turning into a huge size.
    names.reserve(static_cast<std::size_t>(std::clamp(count, 0, kShownPlayers)));
    // Names stop at ten but count is passed whole: 14 players give ten names and the number 14.
    for (int i = 0; i < std::min(count, kShownPlayers); ++i) names.push_back(users->userName(i));
    if (manager.scriptSink) manager.scriptSink->runString(playerChoicesCall(users->currentUser(), count, names));
}

// The field is looked for inside the named holder, so several holders can have a "namefield" of
// their own. Without a holder or field, or when the field has no label, the text is dropped.
void TChoosePlayer::setNameField(std::string_view windowName, std::string text) {
    ui::Window* holder = findByName(windowName);
    ui::Window* field = holder ? holder->findDescendant("namefield") : nullptr;
    if (field && field->hasLabel()) field->setLabel(std::move(text));
}

}  // namespace kestrel::games::zephyr
