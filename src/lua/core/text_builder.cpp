/*
 * Collects text in a `luaL_Buffer`, whose bytes start in its own `chunk` and move to a heap block
 * when `growBuffer` needs more room. `luaL_buffinit` comes first, and the destructor gives back
 * the block.
 */
#include "lua/core/text_builder.h"

#include "lua/core/collector.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"

namespace kestrel::lua {
namespace {

constexpr std::size_t kLongestText = 0xFFFF'FFFF;

void releaseBytes(luaL_Buffer& buffer) {
    if (buffer.bytes != buffer.chunk) buffer.L->universe.heap.release(buffer.bytes, buffer.capacity);
}

}  // namespace

void growBuffer(luaL_Buffer& buffer, std::size_t extra) {
    // Written as a subtraction so that the sum can't wrap.
    if (extra > kLongestText - buffer.size) raiseError(buffer.L, "string length overflow");
    // With capacity 512, size 500 and 600 more bytes, doubling gives 1024, so the needed 1100 is
    // taken.
    const std::size_t capacity = std::min(std::max(2 * buffer.capacity, buffer.size + extra), kLongestText);
    auto* bytes = buffer.L->universe.heap.allocateArray<char>(capacity);
    std::copy_n(buffer.bytes, buffer.size, bytes);
    releaseBytes(buffer);
    buffer.bytes = bytes;
    buffer.capacity = capacity;
}

bool TextBuilder::appendValue(Value value) {
    if (value.isString()) {
        append(value.asString()->view());
    } else if (value.isNumber()) {
        // The temporary `NumberText` lives until `append` returns, which keeps its view valid.
        append(NumberText(value.asNumber()).view());
    } else {
        return false;
    }
    return true;
}

}  // namespace kestrel::lua

using namespace kestrel::lua;

luaL_Buffer::~luaL_Buffer() {
    releaseBytes(*this);
}

void luaL_buffinit(lua_State* L, luaL_Buffer* buffer) {
    buffer->L = L;
    buffer->size = 0;
}

char* luaL_prepbuffer(luaL_Buffer* buffer) {
    return roomIn(*buffer, LUAL_BUFFERSIZE);
}

void luaL_addlstring(luaL_Buffer* buffer, const char* bytes, std::size_t length) {
    copyBytes(roomIn(*buffer, length), bytes, length);
    buffer->size += length;
}

void luaL_addvalue(luaL_Buffer* buffer) {
    // `lua_tostring` turns a number on the stack into a string, so the length is asked for
    // afterwards. The pop waits until the bytes are copied.
    const char* text = lua_tostring(buffer->L, -1);
    luaL_addlstring(buffer, text, lua_strlen(buffer->L, -1));
    buffer->L->pop();
}

void luaL_pushresult(luaL_Buffer* buffer) {
    lua_pushlstring(buffer->L, buffer->bytes, buffer->size);
}
