#pragma once
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

// The volume in the level-4 cage: the meat dropped into it lures the dog in.
class ObjectTrigger : public engine::Component {
    HF_COMPONENT(ObjectTrigger)
public:
    engine::GameObject* dog4 = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Fields& f) override { f("dog4", dog4); }

private:
    // Putting the meat back in calls the dog again but must not finish the
    // house's next objective as well.
    bool objectiveDone_ = false;
};
