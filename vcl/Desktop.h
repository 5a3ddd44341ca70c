#pragma once
#include <chrono>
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
  // Modal: returns once the box is closed.
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
  // Shows the main form. Where the program owns the loop (X11, Win32) it
  // dispatches until the form is closed and returns then; where the host owns
  // the loop (the browser) it returns at once and the host goes on dispatching.
  virtual void Run(TForm& mainForm) = 0;
  // Handles every event already pending; if none is, waits for one at most
  // `wait` (0: does not wait). Never blocks longer. For tests and for a modal
  // box's own loop.
  virtual void ProcessMessages(std::chrono::milliseconds wait) = 0;
  // One line "<program>: <what>" on standard error (Win32 also shows the
  // system's box); the caller then exits with a failing status. Everything that
  // escapes CreateForm or Run goes this way, on every platform.
  virtual void ReportFailure(const std::string& what);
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
