#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace kestrel::games::zephyr {

struct Zone;
struct ZonePoint;

/// One way out of a point, weighted by the straight-line distance.
struct ZoneEdge {
    ZonePoint* neighbour = nullptr;
    double distance = 0;
    /// Added by a search between two zones, and removed by it.
    bool temporary = false;
};

/// A named place where walkers stop. Its search state is meaningful only after the last search.
struct ZonePoint {
    /// Adds the edge both ways, in front of the others.
    void link(ZonePoint& other, bool temporary);
    void resetSearch();

    int x = 0;
    int y = 0;
    int id = 0;
    std::string name;
    Zone* zone = nullptr;
    /// The most recently added first.
    std::vector<ZoneEdge> edges;
    /// Never entered by a search.
    bool blocked = false;
    bool closed = false;
    bool queued = false;
    /// -1 until a route is found.
    int cost = -1;
    ZonePoint* previous = nullptr;
};

/// A named group of points, with those where routes from other zones may enter and leave.
struct Zone {
    ZonePoint* findPoint(std::string_view pointName) const;

    std::string name;
    /// The most recently made first. A list, so that reloading keeps every point where it is.
    std::list<std::unique_ptr<ZonePoint>> points;
    std::vector<ZonePoint*> entrances;
    std::vector<ZonePoint*> exits;
};

/// The walk graph of a shop floor: zones of named points joined by connections, and the search for the cheapest route
/// between two points. Points and zones keep their places across reloads, so waypoints held elsewhere stay valid.
/// One search at a time; main thread only.
class ZoneGraph {
public:
    /// False, with nothing changed, when the document does not parse.
    bool load(ByteView bytes);

    Zone* findZone(std::string_view zoneName) const;
    ZonePoint* findPoint(std::string_view zoneName, std::string_view pointName) const;
    void setBlocked(std::string_view zoneName, std::string_view pointName, bool blocked);
    Zone& findOrAddZone(std::string_view zoneName);
    /// Updates the point of that name when the zone has one.
    ZonePoint& addPoint(Zone& zone, int x, int y, std::string_view pointName, bool entrance, bool exit);

    /// Fills `path` with the route from `start` to `target`: start, the points between, then the target twice. An
    /// unreachable target, or a missing start, gives the target twice; a missing target gives nothing.
    void findPath(ZonePoint* start, ZonePoint* target);
    /// Takes the first waypoint off `path`; null when it is empty.
    ZonePoint* nextWaypoint();

    /// The most recently made first.
    std::list<std::unique_ptr<Zone>> zones;
    std::vector<ZonePoint*> path;
    int nextPointId = 0;

private:
    void resetAllSearches();
    void search(ZonePoint& start);
    static void removeCrossingEdges(Zone& zone);
};

}  // namespace kestrel::games::zephyr
