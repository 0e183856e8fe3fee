#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class Component;

// The argument an authored binding (a button, a slider, an animation event)
// hands to an operation; empty for operations without one.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

// The operations of one component class that may be called by name: timed
// invocations ("TextHiding") and authored UI bindings. Each class fills its
// table once, in a static RegisterOperations beside the class.
class OperationTable {
public:
    using Call = std::function<void(Component&, const OperationArg&)>;
    void Add(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }
    const Call* Find(std::string_view name) const {
        auto it = calls_.find(std::string(name));
        return it == calls_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Call> calls_;
};

namespace detail {
template <class A>
A ArgAs(const OperationArg& arg) {
    return std::visit(
        [](const auto& v) -> A {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return A{};
            else if constexpr (std::is_same_v<A, std::string>) {
                if constexpr (std::is_same_v<V, std::string>)
                    return v;
                else
                    return std::to_string(v);
            } else if constexpr (std::is_same_v<V, std::string>)
                return A{};
            else
                return static_cast<A>(v);
        },
        arg);
}
}  // namespace detail

template <class T>
class OperationRegistrar {
public:
    explicit OperationRegistrar(OperationTable& table) : table_(table) {}

    void operator()(std::string name, void (T::*op)()) {
        table_.Add(std::move(name), [op](Component& c, const OperationArg&) { (static_cast<T&>(c).*op)(); });
    }
    template <class A>
    void operator()(std::string name, void (T::*op)(A)) {
        using Plain = std::decay_t<A>;
        table_.Add(std::move(name), [op](Component& c, const OperationArg& arg) {
            (static_cast<T&>(c).*op)(detail::ArgAs<Plain>(arg));
        });
    }

private:
    OperationTable& table_;
};

template <class T>
const OperationTable& OperationsOf() {
    static const OperationTable table = [] {
        OperationTable t;
        if constexpr (requires(OperationRegistrar<T> & r) { T::RegisterOperations(r); }) {
            OperationRegistrar<T> registrar(t);
            T::RegisterOperations(registrar);
        }
        return t;
    }();
    return table;
}

}  // namespace engine
