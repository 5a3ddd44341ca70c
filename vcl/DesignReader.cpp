#include "vcl/DesignReader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "vcl/Button.h"
#include "vcl/DesignParser.h"
#include "vcl/Form.h"

namespace vcl {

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

struct PropertyInfo {
  enum Kind { Number, Text, Word, Words, Handler } kind;
  std::vector<std::pair<std::string, std::int32_t>> words;  // what Word and Words accept
  std::function<void(TControl&, const Resolved&)> apply;
};

using PropertyTable = std::map<std::string, PropertyInfo, std::less<>>;

template <class Set>
PropertyInfo Number(Set set) {
  return {PropertyInfo::Number, {}, [set](TControl& c, const Resolved& r) { set(c, r.number); }};
}
template <class Set>
PropertyInfo Text(Set set) {
  return {PropertyInfo::Text, {}, [set](TControl& c, const Resolved& r) { set(c, r.text); }};
}
template <class Set>
PropertyInfo Word(std::vector<std::pair<std::string, std::int32_t>> words, Set set) {
  return {PropertyInfo::Word, std::move(words),
          [set](TControl& c, const Resolved& r) { set(c, r.number); }};
}
template <class Set>
PropertyInfo Words(std::vector<std::pair<std::string, std::int32_t>> words, Set set) {
  return {PropertyInfo::Words, std::move(words),
          [set](TControl& c, const Resolved& r) { set(c, r.number); }};
}
template <class Set>
PropertyInfo Handler(Set set) {
  return {PropertyInfo::Handler, {}, [set](TControl& c, const Resolved& r) { set(c, r.handler); }};
}

const std::vector<std::pair<std::string, std::int32_t>> kBooleans = {{"False", 0}, {"True", 1}};
const std::vector<std::pair<std::string, std::int32_t>> kColors = {
    {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};

// What every control shares with a form: a name's Tag, bounds, caption and font.
PropertyTable CommonProperties() {
  return {
      {"Tag", Number([](TControl& c, std::int32_t v) { c.Tag = v; })},
      {"Left", Number([](TControl& c, std::int32_t v) { c.Left = v; })},
      {"Top", Number([](TControl& c, std::int32_t v) { c.Top = v; })},
      {"Width", Number([](TControl& c, std::int32_t v) { c.Width = v; })},
      {"Height", Number([](TControl& c, std::int32_t v) { c.Height = v; })},
      {"Caption", Text([](TControl& c, const std::string& v) { c.Caption = v; })},
      {"Font.Name", Text([](TControl& c, const std::string& v) { c.Font.Name = v; })},
      {"Font.Height", Number([](TControl& c, std::int32_t v) { c.Font.Height = v; })},
      {"Font.Charset", Word({{"DEFAULT_CHARSET", DEFAULT_CHARSET}}, [](TControl& c, std::int32_t v) {
         c.Font.Charset = static_cast<TFontCharset>(v);
       })},
      {"Font.Color", Word(kColors, [](TControl& c, std::int32_t v) {
         c.Font.Color = static_cast<TColor>(v);
       })},
      {"Font.Style",
       Words({{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
              {"fsStrikeOut", fsStrikeOut}},
             [](TControl& c, std::int32_t v) { c.Font.Style = static_cast<TFontStyles>(v); })},
  };
}

const PropertyTable& ButtonProperties() {
  static const PropertyTable table = [] {
    PropertyTable t = CommonProperties();
    t.emplace("ParentFont", Word(kBooleans, [](TControl& c, std::int32_t v) { c.ParentFont = v != 0; }));
    t.emplace("TabOrder", Number([](TControl& c, std::int32_t v) { c.TabOrder = v; }));
    t.emplace("Anchors", Words({{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight},
                                {"akBottom", akBottom}},
                               [](TControl& c, std::int32_t v) { c.Anchors = static_cast<TAnchors>(v); }));
    t.emplace("OnClick", Handler([](TControl& c, const TNotifyEvent& h) { c.OnClick = h; }));
    return t;
  }();
  return table;
}

TForm& AsForm(TControl& c) { return static_cast<TForm&>(c); }

const PropertyTable& FormProperties() {
  static const PropertyTable table = [] {
    PropertyTable t = CommonProperties();
    t.emplace("Color", Word(kColors, [](TControl& c, std::int32_t v) {
                AsForm(c).Color = static_cast<TColor>(v);
              }));
    t.emplace("Constraints.MinWidth",
              Number([](TControl& c, std::int32_t v) { AsForm(c).Constraints.MinWidth = v; }));
    t.emplace("Constraints.MinHeight",
              Number([](TControl& c, std::int32_t v) { AsForm(c).Constraints.MinHeight = v; }));
    t.emplace("PixelsPerInch", Number([](TControl& c, std::int32_t v) { AsForm(c).PixelsPerInch = v; }));
    // Written by the designer for its own use; read, checked, and of no use here.
    t.emplace("TextHeight", Number([](TControl&, std::int32_t) {}));
    t.emplace("OldCreateOrder", Word(kBooleans, [](TControl&, std::int32_t) {}));
    t.emplace("OnCreate", Handler([](TControl& c, const TNotifyEvent& h) { AsForm(c).OnCreate = h; }));
    return t;
  }();
  return table;
}

struct ControlClass {
  TControl* (*make)(TComponent* owner);
  const PropertyTable& (*properties)();
};

const std::map<std::string, ControlClass, std::less<>>& ControlClasses() {
  static const std::map<std::string, ControlClass, std::less<>> classes = {
      {"TButton", {[](TComponent* owner) -> TControl* { return new TButton(owner); },
                   &ButtonProperties}},
  };
  return classes;
}

struct CheckedSetting {
  const PropertyInfo* property;
  Resolved value;
};

// Made before the form is touched, so that a control the field cannot hold is
// found while nothing has been built.
struct CheckedControl {
  const Object* object;
  std::unique_ptr<TControl> control;
  const FormClass::FieldBinder* field;
  std::vector<CheckedSetting> settings;
};

class Checker {
 public:
  Checker(const FormClass& formClass, TForm& form) : formClass_(formClass), form_(form) {}

  std::vector<CheckedSetting> Settings(const Object& object, const PropertyTable& table) {
    std::vector<CheckedSetting> checked;
    for (const Setting& setting : object.settings) {
      auto property = table.find(setting.property);
      if (property == table.end())
        Raise(EDesignError(setting.line, setting.property,
                           "no property of that name in " + object.className));
      checked.push_back({&property->second, Resolve(setting, property->second)});
    }
    return checked;
  }

  CheckedControl Control(const Object& object) {
    auto controlClass = ControlClasses().find(object.className);
    if (controlClass == ControlClasses().end())
      Raise(EDesignError(object.line, object.className, "no control class of that name"));
    if (!object.children.empty())
      Raise(EDesignError(object.children.front().line, object.children.front().name,
                         "a " + object.className + " holds no controls"));
    auto field = formClass_.Fields.find(object.name);
    if (field == formClass_.Fields.end())
      Raise(EDesignError(object.line, object.name, "no field of that name in " + formClass_.Name));
    if (!names_.insert(object.name).second)
      Raise(EDesignError(object.line, object.name, "a second control of that name"));
    std::vector<CheckedSetting> settings = Settings(object, controlClass->second.properties());
    std::unique_ptr<TControl> control(controlClass->second.make(nullptr));
    if (!field->second(nullptr, *control))
      Raise(EDesignError(object.line, object.className,
                         "the field " + object.name + " cannot hold a " + object.className));
    return {&object, std::move(control), &field->second, std::move(settings)};
  }

 private:
  Resolved Resolve(const Setting& setting, const PropertyInfo& property) {
    const Value& value = setting.value;
    auto fail = [&](const std::string& problem) -> Resolved {
      Raise(EDesignError(setting.line, value.spelling, setting.property + " " + problem));
    };
    Resolved resolved;
    switch (property.kind) {
      case PropertyInfo::Number:
        if (value.kind != Value::Number) return fail("takes a whole number");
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
        for (const std::string& word : value.words)
          resolved.number |= WordValue(setting, word, property);
        break;
      case PropertyInfo::Handler: {
        if (value.kind != Value::Word) return fail("takes the name of a handler");
        auto handler = formClass_.Handlers.find(value.text);
        if (handler == formClass_.Handlers.end())
          return fail("names no handler of " + formClass_.Name);
        resolved.handler = handler->second(form_);
        break;
      }
    }
    return resolved;
  }

  static std::int32_t WordValue(const Setting& setting, const std::string& word,
                                const PropertyInfo& property) {
    for (const auto& [name, number] : property.words)
      if (name == word) return number;
    Raise(EDesignError(setting.line, word, setting.property + " takes " + Choices(property)));
  }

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
  std::set<std::string> names_;
};

void Apply(TControl& control, const std::vector<CheckedSetting>& settings) {
  for (const CheckedSetting& setting : settings) setting.property->apply(control, setting.value);
}

}  // namespace

void ReadDesign(const FormClass& formClass, TForm& form) {
  const Object root = design::Parse(formClass.Design);
  if (root.className != formClass.Name)
    Raise(EDesignError(root.line, root.className, "the design is not of class " + formClass.Name));

  Checker checker(formClass, form);
  const std::vector<CheckedSetting> formSettings = checker.Settings(root, FormProperties());
  std::vector<CheckedControl> controls;
  for (const Object& child : root.children) controls.push_back(checker.Control(child));
  // clang cannot capture a structured binding in a lambda, so the name is taken out first.
  for (const auto& entry : formClass.Fields) {
    const std::string& field = entry.first;
    if (std::none_of(controls.begin(), controls.end(),
                     [&](const CheckedControl& c) { return c.object->name == field; }))
      Raise(EDesignError(root.endLine, "end", "no control for the field " + field));
  }

  form.Name = root.name;
  Apply(form, formSettings);
  for (CheckedControl& checked : controls) {
    TControl* control = checked.control.release();
    form.InsertComponent(control);
    control->Name = checked.object->name;
    control->SetParent(&form);
    Apply(*control, checked.settings);
    (*checked.field)(&form, *control);
  }
}

}  // namespace vcl
