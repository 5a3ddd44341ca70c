#pragma once
#include "vcl/Graphics.h"

namespace vcl::web {

// The colour of the page's stylesheet that stands for a system colour of the layer.
const char* CssColor(TColor color);

}  // namespace vcl::web
