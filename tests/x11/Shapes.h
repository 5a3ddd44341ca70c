#pragma once
#include <vector>

#include "x11/XSession.h"

namespace x11test {

// The boxes drawn on a window, as a person would pick them out: each patch of
// pixels unlike the window's own colour, taken with whatever lies inside it.
// Sorted, so two views of the same buttons compare equal.
std::vector<vcl::Bounds> ShapesOn(const Image& image);

}  // namespace x11test
