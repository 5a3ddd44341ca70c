#include "soak/BoxCloser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "support/Waiting.h"

namespace soak {

using namespace std::chrono_literals;

BoxCloser::BoxCloser(std::string title, std::function<void(XSession&)> whileOpen)
    : title_(std::move(title)), whileOpen_(std::move(whileOpen)), thread_([this] { Watch(); }) {}

BoxCloser::~BoxCloser() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BoxCloser::Expect() {
  {
    std::lock_guard lock(mutex_);
    expected_ = true;
  }
  wake_.notify_one();
}

std::vector<SeenBox> BoxCloser::TakeSeen() {
  std::lock_guard lock(mutex_);
  return std::exchange(seen_, {});
}

void BoxCloser::Watch() {
  XSession x;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Looks often while a box is due, and now and then for one that was not.
    wake_.wait_for(lock, expected_ ? 2ms : 250ms);
    if (stopping_) break;
    lock.unlock();
    if (const WindowId box = x.look.FindTopLevel(title_)) CloseBox(x, box);
    lock.lock();
  }
}

void BoxCloser::CloseBox(XSession& x, WindowId box) {
  {
    // Noted before it closes: the game's thread goes on the moment it does.
    std::lock_guard lock(mutex_);
    expected_ = false;
    seen_.push_back({x.look.Geometry(box), x.ScreenWidth(), x.ScreenHeight()});
  }
  if (whileOpen_) whileOpen_(x);
  x.wm.Focus(box);
  x.user.Press(Key::Return);
  if (!WaitFor([&] { return !x.look.Viewable(box); }, kPatience)) {
    // The game would wait for ever; end the run with the reason.
    std::fprintf(stderr, "the message box did not close on Enter\n");
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace soak
