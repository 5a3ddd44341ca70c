/*
 * Keeps a control's bounds, caption and font, and applies them to its child window while there is
 * one. Attach makes the window from what was kept; Detach destroys it but keeps the values, so a
 * later Attach builds it alike. A window property leads from the window back to its handle.
 */
#include "vcl/win32/ChildHandle.h"

#include "vcl/Graphics.h"
#include "vcl/win32/Text.h"

namespace vcl::win32 {
namespace {

constexpr wchar_t kHandleProperty[] = L"zumbel.handle";

LOGFONTW LogFontOf(const TFont& font) {
  const TFontStyles style = font.Style;
  LOGFONTW logFont{};
  logFont.lfHeight = font.Height;
  logFont.lfWeight = (style & fsBold) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (style & fsItalic) != 0;
  logFont.lfUnderline = (style & fsUnderline) != 0;
  logFont.lfStrikeOut = (style & fsStrikeOut) != 0;
  logFont.lfCharSet = static_cast<BYTE>(font.Charset());
  logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = DEFAULT_QUALITY;
  logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // LF_FACESIZE is 32 with the closing null, so a longer name is cut to 31 characters.
  lstrcpynW(logFont.lfFaceName, Wide(font.Name).c_str(), LF_FACESIZE);
  return logFont;
}

}  // namespace

ChildHandle::ChildHandle(TControl& control, const wchar_t* windowClass, DWORD style)
    : control_(control), windowClass_(windowClass), style_(style) {}

ChildHandle::~ChildHandle() {
  // In a destructor this runs ChildHandle's own Detach, not an override. The window goes before
  // the font it draws with.
  Detach();
  if (font_ != nullptr) DeleteObject(font_);
}

ChildHandle* ChildHandle::Of(HWND hwnd) {
  return static_cast<ChildHandle*>(GetPropW(hwnd, kHandleProperty));
}

void ChildHandle::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  if (hwnd_ != nullptr) MoveWindow(hwnd_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

void ChildHandle::SetCaption(const std::string& caption) {
  caption_ = Wide(caption);
  if (hwnd_ != nullptr) SetWindowTextW(hwnd_, caption_.c_str());
}

// The design sets a font one property at a time: until the control has its
// window, only the last one is kept, and made once the window is.
void ChildHandle::SetFont(const TFont& font) {
  logFont_ = LogFontOf(font);
  if (hwnd_ != nullptr) ApplyFont(TRUE);
}

void ChildHandle::ApplyFont(BOOL redraw) {
  if (!logFont_) return;
  // The window does not own its font, so the old one is deleted only after the window has taken
  // the new.
  HFONT replaced = font_;
  font_ = CreateFontIndirectW(&*logFont_);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), redraw);
  if (replaced != nullptr) DeleteObject(replaced);
}

void ChildHandle::Attach(HWND parent, int id) {
  Detach();
  hwnd_ = CreateWindowExW(0, windowClass_, caption_.c_str(), style_ | WS_CHILD | WS_VISIBLE,
                          bounds_.left, bounds_.top, bounds_.width, bounds_.height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) return;
  SetPropW(hwnd_, kHandleProperty, this);
  ApplyFont(FALSE);
}

void ChildHandle::Detach() {
  if (hwnd_ == nullptr) return;
  // Win32 wants properties removed before the window is destroyed; messages sent during
  // DestroyWindow then find no handle through Of.
  RemovePropW(hwnd_, kHandleProperty);
  DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

}  // namespace vcl::win32
