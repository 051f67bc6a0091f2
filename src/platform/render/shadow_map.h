#pragma once
// The sun's shadow map: a depth texture rendered from the sun over a square region around what the
// camera looks at. Its texels snap to a fixed grid in light space so shadows do not shimmer as the
// camera moves.
#include <glm/mat4x4.hpp>

#include "frame_view.h"
#include "gl.h"

namespace engine {

class ShadowMap {
public:
    ~ShadowMap();
    bool init(int size);
    // Fits the light's view to the region the camera sees best, `radius` metres around a point ahead.
    void fit(const FrameView& view, float radius);
    void bindForWriting() const;
    GLuint depthTexture() const { return mDepth; }
    const glm::mat4& lightViewProjection() const { return mLightViewProjection; }
    int size() const { return mSize; }
    float texelMetres() const { return mTexelMetres; }  // the world size of one texel, after fit()

private:
    GLuint mFramebuffer = 0;
    GLuint mDepth = 0;
    int mSize = 0;
    glm::mat4 mLightViewProjection{1.0f};
    float mTexelMetres = 0.0f;
};

}  // namespace engine
