#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "interaction/door_controller.h"
#include "interaction/interact.h"
#include "tests/support/engine_fixture.h"

namespace interact_test {

// A player looking along +Z from the origin (the camera sits at the
// player's origin, so reach is the distance along Z), the HUD buttons where
// a tap reaches them, the popup, the inventory, and an empty room to put
// targets in.
class InteractTest : public testing_support::EngineTest {
protected:
    void TearDown() override;
    // The fixture's scene with extra Interact fields (world references).
    void Open(const nlohmann::json& extraFields = nlohmann::json::object(), bool wired = true);

    Interact& interact() { return *Object("/Player")->GetComponent<Interact>(); }
    engine::GameObject* Room() { return Object("/Room"); }

    // A target in the room at distance z: a box collider on its own object,
    // or, with `collider` given, on a child of a body object named `name`.
    engine::GameObject* Target(const std::string& name, float z, const std::string& tag = "Untagged",
                               const std::string& collider = "");
    // A pickable body at distance z.
    engine::GameObject* Pickable(const std::string& name, float z);
    // A door of the room at distance z, its right side facing the player.
    DoorController* Door(float z, DoorStates state, std::vector<int> levels);
    // Picks up a pickable of this name through the pick button.
    engine::GameObject* Hold(const std::string& name);

    void Tap(const std::string& path);
    bool Shown(const std::string& path) { return Object(path)->activeSelf(); }
    size_t Listeners();
    int MessagesSent();
    std::string LastMessage();
    // Turns the camera up to the empty sky, or back along +Z.
    void LookAtSky(bool up = true);
    void SetLevel(int level, int remaining);
};

}  // namespace interact_test
