#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs the program (looked up on PATH) with its arguments, no shell between,
// and waits for it; its exit status, -1 when it could not be started or did
// not exit. Given `output`, the program's standard output and error go there.
int RunProgram(std::vector<std::string> args, const std::filesystem::path& output = {});

}  // namespace testing_support
