#pragma once

#include <vector>

#include "lua/core/universe.h"

namespace kestrel::lua {

/// Stamps what is reachable with the universe's epoch, and takes what is not out of the tables that do not hold it.
class Marker {
public:
    explicit Marker(Universe& universe) : universe_(universe), epoch_(universe.epoch) {}

    /// Marks all that can be reached from the roots and from `running`.
    void markRoots(lua_State* running);
    /// Marks all that can be reached from the objects of a list.
    void markList(Object* list);

    void clearWeakValues();
    /// Clears weak keys, and the keys that stayed behind when their values became nil.
    void clearKeys();

private:
    void mark(Object* object);
    void mark(Value value);
    bool isDead(Value value) const { return value.isObject() && value.asObject()->epoch != epoch_; }

    void drain();
    void scan(Object* object);
    void scanTable(Table& table);
    void scanPrototype(const Prototype& prototype);
    void scanThread(lua_State& thread);

    Universe& universe_;
    std::uint8_t epoch_;
    std::vector<Object*> unscanned_;
    std::vector<Table*> withWeakValues_;
    std::vector<Table*> withUnmarkedKeys_;
};

}  // namespace kestrel::lua
