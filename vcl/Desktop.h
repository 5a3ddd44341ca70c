#pragma once
#include <cstdint>
#include <string>

namespace vcl {

class TForm;

// What the layer asks of the desktop beyond its widgets. Each widget set has
// its own; tests put in theirs to see every beep and message.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void Connect() = 0;                // ends the program if there is no display
  virtual std::int32_t TextDpi() = 0;        // the desktop's text resolution
  virtual void Beep() = 0;                   // returns at once
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;  // modal
  virtual void Run(TForm& mainForm) = 0;     // shows it and dispatches until it closes
  // The system clock's time of day, in milliseconds since midnight (UTC).
  virtual std::uint32_t MillisecondOfDay();
};

Desktop& CurrentDesktop();
// Puts `desktop` in place of the current one and returns the one it replaced;
// nullptr puts the widget set's own back.
Desktop* UseDesktop(Desktop* desktop);

// Defined once by each widget set.
Desktop& PlatformDesktop();
// The program file's name without folder or extension.
std::string ProgramFileName();

}  // namespace vcl
