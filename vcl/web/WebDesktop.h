#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "vcl/Desktop.h"

namespace vcl::web {

// The desktop as a browser page shows it. The browser owns the event loop: Run
// shows the main form and returns, and the page goes on calling into the game.
class WebDesktop : public Desktop {
 public:
  void Connect() override;
  std::int32_t TextDpi() override;
  void Beep() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void Run(TForm& mainForm) override;
  std::uint32_t MillisecondOfDay() override;
  void ProcessMessages(std::chrono::milliseconds wait) override;
};

}  // namespace vcl::web
