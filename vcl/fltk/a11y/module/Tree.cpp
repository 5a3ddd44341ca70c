/*
 * Keeps one ATK object for each recorded widget and answers which belong under which. Objects are
 * made from the registry's entries, first in bulk by the constructor, then one by one through Add,
 * and given up in Remove. Child lists are not stored but read from the registry's windows and
 * FLTK's groups at each call. MakeTree must run before anything calls TheTree().
 */
#include "vcl/fltk/a11y/module/Tree.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <errno.h>

#include "vcl/fltk/a11y/module/Node.h"

namespace vcl::fltk::a11y {
namespace {

Tree* theTree = nullptr;

}  // namespace

Tree& TheTree() { return *theTree; }

void MakeTree(Registry& registry) { theTree = new Tree(registry); }

// Windows go first, because Add skips a control whose window has no object yet, and the map yields
// widgets in address order. theTree is still unset while this runs, so nothing called from here
// may use TheTree().
Tree::Tree(Registry& registry)
    : registry_(registry), application_(NewApplicationNode(program_invocation_short_name)) {
  for (Fl_Window* window : registry_.windows) Add(*window);
  for (const auto& [widget, entry] : registry_.entries)
    if (entry.role != Role::kFrame && entry.role != Role::kAlert)
      Add(*const_cast<Fl_Widget*>(widget));
  if (!registry_.windows.empty()) active = registry_.windows.back();
  if (registry_.Find(Fl::focus()) != nullptr) focus = Fl::focus();
}

AtkObject* Tree::Find(const Fl_Widget* widget) const {
  const auto found = objects_.find(widget);
  return found == objects_.end() ? nullptr : found->second;
}

// Does nothing for a widget that is unrecorded, already has an object or has no parent object.
void Tree::Add(Fl_Widget& widget) {
  const Registry::Entry* entry = registry_.Find(&widget);
  if (entry == nullptr || objects_.count(&widget) != 0) return;
  const bool isWindow = entry->role == Role::kFrame || entry->role == Role::kAlert;
  AtkObject* parent = isWindow ? application_ : Find(widget.window());
  if (parent == nullptr) return;
  AtkObject* object = NewNode(widget, *entry);
  atk_object_set_parent(object, parent);
  objects_[&widget] = object;
}

void Tree::Remove(const Fl_Widget& widget) {
  const auto found = objects_.find(&widget);
  if (found == objects_.end()) return;
  if (focus == &widget) focus = nullptr;
  if (active == &widget) active = nullptr;
  AtkObject* object = found->second;
  // Cleared before the signal, so that a listener asking for the states at once already finds the
  // object defunct.
  objects_.erase(found);
  // A client may still hold it: it stays, but says it has gone.
  NodeOf(object).widget = nullptr;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  g_object_unref(object);
}

std::vector<AtkObject*> Tree::ChildrenOf(const Fl_Widget* widget) const {
  std::vector<AtkObject*> children;
  if (widget == nullptr) {
    for (const Fl_Window* window : registry_.windows)
      if (AtkObject* object = Find(window)) children.push_back(object);
    return children;
  }
  const Fl_Group* group = const_cast<Fl_Widget*>(widget)->as_group();
  if (group == nullptr) return children;
  for (int i = 0; i < group->children(); ++i)
    if (AtkObject* object = Find(group->child(i))) children.push_back(object);
  return children;
}

}  // namespace vcl::fltk::a11y
