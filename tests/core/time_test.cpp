/*
 * Tests what runs on the engine's clock: fixed steps, delayed calls by name, and coroutines,
 * together with events whose handlers leave while being called. The time tests use one Probe in a
 * one-object scene, advance time by frames or seconds, and compare counters. Many set the time
 * scale to zero in between, to show that waiting follows scaled time and stops with it.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

using testing_support::Probe;

namespace {

class TimeTest : public testing_support::EngineTest {
protected:
    // The first call opens the scene, later ones return the same component, so a test can call
    // this freely without resetting its counters.
    Probe& probe() {
        if (!probe_) {
            OpenJson(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
            probe_ = Object("/P")->GetComponent<Probe>();
        }
        return *probe_;
    }
    Probe* probe_ = nullptr;
};

TEST_F(TimeTest, FiftyFixedStepsPerSecondAndNoneWhileTimeStands) {
    Probe& p = probe();
    Frames(1);
    // Taken after one frame, so steps from starting up are not counted.
    int before = p.fixedSteps;
    Seconds(1.0f);
    EXPECT_EQ(p.fixedSteps - before, 50);
    engine->SetTimeScale(0.0f);
    Seconds(1.0f);
    // The count is still 50 because a whole second at scale zero adds no step.
    EXPECT_EQ(p.fixedSteps - before, 50);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_GT(engine::Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(TimeTest, InvocationsRunInScaledTime) {
    Probe& p = probe();
    p.Invoke("Tick", 1.0f);
    p.InvokeRepeating("Tick", 0.0f, 1.0f);
    p.InvokeRepeating("Tick", 0.0f, 1.0f);  // two schedules of one operation both run
    Frames(1);
    // Both repeating calls start with no delay and fire in the first frame. The single call waits
    // a full second.
    EXPECT_EQ(p.ticks, 2);
    engine->SetTimeScale(0.0f);
    Seconds(5.0f);
    EXPECT_EQ(p.ticks, 2);
    engine->SetTimeScale(1.0f);
    Seconds(1.0f);
    // One more second brings both repeats and the single call: 2 + 3 = 5.
    EXPECT_EQ(p.ticks, 5);
    EXPECT_TRUE(p.IsInvoking("Tick"));
    p.CancelInvoke("Tick");
    EXPECT_FALSE(p.IsInvoking());
    Seconds(2.0f);
    EXPECT_EQ(p.ticks, 5);
}

TEST_F(TimeTest, InvokingAnUnknownOperationIsRefusedWithAnError) {
    probe().Invoke("NoSuchThing", 0.0f);
    EXPECT_FALSE(probe().IsInvoking());
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "no operation named \"NoSuchThing\""), 1);
}

TEST_F(TimeTest, InvocationsSurviveDeactivationButNotDestruction) {
    Probe& p = probe();
    p.InvokeRepeating("Tick", 0.5f, 0.5f);
    p.gameObject().SetActive(false);
    Seconds(1.0f);
    // Ticks at 0.5 and 1.0 seconds, although the object is inactive throughout.
    EXPECT_EQ(p.ticks, 2);
    engine->Destroy(p.gameObject());
    Frames(1);
    EXPECT_FALSE(engine->IsInvoking(p, ""));
}

// The coroutine keeps the reference while it is suspended, so the counter must outlive it.
engine::Routine Count(int& steps) {
    ++steps;  // runs at start
    co_await engine::NextFrame{};
    ++steps;
    co_await engine::WaitForSeconds{1.0f};
    ++steps;
}

TEST_F(TimeTest, RoutinesWaitInScaledTimeAndFrames) {
    int steps = 0;
    probe().StartCoroutine(Count(steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    engine->SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_EQ(steps, 2);
    engine->SetTimeScale(1.0f);
    Seconds(0.9f);
    EXPECT_EQ(steps, 2);
    // 0.9 seconds fell short of the wait; 0.2 more passes 1.0.
    Seconds(0.2f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine->routineCount(), 0u);
}

engine::Routine Until(bool& flag, int& done) {
    co_await engine::WaitUntil{[&] { return flag; }};
    ++done;
}

TEST_F(TimeTest, RoutinesStopByHandleAllAtOnceAndOnDeactivation) {
    bool flag = false;
    int done = 0;
    // Two routines from one function wait on the same flag, so a stop that went by function and
    // not by handle would end both and leave done at 0.
    auto a = probe().StartCoroutine(Until(flag, done));
    auto b = probe().StartCoroutine(Until(flag, done));
    probe().StopCoroutine(a);
    EXPECT_FALSE(engine->IsRunning(a));
    EXPECT_TRUE(engine->IsRunning(b));
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);

    flag = false;
    probe().StartCoroutine(Until(flag, done));
    probe().gameObject().SetActive(false);  // deactivation ends the object's routines
    flag = true;
    probe().gameObject().SetActive(true);
    Frames(2);
    // The flag is set and the object active again, yet done stays 1: the routine was ended, not
    // paused.
    EXPECT_EQ(done, 1);

    probe().gameObject().SetActive(false);
    // On an inactive object the start is refused with an empty handle and an error.
    EXPECT_FALSE(probe().StartCoroutine(Until(flag, done)));
    EXPECT_EQ(LoggedContaining(engine::LogLevel::Error, "Coroutine couldn't be started"), 1);
}

engine::Routine Child(int& order) {
    co_await engine::WaitForSeconds{0.5f};
    // Each routine appends a digit: the child makes 0 into 1, then the parent makes 1 into 12. The
    // other order would give 21.
    order = order * 10 + 1;
}
engine::Routine Parent(Probe& p, int& order) {
    co_await engine::WaitForRoutine{p.StartCoroutine(Child(order))};
    order = order * 10 + 2;
}

TEST_F(TimeTest, ARoutineCanWaitForAnother) {
    int order = 0;
    probe().StartCoroutine(Parent(probe(), order));
    Seconds(1.0f);
    EXPECT_EQ(order, 12);
}

struct Listener {
    int calls = 0;
    engine::Event<int>* event = nullptr;
    void OnRaise(int) {
        ++calls;
        // Changes the subscriber list while Raise is still going through it, which must neither
        // skip nor repeat the other handler.
        event->Unsubscribe(this, &Listener::OnRaise);
    }
};

TEST(EventTest, HandlersMayUnsubscribeThemselvesWhileRaised) {
    engine::Event<int> event;
    Listener self;
    self.event = &event;
    int other = 0;
    event.Subscribe(&self, &Listener::OnRaise);
    auto token = event.Subscribe([&](int v) { other += v; });
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(self.calls, 1);
    // 2 + 3 = 5: the second handler got both values, though the first one left during the first
    // raise.
    EXPECT_EQ(other, 5);
    event.Unsubscribe(token);
    event.Raise(4);
    EXPECT_EQ(other, 5);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
