#pragma once
#include "vcl/Control.h"

namespace vcl {

// A push button: a click, Space or Enter while it has the focus fires OnClick.
class TButton : public TControl {
 public:
  explicit TButton(TComponent* Owner);
};

}  // namespace vcl
