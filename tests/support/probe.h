/*
 * A component that lets tests see which hooks the engine called and in what order, across all
 * objects, since every instance writes to the same journal.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace testing_support {

// Records every lifecycle hook it receives as "<object>.<hook>", in order,
// into one shared journal.
class Probe : public engine::Component {
    HF_COMPONENT(Probe)
public:
    static std::vector<std::string>& Journal() {
        // Outlives any one engine, so ResetProcessState clears it between tests.
        static std::vector<std::string> journal;
        return journal;
    }
    int ticks = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    // Counted per instance and kept out of the journal, so tests comparing journal entries need
    // not allow for fixed steps.
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Tick() { ++ticks; }
    static void RegisterOperations(engine::OperationRegistrar<Probe>& r) { r("Tick", &Probe::Tick); }
    int fixedSteps = 0;

private:
    void Note(const char* hook) { Journal().push_back(gameObject().name + "." + hook); }
};

}  // namespace testing_support
