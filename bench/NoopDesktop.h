#pragma once
#include "../tests/support/StandInDesktop.h"

// A desktop with no display that does nothing, so a benchmark times only the
// game and the layer. It stands in for the real one while it lives.
class NoopDesktop : public StandInDesktop {
 public:
  void Connect() override {}
  std::int32_t TextDpi() override { return 96; }
  void Beep() override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  void Run(vcl::TForm&) override {}
  void ProcessMessages(std::chrono::milliseconds) override {}
};
