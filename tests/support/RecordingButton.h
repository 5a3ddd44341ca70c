#pragma once
#include <cstdint>
#include <vector>

#include "support/Bounds.h"
#include "ui/MainForm.h"
#include "vcl/Button.h"

// A push button that notes its bounds, its Tag and the upright count after
// every single change of its geometry, so a test sees each write on its own.
class RecordingButton : public vcl::TButton {
 public:
  struct Change {
    vcl::Bounds bounds;
    std::int32_t tag;
    std::int32_t count;
    bool operator==(const Change&) const = default;
  };

  explicit RecordingButton(vcl::TComponent* Owner) : vcl::TButton(Owner) {}

  std::vector<Change> Changes;

 protected:
  void BoundsChanged() override {
    vcl::TButton::BoundsChanged();
    Changes.push_back({BoundsOf(*this), Tag, Form1 != nullptr ? Form1->Tag() : 0});
  }
};

inline std::ostream& operator<<(std::ostream& out, const RecordingButton::Change& change) {
  return out << change.bounds << " tag " << change.tag << " count " << change.count;
}
