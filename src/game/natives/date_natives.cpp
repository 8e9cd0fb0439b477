/*
 * Answers two script calls about dates by handing their first argument to the calendar functions;
 * only the formatted date also needs the context's `strings`.
 */
#include "game/natives/registrars.h"

#include "game/calendar.h"
#include "script/native.h"

namespace kestrel::script {
namespace {

int date(NativeCall& call) {
    return call.results(game::formatDate(call.context().strings, call.number(1)));
}

int dayOfYear(NativeCall& call) {
    return call.results(game::dayOfYear(call.number(1)));
}

constexpr Native kDateNatives[] = {{"Date", date}, {"DayOfYear", dayOfYear}};

}  // namespace

void registerDateNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kDateNatives);
}

}  // namespace kestrel::script
