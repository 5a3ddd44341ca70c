#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/StandInDesktop.h"

// A desktop with no display: it writes down every beep and message in order,
// and lets a test act while a message box would be open, then close it.
class RecordingDesktop : public StandInDesktop {
 public:
  // "beep", "message <title>: <text>" or "failure <what>", in the order they happened.
  std::vector<std::string> Events;
  std::int32_t Dpi = 96;
  // Runs while a message is "open"; returning closes it.
  std::function<void(const std::string& text)> WhileMessageOpen;
  // Runs in place of the event loop, if set.
  std::function<void(vcl::TForm& mainForm)> WhileRunning;

  std::int32_t TextDpi() override { return Dpi; }
  void Beep() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void Run(vcl::TForm& mainForm) override {
    if (WhileRunning) WhileRunning(mainForm);
  }
  // Writes it down, then reports it as every desktop does.
  void ReportFailure(const std::string& what) override;
};
