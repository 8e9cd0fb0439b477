#pragma once

#include "gfx/sprite_sheet.h"
#include "ui/draw_context.h"

namespace kestrel::ui {

/// Draws the frames of a border's sheet around `box`, a rectangle of the canvas. A sheet with too few draws nothing.
void drawBorder(const gfx::SpriteSheet& sheet, const DrawContext& context, const gfx::RectI& box);

}  // namespace kestrel::ui
