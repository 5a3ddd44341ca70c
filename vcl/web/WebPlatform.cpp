// The core's factories, all made by the web widget set.
#include "vcl/Desktop.h"
#include "vcl/Form.h"
#include "vcl/web/WebButtonHandle.h"
#include "vcl/web/WebDesktop.h"
#include "vcl/web/WebWindowHandle.h"

namespace vcl {

std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  return std::make_unique<web::WebButtonHandle>(button);
}

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<web::WebWindowHandle>(form);
}

Desktop& PlatformDesktop() {
  static web::WebDesktop desktop;
  return desktop;
}

// The site has no program file; its script is named after the program.
std::string ProgramFileName() { return "zumbel"; }

}  // namespace vcl
