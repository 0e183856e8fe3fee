/*
 * Turns scene files into live scenes and live scenes back into JSON for inspection.
 * FileSceneSource::Load checks the name, reads the bytes, parses them within limits and hands the
 * JSON to BuildScene. Builder then works in two passes: it creates the whole object tree with its
 * components, and only afterwards fills in the component fields, since these may refer to any
 * object by path. Errors in the content are logged and skipped, while an unreadable or unparsable
 * file gives no scene at all.
 */
#include "engine/content/scene_file.h"

#include <algorithm>
#include <cctype>

#include "engine/core/fields.h"
#include "engine/core/files.h"
#include "engine/core/limited_json.h"
#include "engine/core/log.h"

namespace engine {
namespace {
using json = nlohmann::json;

// The largest scene is a few megabytes and nests twenty levels.
constexpr JsonLimits sceneLimits{64 << 20, 128};

// These lines quote the scene file, whose names and keys may hold any bytes.
void ReportBadScene(const std::string& line) { Log::Error(Log::Printable(line)); }

// Reports bad data with the scene and object it belongs to.
class LoadContext : public FieldContext {
public:
    // Keeps a reference to the scene, so a context must not outlive it; the location text is its
    // own copy.
    LoadContext(const Scene& scene, std::string where) : scene_(scene), where_(std::move(where)) {}
    GameObject* ResolveObject(std::string_view path) override { return scene_.FindByPath(path); }
    std::string PathOf(const GameObject* object) override { return object->path(); }
    void Error(const std::string& field, const std::string& message) override {
        ReportBadScene(where_ + ", field \"" + field + "\": " + message);
    }

private:
    const Scene& scene_;
    std::string where_;
};

// One component's fields, held back until the object tree is complete. The component belongs to
// its object and is only borrowed here; the JSON is a copy.
struct PendingFields {
    Component* component;
    json fields;
    std::string where;
};

// Builds one scene. Call Object for each root first and ApplyFields once after the last of them.
class Builder {
public:
    Builder(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    void Object(const json& node, GameObject* parent) {
        // On a const json, operator[] with a missing key is undefined, so contains has to be
        // tested first.
        std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : "GameObject";
        // Created before the shape check, so an entry that is not a JSON object still leaves a
        // bare "GameObject" in the scene.
        GameObject* object = scene_.CreateObject(name, parent);
        std::string where = Where(object->path());
        if (!node.is_object()) {
            ReportBadScene(where + ": an object must be a JSON object");
            return;
        }
        // This json type keeps its keys sorted, so members apply in alphabetical order, not file
        // order: "active" comes first, and "children" are built before the parent's own
        // "components".
        for (auto it = node.begin(); it != node.end(); ++it) Member(*object, where, it.key(), it.value());
    }

    // Second pass: by now all objects exist, so a field may name one that stands later in the
    // file.
    void ApplyFields() {
        for (auto& p : pending_) {
            LoadContext context(scene_, p.where);
            Fields fields(Fields::Mode::Read, p.fields, context);
            p.component->Reflect(fields);
            // Comes after Reflect, which is what asks for the fields the component knows.
            fields.ReportUnknown();
        }
    }

    std::string Where(const std::string& path) const {
        return "Scene \"" + scene_.name() + "\", object \"" + path + "\"";
    }

private:
    // Applies one key of an object's JSON. A bad value is reported and leaves that property as it
    // was, and the remaining keys still apply.
    void Member(GameObject& object, const std::string& where, const std::string& key, const json& value) {
        auto fail = [&](const std::string& what) { ReportBadScene(where + ", field \"" + key + "\": " + what); };
        // Object has already used the name; the empty branch keeps it from being reported as
        // unknown.
        if (key == "name") {
        } else if (key == "tag") {
            if (value.is_string())
                object.tag = value.get<std::string>();
            else
                fail("expected a text");
        } else if (key == "layer") {
            Layer(object, value, fail);
        } else if (key == "active") {
            if (value.is_boolean())
                object.SetActive(value.get<bool>());
            else
                fail("expected a boolean");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Pose(object, key, value, fail);
        } else if (key == "components") {
            if (!value.is_array()) return fail("expected a list");
            for (auto& c : value) AddComponent(object, where, c);
        } else if (key == "children") {
            if (!value.is_array()) return fail("expected a list");
            // Recursion through Object makes the depth of the call stack follow the nesting of the
            // file.
            for (auto& child : value) Object(child, &object);
        } else {
            fail("unknown field");
        }
    }

    // Fail is the caller's lambda, which already knows the object and the key, so only the
    // expectation is passed to it.
    template <class Fail>
    void Layer(GameObject& object, const json& value, Fail& fail) {
        // A number out of range, such as 32, equals none of the names below either and so ends in
        // the error. Comparing a json of another type with a text is simply false.
        if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32)
            object.layer = value.get<int>();
        else if (value == "Default")
            object.layer = Layers::Default;
        else if (value == "Ignore Raycast")
            object.layer = Layers::IgnoreRaycast;
        else if (value == "UI")
            object.layer = Layers::UI;
        else
            fail("expected a layer number 0..31 or \"Default\", \"Ignore Raycast\", \"UI\"");
    }

    template <class Fail>
    void Pose(GameObject& object, const std::string& key, const json& value, Fail& fail) {
        // The list is checked whole before anything is read, so [1, 2] or a text among the numbers
        // leaves the pose untouched.
        if (!value.is_array() || value.size() != 3 ||
            !std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); }))
            return fail("expected three numbers");
        glm::vec3 v(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        Transform& t = object.transform();
        // All three values are local to the parent; the rotation is given as Euler angles in
        // degrees and goes through the setter.
        if (key == "position")
            t.localPosition = v;
        else if (key == "rotation")
            t.SetLocalEulerAngles(v);
        else
            t.localScale = v;
    }

    // Adds one component and queues its fields. Without a usable type nothing is added; a bad
    // "enabled" or "fields" or an unknown key is only reported, and the component still joins the
    // object.
    void AddComponent(GameObject& object, const std::string& where, const json& c) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ReportBadScene(where + ": a component needs a \"type\"");
            return;
        }
        std::string type = c["type"].get<std::string>();
        auto component = registry_.Create(type);
        if (!component) {
            ReportBadScene(where + ": unknown component type \"" + type + "\"");
            return;
        }
        std::string at = where + ", component " + type;
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                ReportBadScene(at + ", field \"" + it.key() + "\": unknown field");
        // Set before the component is added, so it joins the object already in the state the file
        // asks for.
        if (c.contains("enabled")) {
            if (c["enabled"].is_boolean())
                component->SetEnabled(c["enabled"].get<bool>());
            else
                ReportBadScene(at + ", field \"enabled\": expected a boolean");
        }
        // Ownership passes to the object here; the returned pointer is what the second pass uses.
        Component* added = object.AddComponent(std::move(component));
        if (c.contains("fields")) {
            if (c["fields"].is_object())
                pending_.push_back({added, c["fields"], at});
            else
                ReportBadScene(at + ", field \"fields\": expected a record");
        }
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<PendingFields> pending_;
};

// Dumping needs only the way from an object to its path, so the two callbacks for reading are
// stubs.
class DumpContext : public FieldContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    std::string PathOf(const GameObject* object) override { return object->path(); }
    void Error(const std::string&, const std::string&) override {}
};

// Gives a flat list in which parentage shows only in the paths, with positions in world space. It
// is a report, not a scene file: BuildScene would report keys such as "path" and "activeSelf" as
// unknown.
json DumpObjects(const Scene& scene) {
    DumpContext context;
    json objects = json::array();
    for (GameObject* o : scene.AllObjects()) {
        json components = json::array();
        for (auto& c : o->components()) {
            json fields = json::object();
            // The writer fills the record it was given, so Reflect must run before the record is
            // copied into the list.
            Fields writer(Fields::Mode::Write, fields, context);
            c->Reflect(writer);
            components.push_back({{"type", std::string(c->typeName())}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        glm::vec3 p = o->transform().position();
        objects.push_back({{"path", o->path()},
                           {"name", o->name},
                           {"tag", o->tag},
                           {"activeSelf", o->activeSelf()},
                           {"activeInHierarchy", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", components}});
    }
    return objects;
}
}  // namespace

// Neither dots nor slashes pass, so a name cannot lead out of the scenes folder. The lambda takes
// unsigned char because std::isalnum is undefined for negative values.
bool IsPlainSceneName(std::string_view name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The result is never null: without a list "objects" it is an empty scene, after one error line.
std::unique_ptr<Scene> BuildScene(const json& file, std::string name, const ComponentRegistry& registry) {
    auto scene = std::make_unique<Scene>(std::move(name));
    Builder builder(*scene, registry);
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        ReportBadScene("Scene \"" + scene->name() + "\": the file needs a list \"objects\"");
        return scene;
    }
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "objects")
            ReportBadScene("Scene \"" + scene->name() + "\", field \"" + it.key() + "\": unknown field");
    for (auto& object : file["objects"]) builder.Object(object, nullptr);
    // Must follow the loop over all roots, or a reference to an object in a later root would not
    // be found.
    builder.ApplyFields();
    return scene;
}

// A braced list of pairs that each begin with a text becomes a JSON object, not an array.
json DumpScene(const Scene& scene) { return {{"scene", scene.name()}, {"objects", DumpObjects(scene)}}; }

json DumpOpenScenes(Engine& engine) {
    json dump = DumpScene(engine.activeScene());
    dump["persistentObjects"] = DumpObjects(engine.persistentScene());
    return dump;
}

std::filesystem::path FileSceneSource::PathOf(std::string_view name) const {
    return contentDir_ / "scenes" / (std::string(name) + ".json");
}

// The name is tested first, so only plain names are looked up on disk. The error_code overload
// turns a failed lookup into false instead of an exception.
bool FileSceneSource::Exists(std::string_view name) const {
    std::error_code ignored;
    return IsPlainSceneName(name) && std::filesystem::is_regular_file(PathOf(name), ignored);
}

// Returns null when the name has no file, the file cannot be read or the JSON is refused. Faulty
// content inside valid JSON still gives a scene.
std::unique_ptr<Scene> FileSceneSource::Load(std::string_view name) {
    if (!Exists(name)) {
        ReportBadScene("Scene \"" + std::string(name) + "\" cannot be opened: it is not a scene of the game");
        return nullptr;
    }
    // The read gets the same byte limit as the parse: 64 << 20 is 67108864 bytes.
    auto file = Files::ReadRegular(PathOf(name), sceneLimits.maxBytes);
    if (!file.bytes) {
        ReportBadScene("Scene \"" + std::string(name) + "\": the file cannot be read, " + file.failure);
        return nullptr;
    }
    auto parsed = ParseSceneFile(*file.bytes, name);
    return parsed ? BuildScene(*parsed, std::string(name), registry_) : nullptr;
}

std::optional<json> ParseSceneFile(std::string_view bytes, std::string_view name) {
    // Checked before parsing, so an oversized or deeply nested text is refused before a tree is
    // built from it.
    if (auto past = PastJsonLimits(bytes, sceneLimits)) {
        ReportBadScene("Scene \"" + std::string(name) + "\" is refused: " + past.reason());
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value.
    json file = json::parse(bytes, nullptr, false);
    if (file.is_discarded()) {
        ReportBadScene("Scene \"" + std::string(name) + "\": the file is not valid JSON");
        return std::nullopt;
    }
    return file;
}

}  // namespace engine
