/*
 * Turns XPM text into an FLTK image with four bytes a pixel: the header line gives the sizes, the
 * colour lines fill a map from pixel key to colour, and each row is looked up in that map. A
 * header or colour line that cannot be read here sends the whole pixmap through FLTK's conversion,
 * so no image mixes the two.
 */
#include "vcl/fltk/IconImage.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vcl::fltk {
namespace {

struct Rgba {
  unsigned char r, g, b, a;
};

// A colour line is "<chars> c <colour>"; false for a colour this reader leaves to FLTK.
bool ReadColour(const char* line, int charsPerPixel, std::map<std::string, Rgba>& colours) {
  // Taken by count, not up to a blank, because a space is itself a legal key in an XPM.
  const std::string key(line, static_cast<std::size_t>(charsPerPixel));
  const char* value = std::strstr(line + charsPerPixel, " c ");
  if (value == nullptr) return false;
  value += 3;
  while (*value == ' ') ++value;
  if (std::strcmp(value, "None") == 0) {
    // What FLTK gives a transparent pixel: the background colour, alpha 0.
    Rgba none{0, 0, 0, 0};
    Fl::get_color(FL_GRAY, none.r, none.g, none.b);
    colours[key] = none;
    return true;
  }
  unsigned r = 0, g = 0, b = 0;
  int used = 0;
  // "#FF8000" gives 255, 128, 0, while "#F80" fails the length test. In "#FF800Z" three numbers
  // are still read, but used stops at 6, so the bad last digit is caught.
  if (std::strlen(value) != 7 || std::sscanf(value, "#%2x%2x%2x%n", &r, &g, &b, &used) != 3 ||
      used != 7)
    return false;
  colours[key] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                  static_cast<unsigned char>(b), 255};
  return true;
}

std::unique_ptr<Fl_RGB_Image> ByToolkit(const char* const* xpm) {
  Fl_Pixmap pixmap(xpm);
  return std::make_unique<Fl_RGB_Image>(&pixmap);
}

}  // namespace

std::unique_ptr<Fl_RGB_Image> IconImage(const char* const* xpm) {
  int width = 0, height = 0, count = 0, charsPerPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &count, &charsPerPixel) != 4 ||
      width <= 0 || height <= 0 || count <= 0 || charsPerPixel <= 0)
    return ByToolkit(xpm);
  std::map<std::string, Rgba> colours;
  for (int i = 1; i <= count; ++i)
    if (!ReadColour(xpm[i], charsPerPixel, colours)) return ByToolkit(xpm);

  // Must come from new[], since FLTK releases an alloc_array image with delete[].
  auto* pixels = new uchar[static_cast<std::size_t>(width) * height * 4];
  uchar* out = pixels;
  for (int y = 0; y < height; ++y) {
    // Rows follow the header and the colour lines: with 2 colours, row 0 is xpm[3].
    const char* row = xpm[1 + count + y];
    for (int x = 0; x < width; ++x, row += charsPerPixel) {
      const auto found = colours.find(std::string(row, static_cast<std::size_t>(charsPerPixel)));
      const Rgba c = found != colours.end() ? found->second : Rgba{0, 0, 0, 0};
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
      *out++ = c.a;
    }
  }
  auto image = std::make_unique<Fl_RGB_Image>(pixels, width, height, 4);
  image->alloc_array = 1;  // the image frees the pixels
  return image;
}

}  // namespace vcl::fltk
