#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;

// Whether a player would see the object: its body's centre (its own first
// collider's, else the first one below it, else its position) lies inside
// the first active camera's view for a screen of that size, and nothing
// solid stands between the camera and it. Empty when seen, else why not.
std::string WhyNotInView(const GameObject& object, glm::vec2 screenSize);

}  // namespace engine
