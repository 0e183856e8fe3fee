#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

// A captured frame, top row first, four bytes (RGBA) a pixel.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Reads the bound framebuffer.
FrameImage ReadFramebuffer(int width, int height);
// Writes the image as a PNG, replacing the file atomically; false (logged) on failure.
bool WritePng(const std::filesystem::path& path, const FrameImage& image);

}  // namespace app
