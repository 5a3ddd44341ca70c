#pragma once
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
  struct FieldBinder {
    // The field's member pointer with its types set aside, so that fields of any
    // form and control class fit one list without a std::function each; `bind`,
    // made for those types, casts it back (a member pointer survives that unchanged).
    using Slot = TComponent* TForm::*;
    Slot field;
    bool (*bind)(Slot field, TForm* form, TComponent& component);

    bool operator()(TForm* form, TComponent& component) const {
      return bind(field, form, component);
    }
  };
  // A method of the form class, called on the form it is bound to.
  using HandlerMethod = void (TForm::*)(TObject* Sender);
  // What assistive technology is to say of one of the form's controls; may be none.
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
    return {reinterpret_cast<FieldBinder::Slot>(field), &Bind<Form, Control>};
  }

  template <class Form, class Control>
  static bool Bind(FieldBinder::Slot field, TForm* form, TComponent& component) {
    auto* control = dynamic_cast<Control*>(&component);
    if (control != nullptr && form != nullptr)
      static_cast<Form*>(form)->*reinterpret_cast<Control* Form::*>(field) = control;
    return control != nullptr;
  }

  template <class Form>
  static HandlerMethod Handler(void (Form::*method)(TObject*)) {
    return static_cast<HandlerMethod>(method);
  }
};

}  // namespace vcl
