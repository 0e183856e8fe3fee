/*
 * Checks a JSON text against its size and depth limits on the raw bytes, so that the caller can
 * refuse it before parsing. Size is compared first, which keeps the depth scan to texts within
 * maxBytes.
 */
#include "engine/core/limited_json.h"

#include <algorithm>

namespace engine {
namespace {
// The deepest nesting of arrays and objects in the text. Broken text gets
// some number; the parser refuses it anyway.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, so "]][" still counts one level.
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Failure PastJsonLimits(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes)
        return "it is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
               " a file of its kind may have";
    if (int depth = NestingDepth(text); depth > limits.maxDepth)
        return "it nests " + std::to_string(depth) + " levels deep, more than the " + std::to_string(limits.maxDepth) +
               " a file of its kind may have";
    return {};
}

}  // namespace engine
