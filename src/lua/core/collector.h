#pragma once

#include "lua/core/universe.h"

namespace kestrel::lua {

/// Marks and sweeps the whole universe, then runs the finalisers that are due, which may raise an error. Whatever is
/// above the top of a stack counts as dead.
void collect(lua_State* L);

inline bool isCollectionDue(const Universe& universe) {
    return universe.heap.bytesInUse() >= universe.threshold;
}

/// Called after making an object, once it is on the stack.
inline void collectIfDue(lua_State* L) {
    if (isCollectionDue(L->universe)) [[unlikely]] {
        collect(L);
    }
}

/// For a universe that closes: runs the finaliser of every userdata, reachable or not, and ignores their errors.
void finalizeEverything(Universe& universe);

}  // namespace kestrel::lua
