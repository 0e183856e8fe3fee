#pragma once
#include <string>

#include "interaction/interact.h"
#include "tests/support/engine_fixture.h"

namespace interact_test {

// The authored gameplay scene with every level shown, so that each house's
// animations, volumes and sounds run.
class GameplaySceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Interact::DoorSoundEnable = false;
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(1);
        for (int n = 1; n <= 7; ++n) Object("/Level" + std::to_string(n))->SetActive(true);
        Frames(1);
    }
    void TearDown() override { Interact::DoorSoundEnable = false; }
};

}  // namespace interact_test
