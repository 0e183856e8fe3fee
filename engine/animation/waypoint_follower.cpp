/*
 * Walks an object along marker objects by spending a distance budget of speed times deltaTime in
 * each step. Advance covers as many whole legs as the budget pays for, calls NextTarget after each
 * marker it reaches or skips, then writes the position once and turns towards the last leg that
 * had any length. target_ and finished_ carry the progress from step to step; once finished_ is
 * set, Advance returns at once.
 */
#include "engine/animation/waypoint_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-5f;

// Forward (+Z) along the heading, kept upright.
glm::quat Facing(const glm::vec3& heading) {
    // The heading must not be zero, or normalize divides by zero; Advance checks its length before
    // turning.
    glm::vec3 d = glm::normalize(heading);
    float yaw = std::atan2(d.x, d.z);
    // A positive turn about X tips +Z downwards, hence the minus: a heading of (0, 1, 0) gives a
    // pitch of -90 degrees. The clamp keeps a rounding error just above 1 from making asin return
    // NaN.
    float pitch = -std::asin(glm::clamp(d.y, -1.0f, 1.0f));
    return EulerDegrees(glm::degrees(glm::vec3(pitch, yaw, 0.0f)));
}
}  // namespace

void WaypointFollower::Reflect(Fields& f) {
    f("waypoints", waypoints);
    f("speed", speed, {0, 1000});
    f("loop", loop);
    f("turnSpeed", turnSpeed, {0, 100000});
}

void WaypointFollower::Advance(float deltaTime) {
    if (finished_ || speed <= 0.0f || deltaTime <= 0.0f) return;
    const int count = int(waypoints.size());
    if (count == 0) return errors_.Report("WaypointFollower on \"" + gameObject().path() + "\" has no waypoints");
    if (target_ >= count) target_ = 0;  // the list was shortened

    glm::vec3 position = transform().position();
    glm::vec3 heading(0.0f);
    // At speed 5 and a step of 0.1 s the budget is 0.5: a marker 0.2 away is reached and the other
    // 0.3 goes into the next leg.
    float budget = speed * deltaTime, travelled = 0.0f;
    bool sawMarker = false;
    // At most one round of the path per frame: a path whose markers all lie
    // on one spot would otherwise never use the budget up.
    for (int hop = 0; hop < count && budget > 0.0f; ++hop) {
        if (GameObject* marker = waypoints[size_t(target_)]) {
            sawMarker = true;
            glm::vec3 to = marker->transform().position() - position;
            float distance = glm::length(to);
            if (distance > kEpsilon) heading = to;
            if (distance > budget) {
                // Here distance is greater than a positive budget, so the division is defined and
                // the factor stays below 1.
                position += to * (budget / distance);
                travelled += budget;
                budget = 0.0f;
                break;
            }
            position += to;
            travelled += distance;
            budget -= distance;
        } else {
            errors_.Report("WaypointFollower on \"" + gameObject().path() + "\": waypoint " + std::to_string(target_) +
                           " is not set; it is skipped");
        }
        // False only at the last marker of a path that does not loop; what is left of the budget
        // is dropped there.
        if (!NextTarget()) break;
    }
    // Unset markers alone do not count as one spot, and neither does a finished path, which may
    // also end with budget left.
    if (sawMarker && budget > 0.0f && travelled <= kEpsilon && !finished_)
        errors_.Report("WaypointFollower on \"" + gameObject().path() + "\": its waypoints lie on one spot");
    transform().SetPosition(position);
    if (glm::length(heading) > kEpsilon) TurnTowards(heading, deltaTime);
}

bool WaypointFollower::NextTarget() {
    if (target_ + 1 < int(waypoints.size())) {
        ++target_;
        return true;
    }
    if (loop) {
        target_ = 0;
        return true;
    }
    finished_ = true;
    return false;
}

void WaypointFollower::TurnTowards(const glm::vec3& heading, float deltaTime) {
    glm::quat desired = Facing(heading);
    glm::quat current = transform().rotation();
    if (turnSpeed <= 0.0f) return transform().SetRotation(desired);
    // q and -q are the same rotation, so abs picks the shorter way round. A dot product of 0.7071
    // gives 2 * 45 = 90 degrees; min keeps acos within its range.
    float angle = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, desired))));
    float maxStep = glm::radians(turnSpeed * deltaTime);
    // At 180 degrees per second a 0.1 s step allows 18 degrees, so a 90 degree turn slerps by 0.2.
    // An angle of 0 takes the first branch and is never divided by.
    transform().SetRotation(angle <= maxStep ? desired : glm::slerp(current, desired, maxStep / angle));
}

}  // namespace engine
