/*
 * Traces which objects of the heap are still reachable. Marking stamps an object with the epoch
 * and puts it on an explicit stack, and `drain` pops and scans until that is empty, so deep
 * structures do not recurse. Scanning a table also notes whether it may be left with dead values
 * or keys. The two clearing passes go through those notes, so they come after the marking, and
 * before dead objects are freed, since they still read their epochs.
 */
#include "lua/core/marker.h"

#include <algorithm>
#include <cstring>

namespace kestrel::lua {

[[gnu::always_inline]] inline void Marker::mark(Object* object) {
    // The stamp goes on before the push, so an object is scanned once at most and cycles come to
    // an end.
    if (!object || object->epoch == epoch_) return;
    object->epoch = epoch_;
    if (object->kind != Kind::kString) unscanned_.push_back(object);
}

inline void Marker::mark(Value value) {
    if (value.isObject()) mark(value.asObject());
}

void Marker::markRoots(lua_State* running) {
    mark(universe_.registry);
    mark(universe_.mainThread);
    mark(running);
    for (Object* metatable : universe_.typeMetatables) mark(metatable);
    for (Object* name : universe_.names) mark(name);
    // C++ code that waits for a thread need not keep a reference to it.
    for (Object* object = universe_.threads; object; object = object->next) {
        const auto* thread = static_cast<lua_State*>(object);
        if (thread->protectedCalls > 0 || thread->hostCalls > 0) mark(object);
    }
    // The drain in `markList` also scans the roots pushed above, even when this list is empty.
    markList(universe_.awaitingFinalizer);
}

void Marker::markList(Object* list) {
    for (; list; list = list->next) mark(list);
    drain();
}

void Marker::drain() {
    while (!unscanned_.empty()) {
        Object* object = unscanned_.back();
        unscanned_.pop_back();
        scan(object);
    }
}

void Marker::scan(Object* object) {
    switch (object->kind) {
        case Kind::kTable: return scanTable(*static_cast<Table*>(object));
        case Kind::kPrototype: return scanPrototype(*static_cast<Prototype*>(object));
        case Kind::kThread: return scanThread(*static_cast<lua_State*>(object));
        case Kind::kUpvalue: return mark(*static_cast<Upvalue*>(object)->slot);
        case Kind::kUserdata: return mark(static_cast<Userdata*>(object)->metatable);
        case Kind::kNative:
            for (const Value upvalue : static_cast<Native*>(object)->upvalues()) mark(upvalue);
            return;
        case Kind::kClosure: {
            auto* closure = static_cast<Closure*>(object);
            mark(closure->prototype);
            mark(closure->environment);
            for (Upvalue* upvalue : closure->upvalues()) mark(upvalue);
            return;
        }
        case Kind::kString: return;
    }
}

// Strings are values, so even a weak table holds on to them.
void Marker::scanTable(Table& table) {
    mark(table.metatable);
    const Value mode = universe_.eventIn(table.metatable, Name::kMode);
    const bool weakKeys = mode.isString() && std::strchr(mode.asString()->text(), 'k');
    const bool weakValues = mode.isString() && std::strchr(mode.asString()->text(), 'v');

    for (const Value value : table.array()) {
        if (!weakValues || value.isString()) mark(value);
    }
    // Where a value is nil the key is not marked, not even a strong one, so the table must be
    // visited again before that key's object goes.
    bool unmarkedKeys = weakKeys;
    for (const Table::Node& node : table.nodes()) {
        if (node.value.isNil()) {
            unmarkedKeys |= node.key.isObject();
            continue;
        }
        if (!weakKeys || node.key.isString()) mark(node.key);
        // A strong value is marked whatever becomes of its weak key, so a value that leads back to
        // its key keeps the entry.
        if (!weakValues || node.value.isString()) mark(node.value);
    }
    if (weakValues) withWeakValues_.push_back(&table);
    if (unmarkedKeys) withUnmarkedKeys_.push_back(&table);
}

void Marker::scanPrototype(const Prototype& prototype) {
    mark(prototype.source);
    for (const Value constant : prototype.constants) mark(constant);
    for (Prototype* nested : prototype.nested) mark(nested);
    for (const LocalVariable& local : prototype.locals) mark(local.name);
    for (String* name : prototype.upvalueNames) mark(name);
}

void Marker::scanThread(lua_State& thread) {
    mark(thread.globals);
    for (const Value value : std::span(thread.stack, thread.top)) mark(value);
    // Slots above the top are not marked. Setting them to nil keeps them from pointing at freed
    // objects.
    std::fill(thread.top, thread.stackEnd, Value());
    for (const Frame& frame : std::span(thread.frames, thread.frame + 1)) mark(frame.function);
    // Marks the open upvalues even if no closure holds them, or the list would be left with dead
    // links.
    for (Upvalue* upvalue = thread.openUpvalues; upvalue; upvalue = upvalue->nextOpen) mark(upvalue);
}

void Marker::clearWeakValues() {
    for (Table* table : withWeakValues_) {
        for (Value& value : table->array()) {
            if (isDead(value)) value = Value();
        }
        for (Table::Node& node : table->nodes()) {
            if (isDead(node.value)) node.value = Value();
        }
    }
    withWeakValues_.clear();
}

void Marker::clearKeys() {
    for (Table* table : withUnmarkedKeys_) {
        for (Table::Node& node : table->nodes()) {
            // A dead key takes its value along, even a live one.
            if (!isDead(node.key)) continue;
            node.key = Value::tombstone();
            node.value = Value();
        }
    }
}

}  // namespace kestrel::lua
