#pragma once
// What ATK asks of a toolkit before the bridge can start: the root object, the
// toolkit's name, and the event listeners the bridge puts on our objects' signals.
#include <atk/atk.h>

namespace vcl::fltk::a11y {

void ServeAtkUtil(AtkObject* root);

}  // namespace vcl::fltk::a11y
