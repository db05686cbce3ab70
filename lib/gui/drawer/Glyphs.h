// The small pictograms that drawn buttons, scroll bars, check boxes and tree rows show instead of a
// caption: a caption that starts with the number sign and names a glyph ("#X", "#Play", "#Check", ...)
// is drawn as filled rectangles in one colour, centred in and scaled to the caption rectangle. A
// caption "#Color-" with eight hexadecimal digits (0x00BBGGRR, the first two ignored) is a swatch.
#pragma once

#include <cstdint>

#include <framework/Dc.h>

namespace s::gui::drawer {

// Draws the glyph the caption names into the caption rectangle; false (nothing drawn) when the caption
// names none, so that its text is painted instead.
bool paintGlyph(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const char16_t* caption,
                COLORREF colour);

}  // namespace s::gui::drawer
