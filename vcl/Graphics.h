#pragma once
#include <cstdint>
#include <string>

#include "vcl/Property.h"
#include "vcl/Saturate.h"

namespace vcl {

// System colours only: the window system decides what they look like.
enum TColor : std::int32_t { clBtnFace = -15, clWindowText = -8 };

enum TFontCharset : std::uint8_t { DEFAULT_CHARSET = 1 };

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // an OR of TFontStyle bits

class TFont {
 public:
  // `changed` is told after every write, with `owner`, so the control can redraw.
  TFont(void* owner, void (*changed)(void*))
      : Name(owner, changed, "MS Sans Serif"),
        Height(owner, changed, -11),
        Charset(owner, changed, DEFAULT_CHARSET),
        Color(owner, changed, clWindowText),
        Style(owner, changed, 0) {}

  Property<std::string> Name;
  // Negative: the character height in pixels without internal leading; positive: the cell height.
  Property<std::int32_t> Height;
  Property<TFontCharset> Charset;
  Property<TColor> Color;
  Property<TFontStyles> Style;
};

// The em height in pixels, which is what a negative Height gives and what Xft
// and CSS size a face by; a positive cell height is close enough for the few
// fonts that use one.
inline std::int32_t EmPixels(const TFont& font) {
  const std::int64_t height = font.Height();
  return Saturated(height < 0 ? -height : height);
}

}  // namespace vcl
