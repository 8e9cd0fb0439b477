#pragma once

#include <string>
#include <string_view>

#include "script/native.h"
#include "ui/window_search.h"

namespace kestrel::script {

/// The open window of a class that a first-game native forwards to, from the top modal down. Without one the native
/// warns once, "[orv1] NATIVE: no `type` window, ignored".
template <class Kind>
Kind* orv1OpenWindow(NativeCall& call, std::string_view type) {
    Kind* window = ui::findFirstOf<Kind>(call.context().windows);
    if (!window) {
        const std::string native(call.name());
        call.context().logOnce("orv1-" + native + "-nowindow",
                               "[orv1] " + native + ": no " + std::string(type) + " window, ignored");
    }
    return window;
}

}  // namespace kestrel::script
