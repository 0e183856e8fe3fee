#pragma once
#include <filesystem>

namespace testing_support {

// The game's content as links in `folder`, but for the ad network's fill
// table, whose frequency caps are lifted: every screen that asks for an
// interstitial gets one, however long a script has played, and the script
// closes each as a player would. The folder, for --content-dir.
std::filesystem::path ContentWithoutAdCaps(const std::filesystem::path& folder);

}  // namespace testing_support
