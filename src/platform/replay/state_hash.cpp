/*
 * Reduces the game's state to a list of 32-bit hashes that two runs can compare entry by entry.
 * takeStateSnapshot puts the stored keys and the screen first, then one hash per object in the
 * order forEachObject visits them. describeStateEntry repeats that walk to turn an index back into
 * a name, so both depend on the same order. Changing what is fed to a hash, or in which order,
 * makes existing recordings stop matching.
 */
#include "state_hash.h"

#include <algorithm>
#include <bit>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/ui/event_system.h"

namespace engine {

namespace {

// FNV-1a, 64 bits: simple, and the same on every machine.
class Hasher {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) mValue = (mValue ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void value(const T& v) {
        // Hashes the value's raw bytes, so a type passed here must have no padding and no
        // pointers, which could differ between equal states.
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" would otherwise feed the same bytes.
        value(s.size());
        bytes(s.data(), s.size());
    }
    void json(const nlohmann::json& j) {
        // The type tag keeps values of different kinds apart, and is all that a null contributes.
        value(static_cast<std::uint8_t>(j.type()));
        switch (j.type()) {
        case nlohmann::json::value_t::boolean: value(j.get<bool>()); break;
        case nlohmann::json::value_t::number_integer: value(j.get<std::int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned: value(j.get<std::uint64_t>()); break;
        case nlohmann::json::value_t::number_float: value(std::bit_cast<std::uint64_t>(j.get<double>())); break;
        case nlohmann::json::value_t::string: text(j.get_ref<const std::string&>()); break;
        case nlohmann::json::value_t::array:
            for (const auto& item : j) json(item);
            break;
        case nlohmann::json::value_t::object:
            // nlohmann::json keeps object keys sorted by default, so insertion order does not
            // affect the hash.
            for (const auto& [key, item] : j.items()) {
                text(key);
                json(item);
            }
            break;
        default: break;
        }
    }
    std::uint64_t result() const { return mValue; }
    // Folds the upper half into the lower, so all 64 bits have a say in the 32 kept.
    std::uint32_t folded() const { return static_cast<std::uint32_t>(mValue ^ (mValue >> 32)); }

private:
    std::uint64_t mValue = 0xcbf29ce484222325ull;
};

void hashFields(Hasher& h, const Component& c, const TypeInfo* type) {
    // Goes from the component's own type up through its bases, so inherited fields count too. With
    // no type info nothing is added here.
    for (; type; type = type->base) {
        for (const FieldInfo& field : type->fields) h.json(field.write(c));
    }
}

std::uint32_t objectHash(const SceneObject& o) {
    Hasher h;
    h.text(o.name());
    h.text(o.tag());
    h.value(o.activeSelf());
    const Transform& t = o.transform();
    // These are local values, so moving a parent changes the parent's entry and not its
    // children's.
    h.value(t.localPosition());
    h.value(t.localRotation());
    h.value(t.localScale());
    for (const auto& c : o.components()) {
        const TypeInfo* type = c->typeInfo();
        h.text(type ? type->name : std::string("?"));
        h.value(c->enabled());
        hashFields(h, *c, type);
    }
    return h.folded();
}

void walk(const Transform& t, const std::function<void(const SceneObject&)>& visit) {
    visit(t.object());
    for (const Transform* child : t.children()) walk(*child, visit);
}

// The persistent scene comes first, then the active one, and each parent precedes its children.
// Adding or removing an object shifts the index of every object after it, so one extra object can
// make many entries differ.
void forEachObject(Runtime& runtime, const std::function<void(const SceneObject&)>& visit) {
    for (Scene* scene : {&runtime.persistentScene(), &runtime.activeScene()}) {
        for (const SceneObject* root : scene->roots()) walk(root->transform(), visit);
    }
}

std::uint32_t storedKeysHash(Runtime& runtime) {
    Hasher h;
    if (const SettingsStore* prefs = runtime.services().prefs) {
        auto all = prefs->all();
        // Sorted so that the order in which the store lists its keys does not matter.
        std::sort(all.begin(), all.end());
        for (const auto& [key, value] : all) {
            h.text(key);
            h.value(value);
        }
    }
    return h.folded();
}

// An absent service feeds nothing, so a recording and its replay agree only if both have the same
// services. The screen size counts as well when there is an event system.
std::uint32_t screenHash(Runtime& runtime) {
    Hasher h;
    h.text(runtime.activeSceneName());
    const GameTime& time = runtime.time();
    h.value(time.timeScale());
    h.value(time.gameClock());
    h.value(time.unscaledClock());
    if (ads::AdsSdk* sdk = runtime.services().ads) {
        const ads::ShownAd* shown = sdk->screen().shown();
        h.text(shown ? shown->title : std::string());
    }
    if (const EventSystem* ui = runtime.services().ui) {
        const SceneObject* selected = ui->selectedObject();
        h.text(selected ? selected->name() : std::string());
        h.value(ui->screenSize());
    }
    return h.folded();
}

}  // namespace

std::uint64_t StateSnapshot::total() const {
    Hasher h;
    // The count is hashed ahead of the entries, and the full 64-bit result is kept.
    h.value(entries.size());
    h.bytes(entries.data(), entries.size() * sizeof(std::uint32_t));
    return h.result();
}

StateSnapshot takeStateSnapshot(Runtime& runtime) {
    StateSnapshot s;
    s.entries.reserve(2 + runtime.persistentScene().objectCount() + runtime.activeScene().objectCount());
    // These two positions are fixed: describeStateEntry and the replayer's object counts rely on
    // objects starting at index 2.
    s.entries.push_back(storedKeysHash(runtime));
    s.entries.push_back(screenHash(runtime));
    forEachObject(runtime, [&](const SceneObject& o) { s.entries.push_back(objectHash(o)); });
    return s;
}

std::string describeStateEntry(Runtime& runtime, std::uint32_t index) {
    if (index == 0) return "the stored keys";
    if (index == 1) return "the screen (scene, time scale, clocks, ads shown, selected object)";
    std::uint32_t at = 2;
    std::string found;
    forEachObject(runtime, [&](const SceneObject& o) {
        // The walk cannot stop early, so it counts on to the end after a match. Index 4 is the
        // third object visited; an index past the last object leaves found empty and gets the
        // fallback text.
        if (at++ == index && found.empty()) found = "'" + o.path() + "'";
    });
    return found.empty() ? "object " + std::to_string(index - 2) + " (not in this scene)" : found;
}

}  // namespace engine
