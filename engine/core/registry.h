#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

// Maps the type names used in scene files to component factories. Each
// layer and subsystem registers its types in one function of its own.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        Register(std::string(T::TypeName), [] { return std::make_unique<T>(); });
    }
    void Register(std::string typeName, Factory factory) { factories_[std::move(typeName)] = std::move(factory); }

    std::unique_ptr<Component> Create(std::string_view typeName) const {
        auto it = factories_.find(std::string(typeName));
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
