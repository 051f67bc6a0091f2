#include "gl_window.h"

#include <SDL.h>

#include "platform/render/gl.h"

namespace engine {

namespace {

void requestContext(GlDialect dialect) {
    SDL_GL_ResetAttributes();
    if (dialect == GlDialect::Es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D view is drawn into an offscreen target with depth of its own (for
    // its anti-aliasing), and only its colour and the UI reach the window; a depth buffer the size
    // of the screen would be memory for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

GlWindow::~GlWindow() { close(); }

bool GlWindow::open(const GlWindowOptions& options, std::string& outError) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Touches arrive as touches; the event system gets no mouse copies of them.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Android's back key reaches the game as a key (SDLK_AC_BACK) instead of closing the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            outError = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        mOwnsVideo = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const GlDialect order[2] = {options.dialect, options.dialect == GlDialect::Core33 ? GlDialect::Es30 : GlDialect::Core33};
    for (const GlDialect dialect : order) {
        requestContext(dialect);
        mWindow =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
        if (!mWindow) {
            outError = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        mContext = SDL_GL_CreateContext(mWindow);
        if (mContext) {
            mDialect = dialect;
            break;
        }
        outError = std::string("cannot make a ") + dialectName(dialect) + " context: " + SDL_GetError();
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (!mContext) {
        close();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    mWantVsync = options.vsync;
    mVsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

bool GlWindow::recreateContext(std::string& outError) {
    if (!mWindow) {
        outError = "no window";
        return false;
    }
    // On a phone SDL has already made the new context when it says the device was reset (and made
    // it current): that one is taken, the lost one let go. A second one would leak SDL's.
    void* current = SDL_GL_GetCurrentContext();
    if (current && current != mContext && SDL_GL_GetCurrentWindow() == mWindow) {
        if (mContext) SDL_GL_DeleteContext(mContext);
        mContext = current;
        mVsync = mWantVsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!mWantVsync) SDL_GL_SetSwapInterval(0);
        return true;
    }
    if (mContext) SDL_GL_DeleteContext(mContext);
    requestContext(mDialect);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        outError = std::string("cannot make a new ") + dialectName(mDialect) + " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    mVsync = mWantVsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!mWantVsync) SDL_GL_SetSwapInterval(0);
    return true;
}

void GlWindow::close() {
    if (mContext) SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    mOwnsVideo = false;
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    if (mWindow) SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
    return {w, h};
}

void GlWindow::setTitle(const std::string& title) {
    if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
}

void GlWindow::swap() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

std::string GlWindow::description() const {
    if (!mContext) return "no context";
    const auto text = [](GLenum name) {
        // glGetString returns null on failure, and building a string from null is undefined.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION) + " (" + dialectName(mDialect) + " shaders)";
}

}  // namespace engine
