// The window as start-up leaves it, read back from Win32 itself.
#include <algorithm>

#include "vcl/win32/Text.h"
#include "win32/Win32Game.h"

namespace win32test {
namespace {

using StartUp = Win32Game;

// A button's place in the client area, its caption and its font's lfHeight. A negative height asks
// for the height of the characters and not of the whole cell.
struct Designed {
  int left, top;
  const char* caption;
  int fontHeight;
};
// Button1 ... Button9, then BtUj.
constexpr Designed kDesign[10] = {{40, 40, "X", -16},   {216, 40, "X", -16},  {40, 128, "X", -16},
                                  {216, 128, "X", -16}, {128, 40, "X", -16},  {128, 128, "X", -16},
                                  {40, 216, "X", -16},  {128, 216, "X", -16}, {216, 216, "X", -16},
                                  {312, 128, "Új játék", -13}};

TEST_F(StartUp, TheWindowHasItsDesignedOuterBoundsCaptionAndTheSystemsButtonFace) {
  const RECT outer = WindowRectOf(Main());
  EXPECT_EQ(outer.left, 199);
  EXPECT_EQ(outer.top, 139);
  EXPECT_EQ(outer.right - outer.left, 415);
  EXPECT_EQ(outer.bottom - outer.top, 315);
  // The client size depends on the system's frame and title bar, so it is compared with what Win32
  // reports and not with fixed numbers.
  RECT client{};
  GetClientRect(Main(), &client);
  EXPECT_EQ(Form1->ClientWidth(), client.right);
  EXPECT_EQ(Form1->ClientHeight(), client.bottom);
  EXPECT_EQ(TextOf(Main()), "Zumbel játék");
  const HDC dc = GetDC(Main());
  // The point (4, 4) lies left of and above the first button, which starts at (40, 40), so it
  // shows the form's own background.
  EXPECT_EQ(GetPixel(dc, 4, 4), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(Main(), dc);
}

TEST_F(StartUp, TheTenButtonsAreRealPushButtonsAtTheirDesignedClientPlacesWithTheirFonts) {
  // Compared index by index with kDesign, so Buttons() must give the tiles in order and BtUj last.
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    const HWND hwnd = HwndOf(*buttons[i]);
    ASSERT_NE(hwnd, nullptr);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    EXPECT_STREQ(className, L"Button");
    // The mask takes the button's type out of the style, which also carries bits such as WS_CHILD
    // and WS_VISIBLE.
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    const RECT r = ClientRectOf(hwnd);
    EXPECT_EQ(r.left, kDesign[i].left);
    EXPECT_EQ(r.top, kDesign[i].top);
    // All ten share one size at start-up: the tiles lie flat, wider than high.
    EXPECT_EQ(r.right - r.left, 75);
    EXPECT_EQ(r.bottom - r.top, 25);
    EXPECT_EQ(TextOf(hwnd), kDesign[i].caption);
    LOGFONTW font{};
    // A control that was never given a font answers WM_GETFONT with null; GetObjectW then returns
    // 0 and the test stops before reading an empty LOGFONTW.
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font,
                         &font),
              0);
    EXPECT_EQ(font.lfHeight, kDesign[i].fontHeight);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
  }
}

TEST_F(StartUp, TheDialogKeysVisitTheButtonsInTabOrderStartingAtButton1) {
  const auto buttons = Buttons();
  EXPECT_EQ(GetFocus(), HwndOf(*buttons[0]));
  HWND at = HwndOf(*buttons[0]);
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    // Asks the dialog code for the next stop without moving the focus. Each step starts from the
    // previous answer, so the loop follows the chain Tab would take.
    at = GetNextDlgTabItem(Main(), at, FALSE);
    EXPECT_EQ(at, HwndOf(*buttons[i])) << "tab stop " << i;
  }
  // `at` is now the last stop, and the one after it must be Button1 again.
  EXPECT_EQ(GetNextDlgTabItem(Main(), at, FALSE), HwndOf(*buttons[0])) << "Tab wraps round";
}

TEST_F(StartUp, TheFirstDealBeepedOnceBeforeTheWindowWasShown) {
  // The whole log is compared, so a second beep or a message box would fail here too.
  EXPECT_EQ(desktop.Events, std::vector<std::string>{"beep (hidden)"});
  for (vcl::TButton* tile : Tiles()) {
    // A tile's Tag is a mask of nine bits: at least 1, so that every tile turns something, and at
    // most 511, all nine.
    EXPECT_GE(tile->Tag, 1);
    EXPECT_LE(tile->Tag, 511);
  }
  // The form's Tag counts the tiles that stand, and a fresh deal has none.
  EXPECT_EQ(Form1->Tag, 0);
}

TEST_F(StartUp, MainIconIsOneThirtyTwoPixelImageAtFourBitsAndTheWindowsIcon) {
  const HINSTANCE self = GetModuleHandleW(nullptr);
  const HRSRC group = FindResourceW(self, L"MAINICON", RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const WORD*>(LockResource(LoadResource(self, group)));
  // An icon group starts with three words, reserved, type and count, so index 2 is the number of
  // images.
  ASSERT_EQ(directory[2], 1) << "images in MAINICON";
  // The group lists images by id; this gives the id of the one that suits 32 by 32, under which
  // the image itself is stored as RT_ICON.
  const int id = LookupIconIdFromDirectoryEx(
      static_cast<BYTE*>(LockResource(LoadResource(self, group))), TRUE, 32, 32, 0);
  const HRSRC image = FindResourceW(self, MAKEINTRESOURCEW(id), RT_ICON);
  ASSERT_NE(image, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(self, image)));
  EXPECT_EQ(header->biWidth, 32);
  // An icon's bitmap header counts the colour rows and the mask rows together: 32 + 32 = 64.
  EXPECT_EQ(header->biHeight, 64) << "colour and mask";
  EXPECT_EQ(header->biBitCount, 4);

  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(Main(), GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap{};
  // A monochrome icon has no colour bitmap; its mask then holds both halves, one above the other,
  // and is 64 rows high.
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, 32);
  EXPECT_EQ(bitmap.bmHeight, info.hbmColor != nullptr ? 32 : 64);
  // GetIconInfo makes new bitmaps that the caller has to delete; the icon itself belongs to the
  // window class and stays.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

// Needs no window, so it is a plain TEST. It reads the running test program's own file and
// process.
TEST(ProgramFile, SaysWhatItIsInItsVersionResourceAndDeclaresItselfDpiAware) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(info.empty()) << "no version resource";
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
  auto value = [&](const wchar_t* name) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040E04B0\\") + name;
    // A missing or empty entry gives an empty string, so the comparisons below fail with a
    // readable value.
    if (!VerQueryValueW(info.data(), key.c_str(), &text, &length) || length == 0) return std::string();
    return vcl::win32::Narrow(static_cast<const wchar_t*>(text));
  };
  EXPECT_EQ(value(L"ProductName"), "Zumbel");
  EXPECT_EQ(value(L"FileVersion"), ZUMBEL_VERSION);
  // Only the beginning is compared; the description may go on after the name.
  EXPECT_EQ(value(L"FileDescription").rfind("Zumbel játék", 0), 0u) << value(L"FileDescription");
  EXPECT_TRUE(IsProcessDPIAware()) << "the manifest's dpiAware did not take";
}

}  // namespace
}  // namespace win32test
