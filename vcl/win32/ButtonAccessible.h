#pragma once
#include "vcl/win32/System.h"

namespace vcl::win32 {

// The answer to WM_GETOBJECT for a Win32ButtonHandle's client object: the system's
// standard object, with what it lacks for a push button given by us. Not
// positive when that cannot be made; the system's own answer then stands.
LRESULT AnswerClientObject(HWND button, WPARAM wParam);

}  // namespace vcl::win32
