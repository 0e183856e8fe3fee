#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/failure.h"

namespace engine {

// How large and how deeply nested a JSON file of one kind may be. Past
// either the file is damaged: the parser recurses once a level, and a
// writer indents once a level, so neither may meet an unbounded file.
struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;
};

// Why text is past the limits, or nothing. The nesting is counted on the
// bytes, outside strings, before any parser sees them.
Failure PastJsonLimits(std::string_view text, JsonLimits limits);

// The parsed text, or nothing with the reason in `failure`.
template <class Json = nlohmann::json>
std::optional<Json> ParseLimitedJson(std::string_view text, JsonLimits limits, std::string& failure) {
    if (auto past = PastJsonLimits(text, limits)) {
        failure = past.reason();
        return std::nullopt;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        failure = "it is not JSON";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
