#pragma once
#include "vcl/Desktop.h"

// A desktop with no display that does nothing, so a benchmark times only the
// game and the layer. It stands in for the real one while it lives.
class NoopDesktop : public vcl::Desktop {
 public:
  NoopDesktop() : replaced_(vcl::UseDesktop(this)) {}
  ~NoopDesktop() override { vcl::UseDesktop(replaced_); }
  NoopDesktop(const NoopDesktop&) = delete;
  NoopDesktop& operator=(const NoopDesktop&) = delete;

  void Connect() override {}
  std::int32_t TextDpi() override { return 96; }
  void Beep() override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  void Run(vcl::TForm&) override {}
  void ProcessMessages(std::chrono::milliseconds) override {}

 private:
  vcl::Desktop* replaced_;
};
