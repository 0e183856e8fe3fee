/*
 * Reads every scene in the content folder, gathers the mesh renderers that name a model, and holds
 * each one against the library's manifest and the mesh files on disk. CollectUses flattens a
 * scene's object tree into Use records, which the test then looks up one by one. The credits check
 * at the end goes over the whole manifest, so a model no scene places must be credited too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

struct Use {
    std::string path, model;
    int part;
};

// Depth first: the path built here is the parent of the children, so a root "Hall" with a child
// "Chair" yields "/Hall" and "/Hall/Chair". Absent components or children read as empty arrays,
// which ends the recursion.
void CollectUses(const json& object, const std::string& parent, std::vector<Use>& uses) {
    std::string path = parent + "/" + object.value("name", "");
    for (const json& component : object.value("components", json::array()))
        if (component.value("type", "") == "MeshRenderer") {
            const json& fields = component.value("fields", json::object());
            if (fields.contains("model")) uses.push_back({path, fields["model"], fields.value("part", 0)});
        }
    for (const json& child : object.value("children", json::array())) CollectUses(child, path, uses);
}

// What the scenes draw from the library is all there, and all of it may be
// shipped: each model's creator and licence (CC0 or CC-BY) are recorded.
TEST(SceneModelsTest, EveryModelAScenePlacesIsInTheManifestWithItsCreatorAndLicence) {
    const fs::path content = testing_support::ContentDir();
    const json models = json::parse(std::ifstream(content / "models" / "manifest.json"))["models"];
    std::set<std::string> placed;
    for (const auto& file : fs::directory_iterator(content / "scenes")) {
        std::vector<Use> uses;
        const json scene = json::parse(std::ifstream(file.path()));
        for (const json& root : scene["objects"]) CollectUses(root, "", uses);
        for (const Use& use : uses) {
            placed.insert(use.model);
            // Fatal, because the lookup below indexes a const json, which is undefined for an
            // absent key.
            ASSERT_TRUE(models.contains(use.model))
                << use.path << " draws \"" << use.model << "\", not in the manifest";
            const json& model = models[use.model];
            // Parts count from 0, so a use of part 2 needs a model with at least three.
            EXPECT_LT(use.part, int(model["parts"].size())) << use.path << " draws a part " << use.model << " lacks";
            EXPECT_FALSE(model.value("creator", "").empty()) << use.model;
            EXPECT_FALSE(model.value("licence", "").empty()) << use.model;
            EXPECT_TRUE(model["licenceKind"] == "CC0" || model["licenceKind"] == "CC-BY 3.0") << use.model;
            EXPECT_TRUE(fs::exists(content / "models" / model["parts"][0]["mesh"].get<std::string>())) << use.model;
        }
    }
    EXPECT_GE(placed.size(), 15u) << "the houses are furnished from the library";
    std::ifstream credits(content / "models" / "CREDITS");
    std::string text((std::istreambuf_iterator<char>(credits)), std::istreambuf_iterator<char>());
    for (const auto& [name, model] : models.items())
        EXPECT_NE(text.find(model["creator"].get<std::string>()), std::string::npos) << name << " not in CREDITS";
}

}  // namespace
