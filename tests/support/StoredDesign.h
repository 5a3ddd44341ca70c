#pragma once
// The game's window as its stored design has it, read with the layer's own parser
// from the text the program carries, so the tests follow the design when it changes.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/DesignParser.h"
#include "vcl/Widgets.h"

extern const std::string_view MainFormDesign;

struct StoredButton {
  std::string name;
  vcl::Bounds bounds;  // at 96 pixels per inch
  std::string caption;
  int fontHeight;
};

struct StoredForm {
  vcl::Bounds bounds;
  std::string caption;
  int minWidth, minHeight;
  std::vector<StoredButton> buttons;  // as written: the nine tiles by mask bit, then BtUj
};

namespace stored_design {

inline const vcl::design::Value& Find(const vcl::design::Object& object,
                                      std::string_view property) {
  for (const auto& setting : object.settings)
    if (setting.property == property) return setting.value;
  throw std::runtime_error(object.name + " has no " + std::string(property) + " in the design");
}

inline int Number(const vcl::design::Object& object, std::string_view property) {
  return static_cast<int>(Find(object, property).number);
}

inline vcl::Bounds BoundsOf(const vcl::design::Object& object) {
  return {Number(object, "Left"), Number(object, "Top"), Number(object, "Width"),
          Number(object, "Height")};
}

}  // namespace stored_design

inline const StoredForm& TheStoredForm() {
  static const StoredForm form = [] {
    const vcl::design::Object root = vcl::design::Parse(MainFormDesign);
    StoredForm read{stored_design::BoundsOf(root), stored_design::Find(root, "Caption").text,
                    stored_design::Number(root, "Constraints.MinWidth"),
                    stored_design::Number(root, "Constraints.MinHeight"), {}};
    for (const auto& child : root.children)
      read.buttons.push_back({child.name, stored_design::BoundsOf(child),
                              stored_design::Find(child, "Caption").text,
                              stored_design::Number(child, "Font.Height")});
    return read;
  }();
  return form;
}
