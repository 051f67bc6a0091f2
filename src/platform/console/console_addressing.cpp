#include "console_addressing.h"

#include <algorithm>
#include <vector>

#include "console_values.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace engine {

namespace {

constexpr std::size_t kNone = std::string_view::npos;
// No registered type or field has a longer name, and no list a longer entry number: longer text
// is refused without being looked up (or copied), which keeps a resolution linear.
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kLongestEntry = 20;

// A name as a message shows it: whole, unless it is far longer than any real one.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 200;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown - 3)) + "...";
}

// The longest "A/B/C" path (or name) of an object in `scene`: no longer text can name one.
std::size_t longestPath(const Scene& scene) {
    std::size_t longest = 0;
    std::vector<std::pair<const Transform*, std::size_t>> pending;
    for (const SceneObject* root : scene.roots()) pending.emplace_back(&root->transform(), 0);
    while (!pending.empty()) {
        const auto [transform, parentLength] = pending.back();
        pending.pop_back();
        const std::size_t length = parentLength + (parentLength > 0 ? 1 : 0) + transform->object().name().size();
        longest = std::max(longest, length);
        for (std::size_t i = 0; i < transform->childCount(); ++i) pending.emplace_back(transform->child(i), length);
    }
    return longest;
}

}  // namespace

// One PATH or TARGET of a line, resolved. A PATH that names no object may be TARGET.FIELD[.N]; a
// field's name and an entry's number hold no dot, so the target ends at one of the last two dots,
// and a TARGET's type (which holds no dot either) follows its last colon. Each PATH this can reach
// ends at a colon of the text: those are resolved once each, from the first colon on, so every
// step finds what it needs already known and does a bounded amount of work.
class ConsoleAddressing::Resolution {
public:
    Resolution(const ConsoleAddressing& addressing, std::string_view text)
        : mAddressing(addressing),
          mRuntime(addressing.mRuntime),
          mText(text),
          mPreviousDot(text.size() + 1, kNone),
          mPreviousColon(text.size() + 1, kNone),
          mObjects(text.size() + 1),
          mObjectKnown(text.size() + 1, false),
          mComponents(text.size() + 1),
          mComponentKnown(text.size() + 1, false) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            mPreviousDot[i + 1] = text[i] == '.' ? i : mPreviousDot[i];
            mPreviousColon[i + 1] = text[i] == ':' ? i : mPreviousColon[i];
        }
        mLongestPath = std::max(longestPath(mRuntime.activeScene()), longestPath(mRuntime.persistentScene()));
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ':') object(i, nullptr);
        }
    }

    // The object the text up to `end` names; with `why`, the reason when there is none.
    SceneObject* object(std::size_t end, std::string* why) {
        if (!why && mObjectKnown[end]) return mObjects[end];
        const std::string_view path = mText.substr(0, end);
        SceneObject* found = nullptr;
        if (!path.empty() && path.size() <= mLongestPath) {
            found = mRuntime.activeScene().find(path);
            if (!found) found = mRuntime.persistentScene().find(path);
        }
        std::string fieldWhy;
        const std::size_t last = mPreviousDot[end];
        const std::size_t beforeLast = last == kNone ? kNone : mPreviousDot[last];
        for (const std::size_t dot : {beforeLast, last}) {
            if (found || dot == kNone || dot == 0 || dot + 1 >= end) continue;
            Component* holder = component(dot, nullptr);
            if (!holder) continue;
            const std::size_t entryDot = dot == beforeLast ? last : kNone;
            const std::string_view field = mText.substr(dot + 1, (entryDot == kNone ? end : entryDot) - dot - 1);
            std::optional<std::string_view> entry;
            if (entryDot != kNone) entry = mText.substr(entryDot + 1, end - entryDot - 1);
            found = mAddressing.followField(*holder, field, entry, why ? &fieldWhy : nullptr);
        }
        mObjects[end] = found;
        mObjectKnown[end] = true;
        if (!found && why) *why = fieldWhy.empty() ? "no object '" + shown(path) + "'" : fieldWhy;
        return found;
    }

    // The component the text up to `end` names as a TARGET.
    Component* component(std::size_t end, std::string* why) {
        if (!why && mComponentKnown[end]) return mComponents[end];
        Component* found = findComponent(end, why);
        mComponents[end] = found;
        mComponentKnown[end] = true;
        return found;
    }

private:
    Component* findComponent(std::size_t end, std::string* why) {
        const std::size_t colon = mPreviousColon[end];
        const std::size_t typeStart = colon == kNone ? 0 : colon + 1;
        const std::string_view typeText = mText.substr(typeStart, end - typeStart);
        const TypeInfo* type = typeText.size() <= kLongestName ? mRuntime.registry().find(std::string(typeText)) : nullptr;
        if (!type) {
            if (why) *why = "unknown component type '" + shown(typeText) + "'";
            return nullptr;
        }
        if (colon == kNone) {
            Component* found = mAddressing.findComponentOfType(*type);
            if (!found && why) *why = "no " + type->name + " in the loaded scenes";
            return found;
        }
        SceneObject* o = object(colon, why);
        if (!o) return nullptr;
        Component* found = componentOfType(*o, *type);
        if (!found && why) *why = "'" + shown(mText.substr(0, colon)) + "' has no " + type->name;
        return found;
    }

    const ConsoleAddressing& mAddressing;
    Runtime& mRuntime;
    std::string_view mText;
    std::vector<std::size_t> mPreviousDot;    // [i]: the last '.' before position i
    std::vector<std::size_t> mPreviousColon;  // [i]: the last ':' before position i
    std::size_t mLongestPath = 0;
    std::vector<SceneObject*> mObjects;
    std::vector<bool> mObjectKnown;
    std::vector<Component*> mComponents;
    std::vector<bool> mComponentKnown;
};

SceneObject& ConsoleAddressing::object(const std::string& path) const {
    std::string why;
    if (SceneObject* o = Resolution(*this, path).object(path.size(), &why)) return *o;
    throw ScriptError(why);
}

Component& ConsoleAddressing::component(const std::string& target) const {
    std::string why;
    if (Component* c = Resolution(*this, target).component(target.size(), &why)) return *c;
    throw ScriptError(why);
}

std::string ConsoleAddressing::typeName(const Component& component) {
    return component.typeInfo() ? component.typeInfo()->name : std::string("component");
}

const FieldInfo& ConsoleAddressing::field(const Component& component, const std::string& name) {
    const FieldInfo* info = component.typeInfo() ? component.typeInfo()->findField(name) : nullptr;
    if (!info) throw ScriptError(typeName(component) + " has no field '" + name + "'");
    return *info;
}

bool ConsoleAddressing::isReferenceField(const FieldInfo& field) {
    // List prefixes are peeled off one at a time (8 characters each), so "list of list of object"
    // is judged as "object".
    std::string type = field.typeName;
    while (type.rfind("list of ", 0) == 0) type = type.substr(8);
    return type == "object" || type == "transform" || type.rfind("component ", 0) == 0;
}

Component* ConsoleAddressing::findComponentOfType(const TypeInfo& type) const {
    Component* inScene = mRuntime.activeScene().findComponent(type);
    Component* kept = mRuntime.persistentScene().findComponent(type);
    // The active scene goes first, so it wins when both candidates are on active objects, and
    // again below when neither is. The result is null when both scenes lack the type.
    for (Component* c : {inScene, kept}) {
        if (c && c->gameObject().activeInHierarchy()) return c;
    }
    return inScene ? inScene : kept;
}

SceneObject* ConsoleAddressing::followField(Component& holder, std::string_view fieldName, std::optional<std::string_view> entry,
                                            std::string* why) const {
    const auto fail = [why](const std::string& reason) -> SceneObject* {
        if (why) *why = reason;
        return nullptr;
    };
    const FieldInfo* info =
        holder.typeInfo() && fieldName.size() <= kLongestName ? holder.typeInfo()->findField(std::string(fieldName)) : nullptr;
    if (!info) return why ? fail(typeName(holder) + " has no field '" + shown(fieldName) + "'") : nullptr;
    const std::string label = typeName(holder) + "." + info->name;
    if (!isReferenceField(*info)) return why ? fail(label + " (" + info->typeName + ") is not a reference") : nullptr;
    const auto index = entry && entry->size() <= kLongestEntry ? parseInteger(*entry) : std::nullopt;
    if (entry && !index && !why) return nullptr;  // no entry of any list, whatever the field holds
    // The written value gives the layout (which entries are empty); an identity re-pointing pass
    // hands over the referenced objects themselves, in the same order, so objects that share a path
    // (copies under one parent) stay apart.
    const nlohmann::json written = info->write(holder);
    std::vector<SceneObject*> targets;
    RefRemap collect;
    collect.object = [&targets](SceneObject* o) {
        targets.push_back(o);
        return o;
    };
    collect.component = [&targets](Component* c) {
        targets.push_back(&c->gameObject());
        return c;
    };
    if (info->remap) info->remap(holder, collect);

    if (!written.is_array()) {
        if (entry) return fail(label + " is not a list");
        if (written.is_null() || targets.empty()) return fail(label + " is empty");
        return targets.front();
    }
    if (!entry) return fail(label + " is a list; name an entry (" + label + ".0)");
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= written.size()) {
        return why ? fail("'" + shown(*entry) + "' is not an entry of " + label + " (it has " + std::to_string(written.size()) + ")")
                   : nullptr;
    }
    if (!written[*index].is_string()) return fail(label + "." + std::string(*entry) + " is empty");
    std::size_t filled = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(*index); ++i) {
        if (written[i].is_string()) ++filled;
    }
    if (filled >= targets.size()) return fail(label + "." + std::string(*entry) + " is empty");
    return targets[filled];
}

}  // namespace engine
