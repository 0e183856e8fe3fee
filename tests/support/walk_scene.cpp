/*
 * Builds a small scene as JSON in code and can write it out as a scene file. Box makes the plain
 * collider objects, and WalkScene adds the player, the canvas and the hidden object to them.
 */
#include "tests/support/walk_scene.h"

#include <fstream>
#include <glm/glm.hpp>
#include <string>

namespace testing_support {
namespace {
using nlohmann::json;

json Box(const std::string& name, glm::vec3 at, glm::vec3 size, const char* navigation = nullptr,
         glm::vec3 centre = glm::vec3(0.0f)) {
    // The outer braces make an array holding one component, and lists of pairs that start with a
    // string become objects.
    json components = {{{"type", "BoxCollider"},
                        {"fields", {{"size", {size.x, size.y, size.z}}, {"center", {centre.x, centre.y, centre.z}}}}}};
    // Without a mode the box is a collider only and carries no navigation source.
    if (navigation) components.push_back({{"type", "NavMeshSource"}, {"fields", {{"mode", navigation}}}});
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", components}};
}

}  // namespace

nlohmann::json WalkScene() {
    json player = {{"name", "Player"},
                   {"position", {0, 1.05, -5}},
                   {"components",
                    {{{"type", "CharacterController"}, {"fields", {{"radius", 0.4}, {"height", 2.0}}}},
                     {{"type", "FirstPersonController"}, {"fields", {{"cameraObject", "/Player/Camera"}}}}}},
                   {"children",
                    {{{"name", "Camera"},
                      {"position", {0.2, 0.6, 0.1}},  // off the body's axis, as a head sits
                      {"components", {{{"type", "Camera"}}}}}}}};
    json label = {{"name", "Score"},
                  {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"fields", {{"text", "3/5"}}}}}}};
    json hidden = {{"name", "Hidden"}, {"active", false}};
    // The floor's top lies at y 0: centre -0.1 plus half of 0.2. The wall takes x -6 to 6 of the
    // floor's -10 to 10, leaving 4 at either end to walk round. The island starts at x 38, 28
    // beyond the floor's edge. The lamp's box spans y 2.45 to 2.75 while its object stands at 0.
    return {{"objects",
             {Box("Floor", {0, -0.1, 0}, {20, 0.2, 20}, "Walkable"),
              Box("Wall", {0, 1.5, 0}, {12, 3, 0.4}, "Blocking"),
              Box("Island", {40, -0.1, 0}, {4, 0.2, 4}, "Walkable"),
              Box("Target", {0, 0.5, 5}, {0.6, 1, 0.6}),
              Box("Far", {40, 0.5, 0}, {0.6, 1, 0.6}),
              Box("Lamp", {4, 0, -2}, {0.3, 0.3, 0.3}, nullptr, {0, 2.6, 0}),
              player,
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {label}}},
              hidden}}};
}

void WriteWalkScene(const std::filesystem::path& contentDir) {
    std::filesystem::create_directories(contentDir / "scenes");
    std::ofstream(contentDir / "scenes" / "Walk.json") << WalkScene().dump(2);
}

}  // namespace testing_support
