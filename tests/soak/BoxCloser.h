#pragma once
// Closes the game's message box the way a user would, from its own thread and
// its own X connection, while the game's thread sits in the box's modal loop.
// It only ever talks to the X server, never to the game.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "x11/XSession.h"

namespace soak {

using x11test::Key;
using x11test::WindowId;
using x11test::XSession;

struct SeenBox {
  vcl::Bounds bounds;            // its inside, on the screen
  int screenWidth = 0, screenHeight = 0;
};

class BoxCloser {
 public:
  // `title` is the box's; `whileOpen` runs once the box is seen, before Enter.
  explicit BoxCloser(std::string title, std::function<void(XSession&)> whileOpen = {});
  ~BoxCloser();

  // A box is about to open: look for it at once rather than now and then.
  void Expect();
  // The boxes seen since the last call.
  std::vector<SeenBox> TakeSeen();

 private:
  void Watch();
  void CloseBox(XSession& x, WindowId box);

  std::string title_;
  std::function<void(XSession&)> whileOpen_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool expected_ = false;
  bool stopping_ = false;
  std::vector<SeenBox> seen_;
  std::thread thread_;
};

}  // namespace soak
