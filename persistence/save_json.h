#pragma once
#include <string>
#include <string_view>

#include "engine/core/failure.h"
#include "engine/core/limited_json.h"
#include "persistence/save_data.h"

// The save file's text. One printer makes both the file and the digest input,
// so the two can never drift apart.
namespace persistence::SaveJson {

// A record is one flat object of about a kilobyte.
inline constexpr engine::JsonLimits saveLimits{1 << 20, 16};

// Pretty-printed JSON: four-space indent, one member and one array element per
// line, members in declaration order. A float is the shortest text that reads
// back to the same 32-bit value, whole numbers with ".0"; an empty text is "".
std::string Print(const SaveData& record);

// Overwrites the members of record that text holds; missing members keep their
// values, unknown ones are ignored. When text is not a save record of this
// form, says what is wrong (quoting the text as it is) and leaves record
// untouched; so is text past saveLimits. A number too large for its member is a member of the wrong kind.
engine::Failure Read(std::string_view text, SaveData& record);

}  // namespace persistence::SaveJson
