#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Exceptions.h"
#include "vcl/Property.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

// The checked class conversion: a wrong class raises EInvalidCast and changes nothing.
template <class T>
T* As(TObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* converted = dynamic_cast<T*>(object)) return converted;
  Raise(EInvalidCast());
}

// A named thing with a Tag that its owner frees. Components die in the reverse
// order of their creation, so a control never outlives the window it sits in.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  Property<std::string> Name;
  Property<std::int32_t> Tag{this, &Notify<TComponent, &TComponent::TagChanged>};

  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;
  // Takes over a component made without an owner.
  void InsertComponent(TComponent* component);

 protected:
  // Lets a subclass watch the Tag, which the game uses for its state.
  virtual void TagChanged() {}

  // Frees the owned components now, newest first, rather than after the derived destructor.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

}  // namespace vcl
