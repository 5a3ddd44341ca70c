#pragma once
// The game's real window in this process, built by the application object on
// the real desktop exactly as the program builds it, and played through X. Each
// button's click handler is wrapped, so the driver sees every click the game
// takes and can look at the game just before and just after it.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/MainForm.h"

namespace soak {

// Button1 ... Button9 and then BtUj: bit order, which is also tab order.
using Buttons = std::array<vcl::TButton*, 10>;
constexpr std::size_t kNewGame = 9;

class LiveGame {
 public:
  LiveGame();  // shows the window; its events are then the driver's to pump
  Buttons AllButtons() const;

  // Lets the game handle what has arrived until `done` holds; false after `seconds`.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Lets the game handle what has already arrived.
  void PumpBriefly();

  // The buttons whose click the game has taken since the last call, in order.
  std::vector<std::size_t> TakeClicks();
  bool Clicked() const { return !clicks_.empty(); }

  // Called around the game's own handling of each click, with the button's index.
  std::function<void(std::size_t)> BeforeClick, AfterClick;

 private:
  std::vector<std::size_t> clicks_;
};

}  // namespace soak
