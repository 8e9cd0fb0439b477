/*
 * Lets Lua scripts load the game's XML content. Two natives read records and hand each one as a
 * table to a global Lua function; the other two fill a table of the caller's with script paths.
 * Each passes the reader's messages to the log before it delivers anything, logs a count at the
 * end, and returns no values to Lua.
 */
#include "game/content/content_natives.h"

#include "script/native.h"

namespace kestrel::script {
namespace {

void logContent(ScriptContext& context, const std::string& text) {
    context.log.log("[content] " + text);
}

void logMessages(ScriptContext& context, const assets::ErrorList& messages) {
    for (const std::string& message : messages) logContent(context, message);
}

void logCount(const NativeCall& call, std::size_t count, const std::string& noun) {
    logContent(call.context(), std::string(call.name()) + ": " + std::to_string(count) + " " + noun);
}

/// The records are the `element`s of the files named after its plural.
int loadRecords(const NativeCall& call, const std::string& element, const std::string& functionName) {
    ScriptContext& context = call.context();
    const std::string plural = element + "s";
    assets::ErrorList messages;
    // For `ingredient` this reads the `ingredient` elements of every `ingredients.xml`. All files
    // are read before the first Lua call.
    const auto records = game::readContentRecords(context.assets, plural + ".xml", element.c_str(), messages);
    logMessages(context, messages);
    for (const game::ContentRecord& record : records) callContentFunction(context, functionName, record);
    logCount(call, records.size(), plural);
    return 0;
}

int loadScriptList(const NativeCall& call, std::string_view fileName, const char* element) {
    ScriptContext& context = call.context();
    assets::ErrorList messages;
    const auto scripts = game::readScriptList(context.assets, fileName, element, messages);
    logMessages(context, messages);

    // The files are read and their messages logged before the argument is checked, so a wrong
    // argument does not hide a broken file.
    const LuaValue list = call.value(1);
    if (!list.isTable()) {
        const std::string name(call.name());
        context.logOnce(name + "#arg", "[lua-arg] " + name + " arg 1: expected table, got " + call.typeName(1));
        return 0;
    }
    int count = 0;
    // Indices start at 1, as in Lua's own arrays, so `count` ends as the number of scripts.
    for (const std::string& script : scripts) list.set(++count, script);
    list.setSize(count);
    logCount(call, scripts.size(), "files");
    return 0;
}

// The record loaders derive the file name from the element; the list loaders name both, as
// `quests.xml` holds `file` elements.
constexpr Native kContentNatives[] = {
    {"LoadIngredients", [](NativeCall& call) { return loadRecords(call, "ingredient", "CreateIngredient"); }},
    {"LoadProducts", [](NativeCall& call) { return loadRecords(call, "product", "CreateProductFromXML"); }},
    {"LoadPortFileList", [](NativeCall& call) { return loadScriptList(call, "ports.xml", "port"); }},
    {"LoadQuestFileList", [](NativeCall& call) { return loadScriptList(call, "quests.xml", "file"); }},
};

}  // namespace

void registerContentNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kContentNatives);
}

void callContentFunction(ScriptContext& context, const std::string& functionName, const game::ContentRecord& record) {
    const LuaValue function = context.global(functionName);
    // The lookup is repeated for each record, so `logOnce` keeps a missing function to one line
    // however many records there are.
    if (!function.isFunction()) {
        context.logOnce("content#" + functionName,
                        "[content] " + functionName + " is not defined; its data is skipped");
        return;
    }
    const LuaValue table = LuaValue::newTable(context.lua);
    // When a node name repeats, the last value stays in the table.
    for (const auto& [key, value] : record) table.set(key, value);
    context.call(function, table);
}

}  // namespace kestrel::script
