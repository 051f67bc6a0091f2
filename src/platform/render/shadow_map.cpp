#include "shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace engine {

ShadowMap::~ShadowMap() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mDepth) glDeleteTextures(1, &mDepth);
}

bool ShadowMap::init(int size) {
    mSize = size;
    glGenTextures(1, &mDepth);
    glBindTexture(GL_TEXTURE_2D, mDepth);
    // Float depth: a software rasteriser compares it as stored, where 24-bit depth is unpacked and
    // scaled on each of the sixteen texels a lit pixel's filter reads (the same memory).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mDepth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::fit(const FrameView& view, float radius) {
    const glm::vec3 toSun = glm::normalize(view.environment.towardSun);
    // The region centres on the ground a little ahead of the camera.
    glm::vec3 focus = view.cameraPosition + view.cameraForward * radius * 0.6f;
    focus.y = std::min(focus.y, view.cameraPosition.y);
    // A sun almost overhead is nearly parallel to Y, which would leave lookAtLH no usable cross
    // product, so Z becomes up.
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depthRange = radius * 4.0f;
    // The eye is the world origin, so this only rotates, and the texel grid does not travel with
    // the camera.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), -toSun, up);
    // Snap the focus to whole texels in light space.
    glm::vec4 focusLight = lightView * glm::vec4(focus, 1.0f);
    // Radius 64 and size 1024 give 0.125 m texels; a focus x of 10.3 is 82.4 texels, floored to
    // 82, which is 10.25.
    const float texel = 2.0f * radius / static_cast<float>(mSize);
    mTexelMetres = texel;
    focusLight.x = std::floor(focusLight.x / texel) * texel;
    focusLight.y = std::floor(focusLight.y / texel) * texel;
    const glm::mat4 projection = glm::orthoLH_NO(focusLight.x - radius, focusLight.x + radius, focusLight.y - radius, focusLight.y + radius,
                                                 focusLight.z - depthRange * 0.5f, focusLight.z + depthRange * 0.5f);
    mLightViewProjection = projection * lightView;
}

// The viewport changes too, so the caller must set its own framebuffer and viewport again
// afterwards.
void ShadowMap::bindForWriting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, mSize, mSize);
}

}  // namespace engine
