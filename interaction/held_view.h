#pragma once
#include "engine/core/game_object.h"

// What the player sees of the object in hand: a copy of its look, without
// its colliders or rules, low on the right of the view where the torch
// still reaches. The object itself stays hidden where the rules keep it.
class HeldView {
public:
    // Shows `held` (none: nothing) before `eye`, the camera's object; the
    // copy is made again only when the object in hand changes.
    void Show(engine::GameObject* held, engine::GameObject* eye);

private:
    engine::ObjectRef shown_, view_;
};
