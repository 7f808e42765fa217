#include "platform/gui/component.h"

namespace platform {

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Taken out first, so a destructor that looks at its owner finds it consistent.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}

}  // namespace platform
