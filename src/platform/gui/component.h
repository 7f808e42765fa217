// Base classes of the platform's objects: TObject, and TComponent with a name and the
// components it owns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/exception.h"

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler, such as a button's OnClick; `sender` is the object the event came from.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Destroys the owned components, the last inserted first.
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }

    // Takes ownership of `component` and answers it.
    template <class T>
    T& InsertComponent(std::unique_ptr<T> component) {
        T& inserted = *component;
        Adopt(std::unique_ptr<TComponent>(std::move(component)));
        return inserted;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    TComponent* Components(std::size_t index) const { return components_.at(index).get(); }

protected:
    void DestroyComponents();

private:
    void Adopt(std::unique_ptr<TComponent> component);

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// A stored description names a class the platform does not know.
class EClassNotFound : public Exception {
    using Exception::Exception;
};

}  // namespace platform
