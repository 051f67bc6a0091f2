#pragma once
// The transform side of a playing clip: its curves on localPosition, localEulerAngles and localScale,
// gathered per object and property, so that a bone's three Euler curves cost one rotation change a
// frame (one decomposition at most, one notice to physics) instead of three, and the objects the
// curves name are looked up once rather than by path every frame.
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "animation_clip.h"
#include "platform/object/handle.h"

namespace engine {

class Log;
class SceneObject;

class TransformChannels {
public:
    // Takes the Transform curves of `clip`; the others are left to the caller.
    void bind(const AnimationClip& clip);
    // True when curve `index` of the bound clip is a transform curve this set handles (a valid one:
    // an invalid one is reported by write(), once).
    bool handles(std::size_t index) const { return index < mCurveChannel.size() && mCurveChannel[index] >= 0; }
    // The value curve `index` has this frame.
    void set(std::size_t index, float value);
    // Writes what changed to the objects below `root`; a missing object or a bad property is logged
    // once and its curves are skipped until the clip is started again.
    void write(SceneObject& root, const std::string& clipName, Log& log);

private:
    enum class Property { Position, EulerAngles, Scale };

    struct Channel {
        std::string path;  // below the animated object; empty: the object itself
        Property property = Property::Position;
        std::array<bool, 3> animated{};
        glm::vec3 values{0.0f};
        Ref<SceneObject> target;
        bool failed = false;
        // The Euler angles last written and the rotation they made: while nothing else turned the
        // object, these are its angles, with no decomposition of the quaternion (nor its rounding).
        bool hasWritten = false;
        glm::quat written{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 writtenEuler{0.0f};
    };

    SceneObject* resolve(Channel& channel, SceneObject& root);  // looks the channel's object up by its path
    template <class Same>
    static bool takeAnimatedParts(const Channel& channel, glm::vec3& v, Same same);
    static void writePosition(Channel& channel, SceneObject& object);
    static void writeEulerAngles(Channel& channel, SceneObject& object);
    static void writeScale(Channel& channel, SceneObject& object);

    std::vector<Channel> mChannels;
    std::vector<int> mCurveChannel;      // per curve of the clip: its channel, or -1
    std::vector<int> mCurvePart;         // per curve: x, y or z
    std::vector<std::string> mProblems;  // bad transform curves, reported at the first write
};

}  // namespace engine
