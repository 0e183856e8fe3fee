#pragma once

namespace engine {

// How finely the walkable area is sampled and for what size of walker. The
// mesh keeps agentRadius clear of walls and blockers.
struct NavBuildSettings {
    float cellSize = 0.15f;   // horizontal sample, metres
    float cellHeight = 0.1f;  // vertical sample, metres
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;   // steps up to this height are walked over
    float agentMaxSlope = 45.0f;  // degrees
    int tileCells = 64;           // cells along a tile's side
};

}  // namespace engine
