// The FLTK widget set's side of the seam: what the core asks each widget set for.
#include <errno.h>

#include <memory>
#include <string>

#include "vcl/Desktop.h"
#include "vcl/fltk/FltkButtonHandle.h"
#include "vcl/fltk/FltkDesktop.h"
#include "vcl/fltk/FltkWindowHandle.h"

namespace vcl {

std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  return std::make_unique<fltk::FltkButtonHandle>(button);
}

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<fltk::FltkWindowHandle>(form);
}

Desktop& PlatformDesktop() { return fltk::TheFltkDesktop(); }

std::string ProgramFileName() { return program_invocation_short_name; }

}  // namespace vcl
