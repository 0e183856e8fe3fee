/*
 * Turns a progress record into JSON text and back, walking SaveData::Reflect both ways. Print
 * writes each present member through the Append overload for its type. Read parses the text, then
 * lets Take fill a copy of the record, which replaces the caller's only if no member is of the
 * wrong kind. A new member type needs overloads of Append, Take and KindName.
 */
#include "persistence/save_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace persistence::SaveJson {
namespace {

// Floats are parsed straight to 32 bits (strtof), never through a double,
// so the shortest text of a float always reads back to that same float.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

void Append(std::string& out, std::int32_t value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void Append(std::string& out, float value) {
    // JSON has no NaN or infinity; keep the file readable rather than lose it.
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    // to_chars writes 905.0f as 905, which this turns into 905.0; 1e+10 already has an exponent
    // and stays as it is, since 1e+10.0 is not JSON.
    if (std::none_of(digits, end, [](char c) { return c == '.' || c == 'e'; })) out += ".0";
}

void Append(std::string& out, bool value) { out += value ? "true" : "false"; }

template <class T>
void Append(std::string& out, const std::optional<T>& value) {
    // Needs a value: Print skips an absent member before it gets here.
    Append(out, *value);
}

template <class T>
constexpr bool IsOptional = false;
template <class T>
constexpr bool IsOptional<std::optional<T>> = true;

void Append(std::string& out, const std::string& text) {
    // Escaping as the parser expects it; bytes that are not UTF-8 become U+FFFD.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T, std::size_t N>
void Append(std::string& out, const std::array<T, N>& values) {
    out += '[';
    // A comma goes before each later element, so none trails the last. The fixed indents suit an
    // array directly inside the record.
    const char* separator = "\n";
    for (const T& value : values) {
        out += separator;
        out += "        ";
        Append(out, value);
        separator = ",\n";
    }
    out += "\n    ]";
}

bool Take(const Json& json, std::int32_t& out) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each is range-checked in its own type: 2147483648 is refused here and -2147483649 below. A
    // float such as 5.0 is refused too.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > std::uint64_t(Limits::max())) return false;
        out = std::int32_t(value);
        return true;
    }
    if (!json.is_number_integer()) return false;
    auto value = json.get<std::int64_t>();
    if (value < Limits::min() || value > Limits::max()) return false;
    out = std::int32_t(value);
    return true;
}

bool Take(const Json& json, float& out) {
    if (!json.is_number()) return false;
    out = json.get<float>();
    return true;
}

bool Take(const Json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool Take(const Json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

template <class T>
bool Take(const Json& json, std::optional<T>& out) {
    T value{};
    // A null is refused: absence is written by leaving the member out.
    if (!Take(json, value)) return false;
    out = value;
    return true;
}

template <class T, std::size_t N>
bool Take(const Json& json, std::array<T, N>& out) {
    // Six or eight entries for an array of seven are refused. Elements go to a local array first,
    // so out is unchanged when one fails.
    if (!json.is_array() || json.size() != N) return false;
    std::array<T, N> values;
    for (std::size_t i = 0; i < N; ++i)
        if (!Take(json[i], values[i])) return false;
    out = values;
    return true;
}

// The argument only picks the overload. The array overloads name exact sizes, so resizing such a
// member does not compile until its text is updated too.
std::string KindName(std::int32_t) { return "a 32-bit whole number"; }
std::string KindName(float) { return "a number in the 32-bit float range"; }
std::string KindName(bool) { return "true or false"; }
std::string KindName(const std::string&) { return "a text"; }
std::string KindName(const std::array<float, 7>&) { return "an array of 7 numbers in the 32-bit float range"; }
std::string KindName(const std::array<bool, 10>&) { return "an array of 10 booleans"; }
template <class T>
std::string KindName(const std::optional<T>&) {
    return KindName(T{});
}

std::string WrongKind(std::string_view member) {
    // Kept for a name Reflect does not list: an unknown member gets here when its number overflows
    // a float.
    std::string kind = KindName(0.0f);
    const SaveData probe;
    SaveData::Reflect([&](std::string_view name, auto field, SaveData::Digest) {
        if (name == member) kind = KindName(probe.*field);
    });
    return "member \"" + std::string(member) + "\" is not " + kind;
}

// Follows the parse to the top-level member being read when a number
// overflows a float: the parser gives up there without saying where.
class OverflowFinder : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> member;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth_, true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& name) override {
        // Depth 1 is inside the top-level object, so an overflow in an array is put down to the
        // member holding it, such as HouseTime.
        if (depth_ == 1) current_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
        // A lone number outside an object has no current_, so member stays empty and Read reports
        // the text as not JSON.
        if (error.id == numberOverflow) member = current_;
        return false;
    }

private:
    static constexpr int numberOverflow = 406;
    int depth_ = 0;
    std::optional<std::string> current_;
};

// Valid JSON can hold a number no float can: that is a member of the wrong
// kind, not a broken file.
std::optional<std::string> OverflowingMember(std::string_view text) {
    OverflowFinder finder;
    Json::sax_parse(text, &finder);
    if (finder.member) return WrongKind(*finder.member);
    return std::nullopt;
}

}  // namespace

std::string Print(const SaveData& record) {
    std::string out = "{";
    const char* separator = "\n";
    // The digest tag is ignored, as the file holds left-out members too. The digest input is also
    // printed here, from a copy where those members have new-record values, so changing such a
    // default changes the digest of existing files.
    SaveData::Reflect([&](std::string_view name, auto field, SaveData::Digest) {
        const auto& value = record.*field;
        if constexpr (IsOptional<std::decay_t<decltype(value)>>) {
            if (!value) return;  // absent members are left out
        }
        out += separator;
        out += "    \"";
        out += name;
        out += "\": ";
        Append(out, value);
        // Set only after a member is written, so an absent one adds no stray comma.
        separator = ",\n";
    });
    out += "\n}";
    return out;
}

engine::Failure Read(std::string_view text, SaveData& record) {
    if (auto past = engine::PastJsonLimits(text, saveLimits)) return past;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        if (auto wrongKind = OverflowingMember(text)) return *wrongKind;
        return "not JSON (" + std::string(e.what()) + ")";
    }
    if (!json.is_object()) return "not a JSON object";

    SaveData loaded = record;
    engine::Failure problem;
    SaveData::Reflect([&](std::string_view name, auto field, SaveData::Digest) {
        auto member = json.find(name);
        // Reflect has no early exit, so once a problem is found the later visits return at once
        // and the first problem is the one reported.
        if (problem || member == json.end() || Take(*member, loaded.*field)) return;
        problem = WrongKind(name);
    });
    if (!problem) record = std::move(loaded);
    return problem;
}

}  // namespace persistence::SaveJson
