// The game as a screen reader on Windows meets it: a client of our own in a
// second process, through oleacc and out-of-context event hooks alone.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "OutsideGame.h"
#include "support/Waiting.h"
#include "x11/MaskSolver.h"

// Rectangles compared and printed as the test reads them; the system's own type,
// so its operators stand where lookup finds them.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top
             << ")";
}

namespace oleacctest {
namespace {

constexpr int kAllUpright = 511;
constexpr int kNewGame = 9;
// Where the tiles stand in the designed grid, in tab order (Button1 ... Button9).
constexpr std::array<const char*, 9> kPlaces = {
    "1. sor, 1. oszlop", "1. sor, 3. oszlop", "2. sor, 1. oszlop",
    "2. sor, 3. oszlop", "1. sor, 2. oszlop", "2. sor, 2. oszlop",
    "3. sor, 1. oszlop", "3. sor, 2. oszlop", "3. sor, 3. oszlop"};

RECT WindowRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

struct Reading {
  HRESULT found = E_FAIL, described = E_FAIL;
  LONG role = -1;
  std::string name, description, action;
  RECT location{};
  HWND window = nullptr;
};

Reading Read(HWND hwnd) {
  const Watchdog::Step step("oleacc's reading of window " + TextOf(hwnd), kLongPatience);
  Reading r;
  const Accessible object = Accessible::OfWindow(hwnd, OBJID_CLIENT, &r.found);
  if (!object) return r;
  r.role = object.Role();
  r.name = object.Name();
  r.description = object.Description(&r.described);
  r.action = object.DefaultAction();
  r.location = object.Location();
  IAccessible* raw = nullptr;
  if (SUCCEEDED(object->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&raw)))) {
    WindowFromAccessibleObject(raw, &r.window);
    raw->Release();
  }
  return r;
}

std::string Printed(const Reading& r) {
  std::ostringstream out;
  out << RoleText(r.role) << " '" << r.name << "'";
  if (r.described == S_OK) out << " description '" << r.description << "'";
  if (!r.action.empty()) out << " action '" << r.action << "'";
  out << " at " << r.location;
  return out.str();
}

class Client : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    game.emplace();
    ASSERT_EQ(game->Buttons().size(), 10u) << "the game's window never showed its buttons";
  }

  void TearDown() override {
    game.reset();
    CoUninitialize();
  }

  HWND Button(int i) const { return game->Buttons()[static_cast<std::size_t>(i)]; }

  // The tiles that stand, as their descriptions say, in tab order; nullopt while
  // one says something else.
  std::optional<int> Upright() const {
    int upright = 0;
    for (int tile = 0; tile < 9; ++tile) {
      const std::string description = Read(Button(tile)).description;
      if (description.rfind("álló, ", 0) == 0)
        upright |= 1 << tile;
      else if (description.rfind("fekvő, ", 0) != 0)
        return std::nullopt;
    }
    return upright;
  }

  // Every tile in `turned` has told of its turn since `since`, by a description
  // event and a location event, and is where it says it is.
  bool Told(int turned, std::size_t since) const {
    for (int tile = 0; tile < 9; ++tile) {
      if (!(turned & (1 << tile))) continue;
      const HWND hwnd = Button(tile);
      if (game->Events().Count(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, since) == 0 ||
          game->Events().Count(EVENT_OBJECT_LOCATIONCHANGE, hwnd, since) == 0 ||
          !(Read(hwnd).location == WindowRectOf(hwnd)))
        return false;
    }
    return true;
  }

  // Presses a button by its default action and waits for what it shows: the
  // upright tiles `shown` accepts, each turn told. nullopt once the win's box is up.
  template <class Accept>
  std::optional<int> Press(int button, int before, Accept shown, bool& boxCameUp) {
    const std::size_t since = game->Events().Size();
    EXPECT_EQ(Accessible::OfWindow(Button(button), OBJID_CLIENT).DoDefaultAction(), S_OK);
    std::optional<int> after;
    const bool settled = WaitFor("what pressing button " + std::to_string(button + 1) + " shows", [&] {
      if (game->Box() != nullptr) return boxCameUp = true;
      after = Upright();
      return after && shown(*after) && Told(*after ^ before, since);
    });
    return settled && !boxCameUp ? after : std::nullopt;
  }

  std::optional<int> PressTile(int tile, int before, bool& boxCameUp) {
    return Press(tile, before, [before](int after) { return after != before; }, boxCameUp);
  }

  // Plays to a win as a person with a notepad would: presses each tile to learn
  // from the descriptions which tiles it turns, solves, and deals again when no
  // set of presses can win. Each deal can be won with odds of about two in five.
  bool PlayToAWin() {
    for (int deal = 0; deal < 30; ++deal) {
      std::optional<int> state = Upright();
      if (!state) return false;
      bool boxCameUp = false;
      std::array<int, 9> masks{};
      for (int tile = 0; tile < 9 && !boxCameUp; ++tile) {
        const std::optional<int> after = PressTile(tile, *state, boxCameUp);
        if (!after && !boxCameUp) return false;
        if (after) {
          masks[static_cast<std::size_t>(tile)] = *after ^ *state;
          state = after;
        }
      }
      const std::optional<int> plan = boxCameUp ? std::nullopt : x11test::Solve(masks, *state ^ kAllUpright);
      for (int tile = 0; plan && tile < 9 && !boxCameUp; ++tile) {
        if (!(*plan & (1 << tile))) continue;
        const std::optional<int> after = PressTile(tile, *state, boxCameUp);
        if (!after && !boxCameUp) return false;
        state = after;
      }
      if (boxCameUp) return true;
      // A new deal lays all nine flat: from all flat, it would show nothing to wait for.
      if (*state == 0 && !(state = PressTile(0, 0, boxCameUp))) return false;
      if (!Press(kNewGame, *state, [](int after) { return after == 0; }, boxCameUp)) return false;
    }
    return false;
  }

  std::optional<OutsideGame> game;
};

// Nothing of it is paid for at start-up: oleacc comes with the first request.
TEST_F(Client, TheGameLoadsOleaccOnlyWhenFirstAskedForAnObject) {
  for (const char* library : {"oleacc.dll", "ole32.dll", "oleaut32.dll"})
    std::cout << library << (game->HasLoaded(library) ? " loaded" : " not loaded") << " at start-up\n";
  EXPECT_FALSE(game->HasLoaded("oleacc.dll"));
  EXPECT_EQ(Read(Button(0)).role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_TRUE(game->HasLoaded("oleacc.dll"));
}

TEST_F(Client, ReadsEveryButtonsRoleNameDescriptionActionAndPlace) {
  std::cout << "oleacc's reading of zumbel.exe:\n";
  HRESULT hr = E_FAIL;
  {
    const Accessible client = Accessible::OfWindow(game->Main(), OBJID_CLIENT, &hr);
    ASSERT_TRUE(client) << std::hex << hr;
    EXPECT_EQ(client.Name(), "Zumbel játék");
    std::cout << "  window, client object: " << RoleText(client.Role()) << " '" << client.Name()
              << "'\n";
    const Accessible frame = Accessible::OfWindow(game->Main(), OBJID_WINDOW, &hr);
    std::cout << "  window, window object: ";
    if (frame)
      std::cout << RoleText(frame.Role()) << " '" << frame.Name() << "'\n";
    else
      std::cout << "none (0x" << std::hex << hr << std::dec << ")\n";
  }
  // Rows and columns as the tiles' places on the screen rank them.
  std::map<LONG, int> rows, columns;
  for (int tile = 0; tile < 9; ++tile) {
    const RECT r = WindowRectOf(Button(tile));
    rows[(r.top + r.bottom) / 2] = 0;
    columns[(r.left + r.right) / 2] = 0;
  }
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(columns.size(), 3u);
  int rank = 0;
  for (auto& row : rows) row.second = ++rank;
  rank = 0;
  for (auto& column : columns) column.second = ++rank;

  for (int i = 0; i < 10; ++i) {
    const HWND hwnd = Button(i);
    const Reading r = Read(hwnd);
    SCOPED_TRACE("button " + std::to_string(i + 1) + " in tab order: " + Printed(r));
    std::cout << "  " << Printed(r) << "\n";
    ASSERT_EQ(r.found, S_OK);
    EXPECT_EQ(r.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(r.action, "Press");
    EXPECT_EQ(r.location, WindowRectOf(hwnd));
    EXPECT_EQ(r.window, hwnd);
    if (i == kNewGame) {
      EXPECT_EQ(r.name, "Új játék");
      EXPECT_EQ(r.described, S_FALSE);
      EXPECT_EQ(r.description, "");
      continue;
    }
    const RECT at = r.location;
    const std::string seenPlace = std::to_string(rows[(at.top + at.bottom) / 2]) + ". sor, " +
                                  std::to_string(columns[(at.left + at.right) / 2]) + ". oszlop";
    const bool upright = at.bottom - at.top > at.right - at.left;
    EXPECT_EQ(r.name, "X");
    EXPECT_EQ(r.described, S_OK);
    EXPECT_EQ(r.description, std::string(upright ? "álló, " : "fekvő, ") + seenPlace);
    EXPECT_EQ(seenPlace, kPlaces[static_cast<std::size_t>(i)]);
  }
}

TEST_F(Client, PlaysToTheWinByDefaultActionsAndSeesTheNewDealFlat) {
  ASSERT_TRUE(WaitFor("nine tiles 'fekvő' at the start", [&] { return Upright() == 0; }));
  ASSERT_TRUE(PlayToAWin()) << "no win came of playing";
  const HWND box = game->Box();
  ASSERT_NE(box, nullptr);
  // The game answers while its box's own loop runs.
  EXPECT_EQ(Upright(), kAllUpright);
  EXPECT_FALSE(IsWindowEnabled(game->Main()));
  std::cout << "the win's box: " << Printed(Read(box)) << "\n";
  HWND ok = nullptr;
  std::string text;
  for (HWND child : ChildrenOf(box)) {
    std::cout << "  " << ClassOf(child) << ": " << Printed(Read(child)) << "\n";
    if (ClassOf(child) == "Button" && TextOf(child) == "OK") ok = child;
    if (ClassOf(child) == "Static" && !TextOf(child).empty()) text = TextOf(child);
  }
  EXPECT_EQ(TextOf(box), "zumbel");
  EXPECT_EQ(text, "Nyertél!");
  ASSERT_NE(ok, nullptr);

  const std::size_t since = game->Events().Size();
  PostMessageW(ok, BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor("the box gone, and nine tiles 'fekvő' after the new deal, each told", [&] {
    return game->Box() == nullptr && Upright() == 0 && Told(kAllUpright, since);
  }));
}

struct Change {
  const char* what;
  int dx, dy, dwidth, dheight;
};

TEST_F(Client, EveryButtonTellsItsNewPlaceAfterTheWindowIsResizedOrMoved) {
  for (const Change change : {Change{"a resize", 0, 0, 200, 150}, Change{"a move", 30, 20, 0, 0}}) {
    SCOPED_TRACE(change.what);
    std::vector<RECT> before;
    for (HWND hwnd : game->Buttons()) before.push_back(WindowRectOf(hwnd));
    const RECT outer = WindowRectOf(game->Main());
    const std::size_t since = game->Events().Size();
    {
      // Sent to the game's thread, and so waited on.
      const Watchdog::Step step(std::string("the game's window to take ") + change.what,
                                kLongPatience);
      SetWindowPos(game->Main(), nullptr, outer.left + change.dx, outer.top + change.dy,
                   outer.right - outer.left + change.dwidth,
                   outer.bottom - outer.top + change.dheight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EXPECT_TRUE(WaitFor(std::string("a location event from every button, at its new place, after ") +
                            change.what,
                        [&] {
                          for (std::size_t i = 0; i < 10; ++i) {
                            const HWND hwnd = game->Buttons()[i];
                            const RECT now = WindowRectOf(hwnd);
                            if (now == before[i] ||
                                game->Events().Count(EVENT_OBJECT_LOCATIONCHANGE, hwnd, since) == 0 ||
                                !(Read(hwnd).location == now))
                              return false;
                          }
                          return true;
                        }));
  }
}

}  // namespace
}  // namespace oleacctest
