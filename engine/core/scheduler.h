#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

// The engine's clock as the scheduler reads it.
struct FrameClock {
    int frame = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
};

// Timed invocations of components' operations and the routines they started.
// The engine fires and resumes them at their fixed points of the frame.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& target, std::string_view operation, double due, float period);
    void CancelInvoke(const Component& target, std::string_view operation);
    bool IsInvoking(const Component& target, std::string_view operation) const;
    void FireInvocations(double now);

    // Runs the routine up to its first wait.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeRoutines(const FrameClock& clock);
    size_t routineCount() const { return routines_.size(); }

    // A component going away takes its invocations and routines with it.
    void Forget(const Component& component);
    // Ends every routine at once, without waiting for the next frame.
    void Clear();

private:
    struct Invocation {
        Component* target;
        std::string operation;
        double due;
        float period;  // < 0: once
        bool cancelled = false;
    };
    struct RoutineSlot {
        RoutineHandle handle;
        Component* owner;
        Routine::Handle frame;
        bool running = false;
        bool finished = false;
    };

    void ResumeRoutine(RoutineSlot& slot);
    bool Ready(const RoutineSlot& slot, const FrameClock& clock) const;

    std::vector<Invocation> invocations_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;  // stable while routines start routines
    std::uint64_t nextRoutine_ = 1;
};

}  // namespace engine
