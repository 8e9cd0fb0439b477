/*
 * Holds zones of named points joined by weighted edges, and finds routes through them. `load`
 * merges an XML description into the zones already there. `findPath` resets the marks that a
 * search leaves in the points, joins two zones for the time of the search, runs `search`, and
 * follows the `previous` pointers back into `path`, which `nextWaypoint` then consumes. The zones
 * own their points; edges, entrance and exit lists and the path hold plain pointers to them. As
 * the marks live in the points, one graph can't run two searches at once.
 */
#include "games/zephyr/level/zone_graph.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/xml_document.h"
#include "base/numbers.h"
#include "base/text.h"

namespace kestrel::games::zephyr {

namespace {

std::string attributeOf(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).value();
}

int integerAttribute(const pugi::xml_node& node, const char* name) {
    return leadingInteger(node.attribute(name).value());
}

// Changes nothing if the list already agrees, so reading a point again adds no duplicate.
void setMembership(std::vector<ZonePoint*>& list, ZonePoint* point, bool member) {
    if (!member) {
        std::erase(list, point);
    } else if (std::find(list.begin(), list.end(), point) == list.end()) {
        list.push_back(point);
    }
}

/// Squares in 64 bits: coordinates are 32-bit, and their differences overflow a 32-bit square.
double distanceBetween(const ZonePoint& a, const ZonePoint& b) {
    const auto dx = static_cast<double>(std::int64_t{a.x} - b.x);
    const auto dy = static_cast<double>(std::int64_t{a.y} - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Adds an edge on both sides, so links work in either direction. Points at (0, 0) and (3, 4) get a
// distance of 5. Linking the same pair twice makes two edges.
void ZonePoint::link(ZonePoint& other, bool temporary) {
    const double distance = distanceBetween(*this, other);
    edges.insert(edges.begin(), ZoneEdge{&other, distance, temporary});
    other.edges.insert(other.edges.begin(), ZoneEdge{this, distance, temporary});
}

// A cost of -1 means not reached yet. Edges and `blocked` are not search state and stay.
void ZonePoint::resetSearch() {
    closed = false;
    queued = false;
    cost = -1;
    previous = nullptr;
}

ZonePoint* Zone::findPoint(std::string_view pointName) const {
    for (const auto& point : points) {
        if (point->name == pointName) return point.get();
    }
    return nullptr;
}

Zone* ZoneGraph::findZone(std::string_view zoneName) const {
    for (const auto& zone : zones) {
        if (zone->name == zoneName) return zone.get();
    }
    return nullptr;
}

ZonePoint* ZoneGraph::findPoint(std::string_view zoneName, std::string_view pointName) const {
    const Zone* zone = findZone(zoneName);
    return zone ? zone->findPoint(pointName) : nullptr;
}

// Unknown names are ignored.
void ZoneGraph::setBlocked(std::string_view zoneName, std::string_view pointName, bool blocked) {
    if (ZonePoint* point = findPoint(zoneName, pointName)) point->blocked = blocked;
}

Zone& ZoneGraph::findOrAddZone(std::string_view zoneName) {
    if (Zone* zone = findZone(zoneName)) return *zone;
    auto made = std::make_unique<Zone>();
    made->name = zoneName;
    // The zone lives on the heap, so references to it stay valid when more zones are added.
    zones.push_front(std::move(made));
    return *zones.front();
}

ZonePoint& ZoneGraph::addPoint(Zone& zone, int x, int y, std::string_view pointName, bool entrance, bool exit) {
    // A known point is updated in place. It keeps its address and id, so pointers held in edges
    // remain good.
    if (ZonePoint* point = zone.findPoint(pointName)) {
        point->resetSearch();
        point->x = x;
        point->y = y;
        setMembership(zone.entrances, point, entrance);
        setMembership(zone.exits, point, exit);
        return *point;
    }
    auto made = std::make_unique<ZonePoint>();
    made->x = x;
    made->y = y;
    made->id = nextPointId;
    // Stops at the largest value instead of overflowing.
    nextPointId = saturatingAdd(nextPointId, 1);
    made->name = pointName;
    made->zone = &zone;
    // Taken before the move, which leaves `made` null.
    ZonePoint* point = made.get();
    zone.points.push_front(std::move(made));
    if (entrance) zone.entrances.insert(zone.entrances.begin(), point);
    if (exit) zone.exits.insert(zone.exits.begin(), point);
    return *point;
}

// False means that the bytes did not parse, and then the graph and the path are untouched. Another
// root element gives true, but clears the path and reads nothing.
bool ZoneGraph::load(ByteView bytes) {
    assets::XmlDocument document;
    if (!document.load(bytes)) return false;
    path.clear();
    const pugi::xml_node root = document.root();
    if (!root || asciiLower(root.name()) != "zonecontroller") return true;

    for (const pugi::xml_node& child : root.children()) {
        const std::string_view kind = child.name();
        if (kind == "zone") {
            Zone& zone = findOrAddZone(attributeOf(child, "name"));
            // Connections within the zone are read afresh, while points that the new file doesn't
            // mention stay in the zone.
            for (const auto& point : zone.points) point->edges.clear();
            for (const auto& point : zone.points) point->resetSearch();
            for (const pugi::xml_node& entry : child.children()) {
                const std::string_view entryKind = entry.name();
                if (entryKind == "point") {
                    addPoint(zone, integerAttribute(entry, "x"), integerAttribute(entry, "y"),
                             attributeOf(entry, "name"), integerAttribute(entry, "isentrance") == 1,
                             integerAttribute(entry, "isexit") == 1);
                } else if (entryKind == "connection") {
                    // Both points must already exist, so a connection has to come after its points
                    // in the file; otherwise it is skipped.
                    ZonePoint* first = zone.findPoint(attributeOf(entry, "first"));
                    ZonePoint* second = zone.findPoint(attributeOf(entry, "second"));
                    if (first && second) first->link(*second, false);
                }
            }
        } else if (kind == "crosszone") {
            for (const pugi::xml_node& connection : child.children("connection")) {
                // The zones must have been read before, earlier in this file or by a previous
                // load.
                const Zone* firstZone = findZone(attributeOf(connection, "firstzone"));
                if (!firstZone) continue;
                ZonePoint* first = firstZone->findPoint(attributeOf(connection, "firstnode"));
                ZonePoint* second =
                    findPoint(attributeOf(connection, "secondzone"), attributeOf(connection, "secondnode"));
                if (first && second) first->link(*second, false);
            }
        }
    }
    return true;
}

void ZoneGraph::resetAllSearches() {
    for (const auto& zone : zones) {
        for (const auto& point : zone->points) point->resetSearch();
    }
}

// Dijkstra's algorithm from `start` over all that can be reached, without stopping at a target.
// The marks must have been reset before. A blocked point is never entered, but `start` itself is
// not checked.
void ZoneGraph::search(ZonePoint& start) {
    start.cost = 0;
    start.closed = true;
    std::vector<ZonePoint*> open;
    ZonePoint* current = &start;
    while (current) {
        for (const ZoneEdge& edge : current->edges) {
            ZonePoint* neighbour = edge.neighbour;
            if (!neighbour || neighbour->blocked || neighbour->closed) continue;
            // Points stay in `open` once added; `queued` keeps them from being added twice, and
            // `closed` makes the selection below pass over them.
            if (!neighbour->queued) {
                open.insert(open.begin(), neighbour);
                neighbour->queued = true;
            }
            const double through = static_cast<double>(current->cost) + edge.distance;
            // An edge of 5.9 from the start stores a cost of 5. A later route of 5.5 then doesn't
            // replace it, but one of 4.8 does and stores 4.
            if (neighbour->cost == -1 || static_cast<double>(neighbour->cost) > through) {
                // The stored cost drops the fraction, while the comparison above keeps it.
                neighbour->cost = saturate(static_cast<double>(current->cost) + std::trunc(edge.distance));
                neighbour->previous = current;
            }
        }
        current->closed = true;
        // New points go to the front of `open` and the comparison is strict, so among equal costs
        // the one queued last is taken. None left ends the search.
        ZonePoint* candidate = nullptr;
        for (ZonePoint* point : open) {
            if (point->closed) continue;
            if (!candidate || point->cost < candidate->cost) candidate = point;
        }
        current = candidate;
    }
}

// Permanent links between zones, from `crosszone` elements, are kept. `link` puts an edge on each
// side, so both zones need this call.
void ZoneGraph::removeCrossingEdges(Zone& zone) {
    for (const auto& point : zone.points) {
        std::erase_if(point->edges, [&zone](const ZoneEdge& edge) {
            return edge.temporary && edge.neighbour && edge.neighbour->zone != &zone;
        });
    }
}

// Without a target the path is left empty. Without a start no search runs, and the path holds
// nothing but the target.
void ZoneGraph::findPath(ZonePoint* start, ZonePoint* target) {
    path.clear();
    if (!target) return;
    // Must come before the search, as costs and `previous` pointers from the last one would
    // otherwise mislead it.
    resetAllSearches();

    Zone* const startZone = start ? start->zone : nullptr;
    Zone* const targetZone = target->zone;
    const bool crossing = startZone && targetZone && startZone != targetZone;
    // Links each exit of the first zone to each entrance of the second: 2 exits and 3 entrances
    // make 6 temporary links.
    if (crossing) {
        for (ZonePoint* exit : startZone->exits) {
            for (ZonePoint* entrance : targetZone->entrances) exit->link(*entrance, true);
        }
    }
    if (start) search(*start);

    // The loop adds the target again, so it stands twice at the end: a route from A over B to C
    // becomes A, B, C, C. An unreachable target has no `previous`, which ends the walk at once.
    path.push_back(target);
    for (ZonePoint* point = target; point;) {
        path.insert(path.begin(), point);
        if (point == start) break;
        point = point->previous;
    }

    // The path holds points, not edges, so it survives the removal. Left in place, the links would
    // pile up and open shortcuts to later searches.
    if (crossing) {
        removeCrossingEdges(*startZone);
        removeCrossingEdges(*targetZone);
    }
}

// Takes the first point off the path, beginning with the start itself, and gives null once the
// path is used up. The point still belongs to its zone.
ZonePoint* ZoneGraph::nextWaypoint() {
    if (path.empty()) return nullptr;
    ZonePoint* first = path.front();
    path.erase(path.begin());
    return first;
}

}  // namespace kestrel::games::zephyr
