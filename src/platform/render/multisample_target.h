#pragma once
// Anti-aliasing for the 3D view: the scene is drawn into a multisampled framebuffer of the
// viewport's size and resolved into the default one, where the UI is drawn on top (its text is
// already smooth). This works on any GL 3.3 or ES 3.0 context, whether or not its window was made
// with multisampling. Where the driver offers no multisampled buffers, `ready()` stays false and
// the view is drawn straight to the window.
#include <glm/vec2.hpp>

#include "gl.h"

namespace engine {

class MultisampleTarget {
public:
    ~MultisampleTarget();
    // (Re)makes the buffers when the size or the sample count changed; false if they cannot be made.
    bool ensure(const glm::ivec2& size, int samples);
    bool ready() const { return mFramebuffer != 0; }
    int samples() const { return mSamples; }
    GLuint framebuffer() const { return mFramebuffer; }
    // Copies the resolved picture into `target` (0: the window) and binds that for what follows.
    void resolveInto(GLuint target) const;

private:
    void release();
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepth = 0;
    glm::ivec2 mSize{0, 0};
    int mSamples = 0;
    bool mFailed = false;  // tried at this size and sample count, and failed: do not retry each frame
};

}  // namespace engine
