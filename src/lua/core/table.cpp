/*
 * Adds keys to a Lua table and decides, at each rebuild, how large its array and node parts are.
 * `add` claims a node for a key that a search did not find; once no free node is left, `rebuild`
 * counts the live keys, has `replaceParts` swap in new parts and puts the old entries back through
 * `reinsert`. `claimNode` takes the node at `freeNode_` without a check, so `seekFreeNode` must
 * follow each claim.
 */
#include "lua/core/table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <utility>

#include "lua/core/errors.h"
#include "lua/core/universe.h"

namespace kestrel::lua {
namespace {

constexpr std::uint32_t kMaxSize = 1U << Table::kMaxSizeLog2;

/// The two zeros are one key.
Value canonicalKey(Value key) {
    // Chains compare keys with `is`, which tells -0.0 from 0.0, so a key stored as -0.0 would be
    // missed by a search for 0.0.
    return key.is(Value::number(-0.0)) ? Value::number(0.0) : key;
}

/// 0 for a key that no array could hold.
std::uint32_t arrayIndexOf(Value key) {
    const double number = key.asNumber();
    // The range is tested first because converting NaN or an out-of-range double to an integer is
    // undefined. A key of 2.5 is then cut to 2, differs from it and gives 0.
    if (!(number >= 1 && number <= kMaxSize)) return 0;
    const auto index = static_cast<std::uint32_t>(number);
    return index == number ? index : 0;
}

/// Counts keys, and among them those that each size of array would hold.
class KeyCensus {
public:
    void countArray(std::span<const Value> array) {
        for (std::size_t slice = 0, from = 0; from < array.size(); from = std::size_t{1} << slice++) {
            const auto part = array.first(std::min(array.size(), std::size_t{1} << slice)).subspan(from);
            add(slice, std::ranges::count_if(part, [](Value value) { return !value.isNil(); }));
        }
    }

    void countKey(Value key) {
        // Key 5 gives bit_width(4) = 3, the slice for keys 5 to 8.
        if (const std::uint32_t index = arrayIndexOf(key)) return add(std::bit_width(index - 1), 1);
        ++keys_;
    }

    struct Split {
        std::uint32_t arraySize;
        std::uint32_t otherKeys;
    };

    /// The array is the largest power of two that would be at least half full.
    Split split() const {
        Split best{0, keys_};
        std::uint32_t held = 0;
        // A size above twice the number of index keys can't be half full, so the search ends
        // there. With keys 1, 2, 3, 5 and a string, size 8 holds 4 and wins, which leaves one key
        // for the nodes.
        for (std::uint32_t slice = 0, size = 1; size <= std::min(2 * indices_, kMaxSize); ++slice, size *= 2) {
            held += slices_[slice];
            if (2 * held >= size) best = {size, keys_ - held};
        }
        return best;
    }

private:
    void add(std::size_t slice, std::uint32_t count) {
        slices_[slice] += count;
        indices_ += count;
        keys_ += count;
    }

    /// Slice n has the keys above 2^(n-1) up to 2^n.
    std::array<std::uint32_t, Table::kMaxSizeLog2 + 1> slices_ = {};
    std::uint32_t indices_ = 0;
    std::uint32_t keys_ = 0;
};

}  // namespace

// Its nil value makes `entryFrom` pass over it and its null `next` ends a search, so neither needs
// a test for missing nodes.
constinit const Table::Node Table::kNoNodes = {Value::tombstone(), Value(), nullptr};

Table* Table::create(lua_State* L, std::uint32_t arraySize, int nodesLog2) {
    auto* table = L->universe.create<Table>();
    // A new table starts with neither part.
    if (arraySize != 0 || nodesLog2 != 0) table->replaceParts(L, {arraySize, nodesLog2});
    return table;
}

void Table::releaseParts(Heap& heap) {
    heap.releaseArray(array_, arraySize_);
    // `nodes()` is empty for the shared `kNoNodes`, where `nodeMask_ + 1` would count a node that
    // was never allocated.
    heap.releaseArray(nodes_, nodes().size());
}

// Leaves the old parts to the caller. On failure the table is as it was.
void Table::replaceParts(lua_State* L, Shape shape) {
    if (shape.arraySize > kMaxSize || shape.nodesLog2 > kMaxSizeLog2) raiseError(L, "table overflow");
    Heap& heap = L->universe.heap;
    const std::uint32_t nodeCount = shape.nodesLog2 == 0 ? 0 : 1U << shape.nodesLog2;
    Node* newNodes = heap.allocateArray<Node>(nodeCount);
    // An array of unchanged size stays in place with its values; `rebuild` makes the same
    // comparison before it copies.
    if (shape.arraySize != arraySize_) {
        try {
            array_ = heap.allocateArray<Value>(shape.arraySize);
        } catch (...) {
            heap.releaseArray(newNodes, nodeCount);
            throw;
        }
        arraySize_ = shape.arraySize;
        std::uninitialized_default_construct_n(array_, arraySize_);
    }
    std::uninitialized_default_construct_n(newNodes, nodeCount);
    nodes_ = newNodes ? newNodes : const_cast<Node*>(&kNoNodes);
    nodeMask_ = newNodes ? nodeCount - 1 : 0;
    freeNode_ = nodeMask_;
    walkedNode_ = 0;
}

Table::Node* Table::homeOfOther(Value key) const {
    if (nodeMask_ == 0) return nodes_;
    if (key.isBoolean()) return &nodes_[key.isTruthy() ? 1 : 0];
    std::uint64_t bits = key.bits();
    if (key.isNumber()) {
        // Adding 1 gives both zeros the same home. Small whole numbers have only zeros in the low
        // half of their bits, so the high half is added in.
        bits = Value::number(key.asNumber() + 1).bits();
        bits += bits >> 32;
    }
    return &nodes_[static_cast<std::uint32_t>(bits) % nodeMask_];
}

Value* Table::findInNodes(Value key) const {
    // Free nodes have a nil key, which a search for nil would match.
    if (key.isNil()) return nullptr;
    return findInChain(homeOf(key), canonicalKey(key));
}

Value& Table::add(lua_State* L, Value key) {
    if (key.isNil()) raiseError(L, "table index is nil");
    if (!key.rawEquals(key)) raiseError(L, "table index is NaN");
    key = canonicalKey(key);

    if (nodeMask_ == 0) {
        Node only{key};
        rebuild(L, {&only, 1}, key);
        return *find(key);
    }
    // Only a rebuild that ran out of memory leaves a table without a free node.
    if (!nodes_[freeNode_].key.isNil()) {
        rebuild(L, nodes(), Value());
        return slot(L, key);
    }
    Node& node = claimNode(key);
    if (seekFreeNode()) return node.value;
    // The key may move to the array here, so it is looked up again. If memory runs out, it stays
    // claimed with a nil value and the next `add` that reaches the nodes rebuilds first.
    rebuild(L, nodes(), key);
    return *find(key);
}

// A key that lives away from its home gives way to one that is at home there.
Table::Node& Table::claimNode(Value key) {
    Node* node = homeOf(key);
    // A node whose value is nil is taken over with its `next` kept, so a chain that runs through
    // it stays whole.
    if (!node->value.isNil()) {
        Node* spare = &nodes_[freeNode_];
        Node* link = homeOf(node->key);
        if (link == node) {
            spare->next = std::exchange(node->next, spare);
            node = spare;
        } else {
            while (link->next != node) link = link->next;
            link->next = spare;
            *spare = std::exchange(*node, Node{});
        }
    }
    node->key = key;
    return *node;
}

bool Table::seekFreeNode() {
    while (!nodes_[freeNode_].key.isNil()) {
        if (freeNode_ == 0) return false;
        --freeNode_;
    }
    return true;
}

Table::Shape Table::shapeFor(std::span<const Node> oldNodes, Value newKey) const {
    KeyCensus census;
    census.countArray(array());
    for (const Node& node : oldNodes) {
        if (!node.value.isNil() || node.key.is(newKey)) census.countKey(node.key);
    }
    const auto [arraySize, otherKeys] = census.split();
    // This leaves more nodes than keys, so refilling can't run out: 3 keys get 4 nodes, 4 keys get
    // 8.
    return {arraySize, static_cast<int>(std::bit_width(otherKeys))};
}

// `newKey`, unless nil, is among the nodes and is kept although it has no value yet.
void Table::rebuild(lua_State* L, std::span<Node> oldNodes, Value newKey) {
    // Both spans are taken before `replaceParts` overwrites the members. `oldNodes` may be the
    // single node on the stack of `add`, so `ownNodes` is what gets released.
    const std::span<Value> oldArray = array();
    const std::span<Node> ownNodes = nodes();
    replaceParts(L, shapeFor(oldNodes, newKey));

    Heap& heap = L->universe.heap;
    if (oldArray.size() != arraySize_) {
        const std::size_t kept = std::min<std::size_t>(oldArray.size(), arraySize_);
        std::copy_n(oldArray.begin(), kept, array_);
        for (std::size_t at = kept; at < oldArray.size(); ++at) reinsert(indexKey(std::int64_t(at) + 1), oldArray[at]);
        heap.releaseArray(oldArray.data(), oldArray.size());
    }
    for (std::size_t at = oldNodes.size(); at-- > 0;) {
        const Node& node = oldNodes[at];
        // `reinsert` drops nil values, so the new key carries false until every entry is in place.
        reinsert(node.key, node.key.is(newKey) ? Value::boolean(false) : node.value);
    }
    if (!newKey.isNil()) *find(newKey) = Value();
    heap.releaseArray(ownNodes.data(), ownNodes.size());
}

void Table::reinsert(Value key, Value value) {
    if (value.isNil()) return;
    if (Value* inside = findInArray(key)) {
        *inside = value;
        return;
    }
    claimNode(key).value = value;
    seekFreeNode();
}

std::optional<std::uint32_t> Table::positionInChain(Value key) const {
    for (const Node* node = homeOf(key); node; node = node->next) {
        // With 4 array slots and the key in node 2 this gives 7, from which `entryFrom` takes 4
        // and goes on at node 3.
        if (node->key.rawEquals(key)) return arraySize_ + static_cast<std::uint32_t>(node - nodes_) + 1;
    }
    return std::nullopt;
}

}  // namespace kestrel::lua
