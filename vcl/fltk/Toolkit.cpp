#include "vcl/fltk/Toolkit.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <utility>


namespace vcl::fltk {

Fl_Color ColorOf(TColor color) {
  switch (color) {
    case clBtnFace: return FL_BACKGROUND_COLOR;
    case clWindowText: return FL_FOREGROUND_COLOR;
  }
  return FL_FOREGROUND_COLOR;
}

Fl_Font FaceOf(const TFont& font) {
  // FLTK's Xft names carry the style as a leading letter: ' ' plain, B, I, P bold italic.
  static const char kStyleLetter[] = {' ', 'B', 'I', 'P'};
  const int style = (font.Style() & fsBold ? 1 : 0) | (font.Style() & fsItalic ? 2 : 0);
  struct Registered {
    Fl_Font face;
    std::string toolkitName;  // FLTK keeps a pointer to it; a map node never moves
  };
  static std::map<std::pair<std::string, int>, Registered> registered;
  auto key = std::make_pair(font.Name(), style);
  if (auto found = registered.find(key); found != registered.end()) return found->second.face;

  const auto face = static_cast<Fl_Font>(FL_FREE_FONT + registered.size());
  auto& entry = registered[std::move(key)];
  entry = {face, kStyleLetter[style] + font.Name()};
  Fl::set_font(face, entry.toolkitName.c_str());
  return face;
}

void StartFonts() { FcInit(); }

}  // namespace vcl::fltk
