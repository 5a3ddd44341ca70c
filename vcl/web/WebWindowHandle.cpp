#include "vcl/web/WebWindowHandle.h"

#include <emscripten/emscripten.h>

#include "vcl/Form.h"
#include "vcl/web/Css.h"
#include "vcl/web/Page.h"
#include "vcl/web/WebButtonHandle.h"

namespace {
// The caption line, which is all the frame the page draws.
constexpr std::int32_t kCaptionHeight = 28;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zumbel_client_resized(vcl::TForm* form, std::int32_t width,
                                                           std::int32_t height) {
  form->WindowResized(0, 0, width, height);
}

namespace vcl::web {

static int ElementOf(ControlHandle& child) {
  return static_cast<WebButtonHandle&>(child).Element();
}

WebWindowHandle::WebWindowHandle(TForm& form)
    : element_(page_new_window(&form, kCaptionHeight)) {}

// A page cannot move or size the browser's window; the form learns its real
// bounds from the page once it is shown.
void WebWindowHandle::SetBounds(const Bounds& /*bounds*/) {}

void WebWindowHandle::SetCaption(const std::string& caption) {
  page_window_caption(element_, caption.c_str());
}

FrameExtents WebWindowHandle::Frame() const { return {0, kCaptionHeight, 0, 0}; }

void WebWindowHandle::SetColor(TColor color) { page_window_color(element_, CssColor(color)); }

// Below the minimum the page scrolls.
void WebWindowHandle::SetMinSize(std::int32_t width, std::int32_t height) {
  const ClientSize least = MinClientSize(width, height, Frame());
  page_window_min_client(element_, least.width, least.height);
}

void WebWindowHandle::Adopt(ControlHandle& child) { page_window_adopt(element_, ElementOf(child)); }

void WebWindowHandle::Release(ControlHandle& child) {
  page_window_release(element_, ElementOf(child));
}

void WebWindowHandle::SetTabOrder(const std::vector<ControlHandle*>& children) {
  for (ControlHandle* child : children) page_window_adopt(element_, ElementOf(*child));
}

void WebWindowHandle::Show() {
  page_window_show(element_);
  shown_ = true;
}

bool WebWindowHandle::Visible() const { return shown_; }

}  // namespace vcl::web
