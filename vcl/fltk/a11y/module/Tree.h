#pragma once
// The module's objects over the registry's widgets, the application at their root.
#include <atk/atk.h>

#include <map>
#include <vector>

#include "vcl/fltk/a11y/Registry.h"

namespace vcl::fltk::a11y {

class Tree {
 public:
  explicit Tree(Registry& registry);

  AtkObject* Application() const { return application_; }
  AtkObject* Find(const Fl_Widget* widget) const;
  // Under its window, or for a window under the application.
  void Add(Fl_Widget& widget);
  void Remove(const Fl_Widget& widget);
  // In the toolkit's order, which is the tab order; the application's for nullptr.
  std::vector<AtkObject*> ChildrenOf(const Fl_Widget* widget) const;
  const Registry& Records() const { return registry_; }

  const Fl_Widget* focus = nullptr;
  const Fl_Window* active = nullptr;

 private:
  Registry& registry_;
  AtkObject* application_;
  std::map<const Fl_Widget*, AtkObject*> objects_;
};

// The one the module made; the objects' methods look their widgets up in it.
Tree& TheTree();
void MakeTree(Registry& registry);

}  // namespace vcl::fltk::a11y
