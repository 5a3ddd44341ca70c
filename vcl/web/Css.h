#pragma once
#include "vcl/Graphics.h"

namespace vcl::web {

// The CSS system colour that stands for a system colour of the layer.
const char* CssColor(TColor color);

}  // namespace vcl::web
