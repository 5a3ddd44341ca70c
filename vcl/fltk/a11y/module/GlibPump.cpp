#include "vcl/fltk/a11y/module/GlibPump.h"

#include <FL/Fl.H>
#include <glib.h>

#include <map>
#include <vector>

namespace vcl::fltk::a11y {
namespace {

// fd -> FLTK's conditions, as last handed to FLTK.
std::map<int, int> watched;
std::vector<GPollFD> polled(8);
constexpr int kRoundsPerPass = 16;

int FltkConditionsOf(gushort events) {
  int when = 0;
  if (events & (G_IO_IN | G_IO_HUP | G_IO_ERR)) when |= FL_READ;
  if (events & G_IO_OUT) when |= FL_WRITE;
  if (events & G_IO_PRI) when |= FL_EXCEPT;
  return when;
}

// Waking the wait is all it takes: the check below runs on the loop's next pass.
void Woken(int, void*) {}
void Woken(void*) {}

void Watch(const std::vector<GPollFD>& fds, gint timeout) {
  std::map<int, int> wanted;
  for (const GPollFD& fd : fds) wanted[fd.fd] |= FltkConditionsOf(fd.events);
  if (wanted != watched) {
    for (const auto& [fd, when] : watched) Fl::remove_fd(fd);
    for (const auto& [fd, when] : wanted) Fl::add_fd(fd, when, &Woken);
    watched = std::move(wanted);
  }
  Fl::remove_timeout(&Woken);
  if (timeout >= 0) Fl::add_timeout(timeout / 1000.0, &Woken);
}

void Pump(void*) {
  GMainContext* context = g_main_context_default();
  gint timeout = -1;
  gint count = 0;
  // A source that is always ready must not keep the window from its own events.
  for (int round = 0;; ++round) {
    if (round == kRoundsPerPass) {
      timeout = 0;
      break;
    }
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    while ((count = g_main_context_query(context, priority, &timeout, polled.data(),
                                         static_cast<gint>(polled.size()))) >
           static_cast<gint>(polled.size()))
      polled.resize(static_cast<std::size_t>(count));
    g_poll(polled.data(), static_cast<guint>(count), 0);
    if (!g_main_context_check(context, priority, polled.data(), count)) break;
    g_main_context_dispatch(context);
  }
  Watch({polled.begin(), polled.begin() + count}, timeout);
}

}  // namespace

void PumpGlibFromFltk() {
  // Owned by this thread for good: GLib wakes only an owner's poll when another
  // thread (GDBus's own) hands it a result.
  if (!g_main_context_acquire(g_main_context_default())) return;
  Fl::add_check(&Pump);
  // The checks run only after the loop next wakes, which with no input may be
  // never: GLib's fds are watched from now on, so a bus's answer wakes it.
  Pump(nullptr);
}

}  // namespace vcl::fltk::a11y
