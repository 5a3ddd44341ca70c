/*
 * Builds a form from its stored design in two passes, so that a fault in the design is found
 * before the form is touched. The first pass resolves every setting against constant property
 * tables, makes each control without an owner, and tries it on the field of its name. The second
 * writes the form's name and settings, then inserts, names, parents, sets up and binds the
 * controls in the design's order. Both passes look up and resolve settings through the same two
 * Reader methods, so what was checked is exactly what gets applied.
 */
#include "vcl/DesignReader.h"

#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/Button.h"
#include "vcl/DesignParser.h"
#include "vcl/Form.h"

namespace vcl {

// The base class is initialised before the members, so the message has copied the word by the time
// it is moved into Word.
EDesignError::EDesignError(int line, std::string word, const std::string& problem)
    : Exception("line " + std::to_string(line) + ", at '" + word + "': " + problem),
      Line(line),
      Word(std::move(word)) {}

namespace {

using design::Object;
using design::Setting;
using design::Value;

// A setting checked against its property, ready to apply.
struct Resolved {
  std::int32_t number = 0;  // numbers, words and sets of words
  std::string text;
  TNotifyEvent handler;
};

struct NamedNumber {
  std::string_view name;
  std::int32_t number;
};

// The properties are constant tables, searched in order: a design names a few
// dozen of them, and maps of functions built at start weigh far more.
struct PropertyInfo {
  // Says which kind of value the design must give and which member of Resolved is filled: the text
  // for Text, the handler for Handler, the number for the rest.
  enum Kind { Number, Text, Word, Words, Handler };
  std::string_view name;
  Kind kind;
  std::span<const NamedNumber> words;  // what Word and Words accept
  // A plain function pointer, which a lambda without captures converts to; this is what lets the
  // tables be constants.
  void (*apply)(TControl& control, const Resolved& value);
};

constexpr NamedNumber kBooleans[] = {{"False", 0}, {"True", 1}};
constexpr NamedNumber kColors[] = {{"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
constexpr NamedNumber kCharsets[] = {{"DEFAULT_CHARSET", DEFAULT_CHARSET}};
constexpr NamedNumber kFontStyles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut}};
// Words of a set are combined with a bitwise or, so each needs a bit of its own: [akLeft, akRight]
// becomes 1 | 4 = 5.
constexpr NamedNumber kAnchors[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

using PropertyTable = std::span<const PropertyInfo>;

// What every control shares with a form: a name's Tag, bounds, caption and font.
constexpr PropertyInfo kCommonProperties[] = {
    {"Tag", PropertyInfo::Number, {}, [](TControl& c, const Resolved& v) { c.Tag = v.number; }},
    {"Left", PropertyInfo::Number, {}, [](TControl& c, const Resolved& v) { c.Left = v.number; }},
    {"Top", PropertyInfo::Number, {}, [](TControl& c, const Resolved& v) { c.Top = v.number; }},
    {"Width", PropertyInfo::Number, {}, [](TControl& c, const Resolved& v) { c.Width = v.number; }},
    {"Height", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { c.Height = v.number; }},
    {"Caption", PropertyInfo::Text, {}, [](TControl& c, const Resolved& v) { c.Caption = v.text; }},
    {"Font.Name", PropertyInfo::Text, {},
     [](TControl& c, const Resolved& v) { c.Font.Name = v.text; }},
    {"Font.Height", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { c.Font.Height = v.number; }},
    {"Font.Charset", PropertyInfo::Word, kCharsets,
     [](TControl& c, const Resolved& v) { c.Font.Charset = static_cast<TFontCharset>(v.number); }},
    {"Font.Color", PropertyInfo::Word, kColors,
     [](TControl& c, const Resolved& v) { c.Font.Color = static_cast<TColor>(v.number); }},
    {"Font.Style", PropertyInfo::Words, kFontStyles,
     [](TControl& c, const Resolved& v) { c.Font.Style = static_cast<TFontStyles>(v.number); }},
};

// Found only for classes that list this table. A form's own settings are looked up elsewhere, so
// TabOrder or OnClick on the form itself is refused as an unknown property.
constexpr PropertyInfo kButtonProperties[] = {
    {"ParentFont", PropertyInfo::Word, kBooleans,
     [](TControl& c, const Resolved& v) { c.ParentFont = v.number != 0; }},
    {"TabOrder", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { c.TabOrder = v.number; }},
    {"Anchors", PropertyInfo::Words, kAnchors,
     [](TControl& c, const Resolved& v) { c.Anchors = static_cast<TAnchors>(v.number); }},
    {"OnClick", PropertyInfo::Handler, {},
     [](TControl& c, const Resolved& v) { c.OnClick = v.handler; }},
};

// The cast is unchecked. It holds because kFormProperties is applied only to the form passed to
// ReadDesign; a control class must not list that table.
TForm& AsForm(TControl& c) { return static_cast<TForm&>(c); }

// Dotted names are matched whole, as the lexer delivers them; there is no lookup of Constraints
// first and MinWidth after it.
constexpr PropertyInfo kFormProperties[] = {
    {"Color", PropertyInfo::Word, kColors,
     [](TControl& c, const Resolved& v) { AsForm(c).Color = static_cast<TColor>(v.number); }},
    {"Constraints.MinWidth", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { AsForm(c).Constraints.MinWidth = v.number; }},
    {"Constraints.MinHeight", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { AsForm(c).Constraints.MinHeight = v.number; }},
    {"PixelsPerInch", PropertyInfo::Number, {},
     [](TControl& c, const Resolved& v) { AsForm(c).PixelsPerInch = v.number; }},
    // Written by the designer for its own use; read, checked, and of no use here.
    {"TextHeight", PropertyInfo::Number, {}, [](TControl&, const Resolved&) {}},
    {"OldCreateOrder", PropertyInfo::Word, kBooleans, [](TControl&, const Resolved&) {}},
    {"OnCreate", PropertyInfo::Handler, {},
     [](TControl& c, const Resolved& v) { AsForm(c).OnCreate = v.handler; }},
};

const PropertyInfo* Find(PropertyTable table, std::string_view name) {
  for (const PropertyInfo& property : table)
    if (property.name == name) return &property;
  return nullptr;
}

// The property of that name among those all share or else among `own`.
const PropertyInfo* FindProperty(PropertyTable own, std::string_view name) {
  const PropertyInfo* common = Find(kCommonProperties, name);
  return common != nullptr ? common : Find(own, name);
}

struct ControlClass {
  std::string_view name;
  // Returns a new control that the caller has to own; Reader::Control wraps it at once.
  TControl* (*make)(TComponent* owner);
  PropertyTable properties;
};

// A further control class needs a row here, with the properties it has beyond the common ones.
constexpr ControlClass kControlClasses[] = {
    {"TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); },
     kButtonProperties},
};

const ControlClass* FindControlClass(std::string_view name) {
  for (const ControlClass& controlClass : kControlClasses)
    if (controlClass.name == name) return &controlClass;
  return nullptr;
}

// Made before the form is touched, so that a control the field cannot hold is
// found while nothing has been built.
struct CheckedControl {
  // This pointer and the field's lead into the parsed tree and the form class, so both must stay
  // in place until the controls have been bound.
  const Object* object;
  const ControlClass* controlClass;
  // Frees the control if a later check raises, as nothing else owns it yet.
  std::unique_ptr<TControl> control;
  const FormClass::FieldBinder* field;
};

bool HasControl(const std::vector<CheckedControl>& controls, std::string_view name) {
  for (const CheckedControl& control : controls)
    if (control.object->name == name) return true;
  return false;
}

// The first of that name, as a map built from the list would keep it.
template <class Binder>
const Binder* FindNamed(const FormClass::Named<Binder>& named, std::string_view name) {
  // The binding is a reference, so the address is that of the list's own element and outlives the
  // loop.
  for (const auto& [key, binder] : named)
    if (key == name) return &binder;
  return nullptr;
}

// Checks a design's parts, then applies them. A setting is resolved once to be
// checked and again to be applied, where it cannot fail; nothing checked is kept
// but the controls.
class Reader {
 public:
  Reader(const FormClass& formClass, TForm& form) : formClass_(formClass), form_(form) {}

  // Raises on the first setting of `object` that its properties refuse.
  void CheckSettings(const Object& object, PropertyTable own) {
    // The resolved value is dropped; only the raise on a bad setting matters here.
    for (const Setting& setting : object.settings)
      Resolve(setting, PropertyOf(object, setting, own));
  }

  // Sets `control` up as the checked `object` says, in the design's order.
  void Apply(const Object& object, PropertyTable own, TControl& control) {
    for (const Setting& setting : object.settings) {
      const PropertyInfo& property = PropertyOf(object, setting, own);
      property.apply(control, Resolve(setting, property));
    }
  }

  // Checks the control `object` and makes it, not yet in the form; `before`:
  // the controls checked so far.
  CheckedControl Control(const Object& object, const std::vector<CheckedControl>& before) {
    // The checks run from the outside in, and the first to fail is the one reported: class, nested
    // controls, field, duplicate name, settings. The control is made only after all of these, for
    // the last test needs a real one.
    const ControlClass* controlClass = FindControlClass(object.className);
    if (controlClass == nullptr)
      Raise(EDesignError(object.line, object.className, "no control class of that name"));
    if (!object.children.empty())
      Raise(EDesignError(object.children.front().line, object.children.front().name,
                         "a " + object.className + " holds no controls"));
    const FormClass::FieldBinder* field = FindNamed(formClass_.Fields, object.name);
    if (field == nullptr)
      Raise(EDesignError(object.line, object.name, "no field of that name in " + formClass_.Name));
    if (HasControl(before, object.name))
      Raise(EDesignError(object.line, object.name, "a second control of that name"));
    CheckSettings(object, controlClass->properties);
    // Made without an owner, so that the unique_ptr alone is responsible for it until the second
    // pass.
    std::unique_ptr<TControl> control(controlClass->make(nullptr));
    // With no form to bind to, the call serves as a question: false means the field's type doesn't
    // fit this control.
    if (!(*field)(nullptr, *control))
      Raise(EDesignError(object.line, object.className,
                         "the field " + object.name + " cannot hold a " + object.className));
    return {&object, controlClass, std::move(control), field};
  }

 private:
  static const PropertyInfo& PropertyOf(const Object& object, const Setting& setting,
                                        PropertyTable own) {
    const PropertyInfo* property = FindProperty(own, setting.property);
    if (property == nullptr)
      Raise(EDesignError(setting.line, setting.property,
                         "no property of that name in " + object.className));
    return *property;
  }

  Resolved Resolve(const Setting& setting, const PropertyInfo& property) {
    const Value& value = setting.value;
    // Blames the value as written and puts the property's name before the problem. The declared
    // return type only lets the cases below write `return fail(...)`.
    auto fail = [&](const std::string& problem) -> Resolved {
      Raise(EDesignError(setting.line, value.spelling, setting.property + " " + problem));
    };
    Resolved resolved;
    switch (property.kind) {
      case PropertyInfo::Number:
        if (value.kind != Value::Number) return fail("takes a whole number");
        // The parser accepts 64 bits, so the range is tested before narrowing: -2147483648 passes,
        // 2147483648 is refused.
        if (value.number < std::numeric_limits<std::int32_t>::min() ||
            value.number > std::numeric_limits<std::int32_t>::max())
          return fail("takes a signed 32-bit number");
        resolved.number = static_cast<std::int32_t>(value.number);
        break;
      case PropertyInfo::Text:
        if (value.kind != Value::Text) return fail("takes a quoted text");
        resolved.text = value.text;
        break;
      case PropertyInfo::Word:
        if (value.kind != Value::Word) return fail("takes " + Choices(property));
        resolved.number = WordValue(setting, value.text, property);
        break;
      case PropertyInfo::Words:
        if (value.kind != Value::Words) return fail("takes a set of " + Choices(property));
        // An empty set leaves the number at 0, and a word given twice changes nothing.
        for (const std::string& word : value.words)
          resolved.number |= WordValue(setting, word, property);
        break;
      case PropertyInfo::Handler: {
        if (value.kind != Value::Word) return fail("takes the name of a handler");
        const FormClass::HandlerMethod* method = FindNamed(formClass_.Handlers, value.text);
        if (method == nullptr) return fail("names no handler of " + formClass_.Name);
        // Captures the form's address and a copy of the method pointer, nothing of the Reader,
        // which is gone once ReadDesign returns. The form has to outlive whatever holds the
        // handler.
        resolved.handler = [form = &form_, method = *method](TObject* sender) {
          (form->*method)(sender);
        };
        break;
      }
    }
    return resolved;
  }

  static std::int32_t WordValue(const Setting& setting, const std::string& word,
                                const PropertyInfo& property) {
    for (const auto& [name, number] : property.words)
      if (name == word) return number;
    // Names the one unknown word, not the whole set it stood in, and lists the accepted ones.
    Raise(EDesignError(setting.line, word, setting.property + " takes " + Choices(property)));
  }

  // Joins the accepted words for a message, as in "False or True".
  static std::string Choices(const PropertyInfo& property) {
    std::string list;
    for (const auto& [name, number] : property.words) {
      if (!list.empty()) list += " or ";
      list += name;
    }
    return list;
  }

  const FormClass& formClass_;
  TForm& form_;
};

}  // namespace

void ReadDesign(const FormClass& formClass, TForm& form) {
  // Kept to the end of the function, as the checked controls point to its children.
  const Object root = design::Parse(formClass.Design);
  if (root.className != formClass.Name)
    Raise(EDesignError(root.line, root.className, "the design is not of class " + formClass.Name));

  Reader reader(formClass, form);
  reader.CheckSettings(root, kFormProperties);
  std::vector<CheckedControl> controls;
  // Control has finished reading the list before push_back changes it, so each child is compared
  // with just those ahead of it.
  for (const Object& child : root.children) controls.push_back(reader.Control(child, controls));
  // Of several fields without a control, the first by name, however the class lists them.
  const std::string_view* missing = nullptr;
  // With Button2 listed before Button1 and both lacking a control, Button2 is taken first and then
  // replaced by Button1, the lesser name.
  for (const auto& [field, binder] : formClass.Fields)
    if (!HasControl(controls, field) && (missing == nullptr || field < *missing)) missing = &field;
  // No line of the design is at fault for something absent, so the form's closing 'end' is named.
  if (missing != nullptr)
    Raise(EDesignError(root.endLine, "end", "no control for the field " + std::string(*missing)));

  // From here on the form is changed. Its own settings go in before any control, because SetParent
  // records the client size to anchor against and passes on the form's font.
  form.Name = root.name;
  reader.Apply(root, kFormProperties, form);
  for (CheckedControl& checked : controls) {
    // The unique_ptr gives the control up here, and the form takes it as a component right after.
    TControl* control = checked.control.release();
    form.InsertComponent(control);
    control->Name = checked.object->name;
    // Parented before its settings, so that the writes of its bounds also move its anchoring
    // record. For a control 75 wide at Left 0 the remembered centre is 37; writing Left = 199
    // makes it 236, a step of 199 in whole pixels, since the client size is still the remembered
    // one. A TabOrder write likewise reaches the form only through a parent.
    control->SetParent(&form);
    reader.Apply(*checked.object, checked.controlClass->properties, *control);
    (*checked.field)(&form, *control);
  }
}

}  // namespace vcl
