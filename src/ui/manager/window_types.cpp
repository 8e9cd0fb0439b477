/*
 * Creates windows by type name, asking the game's factories before the built-in ones and falling
 * back to a placeholder.
 */
#include "ui/manager/window_types.h"

#include "ui/placeholder_window.h"

namespace kestrel::ui {

void WindowTypes::addGameType(std::string name, WindowFactory factory) {
    WindowFactory& entry = gameTypes_[std::move(name)];
    // An empty factory keeps an earlier one. Without one the name is still registered, but
    // `create` passes over it.
    if (factory) entry = std::move(factory);
}

void WindowTypes::addBuiltinType(std::string name, WindowFactory factory) {
    builtinTypes_.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Window> WindowTypes::create(WindowManager& manager, std::string_view name) const {
    for (const Factories* factories : {&gameTypes_, &builtinTypes_}) {
        const auto entry = factories->find(name);
        if (entry != factories->end() && entry->second) return entry->second(manager);
    }
    return std::make_unique<PlaceholderWindow>(manager, std::string(name));
}

}  // namespace kestrel::ui
