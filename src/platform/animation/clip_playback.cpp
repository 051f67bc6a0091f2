#include "clip_playback.h"

#include <cmath>
#include <string_view>

#include "platform/core/log.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/registry/field_codec.h"

namespace engine {

namespace {

// Curves only write numbers, colours and vectors, which never reach for objects or assets.
class NoReferences final : public FieldContext {
public:
    void resolveObject(const std::string&, Assign) override { throw FieldError("an animation cannot set a reference"); }
    std::shared_ptr<Asset> findAsset(std::type_index, const std::string&) override { throw FieldError("an animation cannot set an asset"); }
};

// Colours and vectors share the same positions, so "color.a" and a vector's w both give 3. An
// unknown letter gives -1, which the caller turns into an error.
int partIndex(std::string_view part) {
    if (part == "x" || part == "r") return 0;
    if (part == "y" || part == "g") return 1;
    if (part == "z" || part == "b") return 2;
    if (part == "w" || part == "a") return 3;
    return -1;
}

// Returns an error text, or empty when the value was set.
std::string applyToComponent(SceneObject& object, const AnimationCurve& curve, const std::string& field, int part, bool hasPart,
                             float value) {
    Component* target = nullptr;
    for (const auto& c : object.components()) {
        if (!c->isDestroyed() && c->typeInfo() && c->typeInfo()->isNamedOrDerivesFrom(curve.component)) {
            target = c.get();
            break;
        }
    }
    if (!target) return "'" + object.path() + "' has no " + curve.component;
    const FieldInfo* info = target->typeInfo()->findField(field);
    if (!info) return curve.component + " has no field '" + field + "'";
    // The current value shows which kind of JSON the field expects, so the float from the curve
    // can be converted to match.
    nlohmann::json current = info->write(*target);
    nlohmann::json next;
    if (hasPart) {
        // Also catches a part the field does not have, such as z (index 2) on a vector of two.
        if (!current.is_array() || part < 0 || static_cast<std::size_t>(part) >= current.size()) {
            return "'" + curve.property + "' is not a part of " + curve.component + "." + field;
        }
        // Starts from the current value so the other parts survive: [1, 0.5, 0, 1] with "color.a"
        // at 0.3 becomes [1, 0.5, 0, 0.3].
        next = current;
        next[static_cast<std::size_t>(part)] = value;
    } else if (current.is_boolean()) {
        next = value > 0.5f;
    } else if (current.is_number_integer()) {
        // Rounds to the nearest whole number, so 2.6 is written as 3 instead of being cut to 2.
        next = static_cast<int>(std::lround(value));
    } else {
        next = value;
    }
    NoReferences context;
    info->read(*target, next, context);
    return {};
}

}  // namespace

void ClipPlayback::start(AssetRef<AnimationClip> clip) {
    mClip = std::move(clip);
    mTime = 0.0f;
    mPlaying = mClip != nullptr;
    mFresh = true;
    mCurveFailed.assign(mClip ? mClip->curves.size() : 0, false);
    mSegments.assign(mCurveFailed.size(), 1);
    mTransformCurves.clear();
    mFieldCurves.clear();
    if (!mClip) return;
    mTransforms.bind(*mClip);
    for (std::size_t i = 0; i < mClip->curves.size(); ++i) (mTransforms.handles(i) ? mTransformCurves : mFieldCurves).push_back(i);
}

// Returns true only when a clip ran to its end in this step without an event interrupting it. A
// clip that is looping over a positive length returns false. Negative time counts as zero, so
// playback does not run backwards.
bool ClipPlayback::advance(float seconds, SceneObject& root, Log& log) {
    if (!mPlaying || !mClip) return false;
    // The clip may outlive this playback's checks (a shared asset); keep our own view of it.
    const AssetRef<AnimationClip> clip = mClip;
    const float length = std::max(clip->length, 0.0f);
    const bool includeStart = mFresh;
    mFresh = false;
    float from = mTime;
    float to = mTime + std::max(seconds, 0.0f);
    bool ended = false;
    // A loop needs a positive length, since subtracting zero would never bring the time below the
    // end; a looping clip of length 0 ends like a plain one.
    if (clip->loop && length > 0.0f) {
        bool first = true;
        int laps = 0;
        // With length 1, a step of 0.3 from 0.9 reaches 1.2: events after 0.9 up to 1 fire, then
        // those at 0, then those up to 0.2, where the time stays. At most 100 laps fire their
        // events in one step.
        while (to >= length && laps++ < 100) {
            fireEvents(from, length, first && includeStart, root, log);
            first = false;
            to -= length;
            from = 0.0f;
            // Events at time 0 belong to each new lap.
            fireEvents(0.0f, 0.0f, true, root, log);
            if (!mPlaying || mClip != clip) return false;
        }
        if (to >= length) to = std::fmod(to, length);  // a clip far shorter than a frame: skip the laps
        fireEvents(from, to, first && includeStart, root, log);
        mTime = to;
    } else {
        if (to >= length) {
            to = length;
            ended = true;
        }
        fireEvents(from, to, includeStart, root, log);
        mTime = to;
    }
    // An event may have stopped this playback or started another clip.
    if (!mPlaying || mClip != clip) return false;
    // Runs on the last step too, with the time held at the clip's length, so the final values are
    // written before playback stops.
    applyCurves(root, log);
    if (ended) mPlaying = false;
    return ended;
}

void ClipPlayback::fireEvents(float from, float to, bool includeFrom, SceneObject& root, Log& log) {
    if (mClip->events.empty()) return;  // most clips have none, and then nothing can change mid-walk
    const AssetRef<AnimationClip> clip = mClip;
    for (const AnimationEvent& event : clip->events) {
        const bool due = (event.time > from || (includeFrom && event.time == from)) && event.time <= to;
        if (!due) continue;
        // Components may be added by a call: walk the ones there now.
        std::vector<Component*> receivers;
        for (const auto& c : root.components()) {
            if (!c->isDestroyed() && c->typeInfo() && c->typeInfo()->findMethod(event.method)) receivers.push_back(c.get());
        }
        if (receivers.empty()) {
            log.error("animation event '" + event.method + "' of clip '" + clip->name + "' has no receiver on '" + root.path() + "'");
        }
        for (Component* c : receivers) callMethod(*c, event.method, event.arg.value_or(MethodArg::none()), log);
        if (!mPlaying || mClip != clip) return;
    }
}

void ClipPlayback::applyCurves(SceneObject& root, Log& log) {
    const std::vector<AnimationCurve>& curves = mClip->curves;
    for (const std::size_t i : mTransformCurves) mTransforms.set(i, curves[i].evaluate(mTime, mSegments[i]));
    for (const std::size_t i : mFieldCurves) {
        if (mCurveFailed[i]) continue;
        const AnimationCurve& curve = curves[i];
        const float value = curve.evaluate(mTime, mSegments[i]);
        if (curve.component == "Transform") {  // a bad transform curve: the write below reports it
            mCurveFailed[i] = true;
            continue;
        }
        SceneObject* object = &root;
        if (!curve.path.empty()) {
            Transform* found = root.transform().find(curve.path);
            object = found ? &found->object() : nullptr;
        }
        // Views into the property, not copies: this runs for every curve of every clip, every frame.
        const std::string_view property = curve.property;
        const std::size_t dot = property.find('.');
        const std::string_view field = property.substr(0, dot);
        const bool hasPart = dot != std::string_view::npos;
        const int part = hasPart ? partIndex(property.substr(dot + 1)) : -1;
        std::string problem;
        if (!object) {
            problem = "no object '" + curve.path + "' below '" + root.path() + "'";
        } else {
            try {
                problem = applyToComponent(*object, curve, std::string(field), part, hasPart, value);
            } catch (const FieldError& e) {
                problem = e.what();
            }
        }
        if (!problem.empty()) {
            mCurveFailed[i] = true;
            log.error("animation clip '" + mClip->name + "': " + problem);
        }
    }
    // The transform curves, one write per object and property.
    mTransforms.write(root, mClip->name, log);
}

}  // namespace engine
