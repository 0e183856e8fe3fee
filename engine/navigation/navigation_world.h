#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshSource;

// The navigation of the running game: the mesh built when a scene loads from
// the colliders its NavMeshSources mark (and any extra triangles), and the crowd of agents
// walking on it. Reached as Engine::GetSystem<NavigationWorld>().
//
// Agents move once per frame, after Update, by the scaled frame time: a
// destination set in Update counts in the same frame, motion is as smooth as
// the frames, and everything stands while the game is paused.
class NavigationWorld : public System {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    // Takes effect at the next build.
    NavBuildSettings settings;

    // Triangles built into the mesh besides the sources (tests, imported
    // meshes); kept until replaced. The mesh is rebuilt before the next step.
    void SetExtraGeometry(NavGeometry geometry);
    // Builds the whole mesh now.
    void Rebuild();

    bool hasNavMesh() const { return mesh_ != nullptr; }
    int tileCount() const;
    int agentCount() const;  // agents walking in the crowd
    // The nearest point of the mesh within maxDistance of `point`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    // The nearest point of the mesh, however far.
    std::optional<glm::vec3> ClosestPoint(const glm::vec3& point) const;
    // The corners of a walk over the mesh between the points of the mesh
    // nearest to `from` and `to`; nothing when no walk joins them.
    std::optional<std::vector<glm::vec3>> FindPath(const glm::vec3& from, const glm::vec3& to) const;

    void FrameStep(float dt) override;
    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    // The components' side.
    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool Request(NavMeshAgent& agent);
    void Stop(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    bool HasPath(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;

private:
    struct SourceEntry {
        NavMeshSource* source;
        NavBounds bounds;  // where it was when it joined
    };

    NavGeometry CollectGeometry() const;
    void ApplySourceChanges();
    void DropMesh();
    void MakeCrowd();
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    void Prepare(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float dt);
    static void Turn(NavMeshAgent& agent, const glm::vec3& velocity, float dt);
    void SourcesChanged(const NavBounds& area);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    NavGeometry extra_;
    std::vector<SourceEntry> sources_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavBounds> dirty_;
    bool needsBuild_ = false;
    int capacity_;
};

}  // namespace engine
