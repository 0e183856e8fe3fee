/*
 * Checks when a trigger volume reports bodies entering and leaving, and who hears of it. The
 * fixture sets a recorder on a cage; the tests bring props to it by falling, by being moved and by
 * being switched off and on, then compare the counts after some frames have run.
 */
#include "engine/core/engine.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A cage volume standing on the floor, 2 units high.
    TriggerTest() {
        Floor();
        cage = Box("Cage", {0, 1, 0}, {2, 2, 2});
        cage->isTrigger = true;
        cageLog = cage->gameObject().AddComponent<TriggerRecorder>();
    }
    // A body of its own whose collider sits on a child, as authored props often are.
    engine::GameObject* Prop(const std::string& name, glm::vec3 position, bool kinematic) {
        engine::GameObject* prop = Make(name, position);
        // The rigidbody goes on the parent and the collider on its child, so reports have to find
        // their way from one to the other.
        prop->AddComponent<engine::Rigidbody>()->isKinematic = kinematic;
        Box(name + "Mesh", position, {0.4f, 0.4f, 0.4f}, prop);
        return prop;
    }
    engine::BoxCollider* cage = nullptr;
    TriggerRecorder* cageLog = nullptr;
};

TEST_F(TriggerTest, DroppedBodyFallsIntoTheVolumeAndEntersOnce) {
    engine::GameObject* meat = Prop("Meat", {0, 5, 0}, false);
    auto* meatLog = meat->AddComponent<TriggerRecorder>();
    auto* partLog = meat->GetChild(0)->AddComponent<TriggerRecorder>();

    Seconds(3);
    EXPECT_NEAR(meat->transform().position().y, 0.2f, 0.05f) << "it lies on the floor";
    EXPECT_EQ(cageLog->entered, 1);
    // The cage is told of the child's collider, not of the object that holds the body.
    EXPECT_EQ(cageLog->lastOther, meat->GetChild(0)->GetComponent<engine::Collider>());
    EXPECT_EQ(meatLog->entered, 1) << "the body's object hears of it";
    EXPECT_EQ(meatLog->lastOther, cage);
    EXPECT_EQ(partLog->entered, 1) << "and so does the collider's own";
    EXPECT_EQ(cageLog->exited, 0);
}

TEST_F(TriggerTest, LeavingAndComingBackReportsEachTime) {
    engine::GameObject* dog = Prop("polySurface1", {5, 1, 0}, true);
    // The move is seen once frames have run, so every step runs three before the counts are read.
    auto step = [&](glm::vec3 where) {
        dog->transform().SetPosition(where);
        Frames(3);
    };
    step({0, 1, 0});
    EXPECT_EQ(cageLog->entered, 1);
    // The prop now spans y 1.0 to 1.4, still within the cage's 0 to 2.
    step({0, 1.2f, 0});
    EXPECT_EQ(cageLog->entered, 1) << "moving about inside is no new entry";
    step({5, 1, 0});
    EXPECT_EQ(cageLog->exited, 1);
    step({0, 1, 0});
    EXPECT_EQ(cageLog->entered, 2);

    // Taken out by deactivation: no exit, and a new entry on return.
    dog->SetActive(false);
    Frames(3);
    dog->SetActive(true);
    Frames(3);
    EXPECT_EQ(cageLog->exited, 1);
    EXPECT_EQ(cageLog->entered, 3);
}

TEST_F(TriggerTest, ColliderWithoutABodyReportsNothing) {
    // It sits wholly inside the cage, so the missing rigidbody is what keeps the count at zero.
    Box("Stone", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    Frames(10);
    EXPECT_EQ(cageLog->entered, 0);
}

// A handler that hides what entered must not upset the reports still due.
class Hider : public engine::Component {
    HF_COMPONENT(Hider)
public:
    // Switches off the whole prop through its body's object, not just the child with the collider.
    void OnTriggerEnter(engine::Collider& other) override { other.bodyObject().SetActive(false); }
};

TEST_F(TriggerTest, HandlersMayHideWhatEntered) {
    cage->gameObject().AddComponent<Hider>();
    engine::GameObject* a = Prop("A", {0, 1, 0}, true);
    // A spans y 0.8 to 1.2 and B 1.3 to 1.7, so both are inside the cage from the start, and
    // hiding one must not lose the report of the other.
    engine::GameObject* b = Prop("B", {0, 1.5f, 0}, true);
    Frames(3);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(cageLog->entered, 2);
    // More frames show that the hidden props are not reported again.
    Frames(3);
    EXPECT_EQ(cageLog->entered, 2);
}

}  // namespace
}  // namespace physics_test
