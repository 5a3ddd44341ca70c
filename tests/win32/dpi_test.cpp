// Run with Wine's text resolution at 144 pixels per inch (ZUMBEL_WINE_DPI).
#include "win32/Win32Game.h"

namespace win32test {
namespace {

using At144Dpi = Win32Game;

TEST_F(At144Dpi, TheWindowItsLimitAndTheButtonsAreScaledByHalfAgainAtLoad) {
  // The numbers below hold only at 144 dpi, so any other setting stops the test here.
  ASSERT_EQ(vcl::PlatformDesktop().TextDpi(), 144) << "run with ZUMBEL_WINE_DPI=144";
  const RECT outer = WindowRectOf(Main());
  EXPECT_EQ(outer.left, 299);  // 199 × 1.5, rounded half away from zero
  EXPECT_EQ(outer.top, 209);
  // 415 × 1.5 = 622.5 becomes 623, and 315 × 1.5 = 472.5 becomes 473.
  EXPECT_EQ(outer.right - outer.left, 623);
  EXPECT_EQ(outer.bottom - outer.top, 473);
  struct Scaled {
    vcl::TButton* button;
    int left, top, fontHeight;
  };
  const Scaled expected[] = {{Form1->Button1, 60, 60, -24}, {Form1->Button9, 324, 324, -24},
                             {Form1->BtUj, 468, 192, -20}};
  for (const Scaled& e : expected) {
    SCOPED_TRACE(e.button->Name());
    const RECT r = ClientRectOf(HwndOf(*e.button));
    EXPECT_EQ(r.left, e.left);
    EXPECT_EQ(r.top, e.top);
    // Both sides round up from a half: 75 × 1.5 = 112.5 and 25 × 1.5 = 37.5.
    EXPECT_EQ(r.right - r.left, 113);
    EXPECT_EQ(r.bottom - r.top, 38);
    LOGFONTW font{};
    // Asks the control for the font it draws with, so the real window is checked and not the
    // layer's own value.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HwndOf(*e.button), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(font.lfHeight, e.fontHeight);
  }
  // Asks for the size from before scaling; a limit left unscaled would let the window shrink to
  // it.
  SetWindowPos(Main(), nullptr, 0, 0, 415, 315, SWP_NOMOVE | SWP_NOZORDER);
  PumpQueued();
  const RECT held = WindowRectOf(Main());
  EXPECT_EQ(held.right - held.left, 623) << "the scaled limit holds";
  EXPECT_EQ(held.bottom - held.top, 473);
}

TEST_F(At144Dpi, AScaledTileTurnsAboutItsCentreWithItsScaledSides) {
  Form1->Button1->Tag = 1;
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button1));
  ASSERT_TRUE(WaitForBeep(since));
  const RECT r = ClientRectOf(HwndOf(*Form1->Button1));
  EXPECT_EQ(r.right - r.left, 38);
  EXPECT_EQ(r.bottom - r.top, 113);
  // The centre stays at 60 + 56 = 116: a width of 38 then runs from 97 to 135.
  EXPECT_EQ((r.left + r.right) / 2, 60 + 113 / 2);
}

}  // namespace
}  // namespace win32test
