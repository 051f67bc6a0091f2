/*
 * Keeps a multisampled colour and depth framebuffer and resolves it to one sample a pixel.
 * ensure() comes first and may run every frame, since the remembered size, sample count and
 * failure make a repeated request cheap; the scene is then drawn into framebuffer() and
 * resolveInto() copies it out.
 */
#include "multisample_target.h"

#include <algorithm>

namespace engine {

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteRenderbuffers(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
}

bool MultisampleTarget::ensure(const glm::ivec2& size, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparison: with 8 asked for and 4 possible, mSamples holds 4, and
    // comparing the raw 8 would rebuild every frame.
    samples = std::min(samples, static_cast<int>(most));
    if (size == mSize && samples == mSamples && (ready() || mFailed)) return ready();
    release();
    mSize = size;
    mSamples = samples;
    // Assumed failed until the framebuffer proves complete, so each early return is remembered.
    mFailed = true;
    if (samples < 2 || size.x <= 0 || size.y <= 0) return false;
    glGenRenderbuffers(1, &mColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    mFailed = false;
    return true;
}

void MultisampleTarget::resolveInto(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Colour alone is copied, so later drawing into the target cannot test against the scene's
    // depth.
    glBlitFramebuffer(0, 0, mSize.x, mSize.y, 0, 0, mSize.x, mSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine
