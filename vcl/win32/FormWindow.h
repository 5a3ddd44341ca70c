#pragma once
#include "vcl/win32/System.h"

namespace vcl {
class TForm;
}

namespace vcl::win32 {

// The form's own window, made at its first show (nullptr until then), for the
// desktop's message box and event loop.
HWND HwndOf(const TForm& form);

}  // namespace vcl::win32
