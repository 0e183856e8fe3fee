/*
 * Assembles a content folder from symbolic links plus one rewritten file, the fill table.
 */
#include "tests/support/uncapped_content.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"

namespace testing_support {

std::filesystem::path ContentWithoutAdCaps(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Absolute, since a relative link target would be resolved from the folder holding the link.
    const fs::path content = fs::absolute(ContentDir());
    fs::create_directories(folder / "ads");
    // Names already present are left alone, so the same folder can be prepared again.
    for (auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "ads" && !fs::exists(folder / entry.path().filename()))
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    nlohmann::json table = nlohmann::json::parse(std::ifstream(content / "ads" / "fill_table.json"));
    for (auto& [id, slot] : table["slots"].items()) {
        slot.erase("firstSessionDelay");
        slot.erase("minInterval");
    }
    // The temporary stream closes with this statement, so the table is complete on return.
    std::ofstream(folder / "ads" / "fill_table.json") << table.dump(1);
    return folder;
}

}  // namespace testing_support
