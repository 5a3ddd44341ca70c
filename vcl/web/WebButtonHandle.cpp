#include "vcl/web/WebButtonHandle.h"

#include <emscripten/emscripten.h>

#include "vcl/Control.h"
#include "vcl/web/Css.h"
#include "vcl/web/Page.h"

// The page's way back in: a press of a button that is not behind an open box.
extern "C" EMSCRIPTEN_KEEPALIVE void zumbel_click(vcl::TControl* control) { control->Click(); }

namespace vcl::web {

WebButtonHandle::WebButtonHandle(TControl& control) : element_(page_new_button(&control)) {}

WebButtonHandle::~WebButtonHandle() { page_free(element_); }

// Applied at each write, so a turn's four writes each land on the page as made.
void WebButtonHandle::SetBounds(const Bounds& bounds) {
  page_place(element_, bounds.left, bounds.top, bounds.width, bounds.height);
}

void WebButtonHandle::SetCaption(const std::string& caption) {
  page_caption(element_, caption.c_str());
}

void WebButtonHandle::SetFont(const TFont& font) {
  page_font(element_, font.Name().c_str(), EmPixels(font), font.Style(), CssColor(font.Color));
}

void WebButtonHandle::SetDescription(const std::string& description) {
  page_describe(element_, description.c_str());
}

}  // namespace vcl::web
