/*
 * Answers ATK's questions about one widget: its children, states, place on screen and the click it
 * offers. NewNode and NewApplicationNode make the objects; their GObject types are registered on
 * first use, with this file's functions put in the class and interface tables. The answers are
 * worked out afresh from the widget and from TheTree() at each call, so the tree must exist before
 * a client asks. A node whose widget is gone stays valid and answers as defunct.
 */
#include "vcl/fltk/a11y/module/Node.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "vcl/fltk/a11y/module/Tree.h"

namespace vcl::fltk::a11y {
namespace {

bool IsApplication(AtkObject* object) { return object == TheTree().Application(); }

// A null widget means either the application or a widget that has gone. Tree::ChildrenOf(nullptr)
// gives the application's windows, so without this test a node whose widget has gone would list
// them as its own children.
std::vector<AtkObject*> ChildrenOf(AtkObject* object) {
  const Node& node = NodeOf(object);
  if (node.widget == nullptr && !IsApplication(object)) return {};
  return TheTree().ChildrenOf(node.widget);
}

gint CountChildren(AtkObject* object) { return static_cast<gint>(ChildrenOf(object).size()); }

// The caller gets a reference of its own, apart from the one the tree holds.
AtkObject* RefChild(AtkObject* object, gint index) {
  const std::vector<AtkObject*> children = ChildrenOf(object);
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return nullptr;
  return ATK_OBJECT(g_object_ref(children[static_cast<std::size_t>(index)]));
}

// Counts only siblings that have objects: if a window holds an unrecorded widget and then a
// button, the button's index is 0. An object no longer among its parent's children gets -1.
gint IndexInParent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  if (parent == nullptr) return -1;
  const std::vector<AtkObject*> siblings = ChildrenOf(parent);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == object) return static_cast<gint>(i);
  return -1;
}

// Builds a new set for each call, which the caller owns; the application's stays empty.
AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  const Node& node = NodeOf(object);
  if (IsApplication(object)) return states;
  if (node.widget == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  Fl_Widget& widget = *node.widget;
  // FLTK's window() gives the enclosing window, which a top-level window lacks, so a window stands
  // for itself here.
  Fl_Window* window = widget.as_window() != nullptr ? widget.as_window() : widget.window();
  atk_state_set_add_state(states, ATK_STATE_ENABLED);
  atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  if (widget.visible_r() && window != nullptr && window->shown()) {
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  }
  const Tree& tree = TheTree();
  switch (node.role) {
    case Role::kFrame:
    case Role::kAlert:
      if (tree.active == &widget) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
      if (node.role == Role::kAlert) atk_state_set_add_state(states, ATK_STATE_MODAL);
      break;
    case Role::kPushButton:
      atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
      if (tree.focus == &widget) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
      atk_state_set_add_state(states, node.vertical ? ATK_STATE_VERTICAL : ATK_STATE_HORIZONTAL);
      break;
    case Role::kLabel:
      break;
  }
  return states;
}

void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coordinates) {
  Fl_Widget* widget = NodeOf(ATK_OBJECT(component)).widget;
  if (widget == nullptr) {
    *x = *y = *width = *height = 0;
    return;
  }
  // For a control at (10, 20) in a window at (100, 50), a client asking for screen coordinates
  // gets (110, 70), and any other gets (10, 20).
  const AtkRectangle screen = ScreenExtents(*widget);
  *x = screen.x;
  *y = screen.y;
  *width = screen.width;
  *height = screen.height;
  // A window's place is on the screen; a control's, for a client that asks, in its window.
  if (coordinates != ATK_XY_SCREEN && widget->as_window() == nullptr) {
    *x = widget->x();
    *y = widget->y();
  }
}

// Pressed from the loop once the call that asked has been answered, as the click
// may open the win box, which runs a loop of its own.
void Press(void* data) {
  // Takes over the tracker DoAction allocated, so it is freed on either path. The widget may have
  // been deleted between the request and this timeout, and only the tracker can tell.
  std::unique_ptr<Fl_Widget_Tracker> tracker(static_cast<Fl_Widget_Tracker*>(data));
  if (!tracker->deleted()) tracker->widget()->do_callback();
}

// TRUE says that the press has been queued, not that the callback has run.
gboolean DoAction(AtkAction* action, gint index) {
  Fl_Widget* widget = NodeOf(ATK_OBJECT(action)).widget;
  if (index != 0 || widget == nullptr) return FALSE;
  Fl::add_timeout(0.0, &Press, new Fl_Widget_Tracker(widget));
  return TRUE;
}

gint CountActions(AtkAction*) { return 1; }

const gchar* ActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }

void InitObjectClass(gpointer type, gpointer) {
  auto* object = static_cast<AtkObjectClass*>(type);
  object->get_n_children = &CountChildren;
  object->ref_child = &RefChild;
  object->get_index_in_parent = &IndexInParent;
  object->ref_state_set = &RefStateSet;
}

void InitComponent(gpointer interface, gpointer) {
  static_cast<AtkComponentIface*>(interface)->get_extents = &Extents;
}

void InitAction(gpointer interface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(interface);
  action->do_action = &DoAction;
  action->get_n_actions = &CountActions;
  action->get_name = &ActionName;
}

// The window interface has no methods; it carries the window signals.
void InitWindow(gpointer, gpointer) {}

// GObject allocates instance_size bytes for each object, so sizeof(Node) is what makes room for
// the fields behind the AtkObject. The class adds nothing of its own and keeps ATK's size. Each
// name may be registered only once in a process, so callers keep the result in a static.
GType Register(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> with) {
  GTypeInfo info{};
  info.class_size = sizeof(AtkObjectClass);
  info.class_init = &InitObjectClass;
  info.instance_size = sizeof(Node);
  const GType type = g_type_register_static(ATK_TYPE_OBJECT, name, &info, GTypeFlags{});
  for (const auto& [interface, init] : with) {
    const GInterfaceInfo implementation{init, nullptr, nullptr};
    g_type_add_interface_static(type, interface, &implementation);
  }
  return type;
}

// The first call registers all three types, whichever role it asks for. Frames and alerts share
// one type and differ only in their ATK role and states.
GType TypeOf(Role role) {
  static const GType window =
      Register("ZumbelWindow", {{ATK_TYPE_COMPONENT, &InitComponent}, {ATK_TYPE_WINDOW, &InitWindow}});
  static const GType button =
      Register("ZumbelButton", {{ATK_TYPE_COMPONENT, &InitComponent}, {ATK_TYPE_ACTION, &InitAction}});
  static const GType label = Register("ZumbelLabel", {{ATK_TYPE_COMPONENT, &InitComponent}});
  switch (role) {
    case Role::kFrame:
    case Role::kAlert: return window;
    case Role::kPushButton: return button;
    case Role::kLabel: return label;
  }
  return label;
}

AtkRole AtkRoleOf(Role role) {
  switch (role) {
    case Role::kFrame: return ATK_ROLE_FRAME;
    case Role::kAlert: return ATK_ROLE_ALERT;
    case Role::kPushButton: return ATK_ROLE_PUSH_BUTTON;
    case Role::kLabel: return ATK_ROLE_LABEL;
  }
  return ATK_ROLE_UNKNOWN;
}

}  // namespace

// Valid only for objects of the types registered here: the AtkObject is Node's first member, so
// both have the same address.
Node& NodeOf(AtkObject* object) { return *reinterpret_cast<Node*>(object); }

AtkObject* NewApplicationNode(const char* name) {
  static const GType type = Register("ZumbelApplication", {});
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  NodeOf(object).widget = nullptr;
  atk_object_set_role(object, ATK_ROLE_APPLICATION);
  atk_object_set_name(object, name);
  return object;
}

AtkObject* NewNode(Fl_Widget& widget, const Registry::Entry& entry) {
  auto* object = ATK_OBJECT(g_object_new(TypeOf(entry.role), nullptr));
  Node& node = NodeOf(object);
  node.widget = &widget;
  node.role = entry.role;
  // Sets the starting point for later reports of a turn: a button 20 wide and 60 high starts as
  // vertical, and a square one as horizontal.
  node.vertical = widget.h() > widget.w();
  atk_object_set_role(object, AtkRoleOf(entry.role));
  const char* label = widget.label() != nullptr ? widget.label() : "";
  atk_object_set_name(object, entry.name.empty() ? label : entry.name.c_str());
  if (!entry.description.empty()) atk_object_set_description(object, entry.description.c_str());
  return object;
}

// Only a control gets its window's position added: at (10, 20) in a window at (100, 50) it lands
// at (110, 70).
AtkRectangle ScreenExtents(Fl_Widget& widget) {
  // FLTK places a control in its window; a window, on the screen.
  AtkRectangle place{widget.x(), widget.y(), widget.w(), widget.h()};
  if (const Fl_Window* window = widget.window(); window != nullptr && widget.as_window() == nullptr) {
    place.x += window->x();
    place.y += window->y();
  }
  return place;
}

}  // namespace vcl::fltk::a11y
