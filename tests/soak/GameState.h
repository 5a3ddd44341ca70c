#pragma once
// What the game holds, read through the layer, and the rules it must keep.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "soak/LiveGame.h"
#include "support/Bounds.h"

namespace soak {

struct GameState {
  std::array<vcl::Bounds, 10> bounds;  // client coordinates
  std::array<std::int32_t, 10> tags;
  std::int32_t count = 0;  // the window's Tag
  int clientWidth = 0, clientHeight = 0;

  unsigned Upright() const;  // bit i: tile i stands upright
};

GameState Look(const Buttons& buttons);

// The tiles to click to stand every tile upright, or nothing when this deal has no way.
std::vector<std::size_t> Solution(const GameState& state);

// Each check notes what broke, in words; an empty list means all held.
class Rules {
 public:
  explicit Rules(const GameState& first);  // takes each button's sides and centre from it

  // Between clicks: the count is the number of upright tiles, 0 to 8; every tile
  // has its own two sides, perhaps swapped; the new-game button keeps its mask.
  void Steady(const GameState& now);
  // Nothing but a resize moves a button's centre.
  void CentresKept(const GameState& before, const GameState& after);
  // A resize keeps every button's size and its centre at the fraction of the client
  // area it had at first.
  void Floated(const GameState& before, const GameState& after);
  // A move turns exactly the tiles of the mask and leaves every mask as it was.
  void Moved(const GameState& before, const GameState& after, std::int32_t mask);
  // A deal lays every tile flat, counts 0 and gives every tile a mask in 1..511.
  void Dealt(const GameState& after);

  void Fail(std::string what) { failures_.push_back(std::move(what)); }
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  GameState first_;
  std::vector<std::string> failures_;
};

}  // namespace soak
