#pragma once

#include "gfx/image.h"

namespace kestrel::ui {

/// Whether `mask`, stretched over a window of `w` by `h`, is lit at the point.
bool maskHitTest(const gfx::HitMask& mask, float px, float py, float w, float h);

}  // namespace kestrel::ui
