#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views.
//
// World axes: x right, y up, z forward. Euler angles are degrees, composed as R = Ry(y) * Rx(x) * Rz(z)
// and read back in [0, 360). Rotations are GLM quaternions.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "handle.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

// Euler helpers shared by transforms, tweens and the scene loader.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);  // each angle in [0, 360)
float wrapDegrees(float degrees);                    // into [0, 360)

class Transform {
public:
    explicit Transform(SceneObject& owner) : mOwner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return mOwner; }
    LifeToken lifeToken() const;

    // Local space (relative to the parent).
    const glm::vec3& localPosition() const { return mLocalPosition; }
    void setLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return mLocalRotation; }
    void setLocalRotation(const glm::quat& rotation);
    glm::vec3 localEulerAngles() const { return eulerFromQuat(mLocalRotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
    const glm::vec3& localScale() const { return mLocalScale; }
    void setLocalScale(const glm::vec3& scale);

    // World space.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void setRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;
    void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformDirection(const glm::vec3& localDirection) const { return rotation() * localDirection; }
    glm::vec3 inverseTransformDirection(const glm::vec3& worldDirection) const;
    glm::vec3 transformPoint(const glm::vec3& localPoint) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& worldPoint) const;

    // Rotates by Euler degrees about the object's own axes or the world axes.
    void rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    void translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    // Turns +z toward target, keeping `worldUp` as close to up as possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy. Parents are transforms of other objects; setParent keeps the world pose by default.
    Transform* parent() const { return mParent; }
    void setParent(Transform* newParent, bool keepWorldPose = true);
    std::size_t childCount() const { return mChildren.size(); }
    Transform* child(std::size_t index) const { return index < mChildren.size() ? mChildren[index] : nullptr; }
    const std::vector<Transform*>& children() const { return mChildren; }
    // A direct child by name, or a path of names "A/B/C" below this transform.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;

private:
    friend class SceneObject;
    void detachFromParent();
    void changed();

    SceneObject& mOwner;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
};

}  // namespace engine
