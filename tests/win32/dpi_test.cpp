// Run with Wine's text resolution at 144 pixels per inch (ZUMBEL_WINE_DPI).
#include "support/StoredDesign.h"
#include "win32/Win32Game.h"

namespace win32test {
namespace {

using At144Dpi = Win32Game;

// Half again, rounded half away from zero.
int Scaled(int length) { return length < 0 ? -((-length * 3 + 1) / 2) : (length * 3 + 1) / 2; }

TEST_F(At144Dpi, TheWindowItsLimitAndTheButtonsAreScaledByHalfAgainAtLoad) {
  ASSERT_EQ(vcl::PlatformDesktop().TextDpi(), 144) << "run with ZUMBEL_WINE_DPI=144";
  const StoredForm& design = TheStoredForm();
  const RECT outer = WindowRectOf(Main());
  EXPECT_EQ(outer.left, Scaled(design.bounds.left));
  EXPECT_EQ(outer.top, Scaled(design.bounds.top));
  EXPECT_EQ(outer.right - outer.left, Scaled(design.bounds.width));
  EXPECT_EQ(outer.bottom - outer.top, Scaled(design.bounds.height));
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), design.buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    const StoredButton& designed = design.buttons[i];
    const RECT r = ClientRectOf(HwndOf(*buttons[i]));
    EXPECT_EQ(r.left, Scaled(designed.bounds.left));
    EXPECT_EQ(r.top, Scaled(designed.bounds.top));
    EXPECT_EQ(r.right - r.left, Scaled(designed.bounds.width));
    EXPECT_EQ(r.bottom - r.top, Scaled(designed.bounds.height));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HwndOf(*buttons[i]), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(font.lfHeight, Scaled(designed.fontHeight));
  }
  SetWindowPos(Main(), nullptr, 0, 0, design.minWidth, design.minHeight,
               SWP_NOMOVE | SWP_NOZORDER);
  PumpQueued();
  const RECT held = WindowRectOf(Main());
  EXPECT_EQ(held.right - held.left, Scaled(design.minWidth)) << "the scaled limit holds";
  EXPECT_EQ(held.bottom - held.top, Scaled(design.minHeight));
}

TEST_F(At144Dpi, AScaledTileTurnsAboutItsCentreWithItsScaledSides) {
  Form1->Button1->Tag = 1;
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button1));
  ASSERT_TRUE(WaitForBeep(since));
  const RECT r = ClientRectOf(HwndOf(*Form1->Button1));
  const vcl::Bounds& designed = TheStoredForm().buttons[0].bounds;
  EXPECT_EQ(r.right - r.left, Scaled(designed.height));
  EXPECT_EQ(r.bottom - r.top, Scaled(designed.width));
  EXPECT_EQ((r.left + r.right) / 2, Scaled(designed.left) + Scaled(designed.width) / 2);
}

}  // namespace
}  // namespace win32test
