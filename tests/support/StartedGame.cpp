#include "support/StartedGame.h"

StartedGame::StartedGame(std::int32_t dpi) {
  desktop.Dpi = dpi;
  application.CreateForm(Form1);
  desktop.Events.clear();
}

// The application frees the window; the reference must not outlive it.
StartedGame::~StartedGame() { Form1 = nullptr; }

std::array<vcl::TButton*, 9> StartedGame::Tiles() const {
  return Form1->Tiles();
}

std::array<vcl::TButton*, 10> StartedGame::Buttons() const {
  const auto tiles = Tiles();
  std::array<vcl::TButton*, 10> buttons{};
  for (std::size_t i = 0; i < tiles.size(); ++i) buttons[i] = tiles[i];
  buttons[9] = Form1->BtUj;
  return buttons;
}
