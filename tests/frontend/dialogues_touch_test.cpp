/*
 * Tests timed dialogue lines, a delayed reveal and the touch look on small scenes built in code
 * instead of content files. DialogueTest lets game time pass and reads which objects are switched
 * on. TouchLookTest sets pointers, runs a frame and reads the drag that frame left on the look
 * area, following it in one test through to the player's yaw. Pointer changes must come before the
 * frame that should see them.
 */
#include <gtest/gtest.h>

#include "engine/control/first_person_controller.h"
#include "frontend/touch_look.h"
#include "tests/frontend/front_fixture.h"

namespace {
using nlohmann::json;

json Node(const std::string& name, json components = json::array(), json children = json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}

class DialogueTest : public front_test::FrontTest {
protected:
    void SetUp() override {
        // Two objects are named Girl: /Panel/Girl is the spoken line, and /Girl at the root is
        // what the revealer shows.
        json fields = {{"BoyDialogue", "/Panel/Boy"}, {"GirlDialogue", "/Panel/Girl"}};
        json revealer = {{"type", "girlswalking"}, {"fields", {{"Girl", "/Girl"}}}};
        OpenJson({{"objects",
                   {Node("Panel", {{{"type", "Dialogues_"}, {"fields", fields}}},
                         {Node("Boy", json::array(), json::array(), false),
                          Node("Girl", json::array(), json::array(), false)}),
                    Node("Walker", json::array({revealer})), Node("Girl", json::array(), json::array(), false)}}});
    }
    // Reads each line's own flag, not whether it is visible. After the panel is closed, false
    // therefore means the line itself was switched off and not merely hidden by its parent.
    std::pair<bool, bool> Lines() { return {Object("/Panel/Boy")->activeSelf(), Object("/Panel/Girl")->activeSelf()}; }
};

TEST_F(DialogueTest, TheExchangeShowsTheBoyFromTwoSecondsAndTheGirlAloneFromFour) {
    // The checks stand 0.1 seconds from the changes: at 1.9 seconds just before the first, then at
    // 2.1 and 4.1 just after each.
    Seconds(1.9f);
    EXPECT_EQ(Lines(), std::pair(false, false));
    Seconds(0.2f);
    EXPECT_EQ(Lines(), std::pair(true, false));
    Seconds(2.0f);
    EXPECT_EQ(Lines(), std::pair(false, true));

    Object("/Panel")->SetActive(false);
    EXPECT_EQ(Lines(), std::pair(false, false));
    Object("/Panel")->SetActive(true);
    Seconds(2.1f);
    EXPECT_EQ(Lines(), std::pair(true, false)) << "reopened, it starts over";
}

TEST_F(DialogueTest, AQuickReopeningNeverShowsBothLines) {
    // Closes the panel one second before the girl's turn and reopens it at 3.5 seconds. Were the
    // first run's timing still counting, she would appear at 4 seconds and the boy would join her
    // at 5.5. The six seconds watched cover the whole second exchange.
    Seconds(3.0f);
    Object("/Panel")->SetActive(false);
    Seconds(0.5f);
    Object("/Panel")->SetActive(true);
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        ASSERT_NE(Lines(), std::pair(true, true)) << "at frame " << i;
    }
    EXPECT_EQ(Lines(), std::pair(false, true));
}

TEST_F(DialogueTest, ARevealerShowsItsObjectOnceAfterItsDelay) {
    // The scene sets no delay, so this pins the script's default between 2.3 and 2.5 seconds.
    Seconds(2.3f);
    EXPECT_FALSE(Object("/Girl")->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Object("/Girl")->activeSelf());
    // Switching the walker off hides the girl as well, and switching it on again does not start a
    // second wait.
    Object("/Walker")->SetActive(false);
    EXPECT_FALSE(Object("/Girl")->activeSelf());
    Object("/Walker")->SetActive(true);
    Seconds(5.0f);
    EXPECT_FALSE(Object("/Girl")->activeSelf()) << "one reveal per life";
}

class TouchLookTest : public front_test::FrontTest {
protected:
    void SetUp() override {
        json area = Node("Look", {{{"type", "RectTransform"},
                                   {"fields", {{"anchorMin", {0.3, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                                  {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}}}},
                                  {{"type", "FixedTouchField"}}});
        // At a lookSpeed of 0.1, a drag of 40 pixels turns the view by 4 degrees.
        json player = Node("Player", {{{"type", "MyScripts"}, {"fields", {{"TouchField", "/Canvas/Look"}}}},
                                      {{"type", "FirstPersonController"}, {"fields", {{"lookSpeed", 0.1}}}}});
        OpenJson({{"objects", {Node("Canvas", {{{"type", "Canvas"}}}, json::array({area})), player}}});
        // Runs one frame so that a test's first press does not fall in the scene's very first
        // frame.
        Frames(1);
    }
    glm::vec2 Drag() { return Object("/Canvas/Look")->GetComponent<FixedTouchField>()->TouchDist; }
    float Yaw() { return Object("/Player")->transform().localEulerAngles().y; }
    static constexpr glm::vec2 kLook{1400, 500};  // on the look area
    static constexpr glm::vec2 kStick{200, 200};  // left of it, where the stick is
};

TEST_F(TouchLookTest, AStillTouchGivesNoDragAndLiftingStopsTheTurnAtOnce) {
    input().PressPointer(0, kLook);
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(0, 0));
    input().MovePointer(0, kLook + glm::vec2(40, -10));
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(40, -10));
    EXPECT_NEAR(Yaw(), 4.0f, 0.01f) << "the view turned by this frame's drag";
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(0, 0));
    // The last 20 pixels and the lift reach the same frame, and the lift wins: the yaw stays at 4
    // degrees and does not go on to 6.
    input().MovePointer(0, kLook + glm::vec2(60, -10));
    input().ReleasePointer(0, kLook + glm::vec2(60, -10));
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(0, 0));
    EXPECT_NEAR(Yaw(), 4.0f, 0.01f);
}

TEST_F(TouchLookTest, TheLookFollowsItsOwnFingerWhenAnEarlierFingerLifts) {
    input().PressPointer(0, kStick);  // the stick's finger lands first
    input().PressPointer(1, kLook);
    Frames(1);
    input().ReleasePointer(0, kStick);  // the look finger is now first in the list
    input().MovePointer(1, kLook + glm::vec2(25, 5));
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(25, 5));
    // The look finger keeps id 1 while its place in the list changes, so the field has to follow
    // the id. The drag is then 35 - 25 = 10; following the new finger would give something else.
    input().PressPointer(0, kStick + glm::vec2(300, 0));  // a new finger takes the free id
    input().MovePointer(1, kLook + glm::vec2(35, 5));
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(10, 0));
}

TEST_F(TouchLookTest, TheMouseDragsTheLookWithItsNegativeId) {
    input().PressPointer(engine::Input::kMouseId, kLook);
    // No frame runs between press and move, yet all 30 pixels count, because the drag is measured
    // from where the press landed.
    input().MovePointer(engine::Input::kMouseId, kLook + glm::vec2(-30, 0));
    Frames(1);
    EXPECT_EQ(Drag(), glm::vec2(-30, 0));
}

}  // namespace
