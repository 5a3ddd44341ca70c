#pragma once
#include <cstdint>
#include <string>

namespace vcl {

class TForm;

// What the layer asks of the desktop beyond its widgets. The real one speaks to
// the X server through FLTK; tests put in their own to see every beep and message.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void Connect() = 0;                // ends the program if there is no display
  virtual std::int32_t TextDpi() = 0;        // the desktop's text resolution
  virtual void Beep() = 0;                   // returns at once
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;  // modal
  virtual void Run(TForm& mainForm) = 0;     // shows it and dispatches until it closes
};

Desktop& CurrentDesktop();
// Puts `desktop` in place of the current one and returns the one it replaced.
Desktop* UseDesktop(Desktop* desktop);

}  // namespace vcl
