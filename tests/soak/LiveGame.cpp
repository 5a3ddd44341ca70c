/*
 * Builds the game's form through the application object, wraps its ten click handlers with hooks
 * and a record of clicks taken, and lets the game react only while a caller pumps its messages.
 */
#include "soak/LiveGame.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "support/Waiting.h"
#include "vcl/Application.h"
#include "vcl/Desktop.h"

namespace soak {

LiveGame::LiveGame() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  const Buttons buttons = AllButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The game's handler moves into the wrapper that replaces it. A click is recorded only once
    // that handler has returned, just before AfterClick, so Clicked() stays false while a message
    // box is open.
    vcl::TNotifyEvent handler = std::move(buttons[i]->OnClick);
    buttons[i]->OnClick = [this, i, handler](vcl::TObject* sender) {
      if (BeforeClick) BeforeClick(i);
      handler(sender);
      clicks_.push_back(i);
      if (AfterClick) AfterClick(i);
    };
  }
  Form1->Show();
}

Buttons LiveGame::AllButtons() const {
  const auto tiles = Form1->Tiles();
  Buttons buttons{};
  std::copy(tiles.begin(), tiles.end(), buttons.begin());
  buttons[kNewGame] = Form1->BtUj;
  return buttons;
}

bool LiveGame::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return WaitFor(done, limit, [](std::chrono::milliseconds left) {
    vcl::CurrentDesktop().ProcessMessages(std::min<std::chrono::milliseconds>(left, 5ms));
  });
}

void LiveGame::PumpBriefly() {
  for (int i = 0; i < 3; ++i) vcl::CurrentDesktop().ProcessMessages(std::chrono::milliseconds(1));
}

std::vector<std::size_t> LiveGame::TakeClicks() { return std::exchange(clicks_, {}); }

}  // namespace soak
