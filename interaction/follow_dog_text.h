#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// Shows the hint to follow the companion 3 seconds after it wakes.
class FollowDogText : public engine::Component {
    HF_COMPONENT(FollowDogText)
public:
    engine::GameObject* FollowText = nullptr;

    void OnEnable() override { Invoke("follow", 3.0f); }
    void Reflect(engine::Fields& f) override { f("FollowText", FollowText); }
    static void RegisterOperations(engine::OperationRegistrar<FollowDogText>& r) {
        r("follow", &FollowDogText::follow);
    }

private:
    void follow();
};
