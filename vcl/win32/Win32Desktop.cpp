#include "vcl/win32/Win32Desktop.h"

#include <imm.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Win32WindowHandle.h"

namespace vcl::win32 {
namespace {

std::exception_ptr kept;

void ThrowKept() {
  if (kept) std::rethrow_exception(std::exchange(kept, nullptr));
}

void Dispatch(MSG& message) {
  // Tab, Shift+Tab, Space and Enter as in any dialog.
  const HWND top = GetAncestor(message.hwnd, GA_ROOT);
  if (top == nullptr || !IsDialogMessageW(top, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ThrowKept();
}

}  // namespace

// The game takes no text, so it has no use for an input method: without one,
// the first focus does not start one (and COM with it), which took Wine about
// 12 ms of the first show.
void Win32Desktop::Connect() { ImmDisableIME(0); }

std::int32_t Win32Desktop::TextDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

void Win32Desktop::Beep() { MessageBeep(0); }

// Owned by the main window, which the box disables while it is open.
void Win32Desktop::ShowMessage(const std::string& title, const std::string& text) {
  const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  MessageBoxW(main != nullptr ? HwndOf(*main) : nullptr, Wide(text).c_str(), Wide(title).c_str(),
              MB_OK);
}

void Win32Desktop::Run(TForm& mainForm) {
  mainForm.Show();
  MSG message;
  while (mainForm.Visible() && GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void Win32Desktop::ProcessMessages(std::chrono::milliseconds wait) {
  // INFINITE is not a bound.
  const auto bound = std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INFINITE - 1);
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(bound), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Dispatch(message);
}

void Win32Desktop::ReportFailure(const std::string& what) {
  Desktop::ReportFailure(what);
  MessageBoxW(nullptr, Wide(what).c_str(), Wide(ProgramFileName()).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

std::uint32_t Win32Desktop::MillisecondOfDay() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

void Win32Desktop::KeepFailure() {
  if (!kept) kept = std::current_exception();
}

}  // namespace vcl::win32
