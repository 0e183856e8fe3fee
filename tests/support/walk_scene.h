#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace testing_support {

// A scene to walk and look about in: a 20 x 20 floor with a wall across it
// (x -6..6 at z 0) between the player "/Player" (z -5, its camera off the
// body's axis) and "/Target" (z 5); "/Far" on a patch of floor apart, out of
// reach; "/Lamp", whose collider hangs well above its origin; the label
// "/Canvas/Score" showing "3/5" and the inactive "/Hidden".
nlohmann::json WalkScene();
// Writes it as the scene "Walk" of a content folder.
void WriteWalkScene(const std::filesystem::path& contentDir);

}  // namespace testing_support
