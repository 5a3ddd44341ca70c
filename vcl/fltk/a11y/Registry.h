#pragma once
// What the faces tell assistive technology, kept in the program and read by the
// accessibility module once it is loaded. Only inline code here: the module
// takes nothing from the program but this data and its own toolkit's calls.
#include <map>
#include <string>
#include <vector>

class Fl_Widget;
class Fl_Window;

namespace vcl::fltk::a11y {

enum class Role { kFrame, kAlert, kPushButton, kLabel };

// The module's side, told of each change as it happens.
class Bridge {
 public:
  virtual ~Bridge() = default;
  virtual void Added(Fl_Widget& widget) = 0;
  virtual void Removing(Fl_Widget& widget) = 0;
  virtual void Described(Fl_Widget& widget) = 0;
  // A widget's place changed, or its window's, which moves all it holds on screen.
  virtual void Moved(Fl_Widget& widget) = 0;
  virtual void Focused(Fl_Widget& widget, bool focused) = 0;
  // Said before the window is shown: the toolkit moves the focus into it while showing it.
  virtual void Opening(Fl_Window& window) = 0;
  virtual void Closed(Fl_Window& window) = 0;
};

struct Registry {
  struct Entry {
    Role role;
    std::string name;  // when it is not the widget's own label
    std::string description;
  };
  std::map<const Fl_Widget*, Entry> entries;
  std::vector<Fl_Window*> windows;  // the open ones, in the order they opened
  Bridge* bridge = nullptr;

  const Entry* Find(const Fl_Widget* widget) const {
    const auto found = entries.find(widget);
    return found == entries.end() ? nullptr : &found->second;
  }
};

// The module's one entry point, looked up by this name.
using StartFunction = Bridge* (*)(Registry& registry);
inline constexpr char kStartSymbol[] = "zumbel_a11y_start";

}  // namespace vcl::fltk::a11y
