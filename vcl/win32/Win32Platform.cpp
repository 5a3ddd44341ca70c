// The Win32 widget set's side of the seam: what the core asks each widget set for.
#include "vcl/win32/System.h"

#include <string>

#include "vcl/Desktop.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Win32ButtonHandle.h"
#include "vcl/win32/Win32Desktop.h"
#include "vcl/win32/Win32WindowHandle.h"

namespace vcl {

// BS_NOTIFY: the window hears when a button loses the focus, to take back the
// default frame that the dialog keys lend to the focused button.
std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  return std::make_unique<win32::Win32ButtonHandle>(
      button, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS);
}

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<win32::Win32WindowHandle>(form);
}

Desktop& PlatformDesktop() {
  static win32::Win32Desktop desktop;
  return desktop;
}

std::string ProgramFileName() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size())
    path.resize(path.size() * 2);
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.resize(dot);
  return win32::Narrow(name);
}

}  // namespace vcl
