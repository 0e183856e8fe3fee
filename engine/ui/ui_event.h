#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/operations.h"

namespace engine {

// An authored binding: an operation of the first component of a type on a
// target object, with a fixed argument or, when it has none, the event's own.
struct UiBinding {
    GameObject* target = nullptr;
    std::string component;
    std::string operation;
    OperationArg argument;
    void Reflect(Fields& f) {
        f("target", target);
        f("component", component);
        f("operation", operation);
        f("argument", argument);
    }
    void Call(const OperationArg& dynamic) const;
};

// What a widget raises: run-time listeners added by code, then the bindings
// authored in the scene.
template <class... Args>
class UiEvent {
public:
    std::vector<UiBinding> bindings;

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        auto listeners = listeners_;  // a listener may change the list
        for (auto& l : listeners) l(args...);
        OperationArg dynamic = Dynamic(args...);
        for (const auto& b : bindings) b.Call(dynamic);
    }

private:
    static OperationArg Dynamic() { return {}; }
    template <class A>
    static OperationArg Dynamic(A a) {
        return OperationArg(a);
    }
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
