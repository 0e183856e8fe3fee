// The preferences file: any bytes give a set of preferences, every getter
// answers, and what a setter stores reads back.
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "fuzz/fuzz_support.h"

namespace PlayerPrefs = engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    fuzz::FreshDataDir();
    fuzz::Require(!engine::Files::WriteAtomic(PlayerPrefs::FilePath(), text), "the input is written as the file");

    // Every key the file names, read as each kind; the last one is also stored as a value.
    std::string lastKey;
    std::string failure;
    auto parsed = engine::ParseLimitedJson(text, PlayerPrefs::fileLimits, failure);
    if (parsed && parsed->is_object())
        for (auto& item : parsed->items()) {
            lastKey = item.key();
            PlayerPrefs::GetInt(lastKey);
            PlayerPrefs::GetFloat(lastKey);
            PlayerPrefs::GetString(lastKey);
        }

    PlayerPrefs::SetInt("fuzz.int", 7);
    PlayerPrefs::SetString("fuzz.text", lastKey);
    const std::string kept = PlayerPrefs::GetString("fuzz.text");
    PlayerPrefs::Reload();
    fuzz::Require(PlayerPrefs::GetInt("fuzz.int") == 7, "a stored int reads back from the file");
    fuzz::Require(PlayerPrefs::GetString("fuzz.text") == kept, "a stored text reads back from the file");
    return 0;
}
