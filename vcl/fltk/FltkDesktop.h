#pragma once
#include "vcl/Desktop.h"

namespace vcl::fltk {

// The FLTK widget set's one desktop, made at the first call.
Desktop& TheFltkDesktop();

}  // namespace vcl::fltk
