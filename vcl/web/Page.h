#pragma once
// The page's side of the widget set, in Page.js. An element is known to C++ by
// the number the page gave it; 0 is none.
#include <cstdint>

namespace vcl {
class TControl;
class TForm;
}  // namespace vcl

extern "C" {
// The browser window as the form's window: its caption line of `captionHeight`
// pixels above the client area. The page reports each new client size to `form`.
int page_new_window(vcl::TForm* form, std::int32_t captionHeight);
void page_window_caption(int window, const char* caption);
void page_window_min_client(int window, std::int32_t width, std::int32_t height);
void page_window_color(int window, const char* cssColor);
void page_window_show(int window);
void page_window_adopt(int window, int child);
// Puts `child` at `index` among the window's children: the order of the page is
// the order of the tab stops.
void page_window_order(int window, int child, std::int32_t index);
void page_window_release(int window, int child);

// A push button whose presses reach `control`, unless a box is open.
int page_new_button(vcl::TControl* control);
void page_place(int element, std::int32_t left, std::int32_t top, std::int32_t width,
                std::int32_t height);
void page_caption(int element, const char* caption);
void page_font(int element, const char* family, std::int32_t pixels, int style,
               const char* cssColor);
void page_describe(int element, const char* description);
void page_free(int element);

void page_beep();
// Resumes once the box is closed; until then the game's code stays suspended.
void page_show_box(const char* title, const char* text);
}
