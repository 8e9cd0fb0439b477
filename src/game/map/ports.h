#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::ui {
class Style;
}

namespace kestrel::game {

/// A port on a world map.
struct PortInfo {
    /// Never empty.
    std::string name;
    float mapx = 0;
    float mapy = 0;
    /// "left" puts the label on the left of the marker.
    std::string align;
    /// Where the port's popup opens, on the canvas.
    std::optional<int> popupX;
    std::optional<int> popupY;
};

/// What a map shows of the player.
struct PlayerPorts {
    /// Where the player is.
    std::string portName;
    /// The state of each port that has one: "open", "new", "hidden" and so on.
    std::map<std::string, std::string, std::less<>> portsAvailable;
};

/// The named tables inside `table`, whatever their keys. `table` may be null.
std::vector<PortInfo> parsePorts(const ui::Style* table);

/// `player` may be null.
PlayerPorts readPlayerPorts(const ui::Style* player, const std::vector<PortInfo>& ports);

}  // namespace kestrel::game
