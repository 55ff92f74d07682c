#pragma once

#include "engine/runtime/component.h"

namespace baloot {

// Base of the components of which a device has exactly one. The first T to be created registers
// itself; a later one destroys the object that it was added to.
template <class T>
class Persistent : public engine::Component {
public:
    explicit Persistent(engine::SceneObject& object) : Component(object) {}
    ~Persistent() override {
        if (registered) GetRuntime().template Withdraw<T>();
    }

    // Creates T on an object of its own when the device has none yet.
    static T& Instance(engine::Runtime& runtime) {
        if (T* instance = runtime.Find<T>()) return *instance;
        return runtime.Scene().CreateChild("Persistent").Add<T>();
    }

protected:
    void OnCreated() final {
        registered = GetRuntime().template Find<T>() == nullptr;
        if (registered) {
            GetRuntime().template Provide<T>(static_cast<T&>(*this));
        } else {
            Object().Destroy();
        }
    }

private:
    bool registered = false;
};

}  // namespace baloot
