#include "vcl/win32/ChildHandle.h"

#include "vcl/Graphics.h"
#include "vcl/win32/Text.h"

namespace vcl::win32 {
namespace {

constexpr wchar_t kHandleProperty[] = L"zumbel.handle";

HFONT FontOf(const TFont& font) {
  const TFontStyles style = font.Style;
  return CreateFontW(font.Height, 0, 0, 0, (style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (style & fsItalic) != 0, (style & fsUnderline) != 0,
                     (style & fsStrikeOut) != 0, static_cast<BYTE>(font.Charset()),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
}

}  // namespace

ChildHandle::ChildHandle(TControl& control, const wchar_t* windowClass, DWORD style)
    : control_(control), windowClass_(windowClass), style_(style) {}

ChildHandle::~ChildHandle() {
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

void ChildHandle::SetFont(const TFont& font) {
  HFONT replaced = font_;
  font_ = FontOf(font);
  if (hwnd_ != nullptr) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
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
  if (font_ != nullptr) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void ChildHandle::Detach() {
  if (hwnd_ == nullptr) return;
  RemovePropW(hwnd_, kHandleProperty);
  DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

}  // namespace vcl::win32
