#pragma once

#include <algorithm>
#include <string_view>

#include "lua/auxiliary.h"
#include "lua/core/bytes.h"
#include "lua/core/objects.h"

namespace kestrel::lua {

/// Makes room for `extra` more bytes. Raises an error for a text of 4 GiB.
void growBuffer(luaL_Buffer& buffer, std::size_t extra);

/// Where the next `extra` bytes go.
inline char* roomIn(luaL_Buffer& buffer, std::size_t extra) {
    if (buffer.capacity - buffer.size < extra) growBuffer(buffer, extra);
    return buffer.bytes + buffer.size;
}

/// A `luaL_Buffer` as the runtime itself uses it.
class TextBuilder {
public:
    explicit TextBuilder(lua_State* L) { buffer_.L = L; }

    void reserve(std::size_t extra) { roomIn(buffer_, extra); }

    void append(char byte) {
        *roomIn(buffer_, 1) = byte;
        ++buffer_.size;
    }

    /// Appends `size` bytes for the caller to write.
    char* extend(std::size_t size) {
        char* room = roomIn(buffer_, size);
        buffer_.size += size;
        return room;
    }

    void append(std::string_view text) {
        copyBytes(roomIn(buffer_, text.size()), text.data(), text.size());
        buffer_.size += text.size();
    }

    /// Appends a string or a number; false, with nothing appended, for any other value.
    bool appendValue(Value value);

    std::string_view view() const { return {buffer_.bytes, buffer_.size}; }
    /// Pushes the text, which may start a collection.
    void push() { luaL_pushresult(&buffer_); }

private:
    luaL_Buffer buffer_;
};

}  // namespace kestrel::lua
