#include "vcl/win32/System.h"

#include "vcl/Control.h"
#include "vcl/win32/ButtonFace.h"

namespace vcl {

// BS_NOTIFY: the window hears when a button loses the focus, to take back the
// default frame that the dialog keys lend to the focused button.
std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  return std::make_unique<win32::ButtonFace>(
      button, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS);
}

}  // namespace vcl
