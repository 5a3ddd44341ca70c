#pragma once
#include <utility>

namespace vcl {

// A field that reads like a plain value and tells its owner about every write,
// so that `Button->Left = 40;` moves the widget at once, just as it reads.
template <class T>
class Property {
 public:
  using Hook = void (*)(void* owner);

  Property(void* owner, Hook changed, T initial = T{})
      : value_(std::move(initial)), owner_(owner), changed_(changed) {}
  explicit Property(T initial = T{}) : value_(std::move(initial)) {}
  Property(const Property&) = delete;

  Property& operator=(const Property& other) { return *this = other.value_; }
  Property& operator=(T value) {
    value_ = std::move(value);
    if (changed_ != nullptr) changed_(owner_);
    return *this;
  }

  operator const T&() const { return value_; }
  const T& operator()() const { return value_; }

 private:
  T value_;
  void* owner_ = nullptr;
  Hook changed_ = nullptr;
};

// Binds a member function as a property's change hook without a closure per field.
template <class Owner, void (Owner::*Method)()>
void Notify(void* owner) {
  (static_cast<Owner*>(owner)->*Method)();
}

}  // namespace vcl
