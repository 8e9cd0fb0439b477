#pragma once

namespace kestrel::ui {

class WindowManager;

/// Together these register every window type that all the games have. The manager's constructor calls them.
void registerBuiltinWidgets(WindowManager& manager);
void registerTextWidgets(WindowManager& manager);
void registerInputWidgets(WindowManager& manager);
void registerCreditsWindow(WindowManager& manager);

}  // namespace kestrel::ui
