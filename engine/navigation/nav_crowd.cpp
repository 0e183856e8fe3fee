/*
 * Steers a group of walkers over one navigation mesh through Detour's crowd, which searches paths,
 * avoids neighbours and moves the agents. Callers add an agent, give it a target, run the update
 * with the frame's time step and then read position, velocity and progress back by slot. Methods
 * that take a slot check it first, so a number without an active agent is logged and answered with
 * a neutral value. The mesh is held by reference and has to outlive the crowd.
 */
#include "engine/navigation/nav_crowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 2.0f;
// A target that moves this little slides the path's end along instead of
// searching again: chasers ask for a new target every frame.
constexpr float kSlideDistance = 1.0f;
// Sliding can stop at a wall short of the wanted point; a gap of this many metres or more calls
// for a real search.
constexpr float kSlideTolerance = 0.05f;
constexpr int kMaxStraightPath = 256;

// The ranges grow with the clamped radius: at 0.3 m an agent looks 3.6 m around for neighbours and
// 9 m along its path for shortcuts.
dtCrowdAgentParams DetourParams(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::max(0.01f, p.radius);
    d.height = std::max(0.01f, p.height);
    d.maxSpeed = std::max(0.0f, p.speed);
    d.maxAcceleration = std::max(0.0f, p.acceleration);
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (p.avoidObstacles) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return d;
}

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int capacity) : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity) {
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, &mesh.detour())) {
        Log::Error("Navigation crowd of " + std::to_string(capacity) + " agents could not be set up");
        // Zero marks a failed setup: Add, Update and Valid test it before touching crowd_, which
        // may be null here.
        capacity_ = 0;
    }
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

bool NavCrowd::Valid(int slot) const {
    if (slot >= 0 && slot < capacity_ && crowd_->getAgent(slot)->active) return true;
    Log::Error("Navigation crowd has no agent in slot " + std::to_string(slot));
    return false;
}

int NavCrowd::Add(const NavPoint& at, const CrowdAgentParams& params) {
    if (capacity_ == 0) return -1;
    dtCrowdAgentParams p = DetourParams(params);
    // A point too far from the mesh still gets a slot, but the agent's state is then invalid,
    // which OnMesh reports.
    return crowd_->addAgent(&at.position.x, &p);
}

void NavCrowd::Remove(int slot) {
    if (Valid(slot)) crowd_->removeAgent(slot);
}

void NavCrowd::SetParams(int slot, const CrowdAgentParams& params) {
    if (!Valid(slot)) return;
    dtCrowdAgentParams p = DetourParams(params);
    crowd_->updateAgentParameters(slot, &p);
}

void NavCrowd::RequestTarget(int slot, const NavPoint& target) {
    if (!Valid(slot)) return;
    dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
    const float* to = &target.position.x;
    // With a path in use, a target under 1 m from the last one only drags the corridor's end. A
    // move of 0.4 m over open ground ends here; one across a wall leaves the end too far off and
    // falls through to a search.
    if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(agent->targetPos, to) < kSlideDistance &&
        agent->corridor.moveTargetPosition(to, &mesh_.query(), crowd_->getFilter(agent->params.queryFilterType)) &&
        dtVdist(agent->corridor.getTarget(), to) < kSlideTolerance) {
        // Detour replans toward these two fields, so they must follow the moved end or a replan
        // would head for the old target.
        agent->targetRef = agent->corridor.getLastPoly();
        dtVcopy(agent->targetPos, agent->corridor.getTarget());
        return;
    }
    crowd_->requestMoveTarget(slot, dtPolyRef(target.polygon), to);
}

void NavCrowd::ClearTarget(int slot) {
    if (Valid(slot)) crowd_->resetMoveTarget(slot);
}

void NavCrowd::Halt(int slot) {
    if (!Valid(slot)) return;
    crowd_->resetMoveTarget(slot);
    dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
    // Without a target alone the agent would still brake at its acceleration limit; clearing the
    // velocities stops it now.
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
}

void NavCrowd::Update(float dt) {
    if (capacity_ > 0) crowd_->update(dt, nullptr);
}

bool NavCrowd::OnMesh(int slot) const {
    return Valid(slot) && crowd_->getAgent(slot)->state != DT_CROWDAGENT_STATE_INVALID;
}

glm::vec3 NavCrowd::Position(int slot) const { return Valid(slot) ? Vec(crowd_->getAgent(slot)->npos) : glm::vec3(0); }

glm::vec3 NavCrowd::Velocity(int slot) const { return Valid(slot) ? Vec(crowd_->getAgent(slot)->vel) : glm::vec3(0); }

CrowdTarget NavCrowd::Target(int slot) const {
    if (!Valid(slot)) return CrowdTarget::None;
    switch (crowd_->getAgent(slot)->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            return CrowdTarget::Valid;
        case DT_CROWDAGENT_TARGET_FAILED:
            return CrowdTarget::Failed;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return CrowdTarget::Pending;
        default:
            return CrowdTarget::None;
    }
}

std::optional<float> NavCrowd::DistanceToEnd(int slot) const {
    if (!Valid(slot)) return std::nullopt;
    const dtCrowdAgent* agent = crowd_->getAgent(slot);
    if (agent->ncorners == 0) return 0.0f;  // corners this close to the agent are dropped
    // Detour keeps just the next few corners, so without the end flag on the last one the
    // remaining distance is unknown.
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    float distance = 0.0f;
    const float* from = agent->npos;
    for (int i = 0; i < agent->ncorners; ++i) {
        distance += dtVdist(from, &agent->cornerVerts[i * 3]);
        from = &agent->cornerVerts[i * 3];
    }
    return distance;
}

float NavCrowd::PathLength(int slot) const {
    if (!Valid(slot)) return 0.0f;
    const dtCrowdAgent* agent = crowd_->getAgent(slot);
    float points[kMaxStraightPath * 3];
    int count = 0;
    if (dtStatusFailed(mesh_.query().findStraightPath(agent->npos, agent->corridor.getTarget(),
                                                      agent->corridor.getPath(), agent->corridor.getPathCount(), points,
                                                      nullptr, nullptr, &count, kMaxStraightPath)) ||
        count == 0)
        return dtVdist(agent->npos, agent->corridor.getTarget());
    // The first point is the agent's own position and adds nothing; corners 3 m and then 2 m
    // further on give 5.
    float length = 0.0f;
    const float* from = agent->npos;
    for (int i = 0; i < count; ++i) {
        length += dtVdist(from, &points[i * 3]);
        from = &points[i * 3];
    }
    return length;
}

}  // namespace engine
