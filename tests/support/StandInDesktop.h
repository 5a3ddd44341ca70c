#pragma once
#include "vcl/Desktop.h"

// The one way a test or a benchmark puts its own desktop in place: derive from
// this, and the desktop is the current one for as long as it lives.
class StandInDesktop : public vcl::Desktop {
 public:
  StandInDesktop() : replaced_(vcl::UseDesktop(this)) {}
  ~StandInDesktop() override { vcl::UseDesktop(replaced_); }
  StandInDesktop(const StandInDesktop&) = delete;
  StandInDesktop& operator=(const StandInDesktop&) = delete;

 protected:
  // The desktop it stands in for, to pass calls on to.
  vcl::Desktop& Replaced() const { return *replaced_; }

 private:
  vcl::Desktop* replaced_;
};
