// The interaction pass: one player turning round in a furnished room, its
// cost per frame beside the whole headless frame's; and the same frame with
// the companion dog walking to and fro across the room, beside its agent
// step and its walk-or-idle choice alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/game_manager.h"
#include "interaction/companion_movement.h"
#include "interaction/interact.h"

namespace {

engine::GameObject* Box(engine::Scene& scene, engine::GameObject* parent, const char* name, glm::vec3 at,
                        glm::vec3 size, const char* tag = "Untagged") {
    auto* object = scene.CreateObject(name, parent);
    object->tag = tag;
    object->transform().localPosition = at;
    object->AddComponent<engine::BoxCollider>()->size = size;
    return object;
}

struct Room {
    std::unique_ptr<engine::Engine> engine;
    Interact* interact = nullptr;
    engine::Transform* view = nullptr;
    CompanionMovement* dog = nullptr;
};

// The dog with legs and a tail for its clips to move, heading for the level's
// point 0 at the far end of the room; point 1 is at the near end.
CompanionMovement* Dog(engine::Scene& scene) {
    auto* points = scene.CreateObject("CompanionPoints");
    Level_Data level;
    for (float x : {5.0f, -5.0f}) {
        auto* point = scene.CreateObject("Point", points);
        point->transform().localPosition = {x, 0, 0};
        level.companionPoints.push_back(point);
    }
    auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
    controller->SetEnabled(false);  // lends its level record only
    controller->Levels = {level};
    GameManager::Instance().CurrentLevel = 1;

    auto* dog = scene.CreateObject("Dog");
    dog->transform().localPosition = {-5, 0, 0};
    auto* clips = dog->AddComponent<engine::Animation>();
    engine::AnimationClip walk{"Walk", 0.22f, engine::Easing::Linear, true, {}, {}, {}, 0.0f};
    engine::AnimationClip idle{"Simple Idle", 0.8f, engine::Easing::EaseInOut, false, {}, {}, {}, 0.0f};
    for (const char* leg : {"LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight", "Tail"}) {
        scene.CreateObject(leg, dog);
        walk.poses.push_back({leg, std::nullopt, glm::vec3(28, 0, 0)});
        idle.poses.push_back({leg, std::nullopt, glm::vec3(0.0f)});
    }
    clips->clips = {walk, idle};
    dog->AddComponent<engine::NavMeshAgent>()->speed = 2.4f;
    return dog->AddComponent<CompanionMovement>();
}

// A 12 x 10 room: walls, 30 chests of drawers, 20 things to pick up, a sink,
// a heater, a lock and a dustbin, and the player in the middle with the HUD.
// With `withDog`, the companion walks across it.
Room Furnished(bool withDog = false) {
    Room room{std::make_unique<engine::Engine>()};
    auto scene = std::make_unique<engine::Scene>("Room");
    engine::GameObject* house = scene->CreateObject("House");
    Box(*scene, house, "Floor", {0, -0.1f, 0}, {12, 0.2f, 10})->AddComponent<engine::NavMeshSource>();
    for (float z : {-5.0f, 5.0f}) Box(*scene, house, "Wall", {0, 1.5f, z}, {12, 3, 0.2f});
    for (float x : {-6.0f, 6.0f}) Box(*scene, house, "Wall", {x, 1.5f, 0}, {0.2f, 3, 10});
    for (int i = 0; i < 30; ++i) {
        auto* chest = scene->CreateObject("Chest", house);
        chest->transform().localPosition = {-5.0f + float(i % 10) * 1.1f, 0, i < 10 ? -4.5f : i < 20 ? 4.5f : 2.5f};
        for (int d = 0; d < 3; ++d)
            Box(*scene, chest, "Drawer", {0, 0.2f + 0.35f * d, 0}, {0.8f, 0.3f, 0.5f}, "Openable");
    }
    for (int i = 0; i < 20; ++i) {
        auto* thing = Box(*scene, house, i % 2 ? "Key" : "water_can", {-4.0f + i * 0.4f, 0.9f, -2}, {0.2f, 0.2f, 0.2f},
                          "Pickable");
        thing->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    for (const char* name : {"Sink", "Heater", "Lock", "Dustbin"})
        Box(*scene, house, name, {5.5f, 1.0f, -3.0f + 2.0f * float(name[0] % 4)}, {0.4f, 0.8f, 0.6f});

    auto* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto button = [&](const char* name) {
        auto* o = scene->CreateObject(name, canvas);
        o->AddComponent<engine::Button>();
        return o;
    };
    auto* player = scene->CreateObject("Player");
    player->tag = "Player";
    auto* camera = scene->CreateObject("Camera", player);
    camera->transform().localPosition = {0, 1.6f, 0};
    auto* interact = player->AddComponent<Interact>();
    interact->cam = camera->AddComponent<engine::Camera>();
    interact->PickButton = button("PickButton");
    interact->DropButton = button("DropButton");
    interact->ActionButton = button("ActionButton");
    interact->ObjectName = scene->CreateObject("ObjectName", canvas)->AddComponent<engine::Text>();
    for (auto* field : {&interact->SoundSpider, &interact->SkeletonSound, &interact->DoorOpenSound,
                        &interact->PickObjectLocation, &interact->ObjectDropPosition})
        *field = scene->CreateObject("Part", player);
    room.interact = interact;
    room.view = &camera->transform();
    if (withDog) room.dog = Dog(*scene);
    room.engine->OpenScene(std::move(scene));
    room.engine->Step(1.0f / 60.0f);
    return room;
}

// Half a turn a second, the view bobbing between the floor and the far wall.
void Turn(engine::Transform& view, int frame) {
    view.SetLocalEulerAngles({15.0f + 20.0f * std::sin(float(frame) * 0.05f), float(frame) * 3.0f, 0});
}

void BM_FurnishedRoomFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Room room = Furnished();
    int frame = 0;
    for (auto _ : state) {
        Turn(*room.view, ++frame);
        room.engine->Step(1.0f / 60.0f);
    }
    state.counters["armed"] = !room.interact->armedAction().empty();
}
BENCHMARK(BM_FurnishedRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_InteractionPassAlone(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Room room = Furnished();
    int frame = 0;
    for (auto _ : state) {
        Turn(*room.view, ++frame);
        room.interact->Update();
    }
}
BENCHMARK(BM_InteractionPassAlone)->Unit(benchmark::kMicrosecond);

// Sent to the other end of the room whenever it stands.
void KeepWalking(CompanionMovement& dog, int& point) {
    if (!dog.GetComponent<engine::NavMeshAgent>()->hasPath()) dog.ChangePosition(point ^= 1);
}

void BM_FurnishedRoomFrameWithTheDogWalking(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Room room = Furnished(true);
    int frame = 0, point = 0;
    for (auto _ : state) {
        Turn(*room.view, ++frame);
        KeepWalking(*room.dog, point);
        room.engine->Step(1.0f / 60.0f);
    }
    state.counters["walking"] = room.dog->GetComponent<engine::Animation>()->IsPlaying("Walk");
}
BENCHMARK(BM_FurnishedRoomFrameWithTheDogWalking)->Unit(benchmark::kMicrosecond);

// The agent's step over the mesh, the navigation world's frame with one agent.
void BM_CompanionAgentStepAlone(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Room room = Furnished(true);
    auto& navigation = room.engine->GetSystem<engine::NavigationWorld>();
    int point = 0;
    for (auto _ : state) {
        KeepWalking(*room.dog, point);
        navigation.FrameStep(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CompanionAgentStepAlone)->Unit(benchmark::kMicrosecond);

// The walk-or-idle choice from the agent's velocity, while it walks.
void BM_CompanionAnimationChoiceAlone(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Room room = Furnished(true);
    for (int i = 0; i < 30; ++i) room.engine->Step(1.0f / 60.0f);
    for (auto _ : state) room.dog->Update();
}
BENCHMARK(BM_CompanionAnimationChoiceAlone)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
