/*
 * Takes snapshots of the form and judges them. Look copies the buttons' places and Tags into a
 * GameState, Upright reduces the nine tiles to a bit set, and Solution works out which tiles to
 * click from that set and the masks. Rules keeps the first snapshot as its reference and compares
 * later ones with it or with each other. A broken rule adds a text to a growing list and stops
 * nothing, so one call can report several.
 */
#include "soak/GameState.h"

#include <bit>
#include <optional>

namespace soak {

unsigned GameState::Upright() const {
  unsigned upright = 0;
  // The comparison is strict, so a square tile would count as lying flat.
  for (std::size_t i = 0; i < 9; ++i)
    if (bounds[i].height > bounds[i].width) upright |= 1u << i;
  return upright;
}

GameState Look(const Buttons& buttons) {
  GameState state;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const vcl::TButton& b = *buttons[i];
    state.bounds[i] = {b.Left, b.Top, b.Width, b.Height};
    state.tags[i] = b.Tag;
  }
  state.count = Form1->Tag;
  state.clientWidth = Form1->ClientWidth();
  state.clientHeight = Form1->ClientHeight();
  return state;
}

std::vector<std::size_t> Solution(const GameState& state) {
  // Clicks add masks bit by bit (each turn twice is no turn): Gaussian elimination
  // over GF(2), each basis vector keeping the set of tiles it is made of.
  struct Row {
    unsigned vector, tiles;
  };
  std::array<std::optional<Row>, 9> pivot;
  for (std::size_t i = 0; i < 9; ++i) {
    Row row{static_cast<unsigned>(state.tags[i]) & 511u, 1u << i};
    // Bits above this one are already cleared, so a stored row's highest bit is its pivot. Take
    // masks 6 and 5 for tiles 0 and 1: 6 is stored at bit 2, then 5 ^ 6 = 3 is stored at bit 1
    // with tile set 3. A mask that reduces to 0 adds nothing new and is dropped.
    for (int bit = 8; bit >= 0 && row.vector != 0; --bit) {
      if (!(row.vector >> bit & 1u)) continue;
      if (!pivot[bit]) {
        pivot[bit] = row;
        break;
      }
      row.vector ^= pivot[bit]->vector;
      row.tiles ^= pivot[bit]->tiles;
    }
  }
  // The same reduction is run on the tiles still lying flat; with the rows above, a wanted 3 gives
  // tile set 3, so both are clicked. A board already upright also yields an empty list.
  unsigned wanted = 511u ^ state.Upright(), tiles = 0;
  for (int bit = 8; bit >= 0; --bit) {
    if (!(wanted >> bit & 1u)) continue;
    if (!pivot[bit]) return {};
    wanted ^= pivot[bit]->vector;
    tiles ^= pivot[bit]->tiles;
  }
  std::vector<std::size_t> clicks;
  for (std::size_t i = 0; i < 9; ++i)
    if (tiles >> i & 1u) clicks.push_back(i);
  return clicks;
}

static std::string Name(std::size_t i) {
  return i == kNewGame ? "BtUj" : "Button" + std::to_string(i + 1);
}

Rules::Rules(const GameState& first) : first_(first) {}

void Rules::Steady(const GameState& now) {
  const int upright = std::popcount(now.Upright());
  if (now.count != upright)
    Fail("the count is " + std::to_string(now.count) + " with " + std::to_string(upright) +
         " tiles upright");
  if (now.count < 0 || now.count > 8)
    Fail("the count is " + std::to_string(now.count) + " between clicks");
  for (std::size_t i = 0; i < 10; ++i) {
    const int a = first_.bounds[i].width, b = first_.bounds[i].height;
    const vcl::Bounds& r = now.bounds[i];
    // Only the nine tiles may have their sides swapped. Equal sides fail as well, since a turn
    // would not show on them.
    const bool own = (r.width == a && r.height == b) || (i < 9 && r.width == b && r.height == a);
    if (!own || a == b)
      Fail(Name(i) + " is " + Text(r) + ", not its " + std::to_string(a) + "x" +
           std::to_string(b));
  }
  if (now.tags[kNewGame] != 511) Fail("BtUj's Tag became " + std::to_string(now.tags[kNewGame]));
}

void Rules::CentresKept(const GameState& before, const GameState& after) {
  for (std::size_t i = 0; i < 10; ++i) {
    const vcl::Bounds &b = before.bounds[i], &a = after.bounds[i];
    if (CentreX(b) != CentreX(a) || CentreY(b) != CentreY(a))
      Fail(Name(i) + " moved its centre: " + Text(b) + " became " + Text(a));
  }
}

void Rules::Floated(const GameState& before, const GameState& after) {
  // Every centre stays at its first place's fraction of the client area, to the
  // nearest pixel, however many turns and resizes came between.
  auto nearest = [](long long centre, long long toClient, long long fromClient) {
    // Adding half the divisor rounds to the nearest: centre 77 taken from a width of 300 to 400 is
    // (61600 + 300) / 600 = 103. Starting from the first snapshot keeps rounding from adding up.
    return static_cast<int>((2 * centre * toClient + fromClient) / (2 * fromClient));
  };
  for (std::size_t i = 0; i < 10; ++i) {
    const vcl::Bounds &b = before.bounds[i], &a = after.bounds[i];
    if (a.width != b.width || a.height != b.height ||
        CentreX(a) != nearest(CentreX(first_.bounds[i]), after.clientWidth,
                               first_.clientWidth) ||
        CentreY(a) != nearest(CentreY(first_.bounds[i]), after.clientHeight,
                               first_.clientHeight))
      Fail(Name(i) + " did not float from " + Text(b) + " in " +
           std::to_string(before.clientWidth) + "x" + std::to_string(before.clientHeight) +
           " to " + Text(a) + " in " + std::to_string(after.clientWidth) + "x" +
           std::to_string(after.clientHeight) + " as from " + Text(first_.bounds[i]) + " in " +
           std::to_string(first_.clientWidth) + "x" + std::to_string(first_.clientHeight));
  }
}

void Rules::Moved(const GameState& before, const GameState& after, std::int32_t mask) {
  const unsigned turned = before.Upright() ^ after.Upright();
  if (turned != (static_cast<unsigned>(mask) & 511u))
    Fail("a click with mask " + std::to_string(mask) + " turned the set " +
         std::to_string(turned));
  if (after.tags != before.tags) Fail("a move changed a mask");
}

void Rules::Dealt(const GameState& after) {
  if (after.Upright() != 0) Fail("a deal left tiles upright: " + std::to_string(after.Upright()));
  if (after.count != 0) Fail("a deal left the count at " + std::to_string(after.count));
  // Only the range is checked, so a deal that cannot be won passes too.
  for (std::size_t i = 0; i < 9; ++i)
    if (after.tags[i] < 1 || after.tags[i] > 511)
      Fail("a deal gave " + Name(i) + " the mask " + std::to_string(after.tags[i]));
}

}  // namespace soak
