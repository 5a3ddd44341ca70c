#pragma once
// <windows.h> for the widget set. The layer's own names come first: the system's
// headers define some of them (DEFAULT_CHARSET) as macros, which would otherwise
// rewrite the layer's declarations.
#include "vcl/Graphics.h"
#include "vcl/Widgets.h"

#include <windows.h>
