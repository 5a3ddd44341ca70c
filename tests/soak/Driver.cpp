/*
 * Plays the game one user action at a time: it sends the input through an X connection, pumps the
 * game on the same thread until it has reacted, and holds the state before against the state
 * after. Clicks, keys, resizes and moves only describe their action and the click they expect;
 * Event runs and judges them. The click hooks run inside that pumping, around the game's own
 * handler, while the closer's thread shuts a win's message box. What one event leaves in now_ and
 * client_ aims the next.
 */
#include "soak/Driver.h"

#include <algorithm>
#include <sstream>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "soak/ShownGeometry.h"
#include "vcl/Application.h"

namespace soak {
namespace {

std::string Name(std::size_t i) {
  return i == kNewGame ? "BtUj" : "Button" + std::to_string(i + 1);
}

std::string Names(const std::vector<std::size_t>& buttons) {
  std::string text = "[";
  for (std::size_t i : buttons) text.append(text.size() > 1 ? " " : "").append(Name(i));
  return text + "]";
}

}  // namespace

// Members are constructed in the order they are declared, so the game has set up the application
// object before the closer reads its title.
Driver::Driver(std::function<void(XSession&)> whileBoxOpen)
    : closer_(vcl::Application->Title, std::move(whileBoxOpen)) {
  game_.BeforeClick = [this](std::size_t i) { BeforeClick(i); };
  game_.AfterClick = [this](std::size_t i) { AfterClick(i); };
  const std::string title = Form1->Caption;
  if (!game_.PumpUntil([&] { return (window_ = x_.look.FindTopLevel(title)) != 0; }, kLongPatience))
    throw std::runtime_error("the game's window never showed");
  client_ = x_.look.Geometry(window_);
  game_.TakeClicks();
  now_ = Look(game_.AllButtons());
  // This first look is the reference for all later sizes and centres, and the opening board must
  // also pass as a fresh deal.
  rules_.emplace(now_);
  rules_->Steady(now_);
  rules_->Dealt(now_);
}

bool Driver::Event(const std::string& what, const std::function<void()>& act,
                   std::optional<std::size_t> expectedClick, bool resize) {
  ++tally_.events;
  recent_.push_back(std::to_string(tally_.events) + ": " + what);
  if (recent_.size() > 8) recent_.pop_front();
  const std::size_t failuresBefore = Failures().size();
  const GameState before = now_;
  act();
  // The handler runs to its end inside the pumping, a win's modal box included, so AfterClick is
  // done by the time Clicked() is seen to hold.
  if (expectedClick && !game_.PumpUntil([&] { return game_.Clicked(); }, kLongPatience))
    rules_->Fail("the game took no click");
  // Pumping on lets a second or unwanted click show up here, where it is blamed on this event and
  // not the next.
  game_.PumpBriefly();
  const std::vector<std::size_t> clicks = game_.TakeClicks();
  const std::vector<std::size_t> expected =
      expectedClick ? std::vector<std::size_t>{*expectedClick} : std::vector<std::size_t>{};
  if (clicks != expected)
    rules_->Fail("the game took clicks on " + Names(clicks) + ", not " + Names(expected));
  now_ = Look(game_.AllButtons());
  rules_->Steady(now_);
  if (resize) {
    rules_->Floated(before, now_);
    CheckShown();
  } else
    rules_->CentresKept(before, now_);
  if (Failures().size() == failuresBefore) return true;
  std::string story = "after these events:";
  for (const std::string& event : recent_) story += "\n  " + event;
  rules_->Fail(story);
  return false;
}

void Driver::BeforeClick(std::size_t button) {
  if (inClick_) rules_->Fail("the game took a click on " + Name(button) + " inside another");
  inClick_ = true;
  ++tally_.clicks;
  beforeClick_ = Look(game_.AllButtons());
  const unsigned mask = static_cast<unsigned>(beforeClick_.tags[button]) & 511u;
  // A move flips the mask's tiles, so a click wins when upright XOR mask has all nine bits: 504 ^
  // 7 = 511. Expect must come before the handler, which holds this thread while the box is open.
  winDue_ = button != kNewGame && (beforeClick_.Upright() ^ mask) == 511u;
  if (winDue_) closer_.Expect();
}

void Driver::AfterClick(std::size_t button) {
  const GameState after = Look(game_.AllButtons());
  lastBoxes_ = closer_.TakeSeen();
  rules_->CentresKept(beforeClick_, after);
  // The state after a winning click is already the next deal, so it cannot be checked as a move.
  if (button == kNewGame || winDue_) {
    rules_->Dealt(after);
    ++tally_.deals;
  } else {
    rules_->Moved(beforeClick_, after, beforeClick_.tags[button]);
  }
  if (winDue_) {
    ++tally_.wins;
    if (lastBoxes_.size() != 1) {
      rules_->Fail("the winning click showed " + std::to_string(lastBoxes_.size()) + " boxes");
    } else {
      // Doubling the centre avoids halving an odd screen size: on a width of 1367, centres 683 and
      // 684 give -1 and 1 and pass, while 685 gives 3 and fails.
      const SeenBox& box = lastBoxes_.front();
      // Centred to the pixel, halves rounded either way.
      if (std::abs(2 * CentreX(box.bounds) - box.screenWidth) > 2 ||
          std::abs(2 * CentreY(box.bounds) - box.screenHeight) > 2)
        rules_->Fail("the message box is not centred: its inside is " + Text(box.bounds));
    }
  } else if (!lastBoxes_.empty()) {
    rules_->Fail("a box opened on a click that did not win");
  }
  inClick_ = false;
}

// The clamp needs a button at least three pixels wide and high; a width of 72 keeps insideX within
// 1 to 70.
bool Driver::ClickButton(std::size_t button, int insideX, int insideY) {
  const vcl::Bounds r = now_.bounds[button];
  // A pixel in from every edge, where no rounding can put the point outside.
  return ClickAt(r.left + std::clamp(insideX, 1, r.width - 2), r.top + std::clamp(insideY, 1, r.height - 2));
}

// Only buttons later in the order can cover this one. If its centre is covered, the inner pixels
// are tried row by row and the first free one is clicked.
bool Driver::ClickOwn(std::size_t button) {
  const vcl::Bounds r = now_.bounds[button];
  auto onTop = [&](int x, int y) {
    for (std::size_t i = button + 1; i < now_.bounds.size(); ++i)
      if (Contains(now_.bounds[i], x, y)) return false;
    return true;
  };
  if (onTop(CentreX(r), CentreY(r))) return ClickAt(CentreX(r), CentreY(r));
  for (int y = r.top + 1; y < r.top + r.height - 1; ++y)
    for (int x = r.left + 1; x < r.left + r.width - 1; ++x)
      if (onTop(x, y)) return ClickAt(x, y);
  rules_->Fail(Name(button) + " lies wholly under other buttons");
  return false;
}

bool Driver::ClickAt(int x, int y) {
  // Tiles that have floated and turned can overlap; the toolkit hands a click to
  // the last of the window's children under it, and they stand in tab order.
  std::optional<std::size_t> hit;
  // A later hit overwrites an earlier one. A point on no button leaves hit empty, so Event then
  // expects no click.
  for (std::size_t i = 0; i < now_.bounds.size(); ++i)
    if (Contains(now_.bounds[i], x, y)) hit = i;
  if (hit) focus_ = *hit;
  return Event(
      "click at (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
          (hit ? " on " + Name(*hit) : std::string()),
      [&] { x_.user.ClickOnScreen(client_.left + x, client_.top + y); }, hit, false);
}

bool Driver::Press(Key key, bool shift) {
  ++tally_.keys;
  std::optional<std::size_t> expected;
  // Nine steps forward are one step back in a ring of ten: from 0, Shift+Tab gives (0 + 9) % 10 =
  // 9.
  if (key == Key::Tab) focus_ = (focus_ + (shift ? 9 : 1)) % 10;
  if (key == Key::Space || key == Key::Return) expected = focus_;
  std::ostringstream named;
  named << (shift ? "Shift+" : "") << key;
  return Event("press " + named.str() + " with " + Name(focus_) + " focused",
               [&] {
                 // The window has the keyboard whenever no message box is open.
                 x_.wm.Focus(window_);
                 x_.user.Press(key, shift);
               },
               expected, false);
}

bool Driver::Resize(int width, int height) {
  ++tally_.resizes;
  return Event(
      "resize to " + std::to_string(width) + "x" + std::to_string(height),
      [&] {
        x_.wm.Resize(window_, width, height);
        if (!game_.PumpUntil(
                [&] { return Form1->ClientWidth() == width && Form1->ClientHeight() == height; },
                kLongPatience))
          rules_->Fail("the window never took the new size");
        client_ = x_.look.Geometry(window_);
      },
      std::nullopt, true);
}

bool Driver::Move(int x, int y) {
  return Event(
      "move to " + std::to_string(x) + "," + std::to_string(y),
      [&] {
        x_.wm.Move(window_, x, y);
        if (!game_.PumpUntil(
                [&] {
                  const vcl::Bounds inside = x_.look.Geometry(window_);
                  const auto frame = x_.look.FrameExtents(window_);
                  // Form1's place is its frame's outer corner: with x at 100 and a left border of
                  // 4, Left must be 96.
                  return inside.left == x && inside.top == y && frame &&
                         Form1->Left == x - (*frame)[0] && Form1->Top == y - (*frame)[2];
                },
                kLongPatience))
          rules_->Fail("the window never took the new place");
        client_ = x_.look.Geometry(window_);
      },
      std::nullopt, false);
}

bool Driver::Maximise() {
  ++tally_.resizes;
  // The window must grow wider than this, so maximising one that already has its full width waits
  // out the limit and fails.
  const int width = now_.clientWidth;
  return Event(
      "maximise",
      [&] {
        x_.wm.Maximise(window_);
        if (!game_.PumpUntil(
                [&] {
                  // Resized, and moved with its frame into the screen's top left corner:
                  // the window manager may do the one before the other.
                  const vcl::Bounds inside = x_.look.Geometry(window_);
                  const auto frame = x_.look.FrameExtents(window_);
                  return inside.width > width && Form1->ClientWidth() == inside.width &&
                         Form1->ClientHeight() == inside.height && frame &&
                         inside.left == (*frame)[0] && inside.top == (*frame)[2];
                },
                kLongPatience))
          rules_->Fail("the window was not maximised");
        client_ = x_.look.Geometry(window_);
      },
      std::nullopt, true);
}

// A deal without a solution is swapped for a new one. Wins are counted in AfterClick, so the count
// is current as soon as ClickOwn returns.
bool Driver::PlayToWin() {
  const long wins = tally_.wins;
  for (int deal = 0; deal < 200; ++deal) {
    const std::vector<std::size_t> solution = Solution(now_);
    if (solution.empty()) {
      if (!ClickOwn(kNewGame)) return false;
      continue;
    }
    for (std::size_t tile : solution) {
      if (!ClickOwn(tile)) return false;
      if (tally_.wins > wins) return true;
    }
    rules_->Fail("the clicks that solve the deal did not win");
    return false;
  }
  rules_->Fail("no deal of 200 could be won");
  return false;
}

void Driver::CheckShown() {
  for (const std::string& difference :
       ShownDifferences(window_, now_.bounds, now_.clientWidth, now_.clientHeight, kLongPatience))
    rules_->Fail("on the X server: " + difference);
}

bool Driver::Close() {
  CheckShown();
  // A failure from anywhere in the run ends it here, with the window left open.
  if (!Failures().empty()) return false;
  x_.wm.Close(window_);
  if (game_.PumpUntil([] { return !Form1->Visible(); }, kLongPatience)) return true;
  rules_->Fail("the window did not close when asked to");
  return false;
}

}  // namespace soak
