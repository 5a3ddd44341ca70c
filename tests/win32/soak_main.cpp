// Thousands of random clicks, keys and resizes on the real Win32 window, with the
// game's rules (the X11 soak's own) checked after every event.
// Usage: win32_soak [events] [seed]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "soak/GameState.h"
#include "vcl/win32/Win32WindowHandle.h"
#include "win32/Win32Game.h"

namespace win32test {
namespace {

constexpr std::size_t kNewGame = soak::kNewGame;

// Indexes count from 0 and the names from 1: index 0 is Button1, index 8 is Button9, and the
// new-game index gives BtUj.
std::string Name(std::size_t i) { return i == kNewGame ? "BtUj" : "Button" + std::to_string(i + 1); }

// Event picks an action, and ClickOn, Key and Resize work out which button should take a click
// from it. Run sends the real input and lets the messages through; the wrapped OnClick handlers
// meanwhile note in `taken_` which buttons did take one. Run then compares the two and looks at
// the window again. `now_` holds the state after the last event, and the next one is planned from
// it.
class Soak {
 public:
  Soak() {
    application.Initialize();
    application.CreateForm(Form1);
    const auto tiles = Form1->Tiles();
    std::copy(tiles.begin(), tiles.end(), buttons_.begin());
    buttons_[kNewGame] = Form1->BtUj;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      // The game's own handler moves into the wrapper, which calls it between the two checks. The
      // wrapper keeps `this`, so the Soak must stay where it was built while clicks can come.
      vcl::TNotifyEvent handler = std::move(buttons_[i]->OnClick);
      buttons_[i]->OnClick = [this, i, handler](vcl::TObject* sender) {
        BeforeClick(i);
        handler(sender);
        AfterClick(i);
      };
    }
    // The win's box is closed with Enter as soon as it shows.
    desktop.WhileBoxOpen = [](HWND box) {
      SetForegroundWindow(box);
      PressKey(VK_RETURN);
    };
    Form1->Show();
    main_ = vcl::win32::HwndOf(*Form1);
    SetForegroundWindow(main_);
    // Key finds the focused button through GetFocus, so no event may start before the window has
    // the focus.
    Pump([&] { return GetFocus() != nullptr; });
    now_ = soak::Look(buttons_);
    // The rules start from the first look at the shown window, which is why they are an optional
    // filled in here and not in an initialiser.
    rules_.emplace(now_);
    rules_->Steady(now_);
  }
  // Clears the global form pointer before the members, the application among them, are destroyed.
  ~Soak() { Form1 = nullptr; }

  // Returns false once an event has broken a rule, which ends the run. Of 100 draws, 0 to 2 play a
  // solution, 3 to 54 click a random button, 55 to 79 press a key and 80 to 99 resize.
  bool Event(std::mt19937& random) {
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    // Now and then the clicks that win this deal, so the win's box comes up too.
    if (kind < 3) {
      // The solution is worked out once, from the state before its first click; the clicks then
      // change `now_` but not the list.
      for (std::size_t tile : soak::Solution(now_))
        if (!ClickOn(tile)) return false;
      return true;
    }
    if (kind < 55) return ClickOn(std::uniform_int_distribution<std::size_t>(0, 9)(random));
    if (kind < 80) {
      // Five equally likely draws: Tab fills two places of the table and Space and Enter one each,
      // while the fifth draw, 4, lies past its end and means Shift+Tab.
      static constexpr WORD kKeys[] = {VK_TAB, VK_TAB, VK_SPACE, VK_RETURN};
      const int key = std::uniform_int_distribution<int>(0, 4)(random);
      return key == 4 ? Key(VK_TAB, true) : Key(kKeys[key], false);
    }
    // The ranges reach below 415 by 315, the smallest outer size that Run accepts, so some of
    // these resizes try the window's limit.
    return Resize(std::uniform_int_distribution<int>(300, 900)(random),
                  std::uniform_int_distribution<int>(200, 700)(random));
  }

  const std::vector<std::string>& Failures() const { return rules_->Failures(); }
  int clicks = 0, wins = 0;

 private:
  // The topmost button under a client point: the first in tab order stands on top.
  std::optional<std::size_t> HitAt(int x, int y) const {
    for (std::size_t i = 0; i < now_.bounds.size(); ++i)
      if (Contains(now_.bounds[i], x, y)) return i;
    return std::nullopt;
  }

  // Buttons can overlap after a resize, so the expected click belongs to whichever lies on top at
  // this button's centre. If Button1 covers the centre of Button3, the click is aimed at index 2
  // and expected from index 0.
  bool ClickOn(std::size_t button) {
    const vcl::Bounds r = now_.bounds[button];
    const auto hit = HitAt(CentreX(r), CentreY(r));
    return Run("click on " + Name(button) + (hit != button ? " (under " + Name(*hit) + ")" : ""),
               [&] {
                 POINT at{CentreX(r), CentreY(r)};
                 ClientToScreen(main_, &at);
                 ClickAt(at.x, at.y);
               },
               hit, false);
  }

  bool Key(WORD key, bool shift) {
    // Read before the key goes out, because Tab moves the focus and the expected button is the one
    // focused now.
    const HWND focus = GetFocus();
    std::optional<std::size_t> focused;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (HwndOf(*buttons_[i]) == focus) focused = i;
    if (!focused) rules_->Fail("no button has the focus");
    // Without a focused button index 0 stands in, so that `at` can still be used as an index
    // below.
    const std::size_t at = focused.value_or(0);
    std::optional<std::size_t> expected;
    // Enter presses the focused button just as Space does; Tab must press none.
    if (key == VK_SPACE || key == VK_RETURN) expected = at;
    const bool moved = Run(std::string(key == VK_TAB ? (shift ? "Shift+Tab" : "Tab")
                                                     : key == VK_SPACE ? "Space" : "Enter") +
                               " on " + Name(at),
                           [&] {
                             SetForegroundWindow(main_);
                             PressKey(key, shift);
                           },
                           expected, false);
    if (key == VK_TAB) {
      // Adding 9 modulo 10 steps back by one without going below zero: Shift+Tab on index 0 gives
      // 9, the new-game button, and Tab on 9 gives 0.
      const std::size_t next = shift ? (at + 9) % 10 : (at + 1) % 10;
      if (!Pump([&] { return GetFocus() == HwndOf(*buttons_[next]); }))
        rules_->Fail("Tab did not move the focus from " + Name(at) + " to " + Name(next));
    }
    return moved;
  }

  bool Resize(int width, int height) {
    // SWP_NOMOVE makes the two zeros for the position count for nothing. No button may take a
    // click from a resize.
    return Run("resize to " + std::to_string(width) + "x" + std::to_string(height),
               [&] { SetWindowPos(main_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER); },
               std::nullopt, true);
  }

  // Carries out one event and checks everything after it; true means that it added no failure.
  // `expectedClick` is the one button that must take a click, or nullopt when none may.
  bool Run(const std::string& what, const std::function<void()>& act,
           std::optional<std::size_t> expectedClick, bool resize) {
    recent_.push_back(std::to_string(++events_) + ": " + what);
    // The last eight events are kept, to be told with a failure.
    if (recent_.size() > 8) recent_.pop_front();
    const std::size_t failuresBefore = Failures().size();
    // Copied before the act, for the rules that compare the layout before and after.
    const soak::GameState before = now_;
    taken_.clear();
    act();
    if (expectedClick && !Pump([&] { return !taken_.empty(); })) rules_->Fail("the game took no click");
    // The wait above ends at the first click. Handling what is still queued lets a second,
    // unwanted click reach `taken_` before the comparison.
    PumpQueued();
    const std::vector<std::size_t> expected =
        expectedClick ? std::vector<std::size_t>{*expectedClick} : std::vector<std::size_t>{};
    if (taken_ != expected) rules_->Fail("the game took other clicks than expected");
    now_ = soak::Look(buttons_);
    rules_->Steady(now_);
    // A resize may move the buttons and is checked against the floating rule; after any other
    // event their centres must be where they were.
    if (resize) rules_->Floated(before, now_);
    else rules_->CentresKept(before, now_);
    const RECT outer = WindowRectOf(main_);
    if (outer.right - outer.left < 415 || outer.bottom - outer.top < 315)
      rules_->Fail("the window is smaller than its limit");
    // The layer's bounds are what the rules read, so each real control must match them in place
    // and size, or the rules would be checking something the screen does not show.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const RECT real = ClientRectOf(HwndOf(*buttons_[i]));
      const vcl::Bounds& layer = now_.bounds[i];
      if (real.left != layer.left || real.top != layer.top ||
          real.right - real.left != layer.width || real.bottom - real.top != layer.height)
        rules_->Fail(Name(i) + "'s control is not where the layer says");
    }
    // Earlier failures stay in the list, so the count from before the event tells whether this one
    // added any.
    if (Failures().size() == failuresBefore) return true;
    std::string story = "after these events:";
    for (const std::string& event : recent_) story += "\n  " + event;
    rules_->Fail(story);
    return false;
  }

  // Runs just before the game's handler and works out whether this click must win.
  void BeforeClick(std::size_t button) {
    ++clicks;
    beforeClick_ = soak::Look(buttons_);
    const unsigned mask = static_cast<unsigned>(beforeClick_.tags[button]) & 511u;
    // A tile's Tag is the mask of the tiles it turns, and XOR turns them: with 510 upright and a
    // mask of 1, 510 ^ 1 = 511, all nine stand and the win is due. The new-game button never wins.
    winDue_ = button != kNewGame && (beforeClick_.Upright() ^ mask) == 511u;
    eventsBefore_ = desktop.Events.size();
  }

  // Runs when the game's handler has returned. On a win the box has then been closed and the new
  // deal made, so the state is checked as a deal and not as a move.
  void AfterClick(std::size_t button) {
    taken_.push_back(button);
    const soak::GameState after = soak::Look(buttons_);
    rules_->CentresKept(beforeClick_, after);
    if (button == kNewGame || winDue_) rules_->Dealt(after);
    else rules_->Moved(beforeClick_, after, beforeClick_.tags[button]);
    std::size_t boxes = 0;
    // Starts at the events logged since BeforeClick, so that boxes from earlier wins are not
    // counted again.
    for (std::size_t i = eventsBefore_; i < desktop.Events.size(); ++i)
      if (desktop.Events[i].rfind("message ", 0) == 0) ++boxes;
    if (boxes != (winDue_ ? 1u : 0u)) rules_->Fail("the click showed " + std::to_string(boxes) + " boxes");
    if (winDue_) ++wins;
  }

  WatchingDesktop desktop;
  vcl::TApplication application;
  soak::Buttons buttons_{};
  HWND main_ = nullptr;
  soak::GameState now_, beforeClick_;
  std::optional<soak::Rules> rules_;
  std::vector<std::size_t> taken_;
  std::deque<std::string> recent_;
  std::size_t events_ = 0, eventsBefore_ = 0;
  bool winDue_ = false;
};

}  // namespace
}  // namespace win32test

int main(int argc, char** argv) {
  const long events = argc > 1 ? std::atol(argv[1]) : 3000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : std::random_device{}();
  // Printed before anything runs, so that a failing run can be repeated by giving the same seed
  // and number of events.
  std::printf("seed %u\n", seed);
  std::mt19937 random(seed);
  win32test::Soak soak;
  for (long i = 0; i < events; ++i)
    if (!soak.Event(random)) break;
  for (const std::string& failure : soak.Failures()) std::printf("%s\n", failure.c_str());
  std::printf("%ld events, %d clicks taken, %d wins\n", events, soak.clicks, soak.wins);
  // The exit status is 1 when any rule was broken.
  return soak.Failures().empty() ? 0 : 1;
}
