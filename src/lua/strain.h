#pragma once

#include <cstddef>

struct lua_State;

/// Ways to put a universe under strain, for tests and fuzz targets.
namespace kestrel::script {

/// Beyond about this many bytes in use, an allocation raises the memory error.
void limitMemory(lua_State* L, std::size_t bytes);

/// Shows at once a value that is used without being anchored.
void collectAtEveryChance(lua_State* L);

}  // namespace kestrel::script
