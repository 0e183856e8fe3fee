#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace engine {

struct CrowdAgentParams {
    float radius, height, speed, acceleration;
    bool avoidObstacles = true;
};

enum class CrowdTarget { None, Pending, Valid, Failed };

// The walkers on one mesh, steered together so that they avoid each other.
// Agents are named by the slot `Add` hands out; a slot outside the crowd is
// reported and ignored.
class NavCrowd {
public:
    NavCrowd(NavMesh& mesh, int capacity);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    // -1 when the crowd is full.
    int Add(const NavPoint& at, const CrowdAgentParams& params);
    void Remove(int slot);
    void SetParams(int slot, const CrowdAgentParams& params);
    void RequestTarget(int slot, const NavPoint& target);
    // Lets the agent slow down and stand.
    void ClearTarget(int slot);
    // Stands at once: no target and no velocity.
    void Halt(int slot);
    void Update(float dt);

    bool OnMesh(int slot) const;
    glm::vec3 Position(int slot) const;
    glm::vec3 Velocity(int slot) const;
    CrowdTarget Target(int slot) const;
    // The distance to the end of the path once the end is among the next
    // corners, else nothing.
    std::optional<float> DistanceToEnd(int slot) const;
    // Along the whole path to its end.
    float PathLength(int slot) const;

private:
    bool Valid(int slot) const;
    NavMesh& mesh_;
    dtCrowd* crowd_;
    int capacity_;
};

}  // namespace engine
