#pragma once
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop_test {

// The window's size on the virtual screen.
constexpr int kWidth = 1280, kHeight = 720;

bool OnPath(const std::string& program);

// Runs the game in a window on a virtual screen; the exit status. Given
// `output`, what it prints goes there.
int RunInWindow(std::vector<std::string> args, const std::filesystem::path& output = {});

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, stbi_image_free};
    // Row 0 at the bottom, as the screen rectangles count.
    const unsigned char* At(int x, int yUp) const {
        return rgb.get() + (size_t(height - 1 - yUp) * size_t(width) + size_t(x)) * 3;
    }
    int Brightness(int x, int yUp) const {
        const unsigned char* p = At(x, yUp);
        return (p[0] + p[1] + p[2]) / 3;
    }
};

// The PNG's pixels; no `rgb` when there is none.
Picture LoadPicture(const std::filesystem::path& file);

// Pixels in the middle of the view whose brightness steps sharply from the
// one beside them: the grain, seams and rails of modelled furniture, where
// boxes under the torch give broad even faces.
int Detail(const Picture& picture);

// The mean of |a - b| in brightness over a rectangle (x0..x1, y0..y1 up),
// b read upside down when `turned`.
double MeanDifference(const Picture& a, const Picture& b, int x0, int x1, int y0, int y1, bool turned = false);

}  // namespace desktop_test
