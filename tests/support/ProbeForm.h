#pragma once
#include <cstdint>
#include <string_view>

#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"

class TProbeForm;
extern TProbeForm* ProbeForm;

// A small form class of the tests' own, to read designs into and to watch
// the creation sequence from its constructor and its creation event.
class TProbeForm : public vcl::TForm {
 public:
  explicit TProbeForm(vcl::TComponent* Owner)
      : vcl::TForm(Owner), ReferenceSetWhenConstructed(ProbeForm == this) {}

  // What the constructor saw.
  bool ReferenceSetWhenConstructed;

  vcl::TButton* First = nullptr;
  vcl::TButton* Second = nullptr;
  void Created(vcl::TObject* Sender);
  void Clicked(vcl::TObject* Sender);

  // What Created saw, when it ran.
  int CreatedCalls = 0;
  bool ReferenceSetWhenCreated = false;
  bool FirstBuiltWhenCreated = false;
  std::int32_t FirstLeftWhenCreated = -1;
  int Clicks = 0;

  // Its design, fifteen lines with no line break at the end.
  static const vcl::FormClass& Class();
  static std::string_view DesignText();
};
