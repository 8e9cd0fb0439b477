/*
 * Gives native libraries their helpers on top of the plain stack interface: registering functions,
 * named metatables, argument checks and loading chunks. The checks share one way out: a wrong type
 * goes through `luaL_typerror` and `luaL_argerror` to `luaL_error`, which puts the position before
 * the message and raises it, so nothing after a failed check runs. The loaders hand `lua_load` a
 * reader and a pointer to a local that lives as long as the call.
 */
#include "lua/auxiliary.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/files.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "lua/api/indices.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"
#include "lua/core/operators.h"

using namespace kestrel;
using namespace kestrel::lua;

namespace {

// Gives the whole text on the first call and leaves an empty view behind, so that the second call
// reports size 0, which ends the load.
const char* readWhole(lua_State* /*L*/, void* data, std::size_t* size) {
    const std::string_view text = std::exchange(*static_cast<std::string_view*>(data), {});
    *size = text.size();
    return text.data();
}

struct FileReading {
    std::FILE* file = nullptr;
    char block[LUAL_BUFFERSIZE] = {};
};

const char* readBlock(lua_State* /*L*/, void* data, std::size_t* size) {
    auto& reading = *static_cast<FileReading*>(data);
    *size = std::fread(reading.block, 1, sizeof reading.block, reading.file);
    // A failed read ends the load like the end of the file does; `luaL_loadfile` tells them apart
    // with `ferror` afterwards.
    return reading.block;
}

/// In text mode, unless it starts like no text does.
File openScript(const char* fileName) {
    File file = openFile(hostPath(fileName), "r");
    if (!file) return file;
    // The byte is put back, so that a text is still read from its start. An empty file gives EOF
    // and stays in text mode; a control character that is no white space, or a byte above `~`, has
    // the file opened anew in binary mode.
    const int first = std::ungetc(std::getc(file.get()), file.get());
    const bool isText = first == EOF || isAsciiSpace(static_cast<char>(first)) || (first > ' ' && first <= '~');
    return isText ? std::move(file) : openFile(hostPath(fileName), "rb");
}

int reportUnreadable(lua_State* L, const std::string& chunkName, int error) {
    // Leaves out the `@` or `=` in front of the name: `@a.lua` is reported as `a.lua`.
    lua_pushfstring(L, "cannot read %s: %s", chunkName.c_str() + 1, std::strerror(error));
    return LUA_ERRFILE;
}

}  // namespace

// The upvalues must be on top of the stack and, when `library` is null, the table to fill right
// below them. Each function gets its own copies of the upvalues; they are dropped at the end and
// the table stays on top. A global that already has the library's name is added to, not replaced.
void luaL_openlib(lua_State* L, const char* library, const luaL_reg* functions, int upvalues) {
    if (library) {
        lua_getglobal(L, library);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setglobal(L, library);
        }
        // With two upvalues, `u1 u2 t` becomes `t u1 u2`, the layout that the loop below counts
        // on.
        lua_insert(L, -upvalues - 1);
    }
    const int table = lua_gettop(L) - upvalues;
    for (; functions->name; ++functions) {
        lua_pushstring(L, functions->name);
        for (int upvalue = 1; upvalue <= upvalues; ++upvalue) lua_pushvalue(L, table + upvalue);
        lua_pushcclosure(L, functions->func, upvalues);
        lua_settable(L, table);
    }
    lua_settop(L, table);
}

// Pushes a table either way: a new one with result 1, or with 0 the one already registered under
// the name.
int luaL_newmetatable(lua_State* L, const char* name) {
    Table& registry = *L->universe.registry;
    String* key = L->universe.intern(name);
    if (const Value known = registry.getString(key); !known.isNil()) {
        L->push(known);
        return 0;
    }
    Table* made = Table::create(L);
    // Entered both ways, so that the name can also be found from the metatable, and before
    // `pushNew` gives the collector its chance.
    registry.set(L, key, made);
    registry.set(L, made, key);
    pushNew(L, made);
    return 1;
}

// Pushes nothing when it returns 0, so the caller must pop only after a 1.
int luaL_getmetafield(lua_State* L, int index, const char* field) {
    const Table* metatable = metatableOf(L->universe, valueAt(L, index));
    const Value value = metatable ? metatable->getString(L->universe.intern(field)) : Value();
    if (value.isNil()) return 0;
    L->push(value);
    return 1;
}

int luaL_callmeta(lua_State* L, int index, const char* field) {
    // Read before the field is pushed, since a negative index would name another slot afterwards.
    const Value subject = valueAt(L, index);
    if (!luaL_getmetafield(L, index, field)) return 0;
    L->push(subject);
    lua_call(L, 1, 1);
    return 1;
}

// Pushes exactly one string, empty when no line is known, as for a native function; `luaL_error`
// relies on that when it joins two values. Level 0 is the running function, level 1 its caller.
void luaL_where(lua_State* L, int level) {
    lua_Debug record;
    if (lua_getstack(L, level, &record)) lua_getinfo(L, "Sl", &record);
    if (record.currentline > 0) {
        lua_pushfstring(L, "%s:%d: ", record.short_src, record.currentline);
    } else {
        lua_pushstring(L, "");
    }
}

// The message is made first: what it quotes may not survive a collection.
int luaL_error(lua_State* L, const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    lua_pushvfstring(L, pattern, arguments);
    va_end(arguments);
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
    lua_error(L);
}

int luaL_argerror(lua_State* L, int argument, const char* problem) {
    lua_Debug record;
    if (lua_getstack(L, 0, &record)) lua_getinfo(L, "n", &record);
    const char* name = record.name ? record.name : "?";
    // In a method call the object is the first argument but is not written among them, so the
    // count drops by one: argument 2 is reported as #1, and argument 1 as a bad self.
    if (record.namewhat && std::string_view(record.namewhat) == "method" && --argument == 0) {
        luaL_error(L, "calling `%s' on bad self (%s)", name, problem);
    }
    luaL_error(L, "bad argument #%d to `%s' (%s)", argument, name, problem);
}

int luaL_typerror(lua_State* L, int argument, const char* expected) {
    luaL_argerror(L, argument, lua_pushfstring(L, "%s expected, got %s", expected, typeName(lua_type(L, argument))));
}

const char* luaL_checklstring(lua_State* L, int argument, std::size_t* length) {
    const char* text = lua_tostring(L, argument);
    if (!text) luaL_typerror(L, argument, typeName(LUA_TSTRING));
    // `lua_tostring` has turned a number into a string in its own slot, so the slot holds a string
    // by now.
    if (length) *length = valueAt(L, argument).asString()->length;
    return text;
}

const char* luaL_optlstring(lua_State* L, int argument, const char* fallback, std::size_t* length) {
    // An argument left out reads as nil too. The fallback may be null and then has length 0.
    if (!valueAt(L, argument).isNil()) return luaL_checklstring(L, argument, length);
    if (length) *length = fallback ? std::strlen(fallback) : 0;
    return fallback;
}

lua_Number luaL_checknumber(lua_State* L, int argument) {
    // Apart from being the common case, this keeps a number from going through the optional in memory, which costs a
    // stalled load.
    const Value value = valueAt(L, argument);
    if (value.isNumber()) return value.asNumber();
    const std::optional<double> number = toNumber(value);
    if (!number) luaL_typerror(L, argument, typeName(LUA_TNUMBER));
    return *number;
}

lua_Number luaL_optnumber(lua_State* L, int argument, lua_Number fallback) {
    return valueAt(L, argument).isNil() ? fallback : luaL_checknumber(L, argument);
}

int luaL_checkint(lua_State* L, int argument) {
    // A plain cast would be undefined for a number beyond the range of int.
    return saturate(luaL_checknumber(L, argument));
}

int luaL_optint(lua_State* L, int argument, int fallback) {
    return saturate(luaL_optnumber(L, argument, fallback));
}

void luaL_checkstack(lua_State* L, int extra, const char* problem) {
    if (!lua_checkstack(L, extra)) luaL_error(L, "stack overflow (%s)", problem);
}

void luaL_checktype(lua_State* L, int argument, int type) {
    if (lua_type(L, argument) != type) luaL_typerror(L, argument, typeName(type));
}

void luaL_checkany(lua_State* L, int argument) {
    // An explicit nil passes; only an index beyond the arguments fails.
    if (!namesValue(L, argument)) luaL_argerror(L, argument, "value expected");
}

int luaL_loadbuffer(lua_State* L, const char* bytes, std::size_t size, const char* chunkName) {
    std::string_view text(bytes, size);
    return lua_load(L, readWhole, &text, chunkName);
}

int luaL_loadfile(lua_State* L, const char* fileName) {
    const std::string chunkName = fileName ? "@" + std::string(fileName) : "=stdin";
    const File file = fileName ? openScript(fileName) : nullptr;
    if (fileName && !file) return reportUnreadable(L, chunkName, errno);

    // Standard input is never put into `file`, so it stays open when this returns.
    FileReading reading{fileName ? file.get() : stdin};
    const int status = lua_load(L, readBlock, &reading, chunkName.c_str());
    if (!std::ferror(reading.file)) return status;
    // Takes away the function or the message that the load left, so that the caller finds just the
    // one message about reading.
    lua_pop(L, 1);
    return reportUnreadable(L, chunkName, errno);
}
