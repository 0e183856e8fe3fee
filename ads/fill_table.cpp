/*
 * Turns the fill table's JSON text into a FillTable and looks slots up in it. Read loads the file
 * and hands the text to Parse, which checks from the outside in: limits, syntax, the slots object,
 * then the adapters and each slot. Damage at an outer step gives a table where every slot fails,
 * while damage inside one slot costs that slot alone.
 */
#include "ads/fill_table.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/limited_json.h"
#include "engine/core/log.h"

namespace Vendrelis {
namespace {
using json = nlohmann::json;

const char* const kUnreadable = "Local network: the fill table could not be read.";
// The table lists a handful of slots, four levels deep.
constexpr engine::JsonLimits fillTableLimits{1 << 20, 32};

// The table returned lists no slots, so For always falls back to unlisted, which here carries the
// unreadable message. initFrames keeps its default, so initialisation still completes, with no
// adapters.
FillTable Unreadable(const std::string& origin, const std::string& why) {
    engine::Log::Error("Ad fill table " + engine::Log::Printable(origin) + " " + why + "; every ad slot fails to load");
    FillTable table;
    table.unlisted = SlotFill::Failing(kUnreadable);
    return table;
}

// Reads member `key` into `out` when it has the right kind; false when it is
// there with another kind.
template <class T>
bool Member(const json& node, const char* key, T& out) {
    // A missing member counts as success and leaves out at its default, so an entry need name only
    // what differs.
    auto it = node.find(key);
    if (it == node.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        // Integers are strict: 2.0 is refused for frames, while the number branch below takes both
        // 5 and 5.5.
        if (!it->is_number_integer()) return false;
    } else {
        if (!it->is_number()) return false;
    }
    out = it->get<T>();
    return true;
}

bool ReadSlot(const json& node, SlotFill& fill) {
    if (!node.is_object()) return false;
    // The chain stops at the first bad member, so fill may be half written when this fails. The
    // range tests come after the reads they depend on; frames may be -1 but not -2.
    bool ok = Member(node, "fills", fill.fills) && Member(node, "frames", fill.frames) &&
              Member(node, "error", fill.error) && Member(node, "response", fill.response) &&
              Member(node, "picture", fill.picture) && Member(node, "link", fill.link) &&
              Member(node, "countdown", fill.countdown) && Member(node, "firstSessionDelay", fill.firstSessionDelay) &&
              Member(node, "minInterval", fill.minInterval) && fill.frames >= -1 && fill.countdown >= 0.0f &&
              fill.firstSessionDelay >= 0.0f && fill.minInterval >= 0.0f;
    if (auto reward = node.find("reward"); ok && reward != node.end())
        ok = reward->is_object() && Member(*reward, "type", fill.reward.type) &&
             Member(*reward, "amount", fill.reward.amount);
    return ok;
}

bool ReadAdapters(const json& node, Sdk::InitializationStatus& adapters) {
    if (!node.is_array()) return false;
    for (const json& entry : node) {
        Sdk::AdapterStatus adapter;
        // Entries before the bad one are already in adapters when this returns false, so the
        // caller has to clear it.
        if (!entry.is_object() || !Member(entry, "name", adapter.name) || !Member(entry, "ready", adapter.ready))
            return false;
        adapters.push_back(adapter);
    }
    return true;
}
}  // namespace

const SlotFill& FillTable::For(const std::string& adUnitId) const {
    auto it = slots.find(adUnitId);
    return it == slots.end() ? unlisted : it->second;
}

std::filesystem::path FillTable::DefaultPath() {
    return engine::Application::contentPath() / "ads" / "fill_table.json";
}

FillTable FillTable::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Unreadable(file.filename().string(), "is missing");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

FillTable FillTable::Parse(const std::string& text, const std::string& origin) {
    // Checked before parsing, so text past the limits never reaches the parser.
    if (auto past = engine::PastJsonLimits(text, fillTableLimits))
        return Unreadable(origin, "is refused, " + past.reason());
    // With exceptions off, bad text comes back as a discarded value instead of a throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Unreadable(origin, "is not JSON");
    if (!root.is_object() || !root.contains("slots") || !root["slots"].is_object())
        return Unreadable(origin, "has no \"slots\" object");
    FillTable table;
    if (root.contains("adapters") && !ReadAdapters(root["adapters"], table.adapters)) {
        engine::Log::Error("Ad fill table " + engine::Log::Printable(origin) +
                           ": \"adapters\" is damaged; none reported");
        table.adapters.clear();
    }
    // A negative count would read as "nothing pending" in the network's Tick, and the completion
    // callback would never run. 0 is allowed.
    if (!Member(root, "initFrames", table.initFrames) || table.initFrames < 0) table.initFrames = 1;
    for (auto& [id, node] : root["slots"].items()) {
        SlotFill fill;
        if (!ReadSlot(node, fill)) {
            engine::Log::Error("Ad fill table " + engine::Log::Printable(origin) + ": slot \"" +
                               engine::Log::Printable(id) + "\" is damaged; it fails to load");
            // Replaced whole, so nothing read before the damage, such as fills, survives.
            fill = SlotFill::Failing(kUnreadable);
        }
        // A refused link costs only the link: the slot can still fill, and its creative gets no
        // button.
        if (!fill.link.empty() && !engine::Application::IsAllowedUrl(fill.link)) {
            engine::Log::Error("Ad fill table " + engine::Log::Printable(origin) + ": slot \"" +
                               engine::Log::Printable(id) + "\" has a link that is not http, https or market: \"" +
                               engine::Log::Printable(fill.link) + "\"; its creative opens nothing");
            fill.link.clear();
        }
        table.slots[id] = fill;
    }
    return table;
}

}  // namespace Vendrelis
