#include "tests/desktop/window_run.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace desktop_test {
namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::error_code ignored;
        if (fs::exists(fs::path(dirs.substr(start, end - start)) / program, ignored)) return true;
        start = end + 1;
    }
    return false;
}

int RunInWindow(std::vector<std::string> args, const fs::path& output) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window run loads the system's GL driver and D-Bus, which leave
    // allocations behind at exit; leak checks belong to the in-process tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    // Test programs run side by side: each looks for a free display from a
    // number of its own, so two never race for the same one.
    const std::string firstDisplay = std::to_string(100 + getpid() % 20000);
    // The authority file is ours: xvfb-run's own folder for it is removed
    // while its server still runs, which now and then fails and turns the
    // game's exit status into xvfb-run's 5.
    testing_support::TempDir authority;
    args.insert(args.begin(),
                {"xvfb-run", "-a", "-n", firstDisplay, "-f", (authority.path() / "Xauthority").string(), "-s",
                 "-screen 0 " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", HF_HUSHFALL});
    return testing_support::RunProgram(args, output);
}

Picture LoadPicture(const fs::path& file) {
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

int Detail(const Picture& picture) {
    int n = 0;
    for (int y = kHeight / 2 - 200; y < kHeight / 2 + 150; ++y)
        for (int x = kWidth / 2 - 300; x < kWidth / 2 + 300; ++x)
            n += std::abs(picture.Brightness(x, y) - picture.Brightness(x + 2, y)) > 14;
    return n;
}

double MeanDifference(const Picture& a, const Picture& b, int x0, int x1, int y0, int y1, bool turned) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += std::abs(a.Brightness(x, y) - b.Brightness(x, turned ? b.height - 1 - y : y));
    return sum / double((x1 - x0) * (y1 - y0));
}

}  // namespace desktop_test
