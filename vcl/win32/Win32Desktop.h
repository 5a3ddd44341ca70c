#pragma once
#include "vcl/win32/System.h"

#include "vcl/Desktop.h"

namespace vcl::win32 {

// The desktop as Windows shows it.
class Win32Desktop : public Desktop {
 public:
  void Connect() override;
  std::int32_t TextDpi() override;
  void Beep() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void Run(TForm& mainForm) override;
  void ProcessMessages(std::chrono::milliseconds wait) override;
  // A GUI program has no console to print to: the error is also shown in a box,
  // and the call returns once it is closed.
  void ReportFailure(const std::string& what) override;
  std::uint32_t MillisecondOfDay() override;

  // What escaped the core inside a window procedure: kept there, and thrown
  // again by the loop once the message is dispatched, so that it leaves Run as
  // any other error does. Thrown through the system's frames instead, it may be
  // lost: 64-bit Windows drops what crosses a callback from the kernel, as
  // WM_SIZE during SetWindowPos is. (Wine passes it on either way.)
  static void KeepFailure();
};

}  // namespace vcl::win32
