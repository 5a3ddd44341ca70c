#include "vcl/fltk/a11y/module/Util.h"

#include <FL/Enumerations.H>

#include <map>

namespace vcl::fltk::a11y {
namespace {

AtkObject* root = nullptr;

struct Hook {
  guint signal;
  gulong id;
};
std::map<guint, Hook> hooks;
guint lastListener = 0;

AtkObject* GetRoot() { return root; }

const gchar* ToolkitName() { return "FLTK"; }

const gchar* ToolkitVersion() {
  static gchar* const version =
      g_strdup_printf("%d.%d.%d", FL_MAJOR_VERSION, FL_MINOR_VERSION, FL_PATCH_VERSION);
  return version;
}

// Event types come as "Toolkit:Type:signal". The bridge first asks for
// "window:create" and the like; answering 0 makes it ask for AtkWindow's signals.
guint AddGlobalListener(GSignalEmissionHook listener, const gchar* eventType) {
  gchar** parts = g_strsplit(eventType, ":", 3);
  guint added = 0;
  if (g_strv_length(parts) == 3) {
    if (const GType type = g_type_from_name(parts[1]); type != 0) {
      // The signals are looked up on a type whose class or interface exists; both stay.
      if (G_TYPE_IS_INTERFACE(type))
        g_type_default_interface_ref(type);
      else
        g_type_class_ref(type);
      if (const guint signal = g_signal_lookup(parts[2], type); signal != 0) {
        const gulong id =
            g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free);
        added = ++lastListener;
        hooks[added] = {signal, id};
      }
    }
  }
  g_strfreev(parts);
  return added;
}

void RemoveGlobalListener(guint listener) {
  const auto found = hooks.find(listener);
  if (found == hooks.end()) return;
  g_signal_remove_emission_hook(found->second.signal, found->second.id);
  hooks.erase(found);
}

}  // namespace

void ServeAtkUtil(AtkObject* application) {
  root = application;
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = &GetRoot;
  util->get_toolkit_name = &ToolkitName;
  util->get_toolkit_version = &ToolkitVersion;
  util->add_global_event_listener = &AddGlobalListener;
  util->remove_global_event_listener = &RemoveGlobalListener;
}

}  // namespace vcl::fltk::a11y
