/*
 * Finds a model's part in the manifest, decodes its mesh file and keeps the result for later
 * calls. Get looks in the cache first and calls Load on a miss; Load asks ModelEntry, which reads
 * the manifest on first use. Failures end in a box that is cached like any other part, so a broken
 * part is reported once and its file is not tried again.
 */
#include "engine/render/model_library.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/limited_json.h"
#include "engine/core/log.h"
#include "engine/render/model_mesh.h"

namespace engine {
namespace {
constexpr JsonLimits kManifestLimits{8u << 20, 16};
// 64 MiB, above the largest file DecodeModelMesh accepts: 2^20 vertices of 32 bytes and 3 * 2^20
// indices of 4 come to 44 MiB and a 20-byte header.
constexpr std::size_t kMaxMeshBytes = 64u << 20;

// The parts of a file name in the manifest stay inside the models folder.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the characters allowed below include no
    // slash, backslash or colon, so a name cannot lead to another folder.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

// All or nothing: one element that is not a number gives the whole fallback, not a mix of the two.
glm::vec3 Vec3(const nlohmann::json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The member when it is there and of the kind asked for, else nothing.
const nlohmann::json* Member(const nlohmann::json& j, const char* key, nlohmann::json::value_t kind) {
    // The kind must match exactly, and the JSON library keeps integers, unsigned integers and
    // floats as separate kinds, so numbers are tested with is_number instead. The pointer returned
    // looks into `j` and lives no longer than it.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it != j.end() && it->type() == kind ? &*it : nullptr;
}

std::string Text(const nlohmann::json& j, const char* key) {
    const nlohmann::json* text = Member(j, key, nlohmann::json::value_t::string);
    return text ? text->get<std::string>() : std::string();
}

MeshData BoxWithin(glm::vec3 low, glm::vec3 high) {
    MeshData box = BuildShape(MeshShape::Box);
    // Moves the unit box's -0.5..0.5 to 0..1 and stretches that between the corners: with low.y =
    // 0 and high.y = 3, a y of -0.5 becomes 0 and 0.5 becomes 3.
    for (MeshVertex& v : box.vertices) v.position = low + (v.position + glm::vec3(0.5f)) * (high - low);
    return box;
}
}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path contentDir) : dir_(std::move(contentDir) / "models") {}

const ModelLibrary::Part& ModelLibrary::Get(std::string_view model, int part) {
    std::string key = std::string(model) + "/" + std::to_string(part);
    auto it = parts_.find(key);
    // Map nodes stay where they are when others are added, and no entry is erased here, so
    // references handed out earlier remain valid.
    if (it == parts_.end()) it = parts_.emplace(key, Load(model, part)).first;
    return it->second;
}

void ModelLibrary::LoadManifest() {
    // Set before reading, so that a failed read leaves an empty object and ModelEntry does not
    // try, and log, again on every lookup.
    manifest_ = nlohmann::json::object();
    auto file = Files::ReadRegular(dir_ / "manifest.json", kManifestLimits.maxBytes);
    std::string failure = file.failure;
    std::optional<nlohmann::json> parsed;
    if (file.bytes) parsed = ParseLimitedJson(*file.bytes, kManifestLimits, failure);
    if (parsed && Member(*parsed, "models", nlohmann::json::value_t::object)) {
        manifest_ = std::move(*parsed);
        return;
    }
    // `failure` is still empty when the file parsed but has no "models" object; the message then
    // says so.
    Log::Error("The model manifest models/manifest.json could not be read (" +
               (failure.empty() ? std::string("it holds no \"models\"") : failure) + "); models are drawn as boxes");
}

const nlohmann::json* ModelLibrary::ModelEntry(std::string_view model) {
    if (!manifest_) LoadManifest();
    const nlohmann::json* models = Member(*manifest_, "models", nlohmann::json::value_t::object);
    if (!models) return nullptr;
    auto it = models->find(model);
    return it != models->end() && it->is_object() ? &*it : nullptr;
}

ModelLibrary::Part ModelLibrary::Load(std::string_view model, int part) {
    const nlohmann::json* entry = ModelEntry(model);
    std::string what = "Model \"" + std::string(model) + "\" part " + std::to_string(part);
    if (!entry) {
        Log::Error(what + " is not in the manifest; drawn as a box");
        return {BoxWithin({-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}), Color::White(), {}};
    }
    const nlohmann::json* bounds = Member(*entry, "bounds", nlohmann::json::value_t::object);
    auto corner = [&](const char* key, glm::vec3 fallback) {
        return bounds && bounds->contains(key) ? Vec3((*bounds)[key], fallback) : fallback;
    };
    // Built before the part is looked at, so each later failure can return a box of the model's
    // bounds. A corner that is missing or malformed falls back by itself.
    Part box{BoxWithin(corner("min", {-0.5f, 0.0f, -0.5f}), corner("max", {0.5f, 1.0f, 0.5f})), Color::White(), {}};
    const nlohmann::json* parts = Member(*entry, "parts", nlohmann::json::value_t::array);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!parts || part < 0 || std::size_t(part) >= parts->size()) {
        Log::Error(what + " is not in the manifest; drawn as a box");
        return box;
    }
    const nlohmann::json& listed = (*parts)[std::size_t(part)];
    std::string meshFile = Text(listed, "mesh");
    if (!IsPlainFileName(meshFile)) {
        Log::Error(what + " names no plain mesh file; drawn as a box");
        return box;
    }
    auto file = Files::ReadRegular(dir_ / meshFile, kMaxMeshBytes);
    std::string error = file.failure;
    std::optional<MeshData> mesh;
    if (file.bytes) mesh = DecodeModelMesh(*file.bytes, error);
    if (!mesh) {
        Log::Error(what + ": models/" + meshFile + " could not be read (" + error + "); drawn as a box");
        return box;
    }
    Part loaded{std::move(*mesh), Color::White(), {}};
    // The colour needs exactly four numbers; otherwise the part stays white, without an error
    // line.
    if (const nlohmann::json* c = Member(listed, "color", nlohmann::json::value_t::array); c && c->size() == 4) {
        bool numbers = std::all_of(c->begin(), c->end(), [](const auto& v) { return v.is_number(); });
        if (numbers)
            loaded.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
    }
    std::string texture = Text(listed, "texture");
    // A missing or unfit texture name leaves the path empty; the mesh is still used.
    if (IsPlainFileName(texture)) loaded.texture = "models/" + texture;
    return loaded;
}

}  // namespace engine
