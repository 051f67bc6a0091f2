/*
 * Turns a clip's Transform curves into at most one transform write per path and property each
 * frame. bind sorts the curves into channels, set stores a curve's current value in its channel,
 * and write finds the objects and passes on the parts that differ. bind has to come first, and set
 * may only be given curves that handles accepts, since it uses their channel number as an index
 * unchecked. A channel that failed stays out until the next bind.
 */
#include "transform_channels.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "platform/core/log.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

// True when two angles in degrees are the same turn, within a ten-thousandth of a degree. Most
// pairs differ by less than a full turn, which needs no division.
bool sameAngle(float a, float b) {
    constexpr float kTolerance = 1e-4f;
    const float apart = std::abs(a - b);
    if (apart < kTolerance) return true;
    if (apart < 360.0f - kTolerance) return false;
    // For angles about a full turn or more apart: 725 and 5 leave 0, the same turn, while 450 and
    // 0 leave 90.
    return std::abs(std::remainder(a - b, 360.0f)) < kTolerance;
}

int transformAxis(std::string_view part) {
    if (part == "x") return 0;
    if (part == "y") return 1;
    if (part == "z") return 2;
    return -1;
}

}  // namespace

void TransformChannels::bind(const AnimationClip& clip) {
    mChannels.clear();
    mProblems.clear();
    mCurveChannel.assign(clip.curves.size(), -1);
    mCurvePart.assign(clip.curves.size(), -1);
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        if (curve.component != "Transform") continue;
        const std::string_view property = curve.property;
        const std::size_t dot = property.find('.');
        const std::string_view field = property.substr(0, dot);
        const int part = dot == std::string_view::npos ? -1 : transformAxis(property.substr(dot + 1));
        Property kind;
        if (field == "localPosition") {
            kind = Property::Position;
        } else if (field == "localEulerAngles") {
            kind = Property::EulerAngles;
        } else if (field == "localScale") {
            kind = Property::Scale;
        } else {
            // The curve keeps channel -1, so handles() turns it down and no channel ever waits for
            // its value.
            mProblems.push_back("Transform has no animatable '" + std::string(field) + "'");
            continue;
        }
        if (part < 0) {
            mProblems.push_back("Transform properties need .x, .y or .z");
            continue;
        }
        // Curves with the same path and property share a channel: localEulerAngles.x and
        // localEulerAngles.z of one object give a single channel with parts 0 and 2 animated and
        // part 1 not.
        std::size_t c = 0;
        while (c < mChannels.size() && !(mChannels[c].property == kind && mChannels[c].path == curve.path)) ++c;
        if (c == mChannels.size()) {
            mChannels.emplace_back();
            mChannels.back().path = curve.path;
            mChannels.back().property = kind;
        }
        mChannels[c].animated[static_cast<std::size_t>(part)] = true;
        mCurveChannel[i] = static_cast<int>(c);
        mCurvePart[i] = part;
    }
}

void TransformChannels::set(std::size_t index, float value) {
    mChannels[static_cast<std::size_t>(mCurveChannel[index])].values[mCurvePart[index]] = value;
}

SceneObject* TransformChannels::resolve(Channel& channel, SceneObject& root) {
    SceneObject* found = &root;
    if (!channel.path.empty()) {
        Transform* t = root.transform().find(channel.path);
        found = t ? &t->object() : nullptr;
    }
    channel.target = found;
    // The remembered rotation may belong to another object, so the next Euler write has to read
    // the angles afresh.
    channel.hasWritten = false;
    return found;
}

void TransformChannels::write(SceneObject& root, const std::string& clipName, Log& log) {
    for (const std::string& problem : mProblems) log.error("animation clip '" + clipName + "': " + problem);
    mProblems.clear();
    for (Channel& channel : mChannels) {
        if (channel.failed) continue;
        SceneObject* object = channel.target.get();
        // Still where the path led (not moved out from under the animated object), or found again.
        if (!object || !object->transform().isChildOf(root.transform())) object = resolve(channel, root);
        if (!object) {
            channel.failed = true;
            log.error("animation clip '" + clipName + "': no object '" + channel.path + "' below '" + root.path() + "'");
            continue;
        }
        switch (channel.property) {
        case Property::Position: writePosition(channel, *object); break;
        case Property::EulerAngles: writeEulerAngles(channel, *object); break;
        case Property::Scale: writeScale(channel, *object); break;
        }
    }
}

// Puts the channel's animated parts into `v`; true when one of them was not already there. A value
// the transform already has is not written again: a held pose then costs no transform change (and
// nothing for physics to follow).
template <class Same>
bool TransformChannels::takeAnimatedParts(const Channel& channel, glm::vec3& v, Same same) {
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        // Parts without a curve keep what the caller read from the object, so a clip on
        // localPosition.y alone leaves x and z as they are.
        if (!channel.animated[i] || same(v[i], channel.values[i])) continue;
        v[i] = channel.values[i];
        changed = true;
    }
    return changed;
}

void TransformChannels::writePosition(Channel& channel, SceneObject& object) {
    Transform& t = object.transform();
    glm::vec3 p = t.localPosition();
    if (takeAnimatedParts(channel, p, std::equal_to<float>())) t.setLocalPosition(p);
}

void TransformChannels::writeScale(Channel& channel, SceneObject& object) {
    Transform& t = object.transform();
    glm::vec3 s = t.localScale();
    if (takeAnimatedParts(channel, s, std::equal_to<float>())) t.setLocalScale(s);
}

void TransformChannels::writeEulerAngles(Channel& channel, SceneObject& object) {
    Transform& t = object.transform();
    const auto same = [](float a, float b) { return sameAngle(a, b); };
    // Compared exactly: once anything else has changed the rotation, the remembered angles no
    // longer describe it and are read from the transform again.
    const bool untouched = channel.hasWritten && t.localRotation() == channel.written;
    // One rotation has many Euler triples, so angles read back may differ from those written;
    // starting from the written ones keeps the parts that have no curve steady.
    glm::vec3 e = untouched ? channel.writtenEuler : t.localEulerAngles();
    if (takeAnimatedParts(channel, e, same)) {
        t.setLocalEulerAngles(e);
    } else if (untouched) {
        return;  // a held pose: the object still has what was written
    }
    // Also reached without a write, when the animated parts already matched angles just read;
    // remembering them spares the next frame that reading.
    channel.hasWritten = true;
    // Read back after the write, so that the next frame's exact comparison is against the value
    // the transform itself reports.
    channel.written = t.localRotation();
    channel.writtenEuler = e;
}

}  // namespace engine
