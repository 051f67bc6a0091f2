/*
 * Turns blueprint entries into objects in two passes. The first recurses through build, which
 * creates an object, lays its values, components and overrides on it and descends into children
 * and repeats, while object references met in the fields are queued with the place they came from.
 * The second indexes what was created and looks the queued paths up; it has to wait, because a
 * path may name an object built later or renamed after creation. finish comes last and switches
 * the held roots on or destroys them.
 */
#include "scene_builder.h"

#include "platform/assets/assets.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/registry/registry.h"
#include "scene.h"

namespace engine {

SceneBuilder::SceneBuilder(Scene& scene, AssetLibrary& assets, const FileBlueprint& topFile, ProblemList& problems)
    : mScene(scene), mAssets(assets), mTopFile(topFile), mProblems(problems), mHoldRoots(scene.isLive()) {}

SceneObject& SceneBuilder::buildRoot(const ObjectSpec& spec, const FileBlueprint& file, SceneObject* parent) {
    SceneObject& root = build(spec, parent, Origin{&file, nullptr}, true, true, nullptr);
    mRoots.push_back(&root);
    return root;
}

// An entry that places a prefab makes no object of its own: the recursive call builds the prefab's
// root under the prefab's origin, and the code below lays this entry's values over that same
// object. What the entry leaves out stays as the prefab set it.
SceneObject& SceneBuilder::build(const ObjectSpec& spec, SceneObject* parent, Origin origin, bool fileRoot, bool top,
                                 const std::string* name) {
    const std::size_t begin = mCreated.size();
    SceneObject* object = nullptr;
    if (spec.prefab) {
        object = &build(spec.prefab->roots.front(), parent, Origin{spec.prefab.get(), nullptr}, true, top, nullptr);
        if (name) {
            object->setName(*name);
        } else if (!spec.name.empty()) {
            object->setName(spec.name);
        }
    } else {
        object = &mScene.createObject(name ? *name : spec.name, parent);
        mCreated.push_back(object);
        if (top && mHoldRoots) {
            // Nothing of it may wake before its fields and references are in place.
            object->setActive(false);
            // finish applies this flag; it stays true unless the prefab or the entry sets active.
            mHeld.emplace_back(object, true);
        }
    }
    // References written in a prefab file start at the root of this copy of it.
    if (fileRoot && origin.file->isPrefab()) origin.scopeRoot = object;

    if (spec.tag) object->setTag(*spec.tag);
    if (spec.active) setActive(*object, *spec.active);
    Transform& transform = object->transform();
    if (spec.position) transform.setLocalPosition(*spec.position);
    if (spec.rotation) transform.setLocalRotation(quatFromEuler(*spec.rotation));
    if (spec.scale) transform.setLocalScale(*spec.scale);

    for (const ComponentSpec& component : spec.components) addComponent(component, *object, spec, origin);
    // Overrides run before this entry's own children are built, so their paths reach what the
    // prefab made and not a child added here.
    for (const FieldOverride& entry : spec.overrides) applyOverride(entry, *object, spec, origin);
    for (const ObjectSpec& child : spec.children) build(child, object, origin, false, false, nullptr);
    if (spec.grid) buildRepeat(*spec.grid, *object, origin);
    if (spec.list) buildRepeat(*spec.list, *object, origin);

    // When a prefab's root is itself a prefab entry, both calls share one object and the outer,
    // wider range is stored last. A scene entry has no scopeRoot, so children it adds to a placed
    // prefab stay outside that prefab's range.
    if (origin.scopeRoot == object) mScopeRanges[object] = {begin, mCreated.size()};
    return *object;
}

namespace {
// "Cell {i}" -> "Cell 7"; the placeholders were checked when the file was read.
std::string expandName(const std::string& pattern, std::size_t i, int x, int z) {
    if (pattern.find('{') == std::string::npos) return pattern;
    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        // The placeholder spans k to k + 2: two characters are skipped below and one by the loop.
        // "C{x}_{z}" with x 3 and z 1 gives "C3_1"; other text in braces is copied as it stands.
        if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 2] == '}') {
            const char c = pattern[k + 1];
            if (c == 'i' || c == 'x' || c == 'z') {
                out += std::to_string(c == 'i' ? static_cast<long long>(i) : c == 'x' ? x : z);
                k += 2;
                continue;
            }
        }
        out += pattern[k];
    }
    return out;
}
}  // namespace

void SceneBuilder::buildRepeat(const RepeatSpec& repeat, SceneObject& parent, const Origin& origin) {
    const ObjectSpec& templ = *repeat.templ;
    const std::string& pattern = repeat.nameTemplate.empty() ? templ.name : repeat.nameTemplate;
    // With no pattern at all the template takes its name from its prefab's root, so null is passed
    // instead of an empty name.
    const bool usePattern = !repeat.nameTemplate.empty() || !templ.name.empty();
    if (repeat.kind == RepeatSpec::Kind::Grid) {
        for (int z = 0; z < repeat.countZ; ++z) {
            for (int x = 0; x < repeat.countX; ++x) {
                // x runs fastest: with countX 4, the cell at x 1, z 2 gets i = 2 * 4 + 1 = 9.
                const std::size_t i = static_cast<std::size_t>(z) * repeat.countX + x;
                const std::string name = expandName(pattern, i, x, z);
                SceneObject& cell = build(templ, &parent, origin, false, false, usePattern ? &name : nullptr);
                Transform& t = cell.transform();
                // The offset is added to the template's own position: a template at x 1 with
                // spacing 2 lands at 1 + 3 * 2 = 7 for x 3.
                t.setLocalPosition(t.localPosition() + glm::vec3(x * repeat.spacingX, 0.0f, z * repeat.spacingZ));
            }
        }
        return;
    }
    for (std::size_t i = 0; i < repeat.positions.size(); ++i) {
        const std::string name = expandName(pattern, i, 0, 0);
        SceneObject& entry = build(templ, &parent, origin, false, false, usePattern ? &name : nullptr);
        // Unlike in a grid, the list position replaces the template's own.
        entry.transform().setLocalPosition(repeat.positions[i]);
        if (!repeat.rotations.empty()) entry.transform().setLocalRotation(quatFromEuler(repeat.rotations[i]));
    }
}

void SceneBuilder::addComponent(const ComponentSpec& spec, SceneObject& object, const ObjectSpec& objectSpec, const Origin& origin) {
    auto component = spec.type->create();
    component->setType(spec.type);
    component->setEnabled(spec.enabled);
    Component& added = object.addComponent(std::move(component));
    Site site;
    site.key = &spec;
    site.type = spec.type;
    site.component = &added;
    site.object = &object;
    site.spec = &objectSpec;
    site.origin = origin;
    readFields(spec, added, site);
}

void SceneBuilder::applyOverride(const FieldOverride& entry, SceneObject& root, const ObjectSpec& spec, const Origin& origin) {
    Site site;
    site.key = &entry;
    site.type = entry.component.type;
    site.override = &entry;
    site.object = &root;
    site.spec = &spec;
    site.origin = origin;
    SceneObject* target = &root;
    if (!entry.path.empty()) {
        Transform* found = root.transform().find(entry.path);
        target = found ? &found->object() : nullptr;
    }
    if (!target) {
        report(site, "no object '" + entry.path + "' in the prefab");
        return;
    }
    Component* component = componentOfType(*target, *entry.component.type);
    if (!component) {
        report(site, "object '" + (entry.path.empty() ? root.name() : entry.path) + "' of the prefab has no " + entry.component.type->name);
        return;
    }
    site.component = component;
    // Numbers start at 1, and 0 marks a component's own values. An inner prefab's overrides run
    // before those of the entry that places it, so the outermost gets the highest number.
    site.generation = ++mGeneration;
    readFields(entry.component, *component, site);
}

void SceneBuilder::readFields(const ComponentSpec& spec, Component& component, const Site& site) {
    for (const FieldSpec& field : spec.fields) {
        // read calls back into resolveObject, which copies mSite into the queued reference, so the
        // site must be complete before read runs. An exception costs that one field; the next ones
        // are still read.
        mSite = site;
        mSite.field = field.field;
        // A later value for the same field (a prefab entry's "set") replaces the references of earlier ones.
        if (site.generation != 0) mOverridden[{&component, field.field}] = site.generation;
        try {
            field.field->read(component, *field.value, *this);
        } catch (const std::exception& e) {
            report(mSite, e.what());
        }
    }
}

void SceneBuilder::setActive(SceneObject& object, bool active) {
    // A held root is always the latest one: only its descendants are made while its entry is built.
    if (!mHeld.empty() && mHeld.back().first == &object) {
        mHeld.back().second = active;
        return;
    }
    object.setActive(active);
}

void SceneBuilder::resolveObject(const std::string& path, Assign assign) { mRefs.push_back({path, std::move(assign), mSite}); }

std::shared_ptr<Asset> SceneBuilder::findAsset(std::type_index type, const std::string& name) { return mAssets.find(type, name); }

void SceneBuilder::report(const Site& site, const std::string& text) {
    // A bad reference in the template of a 10,000 cell grid arrives 10,000 times with the same
    // spec and field, and is reported for the first cell alone.
    if (!mReported.emplace(PtrPair{site.key, site.field}, true).second) return;
    const FileBlueprint& file = *site.origin.file;
    std::string line = file.file + ": " + (file.isPrefab() ? site.spec->filePath : site.object->path()) + ": ";
    if (site.override) line += "set[\"" + site.override->path + "\"] ";
    if (site.type) line += site.type->name + (site.field ? "." + site.field->name : std::string()) + ": ";
    line += text;
    if (&file != &mTopFile) line += " (in " + mTopFile.file + " at '" + site.object->path() + "')";
    mProblems.add(std::move(line));
}

// The keys are views of the names, so no object may be renamed while the maps are in use. emplace
// keeps the first entry, so among siblings of one name the one created first is found.
void SceneBuilder::buildIndex() {
    mChildIndex.reserve(mCreated.size());
    for (SceneObject* object : mCreated) {
        if (SceneObject* parent = object->parent()) {
            mChildIndex.emplace(ChildKey{parent, object->name()}, object);
        } else {
            mRootsByName[object->name()].push_back(object);
        }
        mFirstByName.emplace(object->name(), object);
    }
}

// "A/B" looks up A below the start, drops "A/" and looks up B below that. An empty path returns
// the start itself.
SceneObject* SceneBuilder::walk(SceneObject* from, std::string_view path) const {
    while (from && !path.empty()) {
        const std::size_t slash = path.find('/');
        const auto it = mChildIndex.find(ChildKey{from, path.substr(0, slash)});
        from = it == mChildIndex.end() ? nullptr : it->second;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr;  // "A/" names no object
    }
    return from;
}

SceneObject* SceneBuilder::firstBelow(SceneObject& scopeRoot, std::string_view name) {
    auto [it, added] = mScopeNames.try_emplace(&scopeRoot);
    if (added) {
        const auto range = mScopeRanges.find(&scopeRoot);
        if (range != mScopeRanges.end()) {
            // The first index is the scope root, which is left out: a range of 10 to 14 enters
            // objects 11 to 13. The table is filled once per prefab copy, at its first lookup.
            for (std::size_t i = range->second.first + 1; i < range->second.second; ++i) {
                it->second.emplace(mCreated[i]->name(), mCreated[i]);
            }
        }
    }
    const auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
}

// In a prefab copy a bare name is searched at every depth, and a path with a slash starts at the
// root's children. In a scene file a bare name finds the first object created with it, and a path
// starts at a root object.
SceneObject* SceneBuilder::lookup(const std::string& pathText, SceneObject* scopeRoot) {
    std::string_view path = pathText;
    if (path.empty()) return nullptr;
    if (scopeRoot) {
        if (path == ".") return scopeRoot;
        if (path.starts_with("./")) path.remove_prefix(2);
        if (path.find('/') == std::string_view::npos) return firstBelow(*scopeRoot, path);
        return walk(scopeRoot, path);
    }
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        const auto it = mFirstByName.find(path);
        return it == mFirstByName.end() ? nullptr : it->second;
    }
    const auto roots = mRootsByName.find(path.substr(0, slash));
    // Without the second test "A/" would reach walk with an empty path and find A itself.
    if (roots == mRootsByName.end() || slash + 1 == path.size()) return nullptr;
    // Roots may share a name: with two called "Field", "Field/Gate" is found even if just the
    // second has a Gate.
    for (SceneObject* root : roots->second) {
        if (SceneObject* found = walk(root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneBuilder::resolveReferences() {
    buildIndex();
    for (PendingRef& ref : mRefs) {
        if (!mOverridden.empty()) {
            const auto it = mOverridden.find({ref.site.component, ref.site.field});
            // After a set numbered 2, references queued for the field with 0 or 1 are skipped,
            // even if the new value queued none of its own.
            if (it != mOverridden.end() && it->second != ref.site.generation) continue;  // replaced by a "set"
        }
        SceneObject* target = lookup(ref.path, ref.site.origin.scopeRoot);
        if (!target) {
            report(ref.site, "no object '" + ref.path + "'" + (ref.site.origin.scopeRoot ? " in the prefab" : ""));
            continue;
        }
        if (const auto problem = ref.assign(target)) report(ref.site, *problem);
    }
    mRefs.clear();
}

void SceneBuilder::finish(bool success) {
    // mHeld is filled just when the scene was live; otherwise there is nothing to do here.
    for (auto& [object, active] : mHeld) {
        if (success) {
            object->setActive(active);
        } else {
            mScene.destroy(*object);
        }
    }
    mHeld.clear();
}

}  // namespace engine
