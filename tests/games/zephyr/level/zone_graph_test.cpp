/*
 * Loads a small shop map into a graph of walkable points and checks the routes found between them.
 * The fixture reads the XML, looks points up by zone and name, and turns a search into a list of
 * names by calling findPath and then draining nextWaypoint until it gives null. Blocked points are
 * state in the graph that lasts from one search to the next, so the order of steps within a test
 * matters. The last two tests use graphs of their own to pin down costs, ties and what a second
 * load keeps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "games/zephyr/level/zone_graph.h"

namespace kestrel::games::zephyr {
namespace {

using testing::ElementsAre;

/// A shop: the floor, a corridor of three points with a detour, and the kitchen, whose only entrance is not
/// connected to the floor.
constexpr std::string_view kZones = R"(<ZoneController>
  <zone name="floor">
    <point name="door" x="0" y="0" isentrance="1"/>
    <point name="mid" x="10" y="0"/>
    <point name="counter" x="20" y="0" isexit="1"/>
    <point name="detour" x="10" y="10"/>
    <point name="far" x="100000" y="0" isexit="yes"/>
    <connection first="door" second="mid"/>
    <connection first="mid" second="counter"/>
    <connection first="door" second="detour"/>
    <connection first="detour" second="counter"/>
    <connection first="door" second="nowhere"/>
    <connection first="door" second="far"/>
  </zone>
  <zone name="kitchen">
    <point name="hatch" x="30" y="0" isentrance="1"/>
    <point name="oven" x="40" y="0"/>
    <point name="island" x="90" y="90"/>
    <connection first="hatch" second="oven"/>
  </zone>
  <Zone name="ignored"><point name="p" x="1" y="1"/></Zone>
  <crosszone>
    <connection firstzone="kitchen" firstnode="island" secondzone="floor" secondnode="far"/>
    <connection firstzone="missing" firstnode="island" secondzone="floor" secondnode="far"/>
  </crosszone>
</ZoneController>)";

class WalkGraph : public testing::Test {
protected:
    WalkGraph() { EXPECT_TRUE(graph.load(asBytes(kZones))); }

    ZonePoint* point(const char* zone, const char* name) { return graph.findPoint(zone, name); }

    // The list ends with the target's name twice. A search that finds no way still yields those
    // two entries, while a null target yields none.
    std::vector<std::string> route(ZonePoint* start, ZonePoint* target) {
        graph.findPath(start, target);
        std::vector<std::string> names;
        while (ZonePoint* next = graph.nextWaypoint()) names.push_back(next->name);
        return names;
    }

    // Adds up a flag per edge over both zones, so 0 means that a search has removed what it added.
    int temporaryEdges() {
        int count = 0;
        for (const auto& zone : graph.zones) {
            for (const auto& p : zone->points) {
                for (const ZoneEdge& edge : p->edges) count += edge.temporary;
            }
        }
        return count;
    }

    ZoneGraph graph;
};

TEST_F(WalkGraph, LoadsZonesPointsAndConnections) {
    // The capitalised Zone element is skipped together with its point p.
    EXPECT_EQ(graph.zones.size(), 2U);
    EXPECT_EQ(graph.findZone("ignored"), nullptr);
    EXPECT_EQ(point("floor", "p"), nullptr);
    const Zone& floor = *graph.findZone("floor");
    EXPECT_THAT(floor.entrances, ElementsAre(point("floor", "door")));
    EXPECT_THAT(floor.exits, ElementsAre(point("floor", "counter")));  // "yes" is no 1
    // The edges go to mid, detour and far; the connection to the unknown point nowhere adds none.
    EXPECT_EQ(point("floor", "door")->edges.size(), 3U);
    EXPECT_EQ(point("floor", "door")->id, 0);
    EXPECT_EQ(point("kitchen", "island")->edges.size(), 1U);
    // New edges go to the front, so the crosszone edge to island at (90, 90) precedes the older
    // one to door: 100000 - 90 = 99910 across and 90 down.
    EXPECT_DOUBLE_EQ(point("floor", "far")->edges.front().distance, std::hypot(99910.0, 90.0));
}

TEST_F(WalkGraph, FindsTheShortestRouteInAZone) {
    // The way through mid costs 10 + 10 = 20; the one through detour costs 14 + 14 = 28, each
    // diagonal of 14.14 being truncated.
    EXPECT_THAT(route(point("floor", "door"), point("floor", "counter")),
                ElementsAre("door", "mid", "counter", "counter"));
    graph.setBlocked("floor", "mid", true);
    EXPECT_THAT(route(point("floor", "door"), point("floor", "counter")),
                ElementsAre("door", "detour", "counter", "counter"));
    graph.setBlocked("floor", "detour", true);
    EXPECT_THAT(route(point("floor", "door"), point("floor", "counter")), ElementsAre("counter", "counter"));
    graph.setBlocked("floor", "mid", false);
    graph.setBlocked("floor", "door", true);  // a blocked start is still searched from
    EXPECT_THAT(route(point("floor", "door"), point("floor", "counter")),
                ElementsAre("door", "mid", "counter", "counter"));
}

TEST_F(WalkGraph, CrossesZonesThroughTemporaryEdges) {
    // The search joins the floor's exit, counter, to the kitchen's entrance, hatch. The lasting
    // link from far to island is no help, as island has no connection to oven.
    EXPECT_THAT(route(point("floor", "door"), point("kitchen", "oven")),
                ElementsAre("door", "mid", "counter", "hatch", "oven", "oven"));
    EXPECT_EQ(temporaryEdges(), 0);
    EXPECT_EQ(point("kitchen", "island")->edges.size(), 1U);  // the crosszone edge stays
    EXPECT_EQ(point("floor", "counter")->edges.size(), 2U);
}

TEST_F(WalkGraph, GivesTheTargetTwiceWhenThereIsNoRoute) {
    ZonePoint* oven = point("kitchen", "oven");
    // Both points lie in the kitchen, but island's one edge leads out to far on the floor.
    EXPECT_THAT(route(point("kitchen", "island"), oven), ElementsAre("oven", "oven"));
    EXPECT_THAT(route(nullptr, oven), ElementsAre("oven", "oven"));
    EXPECT_THAT(route(oven, oven), ElementsAre("oven", "oven"));
    EXPECT_THAT(route(oven, nullptr), ElementsAre());
    // A blocked target cannot be reached even from its direct neighbour, unlike a blocked start.
    graph.setBlocked("kitchen", "oven", true);
    EXPECT_THAT(route(point("kitchen", "hatch"), oven), ElementsAre("oven", "oven"));
    EXPECT_EQ(graph.nextWaypoint(), nullptr);
}

TEST(WalkGraphCosts, TruncateEachStepAndPreferThePointQueuedLast) {
    ZoneGraph graph;
    Zone& zone = graph.findOrAddZone("z");
    ZonePoint& start = graph.addPoint(zone, 0, 0, "start", false, false);
    ZonePoint& up = graph.addPoint(zone, 2, -1, "up", false, false);
    ZonePoint& down = graph.addPoint(zone, 2, 1, "down", false, false);
    ZonePoint& target = graph.addPoint(zone, 4, 0, "target", false, false);
    ZonePoint& far = graph.addPoint(zone, 100000, 100000, "far", false, false);
    start.link(up, false);
    up.link(target, false);
    start.link(down, false);
    down.link(target, false);
    graph.findPath(&start, &target);
    EXPECT_EQ(up.cost, 2);  // 2.24 truncated
    EXPECT_EQ(target.cost, 4);
    // Both ways cost the same; the one through the point queued last (the start's newest edge first) wins.
    EXPECT_EQ(target.previous, &up);

    up.link(target, false);  // a parallel edge changes nothing
    graph.findPath(&start, &target);
    EXPECT_EQ(target.previous, &up);
    EXPECT_EQ(target.cost, 4);
    // One edge leads back to start and two lead to target: link adds an edge at both ends and does
    // not merge duplicates.
    EXPECT_EQ(up.edges.size(), 3U);

    // Squares past 32 bits.
    start.link(far, false);
    // 100000 squared twice is 20000000000, whose root 141421.36 is truncated.
    graph.findPath(&start, &far);
    EXPECT_EQ(far.cost, 141421);
}

TEST(WalkGraphLoading, UpdatesPointsInPlaceAndRefusesBrokenFiles) {
    ZoneGraph graph;
    ASSERT_TRUE(graph.load(asBytes(kZones)));
    ZonePoint* door = graph.findPoint("floor", "door");
    graph.setBlocked("floor", "door", true);
    // The root element is accepted in lower case too. Of the two door entries the later decides,
    // so x becomes 7 and the exit mark of the earlier one is lost.
    ASSERT_TRUE(graph.load(asBytes(R"(<zonecontroller><zone name="floor">
        <point name="door" x="5" y="6" isexit="1"/><point name="door" x="7" y="8" isentrance="1"/>
        </zone></zonecontroller>)")));
    EXPECT_EQ(graph.findPoint("floor", "door"), door);
    EXPECT_EQ(door->x, 7);
    EXPECT_EQ(door->id, 0);
    EXPECT_TRUE(door->blocked);
    // The reload drops door's connections but keeps its address, id and blocked state; counter,
    // which the new text does not name, stays an exit.
    EXPECT_TRUE(door->edges.empty());
    EXPECT_THAT(graph.findZone("floor")->entrances, ElementsAre(door));
    EXPECT_THAT(graph.findZone("floor")->exits, ElementsAre(graph.findPoint("floor", "counter")));
    // The first load gave ids 0 to 7 to its eight points, and updating door uses up no new one.
    EXPECT_EQ(graph.nextPointId, 8);

    // Text that does not parse is refused and leaves no zone x behind, whereas well-formed text
    // with another root counts as loaded.
    EXPECT_FALSE(graph.load(asBytes("<zonecontroller><zone name='x'>")));
    EXPECT_EQ(graph.findZone("x"), nullptr);
    EXPECT_TRUE(graph.load(asBytes("<other/>")));
}

}  // namespace
}  // namespace kestrel::games::zephyr
