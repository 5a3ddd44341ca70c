#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/MainForm.h"

// The game's window class, noting every value its Tag, the upright count, takes.
class CountingWindow : public TForm1 {
 public:
  CountingWindow() : TForm1(nullptr) {}
  std::vector<std::int32_t> Counts;

 protected:
  void TagChanged() override { Counts.push_back(Tag); }
};

// TurnButton reaches the upright count through Form1; a window with no design
// is enough for that, and leaves the tiles to the test.
class BareWindow : public ::testing::Test {
 protected:
  BareWindow() { Form1 = &window; }
  ~BareWindow() override { Form1 = nullptr; }

  CountingWindow window;
};
