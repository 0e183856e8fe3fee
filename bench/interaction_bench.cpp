// The interaction pass: one player turning round in a furnished room, its
// cost per frame beside the whole headless frame's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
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
};

// A 12 x 10 room: walls, 30 chests of drawers, 20 things to pick up, a sink,
// a heater, a lock and a dustbin, and the player in the middle with the HUD.
Room Furnished() {
    Room room{std::make_unique<engine::Engine>()};
    auto scene = std::make_unique<engine::Scene>("Room");
    engine::GameObject* house = scene->CreateObject("House");
    Box(*scene, house, "Floor", {0, -0.1f, 0}, {12, 0.2f, 10});
    for (float z : {-5.0f, 5.0f}) Box(*scene, house, "Wall", {0, 1.5f, z}, {12, 3, 0.2f});
    for (float x : {-6.0f, 6.0f}) Box(*scene, house, "Wall", {x, 1.5f, 0}, {0.2f, 3, 10});
    for (int i = 0; i < 30; ++i) {
        auto* chest = scene->CreateObject("Chest", house);
        chest->transform().localPosition = {-5.0f + float(i % 10) * 1.1f, 0, i < 10 ? -4.5f : i < 20 ? 4.5f : 2.5f};
        for (int d = 0; d < 3; ++d) Box(*scene, chest, "Drawer", {0, 0.2f + 0.35f * d, 0}, {0.8f, 0.3f, 0.5f}, "Openable");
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

}  // namespace

BENCHMARK_MAIN();
