/*
 * Keeps the navigation mesh in step with its sources and moves the agents over it with a crowd.
 * Sources that come or go only mark areas or ask for a build; FrameStep applies that first, then
 * prepares the agents, updates the crowd and copies the results to the transforms. An agent's
 * slot_ is its place in the current crowd, or -1 while it stands off the mesh. Dropping the mesh
 * or remaking the crowd voids every slot, after which Place hands out new ones. The wish for a
 * destination lives on the agent and so survives this.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {
namespace {

constexpr int kFirstCapacity = 64;
constexpr int kMaxCapacity = 4096;
constexpr float kMaxFrame = 0.1f;  // a longer stall is not caught up
constexpr float kMaxStep = 1.0f / 30.0f;
// The least arrival distance, so that an agent with a stoppingDistance of 0 can still arrive.
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMovedTolerance = 1e-3f;
const glm::vec3 kPlacementReach{2.0f, 4.0f, 2.0f};

std::string Named(const NavMeshAgent& agent) { return "NavMeshAgent on \"" + agent.gameObject().path() + "\""; }

// A stopped agent gets a speed of 0 and keeps its slot and target, so it can go on later without a
// new request.
CrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    return {agent.radius, agent.height, agent.isStopped ? 0.0f : agent.speed, agent.acceleration};
}

// Avoidance keeps clear of the mesh's edges as if they were walls, so an
// agent bound for a point on the edge would creep toward it for ever. Within
// the distance where it slows down it goes straight in.
bool OnFinalApproach(const NavCrowd& crowd, int slot, const NavMeshAgent& agent) {
    if (crowd.Target(slot) != CrowdTarget::Valid) return false;
    auto left = crowd.DistanceToEnd(slot);
    // With a radius of 0.5, the last 1.0 of the path counts as the final approach.
    return left && *left <= 2.0f * agent.radius;
}

}  // namespace

NavigationWorld::NavigationWorld() : capacity_(kFirstCapacity) {}
// Defined here, where the included headers make NavCrowd and NavMesh complete types, as destroying
// them requires.
NavigationWorld::~NavigationWorld() = default;

// ---------------------------------------------------------------- the mesh

void NavigationWorld::SetExtraGeometry(NavGeometry geometry) {
    extra_ = std::move(geometry);
    // Nothing is built yet; the next FrameStep does it, so several changes in one frame cost one
    // build.
    needsBuild_ = true;
}

NavGeometry NavigationWorld::CollectGeometry() const {
    NavGeometry geometry;
    geometry.Append(extra_);
    for (auto& entry : sources_) entry.source->AddTo(geometry);
    return geometry;
}

// Without walkable ground there is no mesh and no crowd, and the agents keep a slot of -1.
// DropMesh has cleared needsBuild_ by then, so the build is not tried again each frame but only
// after another change.
void NavigationWorld::Rebuild() {
    DropMesh();
    mesh_ = NavMesh::Build(CollectGeometry(), settings);
    if (!mesh_) {
        if (!agents_.empty()) Log::Warning("Navigation: there is no walkable ground; the agents stand still");
        return;
    }
    MakeCrowd();
}

// Pending source changes go with the mesh: whatever comes next builds anew.
void NavigationWorld::DropMesh() {
    needsBuild_ = false;
    dirty_.clear();
    for (NavMeshAgent* agent : agents_) {
        agent->slot_ = -1;
        agent->velocity_ = glm::vec3(0.0f);
    }
    // The crowd was made on the mesh, so it goes first.
    crowd_.reset();
    mesh_.reset();
}

// A source of no known extent (its colliders came after it) rebuilds it all.
void NavigationWorld::SourcesChanged(const NavBounds& area) {
    if (mesh_ && !area.empty())
        dirty_.push_back(area);
    else
        needsBuild_ = true;
}

void NavigationWorld::ApplySourceChanges() {
    // A full build covers the marked areas too, and DropMesh clears them.
    if (needsBuild_) return Rebuild();
    if (dirty_.empty()) return;
    // mesh_ exists here: areas are marked only while there is a mesh and are cleared with it.
    // dirty_ is emptied before the agents are placed, because Place takes a filled list to mean
    // that ground is still to come and holds back its warning.
    if (!mesh_->RebuildTiles(CollectGeometry(), std::exchange(dirty_, {}))) return Rebuild();
    // New ground may have come under agents that stood off the mesh.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->slot_ < 0) Place(*agents_[i]);
}

void NavigationWorld::AddSource(NavMeshSource& source) {
    for (auto& entry : sources_)
        if (entry.source == &source) return;
    // The bounds are kept with the entry, so that removal marks the area recorded here even if the
    // object has moved or lost its colliders since.
    NavBounds bounds = source.bounds();
    sources_.push_back({&source, bounds});
    SourcesChanged(bounds);
}

void NavigationWorld::RemoveSource(NavMeshSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](auto& e) { return e.source == &source; });
    if (it == sources_.end()) return;
    // Copied out because erasing the entry invalidates the iterator.
    NavBounds bounds = it->bounds;
    sources_.erase(it);
    SourcesChanged(bounds);
}

int NavigationWorld::tileCount() const { return mesh_ ? mesh_->tileCount() : 0; }

std::optional<glm::vec3> NavigationWorld::SamplePosition(const glm::vec3& point, float maxDistance) const {
    // Written this way round, the test turns away NaN as well as negative distances.
    if (!mesh_ || !(maxDistance >= 0.0f)) return std::nullopt;
    auto found = mesh_->Nearest(point, glm::vec3(maxDistance));
    // The reach is given per axis, so a point off by (1, 1, 1) could pass for a maxDistance of 1
    // although it is 1.73 away.
    if (!found || glm::distance(found->position, point) > maxDistance) return std::nullopt;
    return found->position;
}

std::optional<glm::vec3> NavigationWorld::ClosestPoint(const glm::vec3& point) const {
    if (!mesh_) return std::nullopt;
    auto found = mesh_->NearestAnywhere(point);
    return found ? std::optional(found->position) : std::nullopt;
}

NavPath NavigationWorld::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    if (!mesh_) return {};
    // Both ends snap to the mesh with no limit on distance, so the path may start or end well away
    // from the points asked for.
    auto start = mesh_->NearestAnywhere(from), end = mesh_->NearestAnywhere(to);
    if (!start || !end) return {};
    return mesh_->FindPath(*start, *end);
}

// ---------------------------------------------------------------- scenes and frames

void NavigationWorld::SceneLoaded(Scene&) { Rebuild(); }

// The scene's agents and sources leave right after; the next scene builds anew.
void NavigationWorld::SceneUnloading(Scene&) { DropMesh(); }

// Source changes are applied even when dt is 0, so the mesh stays current while time stands still.
void NavigationWorld::FrameStep(float dt) {
    ApplySourceChanges();
    if (!crowd_ || !(dt > 0.0f)) return;
    dt = std::min(dt, kMaxFrame);
    for (size_t i = 0; i < agents_.size(); ++i) Prepare(*agents_[i]);
    // Long frames are split into equal steps: a dt of 0.05 gives 1.5, rounded up to 2 steps of
    // 0.025.
    int steps = int(std::ceil(dt / kMaxStep));
    for (int i = 0; i < steps; ++i) crowd_->Update(dt / float(steps));
    for (NavMeshAgent* agent : agents_) Follow(*agent, dt);
}

// Before the crowd moves: take up outside moves and changed fields.
void NavigationWorld::Prepare(NavMeshAgent& agent) {
    // placedAt_ is the position this class last saw or set, so a larger difference means that
    // something else moved the transform.
    bool moved = glm::distance(agent.transform().position(), agent.placedAt_) > kMovedTolerance;
    if (agent.slot_ < 0) {
        // Place records the position even when it fails, so an agent standing still off the mesh
        // is not searched for again each frame.
        if (moved) Place(agent);
        return;
    }
    if (moved || !crowd_->OnMesh(agent.slot_)) {
        // Taking the agent out and adding it again keeps its destination, which Place then
        // requests anew.
        Unplace(agent);
        Place(agent);
        if (agent.slot_ < 0) return;
    }
    CrowdAgentParams params = ParamsOf(agent);
    params.avoidObstacles = !(agent.wantsDestination_ && OnFinalApproach(*crowd_, agent.slot_, agent));
    crowd_->SetParams(agent.slot_, params);
    if (!agent.wantsDestination_) return;
    switch (crowd_->Target(agent.slot_)) {
        case CrowdTarget::Failed:
            Log::Warning(Named(agent) + " found no path to its destination");
            // Dropping the wish together with the target makes the warning appear once and not
            // every frame.
            agent.wantsDestination_ = false;
            crowd_->ClearTarget(agent.slot_);
            break;
        case CrowdTarget::None:
            Request(agent);
            break;  // the mesh changed under the target
        default:
            break;
    }
}

// After the crowd moved: the transform follows, and arrival stops the agent dead.
void NavigationWorld::Follow(NavMeshAgent& agent, float dt) {
    if (agent.slot_ < 0) return;
    glm::vec3 position = crowd_->Position(agent.slot_);
    agent.transform().SetPosition(position);
    // Recorded along with the transform; otherwise Prepare would take the crowd's own movement for
    // one from outside.
    agent.placedAt_ = position;
    agent.velocity_ = crowd_->Velocity(agent.slot_);
    Turn(agent, agent.velocity_, dt);
    if (!agent.wantsDestination_ || crowd_->Target(agent.slot_) != CrowdTarget::Valid) return;
    auto left = crowd_->DistanceToEnd(agent.slot_);
    if (left && *left <= std::max(agent.stoppingDistance, kArrivalTolerance)) {
        crowd_->Halt(agent.slot_);
        agent.wantsDestination_ = false;
        agent.velocity_ = glm::vec3(0.0f);
    }
}

// Agents stand upright and face where they go, turning at angularSpeed.
void NavigationWorld::Turn(NavMeshAgent& agent, const glm::vec3& velocity, float dt) {
    // Below a speed of about 0.001 the direction means nothing, so the agent keeps facing as it
    // did.
    if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-6f || !(agent.angularSpeed > 0.0f)) return;
    glm::vec3 forward = agent.transform().forward();
    float have = glm::degrees(std::atan2(forward.x, forward.z));
    float want = glm::degrees(std::atan2(velocity.x, velocity.z));
    float most = agent.angularSpeed * dt;
    // The remainder takes the short way round: from 170 to -170 the difference of -340 becomes 20.
    // With an angularSpeed of 120 and a dt of 0.1 the turn is held to 12, giving 182.
    float yaw = have + std::clamp(std::remainder(want - have, 360.0f), -most, most);
    agent.transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---------------------------------------------------------------- agents

void NavigationWorld::MakeCrowd() {
    // Slots of the old crowd mean nothing in the new one, and Place skips agents that still hold
    // one. The capacity doubles until the agents fit, so 100 agents take it from 64 to 128, and it
    // never shrinks.
    for (NavMeshAgent* agent : agents_) agent->slot_ = -1;
    crowd_.reset();
    while (capacity_ < int(agents_.size()) && capacity_ < kMaxCapacity) capacity_ *= 2;
    crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity_);
    for (size_t i = 0; i < agents_.size(); ++i) Place(*agents_[i]);
}

void NavigationWorld::Place(NavMeshAgent& agent) {
    if (!crowd_ || agent.slot_ >= 0) return;
    glm::vec3 at = agent.transform().position();
    agent.placedAt_ = at;
    auto point = mesh_->Nearest(at, kPlacementReach);
    if (!point) {
        // Ground still to be built (a house shown this frame) is tried again once it is.
        const bool meshPending = needsBuild_ || !dirty_.empty();
        // Warns once per agent; being placed or joining again resets this.
        if (!agent.warnedOffMesh_ && !meshPending)
            Log::Warning(Named(agent) + " is not close enough to the navigation mesh");
        agent.warnedOffMesh_ = agent.warnedOffMesh_ || !meshPending;
        return;
    }
    int slot = crowd_->Add(*point, ParamsOf(agent));
    if (slot < 0) {
        // A capacity of 0 means that the crowd has no room at all, so making a larger one is not
        // tried.
        if (capacity_ >= kMaxCapacity || crowd_->capacity() == 0) {
            Log::Error("Navigation crowd is full at " + std::to_string(crowd_->capacity()) + " agents; " +
                       Named(agent) + " stands still");
            return;
        }
        capacity_ *= 2;
        // MakeCrowd calls Place again for each agent. This ends because the capacity doubles each
        // time and stops at kMaxCapacity.
        return MakeCrowd();  // places this agent too
    }
    agent.slot_ = slot;
    agent.warnedOffMesh_ = false;
    // The agent snaps onto the mesh, and recording the same point keeps the snap from counting as
    // an outside move.
    agent.transform().SetPosition(point->position);
    agent.placedAt_ = point->position;
    if (agent.wantsDestination_) Request(agent);
}

// Leaves the destination and the wish for it alone, so that a later Place can resume the journey.
void NavigationWorld::Unplace(NavMeshAgent& agent) {
    if (crowd_ && agent.slot_ >= 0) crowd_->Remove(agent.slot_);
    agent.slot_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
}

// Joining twice has no effect. Without a crowd the agent just waits in the list until MakeCrowd
// places it.
void NavigationWorld::Join(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.warnedOffMesh_ = false;
    Place(agent);
}

void NavigationWorld::Leave(NavMeshAgent& agent) {
    Unplace(agent);
    std::erase(agents_, &agent);
}

int NavigationWorld::agentCount() const {
    return int(std::count_if(agents_.begin(), agents_.end(), [](auto* a) { return a->slot_ >= 0; }));
}

// A destination the agent cannot take yet waits until it is placed.
bool NavigationWorld::Request(NavMeshAgent& agent) {
    // True here means that the destination is accepted and waiting, not that a path exists.
    if (!crowd_ || agent.slot_ < 0) return true;
    auto target = mesh_->NearestAnywhere(agent.destination_);
    if (!target) {
        Log::Warning(Named(agent) + " has a destination with no navigation mesh near it");
        agent.wantsDestination_ = false;
        return false;
    }
    // The outcome is read later through Target: Prepare handles failure and Follow handles
    // arrival.
    crowd_->RequestTarget(agent.slot_, *target);
    return true;
}

void NavigationWorld::Stop(NavMeshAgent& agent) {
    // wantsDestination_ is not touched here. While it stays true, Prepare finds no target and
    // requests the destination again, so a lasting stop needs it cleared as well.
    if (crowd_ && agent.slot_ >= 0) crowd_->ClearTarget(agent.slot_);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    // The old destination is dropped even if the warp then fails.
    agent.wantsDestination_ = false;
    bool joined = std::find(agents_.begin(), agents_.end(), &agent) != agents_.end();
    if (!crowd_ || !joined) {
        // Without a crowd to check against, the position is taken as given and snaps to the mesh
        // once the agent is placed.
        agent.transform().SetPosition(position);
        agent.placedAt_ = position;
        return true;
    }
    auto point = mesh_->Nearest(position, kPlacementReach);
    // Checked before the agent gives up its slot, so a failed warp leaves it standing where it
    // was.
    if (!point) {
        Log::Warning(Named(agent) + " cannot be warped: no navigation mesh near the point");
        return false;
    }
    // Place ignores an agent that holds a slot, so the old one has to go first.
    Unplace(agent);
    agent.transform().SetPosition(point->position);
    Place(agent);
    return true;
}

bool NavigationWorld::HasPath(const NavMeshAgent& agent) const {
    return crowd_ && agent.slot_ >= 0 && agent.wantsDestination_ && crowd_->Target(agent.slot_) == CrowdTarget::Valid;
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.wantsDestination_) return 0.0f;
    // Infinity means that a destination is wanted but has no valid path yet, which keeps waiting
    // apart from the 0 of an agent with nowhere to go.
    if (!HasPath(agent)) return std::numeric_limits<float>::infinity();
    return crowd_->PathLength(agent.slot_);
}

}  // namespace engine
