/*
 * Pins down the order in which the engine calls components as scenes load, objects switch on and
 * off, and objects die, and also how objects are copied and reparented. The lifecycle tests open a
 * small scene from JSON, whose Probe components append lines such as "A.Awake" to one journal
 * shared by them, then run frames and compare the whole journal. An extra, absent or misplaced
 * call therefore fails a test. The journal keeps growing until cleared, so a test clears it before
 * the step it wants to see alone.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

using testing_support::Probe;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    Journal& journal() { return Probe::Journal(); }
    // C is inactive and D, though active itself, sits under C, so only A and B are live after
    // loading.
    void OpenTree() {
        OpenJson(R"({"objects": [
            {"name": "A", "components": [{"type": "Probe"}], "children": [
                {"name": "B", "components": [{"type": "Probe"}]},
                {"name": "C", "active": false, "components": [{"type": "Probe"}], "children": [
                    {"name": "D", "components": [{"type": "Probe"}]}]}]}]})");
    }
};

TEST_F(LifecycleTest, LoadedSceneAwakensAllThenEnablesThenStartsBeforeFirstUpdate) {
    OpenTree();
    EXPECT_EQ(journal(), (Journal{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
    journal().clear();
    Frames(1);
    EXPECT_EQ(journal(), (Journal{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, ActivatingAnObjectInactiveAtLoadCascadesToItsChildren) {
    OpenTree();
    Frames(1);
    journal().clear();
    Object("/A/C")->SetActive(true);
    EXPECT_EQ(journal(), (Journal{"C.Awake", "D.Awake", "C.OnEnable", "D.OnEnable"}));
    EXPECT_TRUE(Object("/A/C/D")->activeInHierarchy());

    journal().clear();
    // Only A's own flag changes here. C keeps its flag set, which is why C and D come back with A
    // further down.
    Object("/A")->SetActive(false);
    EXPECT_EQ(journal(), (Journal{"A.OnDisable", "B.OnDisable", "C.OnDisable", "D.OnDisable"}));
    EXPECT_TRUE(Object("/A/C")->activeSelf());
    EXPECT_FALSE(Object("/A/C")->activeInHierarchy());

    journal().clear();
    Object("/A")->SetActive(true);  // Awake happens once only
    EXPECT_EQ(journal(), (Journal{"A.OnEnable", "B.OnEnable", "C.OnEnable", "D.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNotEnabledOrUpdated) {
    OpenJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": false}]}]})");
    Frames(2);
    EXPECT_EQ(journal(), (Journal{"A.Awake"}));
    Object("/A")->GetComponent<Probe>()->SetEnabled(true);
    Frames(1);
    // The journal was not cleared, so this also shows that enabling does not repeat Awake.
    EXPECT_EQ(journal(), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    OpenTree();
    Frames(1);
    journal().clear();
    engine::GameObject* a = Object("/A");
    engine->Destroy(*a);
    EXPECT_NE(Object("/A/B"), nullptr);  // still there until the frame ends
    Frames(1);
    // Looked up by path again, because the pointer a is stale once the frame has ended.
    EXPECT_EQ(Object("/A"), nullptr);
    // It still runs that frame; the children inactive at load never woke, so
    // only the live ones are told.
    EXPECT_EQ(journal(), (Journal{"A.Update", "B.Update", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    OpenJson(R"({"objects": [{"name": "Enemy", "active": false, "tag": "Enemy",
                 "components": [{"type": "Probe"}], "children": [{"name": "Eye"}]}]})");
    engine::GameObject* original = Object("/Enemy");
    engine::GameObject* copy = engine->Instantiate(*original, {1, 2, 3}, engine::EulerDegrees({0, 90, 0}));
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    // The original is inactive, yet its copy is live at once and wakes inside Instantiate, with no
    // frame run.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_NE(copy->Find("Eye"), nullptr);
    EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-5f);
    EXPECT_EQ(Probe::Journal(), (Journal{"Enemy(Clone).Awake", "Enemy(Clone).OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    OpenJson(R"({"objects": [{"name": "P", "position": [10, 0, 0]}, {"name": "X", "position": [1, 0, 0]}]})");
    engine::GameObject* p = Object("/P");
    engine::GameObject* x = Object("/X");
    // With true the world position stays at 1, so under a parent at 10 the local one becomes 1 -
    // 10 = -9.
    x->SetParent(p, true);
    EXPECT_EQ(x->path(), "/P/X");
    EXPECT_NEAR(x->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(x->transform().localPosition.x, -9.0f, 1e-5f);
    // With false the local -9 stays, and without a parent it is the world position too.
    x->SetParent(nullptr, false);
    EXPECT_NEAR(x->transform().position().x, -9.0f, 1e-5f);
}

}  // namespace
