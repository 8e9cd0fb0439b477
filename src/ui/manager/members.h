/*
 * Gathers the registry, the routers, the running lists and the owned windows of one manager in a
 * single struct.
 */
#pragma once

#include <map>

#include "ui/manager/creation_parents.h"
#include "ui/manager/destruction_queue.h"
#include "ui/manager/input_router.h"
#include "ui/manager/message_router.h"
#include "ui/manager/timer_list.h"
#include "ui/manager/transition_list.h"
#include "ui/manager/window_registry.h"
#include "ui/manager/window_types.h"
#include "ui/window_manager.h"

namespace kestrel::ui {

/// The inside of the manager. Nothing outside ui/ includes this folder.
struct WindowManager::Members {
    // These four just store the reference, so the manager need not be fully constructed yet.
    explicit Members(WindowManager& manager)
        : messages(manager), input(manager), timers(manager), transitions(manager) {}

    // Members are destroyed in reverse order, so the windows owned further down go while the
    // registry still exists.
    WindowRegistry registry;
    WindowTypes types;
    CreationParents parents;
    MessageRouter messages;
    InputRouter input;
    TimerList timers;
    TransitionList transitions;
    std::vector<std::unique_ptr<ModalWindow>> modals;
    std::map<WindowId, std::unique_ptr<Window>> detached;
    DestructionQueue destruction;
};

}  // namespace kestrel::ui
