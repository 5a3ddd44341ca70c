#pragma once
#include <string_view>

namespace vcl {

// An image linked into the program and found by name, the way the desktop's
// programs carry their icons. A static object of this class registers one.
class IconResource {
 public:
  IconResource(std::string_view name, const char* const* xpm);

  // The XPM data stored under `name`, or nullptr.
  static const char* const* Find(std::string_view name);

 private:
  std::string_view name_;
  const char* const* xpm_;
  const IconResource* next_;
};

}  // namespace vcl
