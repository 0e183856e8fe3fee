#pragma once
#include <SDL.h>

#include <string>

namespace app {

struct WindowSettings {
    std::string title = "Hushfall";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool vsync = true;
};

// The SDL window with its OpenGL 3.3 core context. When either cannot be
// made, open() is false and the reason has been logged.
class DesktopWindow {
public:
    explicit DesktopWindow(const WindowSettings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool open() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // In pixels, which may differ from window units on high-density screens.
    void DrawableSize(int& width, int& height) const;
    bool fullscreen() const;
    void SetFullscreen(bool full);
    // Off, a frame goes up without waiting for the screen's refresh; on, as
    // the settings asked.
    void SetVsync(bool on);
    void Present();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool video_ = false;
    bool vsync_ = true;
};

}  // namespace app
