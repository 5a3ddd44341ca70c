#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/TurnButton.h"
#include "support/Bounds.h"
#include "support/StartedGame.h"
#include "vcl/Exceptions.h"

namespace {

struct Snapshot {
  std::vector<vcl::Bounds> bounds;
  std::vector<std::int32_t> tags;
  std::int32_t count;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const StartedGame& game) {
  Snapshot snapshot{{}, {}, Form1->Tag};
  for (vcl::TButton* button : game.Buttons()) {
    snapshot.bounds.push_back(BoundsOf(*button));
    snapshot.tags.push_back(button->Tag);
  }
  return snapshot;
}

// Something other than a push button, handed to the routines that take one.
TEST(InvalidCast, ANonButtonIsRefusedBeforeAnythingChanges) {
  StartedGame game;
  // One tile upright, so a stray lay-flat would show; the window's Tag (the count, 1)
  // and the component's name and Tag would both select tiles if let through.
  TurnButton(false, Form1->Button3);
  vcl::TComponent plain(nullptr);
  plain.Name = "BtUj";
  plain.Tag = 511;

  const struct {
    const char* what;
    std::function<void(vcl::TObject*)> call;
  } calls[] = {
      {"a move", [](vcl::TObject* x) { TurnButton(false, x); }},
      {"a deal", [](vcl::TObject* x) { TurnButton(true, x); }},
      {"a click", [](vcl::TObject* x) { Form1->Button1Click(x); }},
  };
  vcl::TObject* const senders[] = {Form1, &plain};

  for (const auto& call : calls) {
    for (vcl::TObject* sender : senders) {
      SCOPED_TRACE(::testing::Message()
                   << call.what << (sender == Form1 ? " of the window" : " of a component"));
      const Snapshot before = Take(game);
      EXPECT_THROW(call.call(sender), vcl::EInvalidCast);
      EXPECT_EQ(Take(game), before);
      EXPECT_TRUE(game.desktop.Events.empty());
    }
  }
}

}  // namespace
