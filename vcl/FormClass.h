#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/Control.h"

namespace vcl {

class TForm;

// What a form class publishes for its design to bind: its name, its stored
// design, the fields the design's controls go into and the handlers it names.
struct FormClass {
  // Whether `component` is of the field's class; if so and `form` is given, stores it there.
  using FieldBinder = std::function<bool(TForm* form, TComponent& component)>;
  // A method of the form class, called on the form it is bound to.
  using HandlerMethod = void (TForm::*)(TObject* Sender);
  // What assistive technology is to say of one of the form's controls; may be empty.
  using Describer = std::string (*)(const TForm& form, const TControl& control);
  // Lists rather than maps: a class names a handful, found by looking through them.
  template <class Binder>
  using Named = std::vector<std::pair<std::string_view, Binder>>;

  std::string Name;
  std::string_view Design;
  Named<FieldBinder> Fields;
  Named<HandlerMethod> Handlers;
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
  static HandlerMethod Handler(void (Form::*method)(TObject*)) {
    return static_cast<HandlerMethod>(method);
  }
};

}  // namespace vcl
