#pragma once
// The ATK object of one widget: one GObject type per set of interfaces, so a
// client sees an action only where there is something to press.
#include <atk/atk.h>

#include "vcl/fltk/a11y/Registry.h"

namespace vcl::fltk::a11y {

struct Node {
  AtkObject object;
  Fl_Widget* widget;  // none for the application
  Role role;
  bool vertical;  // as last told, so only a turn is reported
};

Node& NodeOf(AtkObject* object);
// Named, with its role and description; the caller owns the one reference.
AtkObject* NewApplicationNode(const char* name);
AtkObject* NewNode(Fl_Widget& widget, const Registry::Entry& entry);
AtkRectangle ScreenExtents(Fl_Widget& widget);

}  // namespace vcl::fltk::a11y
