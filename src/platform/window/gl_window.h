#pragma once
// The desktop window and its GL context, on SDL2. Desktop builds ask for OpenGL 3.3 core (or ES 3.0
// when asked, which is what the Android port runs); if that kind of context cannot be made the other
// one is tried. With SDL_VIDEODRIVER=offscreen it needs no display at all (tests).
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/shader_dialect.h"

struct SDL_Window;

namespace engine {

struct GlWindowOptions {
    std::string title = "farmsim";
    glm::ivec2 size{1280, 720};
    GlDialect dialect = GlDialect::Core33;
    bool hidden = false;
    bool vsync = true;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Initialises SDL's video, opens the window and makes its context current.
    bool open(const GlWindowOptions& options, std::string& outError);
    void close();
    // Destroys the GL context and makes a new one of the same kind on the same window, as a phone
    // does when the app comes back after losing its context; when SDL has already made the new one
    // for this window (it is current and not ours), that one is taken instead. Everything on the
    // GPU is gone after this; the caller rebuilds it. False (with `outError`) if no new context
    // could be made.
    bool recreateContext(std::string& outError);
    bool isOpen() const { return mWindow != nullptr; }

    GlDialect dialect() const { return mDialect; }
    // The size in pixels that GL draws (larger than the window's size on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void setTitle(const std::string& title);
    void swap();
    bool vsyncOn() const { return mVsync; }
    std::string description() const;  // renderer and version, for the log
    SDL_Window* handle() const { return mWindow; }

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    GlDialect mDialect = GlDialect::Core33;
    bool mVsync = false;
    bool mWantVsync = true;
    bool mOwnsVideo = false;
};

}  // namespace engine
