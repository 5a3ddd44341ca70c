/*
 * Supplies the widget layer's handles, desktop and program name without a toolkit. The handles
 * draw nothing: most requests just append a line to one log shared by the whole process, led by
 * the control's name, and CallsOf filters that log by kind. Nothing here empties it, so a test
 * clears Calls() before the step it watches.
 */
#include "support/RecordingPlatform.h"

#include <memory>

#include "support/QuietDesktop.h"
#include "vcl/Control.h"
#include "vcl/Desktop.h"
#include "vcl/Form.h"

namespace vcl::recording {
namespace {

// Each number brings its own leading space, so {40, 40, 75, 25} gives " 40 40 75 25" and can
// follow the kind directly.
std::string Numbers(std::initializer_list<std::int32_t> values) {
  std::string text;
  for (std::int32_t value : values) text.append(" ").append(std::to_string(value));
  return text;
}

// What every handle notes, over the kind of handle it is.
template <class Handle>
class RecordingHandle : public Handle {
 public:
  explicit RecordingHandle(TControl& control) : control_(control) {}

  void SetBounds(const Bounds& b) override {
    Note("bounds" + Numbers({b.left, b.top, b.width, b.height}));
  }
  void SetCaption(const std::string& caption) override { Note("caption " + caption); }
  void SetFont(const TFont& font) override {
    Note("font " + font.Name() + Numbers({font.Height}));
  }
  void SetDescription(const std::string& description) override {
    Note("description " + description);
  }

 protected:
  // The name is read at each call, so a control renamed later is logged under its new name from
  // then on.
  void Note(const std::string& what) const { Calls().push_back(control_.Name() + " " + what); }

  TControl& control_;
};

using RecordingButtonHandle = RecordingHandle<ControlHandle>;

class RecordingWindowHandle : public RecordingHandle<WindowHandle> {
 public:
  using RecordingHandle::RecordingHandle;

  FrameExtents Frame() const override { return kFrame; }
  void SetColor(TColor color) override { this->Note("color" + Numbers({color})); }
  void SetMinSize(std::int32_t width, std::int32_t height) override {
    Note("min" + Numbers({width, height}));
  }
  void Adopt(ControlHandle&) override {}
  void Release(ControlHandle&) override {}
  void SetTabOrder(const std::vector<ControlHandle*>& children) override {
    Note("tabs " + std::to_string(children.size()));
  }
  void Show() override {
    shown_ = true;
    Note("shown");
  }
  // Stays true from the first Show() on, as nothing here sets it back.
  bool Visible() const override { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace

// Handed out by reference, so a caller's clear() empties the log itself.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

std::vector<std::string> CallsOf(const std::string& kind) {
  std::vector<std::string> found;
  for (const std::string& call : Calls()) {
    const auto space = call.find(' ');
    if (space == std::string::npos) continue;
    const std::string rest = call.substr(space + 1);
    // The added space stops a kind from matching a longer word that starts with it. For "bounds",
    // "Button1 bounds 40 40 75 25" becomes "Button1 40 40 75 25"; a line with nothing after its
    // kind, such as "Button1 shown", is not found.
    if (rest.rfind(kind + " ", 0) == 0) found.push_back(call.substr(0, space) + rest.substr(kind.size()));
  }
  return found;
}

}  // namespace vcl::recording

namespace vcl {

std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  return std::make_unique<recording::RecordingButtonHandle>(button);
}

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<recording::RecordingWindowHandle>(form);
}

Desktop& PlatformDesktop() {
  // Beeps and boxes go nowhere unless a test puts in a desktop that records them.
  static ::QuietDesktop desktop;
  return desktop;
}

std::string ProgramFileName() { return "zumbel"; }

}  // namespace vcl
