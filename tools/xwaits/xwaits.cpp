// Counts a program's waits on the X server, loaded into it with LD_PRELOAD.
//
// A wait is a call that blocks until the server answers: the connection set-up,
// a wait for a reply or an event, and the program's own poll of the connection.
// A call made while no request has been sent since the last wait began counts
// for nothing: its answer was asked for together with that wait's, and came with
// it. So the count is the number of round trips the program's calls imply, the
// same on every run, whatever the timing.
//
// Each wait is appended to the file named by XWAITS_LOG as a line
//   <number> <kind> <request>
// where the request is the last one sent before it: its major opcode, with the
// minor for an extension's (whose major the server chooses), or the extension's
// name and minor when xcb sent it. Nothing is written without XWAITS_LOG.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<std::uint64_t> sent{0};         // requests handed to the connection so far
std::atomic<std::uint64_t> sentAtWait{0};   // ... when the last counted wait began
std::atomic<int> waits{0};
std::atomic<int> connectionFd{-1};
char lastRequest[48] = "-";
thread_local int connecting = 0;

template <typename F>
F Next(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (found == nullptr) {
    std::fprintf(stderr, "xwaits: no %s to wrap\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(found);
}

void Log(const char* kind) {
  const int number = ++waits;
  const char* path = std::getenv("XWAITS_LOG");
  if (path == nullptr) return;
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%d %s %s\n", number, kind, lastRequest);
  const int file = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  (void)!write(file, line, static_cast<std::size_t>(length));
  close(file);
}

// Counts a blocking call unless its answer was asked for with the last one's.
void Waiting(const char* kind) {
  const std::uint64_t now = sent.load();
  if (waits.load() > 0 && now == sentAtWait.load()) return;
  sentAtWait = now;
  Log(kind);
}

// Xlib hands over whole runs of requests; the last one is the one it may wait on.
void NoteLastRequest(const iovec* vector, int count) {
  std::size_t skip = 0;  // bytes still to pass of the request being read
  unsigned char header[8];
  std::size_t have = 0;
  for (int i = 0; i < count; ++i) {
    const auto* bytes = static_cast<const unsigned char*>(vector[i].iov_base);
    std::size_t at = 0;
    while (at < vector[i].iov_len) {
      if (skip > 0) {
        const std::size_t step = std::min(skip, vector[i].iov_len - at);
        at += step;
        skip -= step;
        continue;
      }
      header[have++] = bytes[at++];
      if (have < 4) continue;
      std::uint32_t units = header[2] | header[3] << 8;
      if (units == 0) {  // BIG-REQUESTS: the length follows in 32 bits
        if (have < 8) continue;
        units = header[4] | header[5] << 8 | header[6] << 16 |
                static_cast<std::uint32_t>(header[7]) << 24;
      }
      // A core request (major below 128) carries data where an extension's has its minor.
      if (header[0] < 128)
        std::snprintf(lastRequest, sizeof lastRequest, "%u", header[0]);
      else
        std::snprintf(lastRequest, sizeof lastRequest, "%u.%u", header[0], header[1]);
      const std::size_t total = std::size_t{units} * 4;
      skip = total > have ? total - have : 0;
      have = 0;
    }
  }
}

void NoteRequest(const xcb_protocol_request_t* request) {
  ++sent;
  if (request == nullptr) return;
  if (request->ext == nullptr)
    std::snprintf(lastRequest, sizeof lastRequest, "%u", request->opcode);
  else
    std::snprintf(lastRequest, sizeof lastRequest, "%s.%u", request->ext->name, request->opcode);
}

bool FromXcb(void* caller) {
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
         std::strstr(info.dli_fname, "libxcb.so") != nullptr;
}

bool WatchesConnection(const pollfd* fds, nfds_t count) {
  for (nfds_t i = 0; i < count; ++i)
    if (fds[i].fd == connectionFd.load() && (fds[i].events & POLLIN)) return true;
  return false;
}

xcb_connection_t* Connected(xcb_connection_t* connection) {
  if (connecting == 0 && connection != nullptr && !xcb_connection_has_error(connection)) {
    connectionFd = xcb_get_file_descriptor(connection);
    ++sent;  // the set-up is a request of its own
    Waiting("setup");
  }
  return connection;
}

}  // namespace

extern "C" {

xcb_connection_t* xcb_connect(const char* name, int* screen) {
  static auto next = Next<xcb_connection_t* (*)(const char*, int*)>("xcb_connect");
  ++connecting;
  xcb_connection_t* connection = next(name, screen);
  --connecting;
  return Connected(connection);
}

xcb_connection_t* xcb_connect_to_display_with_auth_info(const char* name, xcb_auth_info_t* auth,
                                                        int* screen) {
  static auto next = Next<xcb_connection_t* (*)(const char*, xcb_auth_info_t*, int*)>(
      "xcb_connect_to_display_with_auth_info");
  ++connecting;
  xcb_connection_t* connection = next(name, auth, screen);
  --connecting;
  return Connected(connection);
}

int xcb_writev(xcb_connection_t* c, struct iovec* vector, int count, uint64_t requests) {
  static auto next = Next<int (*)(xcb_connection_t*, iovec*, int, uint64_t)>("xcb_writev");
  sent += requests;
  if (requests > 0) NoteLastRequest(vector, count);
  return next(c, vector, count, requests);
}

unsigned int xcb_send_request(xcb_connection_t* c, int flags, struct iovec* vector,
                              const xcb_protocol_request_t* request) {
  static auto next = Next<unsigned (*)(xcb_connection_t*, int, iovec*,
                                       const xcb_protocol_request_t*)>("xcb_send_request");
  NoteRequest(request);
  return next(c, flags, vector, request);
}

uint64_t xcb_send_request64(xcb_connection_t* c, int flags, struct iovec* vector,
                            const xcb_protocol_request_t* request) {
  static auto next = Next<uint64_t (*)(xcb_connection_t*, int, iovec*,
                                       const xcb_protocol_request_t*)>("xcb_send_request64");
  NoteRequest(request);
  return next(c, flags, vector, request);
}

unsigned int xcb_send_request_with_fds(xcb_connection_t* c, int flags, struct iovec* vector,
                                       const xcb_protocol_request_t* request,
                                       unsigned int num_fds, int* fds) {
  static auto next =
      Next<unsigned (*)(xcb_connection_t*, int, iovec*, const xcb_protocol_request_t*, unsigned,
                        int*)>("xcb_send_request_with_fds");
  NoteRequest(request);
  return next(c, flags, vector, request, num_fds, fds);
}

uint64_t xcb_send_request_with_fds64(xcb_connection_t* c, int flags, struct iovec* vector,
                                     const xcb_protocol_request_t* request, unsigned int num_fds,
                                     int* fds) {
  static auto next =
      Next<uint64_t (*)(xcb_connection_t*, int, iovec*, const xcb_protocol_request_t*, unsigned,
                        int*)>("xcb_send_request_with_fds64");
  NoteRequest(request);
  return next(c, flags, vector, request, num_fds, fds);
}

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  static auto next =
      Next<void* (*)(xcb_connection_t*, unsigned, xcb_generic_error_t**)>("xcb_wait_for_reply");
  Waiting("reply");
  return next(c, request, e);
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e) {
  static auto next =
      Next<void* (*)(xcb_connection_t*, uint64_t, xcb_generic_error_t**)>("xcb_wait_for_reply64");
  Waiting("reply");
  return next(c, request, e);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  static auto next =
      Next<xcb_generic_error_t* (*)(xcb_connection_t*, xcb_void_cookie_t)>("xcb_request_check");
  Waiting("check");
  return next(c, cookie);
}

xcb_generic_event_t* xcb_wait_for_event(xcb_connection_t* c) {
  static auto next = Next<xcb_generic_event_t* (*)(xcb_connection_t*)>("xcb_wait_for_event");
  Waiting("event");
  return next(c);
}

int poll(struct pollfd* fds, nfds_t count, int timeout) {
  static auto next = Next<int (*)(pollfd*, nfds_t, int)>("poll");
  if (timeout != 0 && WatchesConnection(fds, count) && !FromXcb(__builtin_return_address(0)))
    Waiting("poll");
  return next(fds, count, timeout);
}

}  // extern "C"
