/*
 * Makes the window and its GL context and owns both until destruction. The constructor returns at
 * the first step that fails, and the destructor undoes just the steps that succeeded. DrawableSize
 * and Present pass the window on untested, so they need one to exist.
 */
#include "app/desktop/desktop_window.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace app {

DesktopWindow::DesktopWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("No display for the window: ") + SDL_GetError());
        return;
    }
    video_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws the view into buffers of its own
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        engine::Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        engine::Log::Error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_DisplayMode mode;
    // SDL reports an unknown rate as 0; the application's value then stays as it was.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        engine::Application::displayRefreshRate = mode.refresh_rate;
    // Stored before the call below, which reads it: with vsync off in the settings, SetVsync(true)
    // sets interval 0.
    vsync_ = settings.vsync;
    SetVsync(true);
}

void DesktopWindow::SetVsync(bool on) {
    if (!context_) return;
    // Adaptive sync where the driver has it, plain vsync otherwise.
    if (on && vsync_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on || !vsync_) SDL_GL_SetSwapInterval(0);
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was made for, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

bool DesktopWindow::fullscreen() const {
    // The desktop flag holds several bits, one of them plain full screen's, so the whole mask must
    // match.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::SetFullscreen(bool full) {
    // The shell calls this each time it pumps events; comparing first avoids asking SDL for a mode
    // already in place.
    if (window_ && full != fullscreen()) SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace app
