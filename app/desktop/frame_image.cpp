/*
 * Reads the current framebuffer into a top-down RGBA image and encodes such images as PNG files.
 * An image without area means nothing was read, and WritePng refuses it.
 */
#include "app/desktop/frame_image.h"

#include <stb_image_write.h>

#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"

namespace app {

FrameImage ReadFramebuffer(int width, int height) {
    FrameImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    // The flip below needs rows exactly width * 4 bytes apart; at alignment 8, a 3-pixel row of 12
    // bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom up.
    const size_t row = size_t(width) * 4;
    // At height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + long(size_t(y) * row), image.rgba.begin() + long(size_t(y + 1) * row),
                         image.rgba.begin() + long(size_t(height - 1 - y) * row));
    // Blending can leave alpha below 255, which would make the PNG see-through.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::filesystem::path& path, const FrameImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        engine::Log::Error("No frame to write to " + path.string());
        return false;
    }
    // The PNG is encoded in memory first, so a failed encoding never touches the file at path.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        engine::Log::Error("The frame could not be encoded as PNG for " + path.string());
        return false;
    }
    auto failure = engine::Files::WriteAtomic(path, png);
    if (failure) {
        engine::Log::Error("The screenshot could not be written to " + path.string() + ": " + failure.reason());
        return false;
    }
    return true;
}

}  // namespace app
