/*
 * Maintains the ownership tree: components join their owner's list when made or inserted, leave it
 * when destroyed, and are deleted with their owner.
 */
#include "vcl/Component.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Unlinked before the delete, so the child's destructor does not search this list again.
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::InsertComponent(TComponent* component) {
  // Leaves the former owner's list first, or both owners would delete it.
  if (component->owner_ != nullptr) std::erase(component->owner_->components_, component);
  component->owner_ = this;
  components_.push_back(component);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  auto found = std::find_if(components_.begin(), components_.end(),
                            [&](const TComponent* c) { return c->Name() == name; });
  return found == components_.end() ? nullptr : *found;
}

}  // namespace vcl
