// The layer's plain calls, each handed to the current desktop.
#include "vcl/Application.h"
#include "vcl/Desktop.h"
#include "vcl/Dialogs.h"
#include "vcl/Sound.h"

namespace vcl {

void Beep() { CurrentDesktop().Beep(); }

void ShowMessage(const std::string& text) {
  CurrentDesktop().ShowMessage(Application != nullptr ? Application->Title : std::string(), text);
}

}  // namespace vcl
