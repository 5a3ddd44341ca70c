#include "vcl/web/WebDesktop.h"

#include <emscripten/html5.h>

#include <cmath>

#include "vcl/Form.h"
#include "vcl/web/Page.h"

namespace vcl::web {

// The page is there before any of the program's code runs.
void WebDesktop::Connect() {}

// A CSS pixel is a 96th of an inch by definition; the browser's zoom scales
// the whole page, design and text alike.
std::int32_t WebDesktop::TextDpi() { return 96; }

void WebDesktop::Beep() { page_beep(); }

void WebDesktop::ShowMessage(const std::string& title, const std::string& text) {
  page_show_box(title.c_str(), text.c_str());
}

void WebDesktop::Run(TForm& mainForm) { mainForm.Show(); }

// The page's own clock: the C library's brings its error reporting along, a few
// kilobytes that every visit would fetch.
std::uint32_t WebDesktop::MillisecondOfDay() {
  constexpr double millisecondsPerDay = 24.0 * 60 * 60 * 1000;
  return static_cast<std::uint32_t>(std::fmod(emscripten_date_now(), millisecondsPerDay));
}

// Between two calls into the program the browser has already handled whatever
// was pending; nothing can be waited for inside one without returning to it.
void WebDesktop::ProcessMessages(std::chrono::milliseconds /*wait*/) {}

}  // namespace vcl::web
