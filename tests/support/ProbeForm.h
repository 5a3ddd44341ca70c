#pragma once
#include <cstdint>
#include <string_view>

#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"

// A small form class of the tests' own, to read designs into and to watch
// the creation sequence from inside its creation event.
class TProbeForm : public vcl::TForm {
 public:
  explicit TProbeForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}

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

extern TProbeForm* ProbeForm;
