#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "vcl/Control.h"

namespace vcl {

class TForm;

// What a form class publishes for its design to bind: its name, its stored
// design, the fields the design's controls go into and the handlers it names.
struct FormClass {
  // Whether `component` is of the field's class; if so and `form` is given, stores it there.
  using FieldBinder = std::function<bool(TForm* form, TComponent& component)>;
  using HandlerBinder = std::function<TNotifyEvent(TForm&)>;
  // What assistive technology is to say of one of the form's controls; may be empty.
  using Describer = std::function<std::string(const TForm& form, const TControl& control)>;

  std::string Name;
  std::string_view Design;
  std::map<std::string, FieldBinder, std::less<>> Fields;
  std::map<std::string, HandlerBinder, std::less<>> Handlers;
  Describer Describe;

  template <class Form, class Control>
  static FieldBinder Field(Control* Form::*field) {
    return [field](TForm* form, TComponent& component) {
      auto* control = dynamic_cast<Control*>(&component);
      if (control != nullptr && form != nullptr) static_cast<Form*>(form)->*field = control;
      return control != nullptr;
    };
  }

  template <class Form>
  static HandlerBinder Handler(void (Form::*method)(TObject*)) {
    return [method](TForm& form) -> TNotifyEvent {
      auto* self = &static_cast<Form&>(form);
      return [self, method](TObject* sender) { (self->*method)(sender); };
    };
  }
};

}  // namespace vcl
