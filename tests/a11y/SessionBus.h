#pragma once
#include <memory>
#include <string>

#include "a11y/TempDir.h"
#include "support/ChildProcess.h"

namespace a11ytest {

// A D-Bus session bus of the test's own, so that no test meets another's bus or
// the accessibility bus started on it.
class SessionBus {
 public:
  enum Kind {
    Desktop,     // as a desktop has it: the accessibility launcher starts when asked for
    NoServices,  // nothing can be started on it: no accessibility launcher
  };
  // `home` gets the runtime folder of the bus's own services.
  SessionBus(Kind kind, const TempDir& home);
  ~SessionBus();

  const std::string& Address() const { return address_; }
  // The environment of a program on this bus, with nothing of the test's own
  // accessibility bus or session left over.
  Environment ClientEnvironment() const;

 private:
  std::string runtime_;
  std::string address_;
  std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace a11ytest
