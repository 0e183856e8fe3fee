#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// An enumeration takes part in scene files and dumps when its namespace has
//   constexpr auto EnumEntries(DoorStates) { return std::array{std::pair{DoorStates::Closed, "Closed"}, ...}; }
// which is found by argument-dependent lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumEntries(E{});
};

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
    for (auto [v, name] : EnumEntries(E{}))
        if (v == value) return std::string_view(name);
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto [v, n] : EnumEntries(E{}))
        if (std::string_view(n) == name) return v;
    return std::nullopt;
}

template <NamedEnum E>
bool EnumHasValue(long long number) {
    for (auto [v, n] : EnumEntries(E{}))
        if (static_cast<long long>(v) == number) return true;
    return false;
}

}  // namespace engine
