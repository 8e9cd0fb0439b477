#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "lua/core/objects.h"

namespace kestrel::lua {

class Heap;

/// An array for the keys from 1 up and a chained scatter table for the rest. Scripts depend on the order of `next`,
/// which follows from where each key is put and when the table is rebuilt: neither is free to change.
///
/// A pointer to a value is good until the next key is added. A key stays in its node when its value becomes nil.
class Table : public Object {
public:
    static constexpr Kind kKind = Kind::kTable;
    /// Neither part has more than two to this power of slots.
    static constexpr int kMaxSizeLog2 = 24;

    struct Node {
        Value key;
        Value value;
        Node* next = nullptr;
    };

    struct Entry {
        Value key;
        Value value;
    };

    /// A `nodesLog2` of 0 gives no nodes at all.
    static Table* create(lua_State* L, std::uint32_t arraySize = 0, int nodesLog2 = 0);
    void releaseParts(Heap& heap);

    // Each `find` gives null for a key that the table does not have.

    Value* findString(String* key) const { return findInChain(&nodes_[key->hash() & nodeMask_], key); }

    /// Only looks at the array, and takes any value as the key.
    Value* findInArray(Value key) const {
        // Adding 2^52 leaves the nearest integer in the low bits, with no conversion that could be out of range.
        const auto index = static_cast<std::uint32_t>(Value::number(key.asNumber() + 0x1p52).bits());
        return index - 1 < arraySize_ && Value::number(index).is(key) ? &array_[index - 1] : nullptr;
    }

    Value* find(Value key) const {
        if (Value* slot = findInArray(key)) return slot;
        return key.isString() ? findString(key.asString()) : findInNodes(key);
    }

    Value get(Value key) const { return valueOr(find(key)); }
    Value getString(String* key) const { return valueOr(findString(key)); }
    Value getIndex(std::int64_t index) const {
        return inArray(index) ? array_[index - 1] : valueOr(findInNodes(indexKey(index)));
    }

    /// The place of the key's value, made if need be. Raises an error for nil and NaN.
    Value& slot(lua_State* L, Value key) {
        absentEvents = 0;
        Value* found = find(key);
        return found ? *found : add(L, key);
    }

    /// `slot` for a key that `find` did not find.
    Value& add(lua_State* L, Value key);

    void set(lua_State* L, Value key, Value value) { slot(L, key) = value; }
    void setIndex(lua_State* L, std::int64_t index, Value value) {
        (inArray(index) ? array_[index - 1] : slot(L, indexKey(index))) = value;
    }

    /// Where a walk goes on after `key`, which is nil at the start; nothing when the table does not have the key.
    std::optional<std::uint32_t> positionAfter(Value key) const {
        if (key.isNil()) return 0;
        if (const Value* inside = findInArray(key)) return static_cast<std::uint32_t>(inside - array_) + 1;
        if (nodes_[walkedNode_].key.is(key)) return arraySize_ + walkedNode_ + 1;
        return positionInChain(key);
    }

    /// The first entry at or after a position. Its key is nil at the end.
    Entry entryFrom(std::uint32_t position) {
        for (; position < arraySize_; ++position) {
            if (!array_[position].isNil()) return {indexKey(position + 1), array_[position]};
        }
        for (position -= arraySize_; position <= nodeMask_; ++position) {
            const Node& node = nodes_[position];
            if (node.value.isNil()) continue;
            walkedNode_ = position;
            return {node.key, node.value};
        }
        return {};
    }

    std::span<Value> array() const { return {array_, arraySize_}; }
    std::span<Node> nodes() const { return {nodes_, nodeMask_ == 0 ? 0 : nodeMask_ + 1}; }

    /// As a metatable: a bit for each event that it is known to lack.
    std::uint16_t absentEvents = 0;
    Table* metatable = nullptr;

private:
    struct Shape {
        std::uint32_t arraySize = 0;
        int nodesLog2 = 0;
    };

    /// What a table without nodes searches. It is never written.
    static const Node kNoNodes;

    static Value valueOr(const Value* slot) { return slot ? *slot : Value(); }
    static Value indexKey(std::int64_t index) { return Value::number(static_cast<double>(index)); }
    bool inArray(std::int64_t index) const { return static_cast<std::uint64_t>(index - 1) < arraySize_; }

    static Value* findInChain(Node* node, Value key) {
        do {
            if (node->key.is(key)) return &node->value;
            node = node->next;
        } while (node);
        return nullptr;
    }

    Node* homeOf(Value key) const {
        return key.isString() ? &nodes_[key.asString()->hash() & nodeMask_] : homeOfOther(key);
    }
    Node* homeOfOther(Value key) const;
    Value* findInNodes(Value key) const;
    std::optional<std::uint32_t> positionInChain(Value key) const;
    Node& claimNode(Value key);
    bool seekFreeNode();
    Shape shapeFor(std::span<const Node> oldNodes, Value newKey) const;
    void rebuild(lua_State* L, std::span<Node> oldNodes, Value newKey);
    void replaceParts(lua_State* L, Shape shape);
    void reinsert(Value key, Value value);

    Value* array_ = nullptr;
    Node* nodes_ = const_cast<Node*>(&kNoNodes);
    std::uint32_t arraySize_ = 0;
    std::uint32_t nodeMask_ = 0;
    /// No node above this one is free.
    std::uint32_t freeNode_ = 0;
    /// The node that a walk saw last, which spares the next step a search.
    std::uint32_t walkedNode_ = 0;
};

}  // namespace kestrel::lua
