/*
 * Creates the main form on a recording desktop and expects a single beep and a Tag of zero.
 */
#include <gtest/gtest.h>

#include "support/RecordingDesktop.h"
#include "ui/MainForm.h"
#include "vcl/Application.h"

TEST(StartUp, DealsOnceWithOneBeep) {
  RecordingDesktop desktop;
  vcl::TApplication application;
  application.CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(desktop.Events, std::vector<std::string>{"beep"});
  EXPECT_EQ(Form1->Tag, 0);
}
