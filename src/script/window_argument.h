#pragma once

#include "script/native.h"
#include "ui/window_manager.h"

namespace kestrel::script {

/// The window of the top modal that a native's first argument names, when it is a `Kind`.
template <typename Kind = ui::Window>
Kind* inTopModal(const NativeCall& call) {
    return dynamic_cast<Kind*>(call.context().windows.findInTopModal(call.string(1)));
}

}  // namespace kestrel::script
