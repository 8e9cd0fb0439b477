/*
 * Lets scripts change windows by name and drive the money display and image pulses. A native reads
 * its arguments from the call, then either changes windows through the window manager or hands the
 * values to the first game's world. The string, color and button natives reach every window of the
 * name and type, while enabling, disabling and positioning act on one window found by name. A name
 * without a match changes nothing and gives no error, and the world's natives do nothing when
 * another world runs.
 */
#include "base/numbers.h"
#include "games/orv1/natives/natives.h"
#include "games/orv1/orv1_world.h"
#include "script/native.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

using game::orv1::forEachWindowNamed;

// Windows of the name but of another type are passed over, so a name shared by a button and a text
// window changes only the one of type `Kind`.
template <class Kind, class Change>
void changeEveryNamed(NativeCall& call, const std::string& name, Change&& change) {
    forEachWindowNamed(call.context().windows, name, [&change](ui::Window& window) {
        if (auto* kind = dynamic_cast<Kind*>(&window)) change(*kind);
    });
}

int enableWindow(NativeCall& call) {
    if (ui::Window* window = call.context().windows.findByName(call.string(1))) window->setVisible(true);
    return 0;
}

int disableWindow(NativeCall& call) {
    if (ui::Window* window = call.context().windows.findByName(call.string(1))) window->setVisible(false);
    return 0;
}

// Only switches on; no native in this table switches a button off. `UtilSetLedgerTab` runs this
// same function.
int setButtonOn(NativeCall& call) {
    changeEveryNamed<ui::ButtonWindow>(call, call.string(1),
                                       [](ui::ButtonWindow& button) { button.setToggleState(true); });
    return 0;
}

int setGlobalString(NativeCall& call) {
    const std::string name = call.string(1);
    const std::string text = call.string(2);
    changeEveryNamed<ui::TextWindow>(call, name, [&text](ui::TextWindow& window) { window.setLabel(text); });
    return 0;
}

// A missing or non-numeric component counts as 1, so the table {0.5} gives 0.5, 1, 1.
float channel(const LuaValue& table, int index) {
    return narrowToFloat(table.raw(index).number().value_or(1.0));
}

int setTextColor(NativeCall& call) {
    const std::string name = call.string(1);
    const LuaValue table = call.table(2);
    // Alpha is fixed at opaque; a fourth table entry is not read.
    const gfx::Color color{channel(table, 1), channel(table, 2), channel(table, 3), 1.0F};
    changeEveryNamed<ui::TextWindow>(call, name, [&color](ui::TextWindow& window) { window.setTextColor(color); });
    return 0;
}

int positionWindow(NativeCall& call) {
    const std::string name = call.string(1);
    const int x = call.integer(2);
    const int y = call.integer(3);
    // Searches the top modal alone, so a window of this name in a modal below stays where it is.
    if (ui::Window* window = call.context().windows.findInTopModal(name)) {
        window->rect.x = x;
        window->rect.y = y;
    }
    return 0;
}

// Null unless the first game's world runs, so each caller tests it before use.
game::orv1::Orv1World* world(const NativeCall& call) {
    return game::orv1::currentWorld(call.context());
}

int pulseImage(NativeCall& call) {
    const std::string name = call.string(1);
    const double count = call.number(2);
    if (auto* orv1 = world(call)) orv1->pulseImage(name, count);
    return 0;
}

int setUpdateRate(NativeCall& call) {
    const double perSecond = call.number(1);
    if (auto* orv1 = world(call)) orv1->setUpdateRate(perSecond);
    return 0;
}

int setMoneyDisplayTarget(NativeCall& call) {
    const double amount = call.number(1);
    if (auto* orv1 = world(call)) orv1->setMoneyTarget(amount);
    return 0;
}

int setMoneyDisplay(NativeCall& call) {
    const double amount = call.number(1);
    if (auto* orv1 = world(call)) orv1->setMoney(amount);
    return 0;
}

constexpr Native kWindowNatives[] = {
    {"UtilEnableWindow", enableWindow},       {"UtilDisableWindow", disableWindow},
    {"UtilSetButtonOn", setButtonOn},         {"UtilSetLedgerTab", setButtonOn},
    {"UtilSetGlobalString", setGlobalString}, {"UtilSetTextColor", setTextColor},
    {"UtilPositionWindow", positionWindow},   {"UtilPulseImage", pulseImage},
    {"SetUpdateRate", setUpdateRate},         {"SetMoneyDisplayTarget", setMoneyDisplayTarget},
    {"SetMoneyDisplay", setMoneyDisplay},
};

}  // namespace

void registerOrv1WindowNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kWindowNatives);
}

}  // namespace kestrel::script
