/*
 * Loads a zone graph from the input and searches for a route between every ordered pair of its
 * first few points, a point to itself included, checking the shape of the path and the edges after
 * each search.
 */
#include <algorithm>
#include <cstdlib>

#include "games/zephyr/level/zone_graph.h"

namespace {

using namespace kestrel::games::zephyr;

// Each point serves as start and as target, so eight points already make 64 searches.
constexpr std::size_t kMostSearched = 8;

bool hasTemporaryEdges(const ZoneGraph& graph) {
    for (const auto& zone : graph.zones) {
        for (const auto& point : zone->points) {
            for (const ZoneEdge& edge : point->edges) {
                if (edge.temporary) return true;
            }
        }
    }
    return false;
}

}  // namespace

// Every search ends with its target twice, starts at its start when it found a route, and leaves no temporary edge.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kestrel::ByteView bytes(data, size);
    ZoneGraph graph;
    if (!graph.load(bytes)) return 0;
    if (!graph.load(bytes)) std::abort();  // a reload keeps what it has

    std::vector<ZonePoint*> points;
    for (const auto& zone : graph.zones) {
        for (const auto& point : zone->points) {
            if (points.size() < kMostSearched) points.push_back(point.get());
        }
    }
    // With the first point blocked, some searches start at a blocked point and some end at one.
    if (!points.empty()) points.front()->blocked = true;
    for (ZonePoint* start : points) {
        for (ZonePoint* target : points) {
            graph.findPath(start, target);
            const auto& path = graph.path;
            if (path.size() < 2 || path.back() != target || path[path.size() - 2] != target) std::abort();
            // Without a route the path is just the target twice, so the start is looked for only
            // in a longer one, such as A, B, B.
            if (path.size() > 2 && path.front() != start) std::abort();
            if (hasTemporaryEdges(graph)) std::abort();
        }
    }
    // A null start must be survived, and so must a null target when the graph has no points.
    graph.findPath(nullptr, points.empty() ? nullptr : points.back());
    return 0;
}
