#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "interaction/interact.h"
#include "interaction/openable_controller.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;

// The gameplay scene as the player meets it: past the cutscene, in front of
// a drawer of the first house.
class HudContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenFile("GamePlay"));
        Frames(2);
        TapAt(Object("/CutScene/Skip"));
        Frames(2);
    }
    GameObject* ActivePlayer() {
        for (const char* path : {"/Player1", "/Player2"})
            if (Object(path)->activeInHierarchy()) return Object(path);
        return nullptr;
    }
    // The centre of a widget, and whether a tap there reaches it.
    glm::vec2 Centre(GameObject* widget) {
        auto rect = engine::LayoutRect(*widget, engine->GetSystem<engine::EventSystem>().screenSize);
        EXPECT_TRUE(rect) << widget->path();
        return rect ? (rect->min + rect->max) * 0.5f : glm::vec2(0);
    }
    bool Reachable(GameObject* widget) {
        auto* handler = engine->GetSystem<engine::EventSystem>().Raycast(Centre(widget)).handler;
        return handler && &handler->gameObject() == widget;
    }
    void TapAt(GameObject* widget) {
        engine::Input& input = engine->GetSystem<engine::Input>();
        input.PressPointer(engine::Input::kMouseId, Centre(widget));
        input.ReleasePointer(engine::Input::kMouseId, Centre(widget));
    }
};

TEST_F(HudContentTest, EachCharacterHasHandsAndTheHudReachesBoth) {
    for (const char* path : {"/Player1", "/Player2"}) {
        SCOPED_TRACE(path);
        auto* interact = Object(path)->GetComponent<Interact>();
        ASSERT_NE(interact, nullptr);
        EXPECT_NE(interact->cam, nullptr);
        EXPECT_EQ(interact->PickButton, Object("/Canvas/Hud/PickButton"));
        EXPECT_EQ(interact->DropButton, Object("/Canvas/Hud/DropButton"));
        EXPECT_EQ(interact->ActionButton, Object("/Canvas/Hud/ActionButton"));
        EXPECT_NE(interact->ObjectName, nullptr);
        EXPECT_TRUE(interact->RedKeyPng && interact->OrignalKeyPng && interact->WaterCanPng && interact->MeatPng);
        EXPECT_TRUE(interact->PickUpSound && interact->SoundSpider && interact->SkeletonSound &&
                    interact->DoorOpenSound);
        EXPECT_EQ(interact->PickObjectLocation->parent(), &interact->cam->gameObject());
        EXPECT_EQ(interact->ObjectDropPosition->parent(), Object(path));
    }
    for (const char* button : {"PickButton", "DropButton"}) {
        auto& bindings = Object(std::string("/Canvas/Hud/") + button)->GetComponent<engine::Button>()->onClick.bindings;
        ASSERT_EQ(bindings.size(), 2u) << button;
        EXPECT_EQ(bindings[0].target, Object("/Player1"));
        EXPECT_EQ(bindings[1].target, Object("/Player2"));
    }
}

TEST_F(HudContentTest, LookingAtADrawerOffersTheActionButtonAndATapOpensIt) {
    GameObject* player = ActivePlayer();
    ASSERT_NE(player, nullptr);
    GameObject* drawer = Object("/Level1/LivingRoom/Chest/Drawer3");
    ASSERT_NE(drawer, nullptr);
    const glm::vec3 front = drawer->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f);
    player->transform().SetPosition({front.x, 0.0f, front.z});
    player->transform().SetEulerAngles({0, -90, 0});
    Frames(1);
    player->GetComponent<Interact>()->cam->transform().LookAt(drawer->transform().position());
    Frames(1);
    GameObject* action = Object("/Canvas/Hud/ActionButton");
    ASSERT_TRUE(action->activeInHierarchy());
    EXPECT_EQ(player->GetComponent<Interact>()->armedAction(), "OpenClose");
    EXPECT_TRUE(Reachable(action)) << "nothing drawn over the action button";
    TapAt(action);
    EXPECT_EQ(drawer->GetComponent<OpenableController>()->state, OpenableStates::Opened);
}

}  // namespace
