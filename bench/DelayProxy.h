#pragma once
// A stand-in for a distant X display: clients connect to it over loopback TCP
// and it passes their bytes to the local server and back, each held for a fixed
// time in each direction, as a slow link would. It listens on 127.0.0.1 only and
// stops with its owner.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class DelayProxy {
 public:
  // For the server of `display` (":N", as DISPLAY names it), every byte held
  // back `oneWay` on its way in either direction.
  DelayProxy(const std::string& display, std::chrono::microseconds oneWay);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  // What a client puts in DISPLAY to reach the server through the proxy.
  const std::string& Display() const { return name_; }

 private:
  void Serve();

  std::string serverPath_;
  std::chrono::microseconds oneWay_;
  int listening_ = -1;
  int stop_ = -1;  // an eventfd that ends the serving thread
  std::string name_;
  std::thread thread_;
};
