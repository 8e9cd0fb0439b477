#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/window_manager.h"

namespace kestrel::ui {

/// The factories by type name: the games' own, and behind them the built-in widgets.
class WindowTypes {
public:
    void addGameType(std::string name, WindowFactory factory);
    void addBuiltinType(std::string name, WindowFactory factory);
    bool hasGameType(std::string_view name) const { return gameTypes_.contains(name); }

    std::unique_ptr<Window> create(WindowManager& manager, std::string_view name) const;

private:
    using Factories = std::map<std::string, WindowFactory, std::less<>>;

    Factories gameTypes_;
    Factories builtinTypes_;
};

}  // namespace kestrel::ui
