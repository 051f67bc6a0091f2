#pragma once
// Turns blueprints into scene objects on the main thread: objects, components, field values, then
// the references, once every object of the file exists. Problems are collected, not thrown; the
// caller rejects the whole file if there are any.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/registry/field_codec.h"
#include "scene_blueprint.h"

namespace engine {

class AssetLibrary;
class Component;
class Scene;
class SceneObject;

class SceneBuilder : public FieldContext {
public:
    // `topFile` is the file being loaded; problems found inside the prefabs it uses say where they were placed.
    SceneBuilder(Scene& scene, AssetLibrary& assets, const FileBlueprint& topFile, ProblemList& problems);

    // Builds one root entry of a file (a scene root, or a prefab's root when `file` is a prefab).
    SceneObject& buildRoot(const ObjectSpec& spec, const FileBlueprint& file, SceneObject* parent);
    // Resolves every reference read so far. Call once, after the last buildRoot.
    void resolveReferences();
    // On success in a live scene, switches the new roots on (their Awake runs now); on failure,
    // removes them at the end of the frame without any hook having run.
    void finish(bool success);
    const std::vector<SceneObject*>& roots() const { return mRoots; }

    void resolveObject(const std::string& path, Assign assign) override;
    std::shared_ptr<Asset> findAsset(std::type_index type, const std::string& name) override;

private:
    // Which file a value was written in, and where its relative references start.
    struct Origin {
        const FileBlueprint* file = nullptr;
        SceneObject* scopeRoot = nullptr;  // the prefab instance's root; null for scene paths
    };
    // What is being read, for the messages and to drop references that a later "set" replaced.
    struct Site {
        const void* key = nullptr;  // the ComponentSpec or FieldOverride the value comes from
        const TypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
        const FieldOverride* override = nullptr;
        Component* component = nullptr;
        SceneObject* object = nullptr;
        const ObjectSpec* spec = nullptr;
        Origin origin;
        std::uint32_t generation = 0;
    };
    struct PendingRef {
        std::string path;
        Assign assign;
        Site site;
    };
    struct ChildKey {
        const SceneObject* parent;
        std::string_view name;
        bool operator==(const ChildKey&) const = default;
    };
    struct ChildKeyHash {
        std::size_t operator()(const ChildKey& k) const {
            return std::hash<const void*>()(k.parent) * 31 + std::hash<std::string_view>()(k.name);
        }
    };
    using PtrPair = std::pair<const void*, const void*>;
    struct PairHash {
        std::size_t operator()(const PtrPair& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };

    SceneObject& build(const ObjectSpec& spec, SceneObject* parent, Origin origin, bool fileRoot, bool top, const std::string* name);
    void buildRepeat(const RepeatSpec& repeat, SceneObject& parent, const Origin& origin);
    void addComponent(const ComponentSpec& spec, SceneObject& object, const ObjectSpec& objectSpec, const Origin& origin);
    void applyOverride(const FieldOverride& entry, SceneObject& root, const ObjectSpec& spec, const Origin& origin);
    void readFields(const ComponentSpec& spec, Component& component, const Site& site);
    void setActive(SceneObject& object, bool active);

    void report(const Site& site, const std::string& text);
    void buildIndex();
    SceneObject* lookup(const std::string& path, SceneObject* scopeRoot);
    SceneObject* walk(SceneObject* from, std::string_view path) const;
    SceneObject* firstBelow(SceneObject& scopeRoot, std::string_view name);

    Scene& mScene;
    AssetLibrary& mAssets;
    const FileBlueprint& mTopFile;
    ProblemList& mProblems;
    bool mHoldRoots;  // the scene is live: roots stay switched off until everything is in place

    Site mSite;  // the field being read
    std::vector<PendingRef> mRefs;
    std::uint32_t mGeneration = 0;
    std::unordered_map<PtrPair, std::uint32_t, PairHash> mOverridden;  // (component, field) -> latest "set"
    std::unordered_map<PtrPair, bool, PairHash> mReported;             // (site, field) already reported

    std::vector<SceneObject*> mCreated;  // creation order, which is depth-first order
    std::vector<SceneObject*> mRoots;
    std::vector<std::pair<SceneObject*, bool>> mHeld;  // held roots and the active flag they get
    std::unordered_map<const SceneObject*, std::pair<std::size_t, std::size_t>> mScopeRanges;

    std::unordered_map<ChildKey, SceneObject*, ChildKeyHash> mChildIndex;
    std::unordered_map<std::string_view, std::vector<SceneObject*>> mRootsByName;
    std::unordered_map<std::string_view, SceneObject*> mFirstByName;
    std::unordered_map<const SceneObject*, std::unordered_map<std::string_view, SceneObject*>> mScopeNames;
};

}  // namespace engine
