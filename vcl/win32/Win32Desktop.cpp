// The desktop as Windows shows it.
#include "vcl/win32/System.h"

#include <imm.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "vcl/Application.h"
#include "vcl/Desktop.h"
#include "vcl/Form.h"
#include "vcl/win32/FormWindow.h"
#include "vcl/win32/Text.h"

namespace vcl {
namespace {

// A GUI program has no console to print to: an error that ends it, such as a
// stored design that cannot be read, is shown in a box before the program ends.
[[noreturn]] void ShowFatalError() {
  std::string text = "The program has stopped.";
  if (const std::exception_ptr error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      text = e.what();
    } catch (...) {
    }
  }
  std::fprintf(stderr, "%s: %s\n", ProgramFileName().c_str(), text.c_str());
  MessageBoxW(nullptr, win32::Wide(text).c_str(), win32::Wide(ProgramFileName()).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  std::_Exit(EXIT_FAILURE);
}

class Win32Desktop : public Desktop {
 public:
  // The game takes no text, so it has no use for an input method: without one,
  // the first focus does not start one (and COM with it), which took Wine about
  // 12 ms of the first show.
  void Connect() override {
    std::set_terminate(&ShowFatalError);
    ImmDisableIME(0);
  }

  std::int32_t TextDpi() override {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
  }

  void Beep() override { MessageBeep(0); }

  // Owned by the main window, which the box disables while it is open.
  void ShowMessage(const std::string& title, const std::string& text) override {
    const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    MessageBoxW(main != nullptr ? win32::HwndOf(*main) : nullptr, win32::Wide(text).c_str(),
                win32::Wide(title).c_str(), MB_OK);
  }

  void Run(TForm& mainForm) override {
    mainForm.Show();
    MSG message;
    while (mainForm.Visible() && GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Tab, Shift+Tab, Space and Enter as in any dialog.
      const HWND top = GetAncestor(message.hwnd, GA_ROOT);
      if (top != nullptr && IsDialogMessageW(top, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  std::uint32_t MillisecondOfDay() override {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
  }
};

}  // namespace

Desktop& PlatformDesktop() {
  static Win32Desktop desktop;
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
