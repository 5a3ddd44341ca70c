// The accessibility module: loaded by the program after its first frame, it
// builds ATK objects over what the faces recorded, carries each change to them
// as ATK's signals, and starts the AT-SPI bridge once the bus is known.
#include <FL/Fl_Window.H>
#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <vector>

#include "vcl/fltk/a11y/Registry.h"
#include "vcl/fltk/a11y/module/BusAddress.h"
#include "vcl/fltk/a11y/module/GlibPump.h"
#include "vcl/fltk/a11y/module/Node.h"
#include "vcl/fltk/a11y/module/Tree.h"
#include "vcl/fltk/a11y/module/Util.h"

namespace vcl::fltk::a11y {
namespace {

void Activate(AtkObject* window, bool active) {
  atk_object_notify_state_change(window, ATK_STATE_ACTIVE, active);
  g_signal_emit_by_name(window, active ? "activate" : "deactivate");
}

gint IndexAmongWindows(AtkObject* window) {
  const std::vector<AtkObject*> windows = TheTree().ChildrenOf(nullptr);
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (windows[i] == window) return static_cast<gint>(i);
  return -1;
}

class Signals : public Bridge {
 public:
  void Added(Fl_Widget& widget) override { TheTree().Add(widget); }
  void Removing(Fl_Widget& widget) override { TheTree().Remove(widget); }

  void Described(Fl_Widget& widget) override {
    const Registry::Entry* entry = TheTree().Records().Find(&widget);
    if (AtkObject* object = TheTree().Find(&widget); object != nullptr && entry != nullptr)
      atk_object_set_description(object, entry->description.c_str());
  }

  void Moved(Fl_Widget& widget) override {
    AtkObject* object = TheTree().Find(&widget);
    if (object == nullptr) return;
    Bounds(object);
    // A window's controls move on the screen with it.
    for (AtkObject* child : TheTree().ChildrenOf(&widget)) Bounds(child);
  }

  void Focused(Fl_Widget& widget, bool focused) override {
    AtkObject* object = TheTree().Find(&widget);
    if (object == nullptr) return;
    if (focused)
      TheTree().focus = &widget;
    else if (TheTree().focus == &widget)
      TheTree().focus = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
  }

  void Opening(Fl_Window& window) override {
    AtkObject* opened = TheTree().Find(&window);
    if (opened == nullptr) return;
    g_signal_emit_by_name(TheTree().Application(), "children-changed::add",
                          IndexAmongWindows(opened), opened);
    g_signal_emit_by_name(opened, "create");
    if (AtkObject* before = ActiveWindow()) Activate(before, false);
    TheTree().active = &window;
    Activate(opened, true);
  }

  void Closed(Fl_Window& window) override {
    AtkObject* closed = TheTree().Find(&window);
    if (closed == nullptr) return;
    Activate(closed, false);
    g_signal_emit_by_name(closed, "destroy");
    g_signal_emit_by_name(TheTree().Application(), "children-changed::remove",
                          IndexAmongWindows(closed), closed);
    // The window below it is the active one again.
    TheTree().active = nullptr;
    const std::vector<Fl_Window*>& open = TheTree().Records().windows;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (*it != &window) {
        TheTree().active = *it;
        break;
      }
    if (AtkObject* below = ActiveWindow()) Activate(below, true);
  }

 private:
  static AtkObject* ActiveWindow() { return TheTree().Find(TheTree().active); }

  static void Bounds(AtkObject* object) {
    Node& node = NodeOf(object);
    AtkRectangle place = ScreenExtents(*node.widget);
    g_signal_emit_by_name(object, "bounds-changed", &place);
    const bool vertical = place.height > place.width;
    if (node.role != Role::kPushButton || vertical == node.vertical) return;
    node.vertical = vertical;
    atk_object_notify_state_change(object, ATK_STATE_VERTICAL, vertical);
    atk_object_notify_state_change(object, ATK_STATE_HORIZONTAL, !vertical);
  }
};

void StartBridge() { atk_bridge_adaptor_init(nullptr, nullptr); }

}  // namespace
}  // namespace vcl::fltk::a11y

extern "C" __attribute__((visibility("default"))) vcl::fltk::a11y::Bridge* zumbel_a11y_start(
    vcl::fltk::a11y::Registry& registry) {
  using namespace vcl::fltk::a11y;
  MakeTree(registry);
  ServeAtkUtil(TheTree().Application());
  PumpGlibFromFltk();
  // Known already, the address saves the bridge its own blocking question and
  // its look at the X root window on a connection of its own.
  if (std::getenv("AT_SPI_BUS_ADDRESS") != nullptr)
    StartBridge();
  else
    AskForBusAddress(&StartBridge);
  return new Signals;
}
