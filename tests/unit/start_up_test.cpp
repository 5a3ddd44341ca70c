#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Bounds.h"
#include "support/ProbeForm.h"
#include "support/RecordingDesktop.h"
#include "support/TileStates.h"
#include "ui/MainForm.h"
#include "vcl/Application.h"
#include "vcl/Random.h"

namespace {

constexpr std::uint32_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

std::uint32_t MillisecondOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(now % days(1)).count());
}

// Complete means built from the design and scaled to the desktop: First, 10 px
// from the left as designed at 96 dpi, is already at 15 px on a 144 dpi desktop.
TEST(StartUp, TheReferenceIsSetAndTheFormCompleteWhenItsCreationEventRuns) {
  RecordingDesktop desktop;
  desktop.Dpi = 144;
  vcl::TApplication application;
  application.CreateForm(ProbeForm);
  EXPECT_EQ(ProbeForm->CreatedCalls, 1);
  EXPECT_TRUE(ProbeForm->ReferenceSetWhenCreated);
  EXPECT_TRUE(ProbeForm->FirstBuiltWhenCreated);
  EXPECT_EQ(ProbeForm->FirstLeftWhenCreated, 15);
  EXPECT_EQ(application.MainForm(), ProbeForm);
  ProbeForm = nullptr;
}

// The form's own constructor may reach the form through its reference.
TEST(StartUp, TheReferenceIsSetBeforeTheFormsConstructorRuns) {
  RecordingDesktop desktop;
  vcl::TApplication application;
  application.CreateForm(ProbeForm);
  EXPECT_TRUE(ProbeForm->ReferenceSetWhenConstructed);
  ProbeForm = nullptr;
}

TEST(StartUp, DealsTheFirstGameOnceFromTheClocksSeedWithOneBeep) {
  RecordingDesktop desktop;
  vcl::TApplication application;
  vcl::RandSeed = 0;  // left unseeded, the deal would be seed 0's

  const std::uint32_t before = MillisecondOfDay();
  application.CreateForm(Form1);
  const std::uint32_t after = MillisecondOfDay();

  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(application.MainForm(), Form1);
  EXPECT_FALSE(Form1->Visible());
  EXPECT_EQ(desktop.Events, std::vector<std::string>{"beep"});
  EXPECT_EQ(Form1->Tag, 0);
  const std::array<vcl::TButton*, 9> tiles = Form1->Tiles();
  for (std::size_t bit = 0; bit < tiles.size(); ++bit) {
    SCOPED_TRACE(kDesignedButtons[bit].name);
    EXPECT_EQ(BoundsOf(*tiles[bit]), DesignedFlat(bit));
    EXPECT_GE(tiles[bit]->Tag, 1);
    EXPECT_LE(tiles[bit]->Tag, 511);
  }

  // Some millisecond of the day within the creation, taken as the seed of a new
  // game on the all-flat tiles, deals exactly what start-up dealt.
  const auto tags = [&] {
    std::array<std::int32_t, 9> values{};
    for (std::size_t bit = 0; bit < tiles.size(); ++bit) values[bit] = tiles[bit]->Tag;
    return values;
  };
  const std::array<std::int32_t, 9> dealt = tags();
  bool replayed = false;
  for (std::uint32_t ms = before;; ms = (ms + 1) % kMillisecondsPerDay) {
    vcl::RandSeed = ms;
    Form1->BtUj->Click();
    if (tags() == dealt) replayed = true;
    if (ms == after || replayed) break;
  }
  EXPECT_TRUE(replayed) << "no seed from " << before << " to " << after << " ms deals that game";
  Form1 = nullptr;
}

}  // namespace
