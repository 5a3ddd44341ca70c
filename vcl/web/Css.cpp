/*
 * Turns system colours into stylesheet variables; all but clBtnFace become var(--text).
 */
#include "vcl/web/Css.h"

namespace vcl::web {

const char* CssColor(TColor color) {
  switch (color) {
    case clBtnFace: return "var(--face)";
    case clWindowText: return "var(--text)";
  }
  return "var(--text)";
}

}  // namespace vcl::web
