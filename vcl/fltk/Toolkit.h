#pragma once
// How the layer's colours and fonts become FLTK's.
#include <FL/Enumerations.H>

#include "vcl/Graphics.h"

namespace vcl::fltk {

Fl_Color ColorOf(TColor color);
// Registers the font under its family name, leaving the pick of a face to fontconfig.
Fl_Font FaceOf(const TFont& font);
// Starts fontconfig, which 2.17 wants before Xft uses it (else it warns on standard
// error). Called just before text is drawn or measured, so that the window is still
// mapped first, as when Xft started it; nothing once started.
void StartFonts();

}  // namespace vcl::fltk
