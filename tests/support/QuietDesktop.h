#pragma once
#include "vcl/Desktop.h"

// A desktop with no display, where beeps and boxes go nowhere and nothing ever
// arrives.
class QuietDesktop : public vcl::Desktop {
 public:
  void Connect() override {}
  std::int32_t TextDpi() override { return 96; }
  void Beep() override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  void Run(vcl::TForm&) override {}
  void ProcessMessages(std::chrono::milliseconds) override {}
};
