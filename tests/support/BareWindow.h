#pragma once
#include <gtest/gtest.h>

#include "ui/MainForm.h"

// TurnButton reaches the upright count through Form1; a window with no design
// is enough for that, and leaves the tiles to the test.
class BareWindow : public ::testing::Test {
 protected:
  BareWindow() { Form1 = &window; }
  ~BareWindow() override { Form1 = nullptr; }

  TForm1 window{nullptr};
};
