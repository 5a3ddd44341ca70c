/*
 * Prepares a board one press from winning and lets a second thread act as the user while the
 * calling thread pumps the game. SetUp also works out the picture the winning press should leave,
 * and Win has the second thread wait for exactly that picture. Win notes the log position before
 * the click, which SinceTheWin later reads from.
 */
#include "x11/WinningMove.h"

#include <algorithm>

#include "game/TurnButton.h"
#include "x11/Shapes.h"

namespace x11test {

void WinningMove::SetUp() {
  InProcessGame::SetUp();
  // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
  // itself.
  if (HasFatalFailure()) return;
  const auto tiles = Tiles();
  for (std::size_t i = 1; i < tiles.size(); ++i) TurnButton(false, tiles[i]);
  tiles[0]->Tag = 1;
  ExpectScreenShowsTheLayer();
  ASSERT_EQ(Form1->Tag, 8);
  allUpright = LayerButtons();
  const vcl::Bounds flat = BoundsOf(*tiles[0]);
  // The swap can break the sort order, and the list is later compared element by element with what
  // ShapesOn returns, hence the second sort.
  std::replace(allUpright.begin(), allUpright.end(), flat, Turned(flat));
  std::sort(allUpright.begin(), allUpright.end(), vcl::Before);
}

BoxSeen WinningMove::Win(const std::function<void(XSession& x, WindowId box)>& whileOpen) {
  // Copied here on the game's thread; the lambda captures by value, so the user's thread touches
  // neither the form nor the fixture.
  const vcl::Bounds target = BoundsOf(*Form1->Button1);
  const WindowId main = window;
  const std::vector<vcl::Bounds> upright = allUpright;
  logAtWin = x.Log().size();
  auto user = std::async(std::launch::async, [=] {
    XSession person;
    // Watching begins before the click on a fresh log, so the first mapping in it is taken as the
    // box.
    person.Watch();
    BoxSeen seen;
    person.user.Click(main, CentreX(target), CentreY(target));
    if (!person.WaitUntil([&] { return person.MappedSince(0).has_value(); })) return seen;
    seen.box = person.MappedSince(0);
    seen.bounds = person.look.Geometry(*seen.box);
    seen.title = person.look.Text(*seen.box, "_NET_WM_NAME");
    // The last picture is stored even if it never matches, so a failing test can show what was
    // there.
    person.WaitUntil([&] {
      return (seen.mainWindowWhileOpen = ShapesOn(person.look.Capture(main))) == upright;
    });
    whileOpen(person, *seen.box);
    // `whileOpen` has to get the box closed, or this waits until its limit.
    person.WaitUntil([&] { return person.InLog({Happening::Destroyed, *seen.box}); });
    return seen;
  });
  // Pumping keeps this thread handling the game's events; blocking in get() straight away would
  // leave the click unanswered.
  EXPECT_TRUE(Pump([&] { return user.wait_for(0s) == std::future_status::ready; }, kLongPatience))
      << "the user's side never saw the box come and go";
  return user.get();
}

std::vector<Happening> WinningMove::SinceTheWin() const {
  std::vector<Happening> seen;
  std::copy_if(x.Log().begin() + static_cast<long>(logAtWin), x.Log().end(),
               std::back_inserter(seen),
               [&](const Happening& h) { return h.kind != Happening::Mapped || h.window != window; });
  return seen;
}

void WinningMove::PlayAMarkerMove() {
  Form1->Button5->Tag = 16;
  // Counted before the click, so an earlier bell cannot satisfy the wait.
  const std::size_t bells = x.Count(Happening::Bell);
  Click(*Form1->Button5);
  EXPECT_TRUE(Pump([&] { return x.Count(Happening::Bell) > bells; })) << "no beep";
}

vcl::Bounds OkButtonOf(XSession& x, WindowId box) {
  const std::vector<vcl::Bounds> shapes = ShapesOn(x.look.Capture(box));
  if (shapes.empty()) return {};
  return *std::max_element(shapes.begin(), shapes.end(),
                           [](const vcl::Bounds& a, const vcl::Bounds& b) { return a.width < b.width; });
}

}  // namespace x11test
