#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vcl/Desktop.h"

// A desktop with no display: it writes down every beep and message in order,
// and lets a test act while a message box would be open, then close it.
class RecordingDesktop : public vcl::Desktop {
 public:
  RecordingDesktop();
  ~RecordingDesktop() override;

  // "beep", or "message <title>: <text>", in the order they happened.
  std::vector<std::string> Events;
  std::int32_t Dpi = 96;
  // Runs while a message is "open"; returning closes it.
  std::function<void(const std::string& text)> WhileMessageOpen;

  void Connect() override {}
  std::int32_t TextDpi() override { return Dpi; }
  void Beep() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void Run(vcl::TForm&) override {}

 private:
  vcl::Desktop* replaced_;
};
