/*
 * Relays bytes between loopback TCP clients and the X server's Unix socket, holding each chunk
 * until its due time. The constructor opens the listening socket and starts a thread that runs
 * Serve, the one place where links are made, served and dropped. Each pass of its loop polls the
 * sockets, accepts at most one client, lets Take queue what arrived with a due time, and lets Give
 * write what has fallen due. The links belong to that thread alone; the destructor reaches it only
 * through the eventfd `stop_`.
 */
#include "DelayProxy.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Past this much held in one direction the proxy stops reading that side, so a
// client that floods the server costs memory only up to here.
constexpr std::size_t kMostHeld = 8 << 20;

// Reads errno, so it must directly follow the call that failed. It ends the whole process, even
// when called on the serving thread.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "delay proxy: %s: %s\n", what, std::strerror(errno));
  std::exit(2);
}

// One read's worth of bytes. The delay is the same for every chunk of a leg, so the front of the
// queue is the earliest due.
struct Held {
  Clock::time_point due;
  std::string bytes;
};

// One direction of one connection: what was read from `from` and is held for `to`.
struct Leg {
  // A link's two legs share two descriptors: the `from` of one is the `to` of the other.
  int from, to;
  std::deque<Held> held;
  // `bytesHeld` counts a chunk in full until its last byte is written; `sentOfFront` is how much
  // of the front chunk has gone.
  std::size_t sentOfFront = 0, bytesHeld = 0;
  bool ended = false;    // `from` has closed or failed
  bool stalled = false;  // `to` took no more at the last try
};

struct Link {
  Leg up, down;  // client to server, server to client
  bool Finished() const {
    // One direction that has ended and delivered everything finishes the whole link, even if the
    // other still holds bytes.
    return (up.ended && up.held.empty()) || (down.ended && down.held.empty());
  }
};

int ConnectToServer(const std::string& path) {
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (server < 0) Fail("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the array holds keeps the final zero from the initializer, so the
  // path stays terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // A refused connection is not fatal: Serve closes that client and goes on listening.
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(server);
    return -1;
  }
  return server;
}

// Reads what `leg.from` has, to be passed on after `oneWay`.
void Take(Leg& leg, Clock::duration oneWay) {
  char buffer[65536];
  const ssize_t got = read(leg.from, buffer, sizeof buffer);
  if (got > 0) {
    leg.held.push_back({Clock::now() + oneWay, std::string(buffer, static_cast<std::size_t>(got))});
    leg.bytesHeld += static_cast<std::size_t>(got);
  } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
    // Zero bytes means the peer closed. EAGAIN and EINTR only mean nothing could be read now, so
    // the leg stays open.
    leg.ended = true;
  }
}

// Passes on what is due; false once `leg.to` cannot take any more.
bool Give(Leg& leg) {
  const auto now = Clock::now();
  while (!leg.held.empty() && leg.held.front().due <= now) {
    Held& front = leg.held.front();
    const ssize_t put = write(leg.to, front.bytes.data() + leg.sentOfFront,
                              front.bytes.size() - leg.sentOfFront);
    // A full or interrupted destination marks the leg stalled but still returns true, so the link
    // lives and is retried. Any other error returns false, and Serve drops the link.
    if (put < 0) {
      leg.stalled = errno == EAGAIN || errno == EINTR;
      return leg.stalled;
    }
    leg.stalled = false;
    leg.sentOfFront += static_cast<std::size_t>(put);
    // After a partial write the chunk stays in front, and the next call resumes at `sentOfFront`.
    if (leg.sentOfFront < front.bytes.size()) return true;
    leg.bytesHeld -= front.bytes.size();
    leg.sentOfFront = 0;
    leg.held.pop_front();
  }
  return true;
}

}  // namespace

DelayProxy::DelayProxy(const std::string& display, std::chrono::microseconds oneWay)
    : oneWay_(oneWay) {
  const auto colon = display.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("no display number in " + display);
  // Keeps what lies between the colon and the screen number: ":1.0" gives "1" and so the socket
  // X1. Without a dot the count is huge and substr stops at the end of the string.
  serverPath_ = "/tmp/.X11-unix/X" + display.substr(colon + 1, display.find('.', colon) - colon - 1);

  listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listening_ < 0) Fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port: every one the kernel hands out is above 6000
  socklen_t size = sizeof address;
  if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
  if (listen(listening_, 16) != 0) Fail("listen");
  if (getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    Fail("getsockname");
  const int port = ntohs(address.sin_port);
  if (port <= 6000) throw std::runtime_error("loopback port below the X range");
  name_ = "127.0.0.1:" + std::to_string(port - 6000);
  stop_ = eventfd(0, EFD_CLOEXEC);
  if (stop_ < 0) Fail("eventfd");
  // Started last, because Serve uses the sockets, the path and the delay set up above.
  thread_ = std::thread(&DelayProxy::Serve, this);
}

DelayProxy::~DelayProxy() {
  const std::uint64_t one = 1;
  (void)!write(stop_, &one, sizeof one);
  // The thread must be finished before the descriptors it polls are closed.
  thread_.join();
  close(stop_);
  close(listening_);
}

void DelayProxy::Serve() {
  std::list<Link> links;
  for (;;) {
    // Rebuilt on every pass: entries 0 and 1 are the stop event and the listener, and entry i + 2
    // belongs to legs[i].
    std::vector<pollfd> watched{{stop_, POLLIN, 0}, {listening_, POLLIN, 0}};
    std::vector<Leg*> legs;
    auto next = Clock::time_point::max();
    for (Link& link : links)
      for (Leg* leg : {&link.up, &link.down}) {
        short events = 0;
        // A leg that is full or ended asks for no input, but poll still reports hang-ups and
        // errors on it.
        if (!leg->ended && leg->bytesHeld < kMostHeld) events |= POLLIN;
        watched.push_back({leg->from, events, 0});
        legs.push_back(leg);
        // A destination that took no more is tried again a millisecond on:
        // X clients and servers read promptly.
        if (!leg->held.empty())
          next = std::min(next, leg->stalled ? Clock::now() + std::chrono::milliseconds(1)
                                             : leg->held.front().due);
      }
    int timeout = -1;
    if (next != Clock::time_point::max()) {
      // Rounded up so that poll does not wake before the chunk is due: 0.3 ms left waits 1 ms. A
      // time already past becomes 0, since a negative timeout would wait forever.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
      timeout = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) Fail("poll");
    if (watched[0].revents != 0) break;

    if (watched[1].revents & POLLIN) {
      const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client >= 0) {
        const int server = ConnectToServer(serverPath_);
        if (server < 0) {
          close(client);
        } else {
          const int on = 1;
          setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
          // Appending to a list leaves the pointers in `legs` valid. The new link is first polled
          // on the next pass.
          links.push_back({{client, server, {}, 0, 0, false, false}, {server, client, {}, 0, 0, false, false}});
        }
      }
    }
    for (std::size_t i = 0; i < legs.size(); ++i)
      if (watched[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) Take(*legs[i], oneWay_);
    for (auto link = links.begin(); link != links.end();) {
      const bool open = Give(link->up) && Give(link->down);
      if (!open || link->Finished()) {
        // The two `from` descriptors are both of the link's sockets, so closing the `to` ones as
        // well would close them twice.
        close(link->up.from);
        close(link->down.from);
        link = links.erase(link);
      } else {
        ++link;
      }
    }
  }
  for (Link& link : links) {
    close(link.up.from);
    close(link.down.from);
  }
}
