#include "vcl/Resources.h"

namespace vcl {
namespace {
// A list threaded through the static objects themselves, so registering needs
// nothing constructed first, whatever the order of static initialisation.
const IconResource* first = nullptr;
}  // namespace

IconResource::IconResource(std::string_view name, const char* const* xpm)
    : name_(name), xpm_(xpm), next_(first) {
  first = this;
}

const char* const* IconResource::Find(std::string_view name) {
  for (const IconResource* r = first; r != nullptr; r = r->next_)
    if (r->name_ == name) return r->xpm_;
  return nullptr;
}

}  // namespace vcl
