#pragma once
// How the layer's colours and fonts become FLTK's.
#include <FL/Enumerations.H>

#include "vcl/Graphics.h"

namespace vcl::fltk {

Fl_Color ColorOf(TColor color);
// Registers the font under its family name, leaving the pick of a face to fontconfig.
Fl_Font FaceOf(const TFont& font);
int PixelSizeOf(const TFont& font);

}  // namespace vcl::fltk
