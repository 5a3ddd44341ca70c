#pragma once
#include "support/QuietDesktop.h"

// The one way a test or a benchmark puts its own desktop in place: this one, or
// one derived from it, is the current desktop for as long as it lives. What it
// does not override stays quiet.
class StandInDesktop : public QuietDesktop {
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
