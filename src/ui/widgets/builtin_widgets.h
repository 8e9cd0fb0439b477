#pragma once

namespace kestrel::ui {

class WindowManager;

/// Registers every window type that all the games have. The manager's constructor calls it.
void registerBuiltinWidgets(WindowManager& manager);

}  // namespace kestrel::ui
