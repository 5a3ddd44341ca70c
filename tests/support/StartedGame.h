#pragma once
#include <array>
#include <cstdint>

#include "support/RecordingDesktop.h"
#include "ui/MainForm.h"
#include "vcl/Application.h"

// The game's window made the way the program makes it, on a desktop that
// records instead of showing; the start-up beep is already cleared away.
class StartedGame {
 public:
  explicit StartedGame(std::int32_t dpi = 96);
  ~StartedGame();
  StartedGame(const StartedGame&) = delete;
  StartedGame& operator=(const StartedGame&) = delete;

  // Button1 ... Button9, index i holding the tile of mask bit i.
  std::array<vcl::TButton*, 9> Tiles() const;
  // The tiles, then BtUj: the window's fields in order.
  std::array<vcl::TButton*, 10> Buttons() const;

  RecordingDesktop desktop;
  vcl::TApplication application;
};
