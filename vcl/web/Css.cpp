#include "vcl/web/Css.h"

namespace vcl::web {

const char* CssColor(TColor color) {
  switch (color) {
    case clBtnFace: return "ButtonFace";
    case clWindowText: return "CanvasText";
  }
  return "CanvasText";
}

}  // namespace vcl::web
