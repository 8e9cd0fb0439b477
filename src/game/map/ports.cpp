/*
 * Copies the ports, the player's place and the port states out of script tables into plain structs
 * that own their strings. A null table gives an empty result.
 */
#include "game/map/ports.h"

#include "ui/style_values.h"

namespace kestrel::game {

std::vector<PortInfo> parsePorts(const ui::Style* table) {
    std::vector<PortInfo> ports;
    if (!table) return ports;
    table->forEachChild([&](const ui::Style& port) {
        std::string name = port.string("name").value_or("");
        // Leaves out this child alone: the return ends the lambda, not the walk over the table.
        if (name.empty()) return;
        ports.push_back({.name = std::move(name),
                         .mapx = ui::readFloat(port, "mapx"),
                         .mapy = ui::readFloat(port, "mapy"),
                         .align = port.string("align").value_or(""),
                         .popupX = ui::readOptionalInt(port, "popupX"),
                         .popupY = ui::readOptionalInt(port, "popupY")});
    });
    return ports;
}

PlayerPorts readPlayerPorts(const ui::Style* player, const std::vector<PortInfo>& ports) {
    PlayerPorts result;
    if (!player) return result;
    result.portName = player->string("portName").value_or("");
    const std::unique_ptr<ui::Style> available = player->child("portsAvailable");
    if (!available) return result;
    for (const PortInfo& port : ports) {
        // States are asked for by the names of known ports, so those under other names are
        // dropped, and a port without a state gets no entry.
        if (auto state = available->string(port.name.c_str())) result.portsAvailable[port.name] = std::move(*state);
    }
    return result;
}

}  // namespace kestrel::game
