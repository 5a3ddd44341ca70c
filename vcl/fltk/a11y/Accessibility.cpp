#include "vcl/fltk/a11y/Accessibility.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vcl::fltk::a11y {
namespace {

// Never destroyed: the handles that leave it may outlive the program's statics.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

Bridge* Listening() { return TheRegistry().bridge; }

std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.rfind('/') + 1);
}

// Beside the program in the build tree; installed, in the package's own folder.
void* OpenModule() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  for (const char* place : {"", ZUMBEL_A11Y_INSTALLED_FROM_PROGRAM "/"}) {
    const std::string path = folder + place + ZUMBEL_A11Y_MODULE;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  return nullptr;
}

void Start(void*) {
  Fl::remove_idle(&Start);
  void* module = OpenModule();
  if (module == nullptr) return;
  // Kept loaded for the rest of the run: its objects and types live as long as the bus does.
  auto start = reinterpret_cast<StartFunction>(dlsym(module, kStartSymbol));
  if (start != nullptr) TheRegistry().bridge = start(TheRegistry());
}

}  // namespace

void Add(Fl_Widget& widget, Role role, const std::string& name) {
  Registry& registry = TheRegistry();
  registry.entries[&widget] = {role, name, {}};
  if (role == Role::kFrame || role == Role::kAlert)
    registry.windows.push_back(static_cast<Fl_Window*>(&widget));
  if (Bridge* bridge = Listening()) bridge->Added(widget);
}

void Remove(Fl_Widget& widget) {
  Registry& registry = TheRegistry();
  if (registry.entries.count(&widget) == 0) return;
  if (Bridge* bridge = Listening()) bridge->Removing(widget);
  registry.entries.erase(&widget);
  std::erase(registry.windows, &widget);
}

void Describe(Fl_Widget& widget, const std::string& description) {
  const auto found = TheRegistry().entries.find(&widget);
  if (found == TheRegistry().entries.end()) return;
  found->second.description = description;
  if (Bridge* bridge = Listening()) bridge->Described(widget);
}

void Moved(Fl_Widget& widget) {
  if (Bridge* bridge = Listening()) bridge->Moved(widget);
}

int ReportFocus(Fl_Widget& widget, int event, int handled) {
  if (handled && (event == FL_FOCUS || event == FL_UNFOCUS))
    if (Bridge* bridge = Listening()) bridge->Focused(widget, event == FL_FOCUS);
  return handled;
}

void Opening(Fl_Window& window) {
  if (Bridge* bridge = Listening()) bridge->Opening(window);
}

void Closed(Fl_Window& window) {
  if (Bridge* bridge = Listening()) bridge->Closed(window);
}

void FirstFrameShown() {
  static bool scheduled = false;
  if (scheduled) return;
  scheduled = true;
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off != nullptr && std::strcmp(off, "1") == 0) return;
  // From the loop, once this frame has gone to the server; an idle callback set
  // while drawing keeps the loop from sleeping until the next event, as a timeout would.
  Fl::add_idle(&Start);
}

}  // namespace vcl::fltk::a11y
