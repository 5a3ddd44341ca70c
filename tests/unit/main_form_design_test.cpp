/*
 * Starts a game at the default resolution and compares the window and its ten buttons with the
 * designed values, the buttons through the kDesignedButtons table. It then clicks each button to
 * show that its event is bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DesignedButtons.h"
#include "support/StartedGame.h"

namespace {

// Only the height differs between the designed fonts; the rest is common to the window and the
// buttons.
void ExpectDesignFont(const vcl::TFont& font, std::int32_t height) {
  EXPECT_EQ(font.Height, height);
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Charset, vcl::DEFAULT_CHARSET);
  EXPECT_EQ(font.Color, vcl::clWindowText);
  EXPECT_EQ(font.Style, 0);
}

TEST(MainFormDesign, TheWindowIsAsDesigned) {
  StartedGame game;
  EXPECT_EQ(Form1->Name(), "Form1");
  EXPECT_EQ(Form1->Left, 199);
  EXPECT_EQ(Form1->Top, 139);
  EXPECT_EQ(Form1->Width, 415);
  EXPECT_EQ(Form1->Height, 315);
  EXPECT_EQ(Form1->Caption(), "Zumbel játék");
  EXPECT_EQ(Form1->Color, vcl::clBtnFace);
  EXPECT_EQ(Form1->Constraints.MinWidth, 415);
  EXPECT_EQ(Form1->Constraints.MinHeight, 315);
  ExpectDesignFont(Form1->Font, -11);
  EXPECT_EQ(Form1->PixelsPerInch, 96);
  EXPECT_TRUE(Form1->OnCreate);
  EXPECT_EQ(Form1->Tag, 0);
}

// The tiles' designed Tags are not checked: the first deal replaced them.
TEST(MainFormDesign, TheTenButtonsAreAsDesignedAndBoundToTheirFields) {
  StartedGame game;
  const auto buttons = game.Buttons();
  // Must hold before the loop, which uses one index for the components, the buttons and the table;
  // their orders have to agree.
  ASSERT_EQ(Form1->Components().size(), buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const DesignedButton& designed = kDesignedButtons[i];
    SCOPED_TRACE(designed.name);
    vcl::TButton* button = buttons[i];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Form1->Components()[i], button);
    EXPECT_EQ(button->Name(), designed.name);
    EXPECT_EQ(button->Parent(), Form1);
    EXPECT_EQ(button->Left, designed.left);
    EXPECT_EQ(button->Top, designed.top);
    EXPECT_EQ(button->Width, kDesignedWidth);
    EXPECT_EQ(button->Height, kDesignedHeight);
    EXPECT_EQ(button->Caption(), designed.caption);
    ExpectDesignFont(button->Font, designed.fontHeight);
    EXPECT_FALSE(button->ParentFont);
    // No anchors at all: this is what lets a button float with the window instead of sticking to
    // an edge.
    EXPECT_EQ(button->Anchors, 0);
    EXPECT_EQ(button->TabOrder, designed.tabOrder);
  }
  // 511 is 2^9 - 1, one bit for each of the nine tiles.
  EXPECT_EQ(Form1->BtUj->Tag, 511);

  // Every button's click reaches Button1Click, the one handler that beeps;
  // with an empty mask a tile's click turns nothing.
  for (vcl::TButton* button : buttons) {
    SCOPED_TRACE(button->Name());
    ASSERT_TRUE(button->OnClick);
    // BtUj keeps its 511, since its click deals anew and leaves the count at 0 anyway.
    if (button != Form1->BtUj) button->Tag = 0;
    // Emptied for each button, so the single beep expected below can only come from this click.
    game.desktop.Events.clear();
    button->Click();
    EXPECT_EQ(game.desktop.Events, std::vector<std::string>{"beep"});
    EXPECT_EQ(Form1->Tag, 0);
  }
}

}  // namespace
