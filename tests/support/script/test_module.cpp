/*
 * Answers the game interface from the module's public fields, replaying the registrars and window
 * types in list order.
 */
#include "support/script/test_module.h"

#include "script/loader.h"
#include "script/native.h"

namespace kestrel::test {

bool TestModule::detect(const assets::AssetStore& /*assets*/, std::string_view /*game*/,
                        std::string& /*reason*/) const {
    // No assets are recognised, so the module has to be handed over explicitly, as
    // `ScriptFixture::start` does.
    return false;
}

void TestModule::createWorld(script::ScriptContext& context) const {
    // Calling an empty `std::function` would throw, hence the test.
    if (worldMaker) worldMaker(context);
}

void TestModule::registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const {
    script::registerUnimplementedNatives(L, context, catalogue);
}

void TestModule::registerNatives(lua_State* L, script::ScriptContext& context) const {
    for (const Step& registrar : registrars) registrar(L, context);
}

void TestModule::declareWindowTypes(lua_State* L, script::ScriptContext& context) const {
    for (const std::string& name : windowTypes) script::addWindowType(L, context, name);
}

bool TestModule::refuseSave(std::string_view /*text*/, std::string& reason) const {
    // Overwrites the caller's reason even when the save is accepted, then with an empty text.
    reason = saveRefusal;
    return !saveRefusal.empty();
}

}  // namespace kestrel::test
