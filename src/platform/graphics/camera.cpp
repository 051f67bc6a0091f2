#include "camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace engine {

glm::mat4 Camera::viewMatrix() const {
    // The camera's own axes without its scale: the view of a scaled parent must not stretch.
    const Transform& t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

Camera* findRenderCamera(Runtime& runtime) {
    Camera* best = nullptr;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (Camera* c : scene->componentsOfType<Camera>()) {
            if (c->isActiveAndEnabled() && (!best || c->depth >= best->depth)) best = c;
        }
    }
    return best;
}

}  // namespace engine
