/*
 * Turns the JSON files of scenes and prefabs into objects in a Scene. A file is read whole,
 * parsed, and checked into a blueprint; while that happens the format reader calls back into a
 * LoadSession for each prefab it meets, which may recurse into further prefabs. A SceneBuilder
 * then makes the objects from the blueprint and resolves their references. Problems are gathered
 * in a list along the way and thrown together as one SceneLoadError. Compiled prefabs sit in a
 * mutex-guarded cache shared by loads, which reading a scene by name or validating everything
 * empties first.
 */
#include "scene_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "platform/core/json_file.h"
#include "scene.h"
#include "scene_blueprint.h"
#include "scene_builder.h"
#include "scene_format.h"

namespace engine {

// what() gives just the first problem, while the member holds them all. The base class is
// initialised before the member, so list.front() is read before the list is moved away.
SceneLoadError::SceneLoadError(std::vector<std::string> list)
    : std::runtime_error(list.empty() ? std::string("scene error") : list.front()), problems(std::move(list)) {}

// Prefabs already read. Filled by any load (worker or main thread) and emptied when a scene is read,
// so an edited prefab shows on the next scene load while instantiating at run time stays cheap.
struct SceneLoader::Impl {
    // Failed prefabs are kept as well, so a later load can report the same problems without
    // reading the file again.
    struct Entry {
        std::shared_ptr<const FileBlueprint> blueprint;  // null if the prefab has problems
        std::vector<std::string> problems;
    };
    // Held just for a lookup, a store or a clear. It must not be held while a prefab is compiled,
    // because compiling can come back to prefab() and lock it again on the same thread.
    std::mutex mutex;
    std::map<std::string, Entry> prefabs;

    void clear() {
        std::lock_guard lock(mutex);
        prefabs.clear();
    }
};

namespace {

// The file type is tested before opening, since opening a FIFO could block. An empty file counts
// as read and gives empty text, which is left to the JSON parser to judge.
bool readTextFile(const std::filesystem::path& path, std::string& out) {
    if (!notARegularFile(path).empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return !in.bad();
}

// Reading a file that is there but is no regular file (a directory, a FIFO, a link loop) names what it is.
std::string unreadable(const std::filesystem::path& path) {
    // A missing file gives an empty string, so callers can use their own "unknown prefab" or "no
    // such scene" wording.
    const std::string what = notARegularFile(path);
    return what.empty() || what == "missing" ? std::string() : " (it is " + what + ")";
}

// Labels start at "data/" whatever folder the loader was given: "vehicles/tractor" becomes
// "data/prefabs/vehicles/tractor.json".
std::string prefabLabel(const std::string& name) { return "data/prefabs/" + name + ".json"; }
std::string sceneLabel(const std::string& name) { return "data/scenes/" + name + ".json"; }

// One load: the prefabs seen so far, and the chain being read to catch a prefab that contains itself.
class LoadSession : public PrefabSource {
public:
    // Keeps references only, so the cache, registry and path must outlive the session. Each load
    // makes its own on the stack.
    LoadSession(SceneLoader::Impl& cache, const Registry& registry, const std::filesystem::path& dataRoot)
        : mCache(cache), mRegistry(registry), mDataRoot(dataRoot) {}

    // Looks in the current chain, then this session's results, then the shared cache, and reads
    // the file last. The chain test stops endless recursion: with a, b and c being read, a request
    // for b from c reports "prefab cycle: b -> c -> b".
    std::shared_ptr<const FileBlueprint> prefab(const std::string& name, const std::string& where, ProblemList& problems) override {
        if (const auto cycle = std::find(mChain.begin(), mChain.end(), name); cycle != mChain.end()) {
            std::string chain;
            for (auto it = cycle; it != mChain.end(); ++it) chain += *it + " -> ";
            problems.add(where + "prefab cycle: " + chain + name);
            return nullptr;
        }
        // A repeated request gets the same answer, null included, without adding the problems
        // again, so one broken prefab is listed once per load however often it is used.
        if (const auto seen = mSeen.find(name); seen != mSeen.end()) return seen->second;

        SceneLoader::Impl::Entry entry;
        bool cached = false;
        {
            // The entry is copied out under the lock, so a clear() on another thread cannot pull
            // it away; the shared_ptr keeps the blueprint alive.
            std::lock_guard lock(mCache.mutex);
            if (const auto it = mCache.prefabs.find(name); it != mCache.prefabs.end()) {
                entry = it->second;
                cached = true;
            }
        }
        if (!cached) {
            std::string text;
            const auto file = mDataRoot / "prefabs" / (name + ".json");
            if (!readTextFile(file, text)) {
                if (const std::string why = unreadable(file); !why.empty()) {
                    problems.add(where + prefabLabel(name) + ": cannot be read" + why);
                } else {
                    problems.add(where + "unknown prefab '" + name + "' (no " + prefabLabel(name) + ")");
                }
                // A file that could not be read is remembered for this session but not in the
                // shared cache, so the next load looks on disk again.
                mSeen[name] = nullptr;
                return nullptr;
            }
            // Runs unlocked, so two threads may compile the same prefab at once. The later store
            // replaces the earlier one, and both blueprints stay valid for their holders.
            entry = compile(name, text);
            std::lock_guard lock(mCache.mutex);
            mCache.prefabs[name] = entry;
        }
        mSeen[name] = entry.blueprint;
        problems.append(entry.problems);
        return entry.blueprint;
    }

private:
    // Problems go to a list of their own, including those that nested prefabs pass up, so the
    // cached entry does not pick up lines from the file that asked for it.
    SceneLoader::Impl::Entry compile(const std::string& name, const std::string& text) {
        ProblemList own;
        std::shared_ptr<FileBlueprint> blueprint;
        if (auto json = parseJsonText(text, prefabLabel(name), own)) {
            // The name is on the chain just while its own content is read. Two uses of one prefab
            // side by side are therefore no cycle.
            mChain.push_back(name);
            blueprint = readPrefabBlueprint(std::move(json), prefabLabel(name), name, mRegistry, *this, own);
            mChain.pop_back();
        }
        SceneLoader::Impl::Entry entry;
        // A single problem withholds the blueprint, so a cached entry has either a blueprint or
        // problems to report.
        if (own.empty()) entry.blueprint = std::move(blueprint);
        entry.problems = own.lines();
        return entry;
    }

    SceneLoader::Impl& mCache;
    const Registry& mRegistry;
    const std::filesystem::path& mDataRoot;
    // Names of the prefabs being read now, outermost first.
    std::vector<std::string> mChain;
    std::map<std::string, std::shared_ptr<const FileBlueprint>> mSeen;
};

}  // namespace

SceneLoader::SceneLoader(const Registry& registry, AssetLibrary& assets, std::filesystem::path dataRoot)
    : mImpl(std::make_unique<Impl>()), mRegistry(registry), mAssets(assets), mDataRoot(std::move(dataRoot)) {}

// Defined here because Impl is a complete type only in this file, and destroying it needs that.
SceneLoader::~SceneLoader() = default;

// Takes 1 to 64 ASCII characters. With no dot or slash allowed, a name always means a file
// directly inside the scenes folder.
bool SceneLoader::isValidSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!(letterOrDigit || c == '_' || c == '-' || c == ' ')) return false;
    }
    return true;
}

bool SceneLoader::isValidPrefabName(const std::string& name) { return engine::isValidPrefabName(name); }

// The name is checked before it becomes part of a path. The error_code overload turns a file
// system error into false instead of an exception.
bool SceneLoader::sceneExists(const std::string& name) const {
    std::error_code ec;
    return isValidSceneName(name) && std::filesystem::is_regular_file(mDataRoot / "scenes" / (name + ".json"), ec);
}

bool SceneLoader::prefabExists(const std::string& name) const {
    std::error_code ec;
    return isValidPrefabName(name) && std::filesystem::is_regular_file(mDataRoot / "prefabs" / (name + ".json"), ec);
}

std::shared_ptr<SceneDocument> SceneLoader::read(const std::string& sceneName) const {
    // A new scene picks up prefabs edited since the last one.
    mImpl->clear();
    return readScene(sceneName);
}

// Leaves the prefab cache alone, so validateAll can read many scenes while compiling a shared
// prefab once.
std::shared_ptr<SceneDocument> SceneLoader::readScene(const std::string& sceneName) const {
    if (!isValidSceneName(sceneName)) {
        throw SceneLoadError({"'" + sceneName + "' is not a scene name (letters, digits, '_', '-' and spaces)"});
    }
    std::string text;
    const auto file = mDataRoot / "scenes" / (sceneName + ".json");
    if (!readTextFile(file, text)) {
        const std::string why = unreadable(file);
        throw SceneLoadError({sceneLabel(sceneName) + (why.empty() ? ": no such scene" : ": cannot be read" + why)});
    }
    return parse(sceneName, text, sceneLabel(sceneName));
}

// Works on text already in memory; the scene name and label are stored as given, and the label
// starts the problem lines.
std::shared_ptr<SceneDocument> SceneLoader::parse(const std::string& sceneName, const std::string& text,
                                                  const std::string& fileLabel) const {
    auto document = std::make_shared<SceneDocument>();
    document->name = sceneName;
    document->file = fileLabel;
    ProblemList problems;
    auto json = parseJsonText(text, fileLabel, problems);
    if (!json) throw SceneLoadError(problems.lines());
    // The JSON must reach its final place before the blueprint is read, because the blueprint
    // relies on document->root staying alive.
    document->root = std::move(*json);
    LoadSession session(*mImpl, mRegistry, mDataRoot);
    auto blueprint = readSceneBlueprint(document->root, fileLabel, mRegistry, session, problems);
    if (!problems.empty()) throw SceneLoadError(problems.lines());
    document->blueprint = std::move(blueprint);
    return document;
}

// Throws if anything went wrong, but only after the whole scene was tried, so the error lists the
// problems of all roots.
void SceneLoader::build(const SceneDocument& document, Scene& scene) const {
    std::shared_ptr<const FileBlueprint> blueprint = document.blueprint;
    ProblemList problems;
    // A document without a blueprint has one read from its JSON for this call; the document is
    // const and does not keep it.
    if (!blueprint) {
        LoadSession session(*mImpl, mRegistry, mDataRoot);
        blueprint = readSceneBlueprint(document.root, document.file, mRegistry, session, problems);
        if (!problems.empty()) throw SceneLoadError(problems.lines());
    }
    SceneBuilder builder(scene, mAssets, *blueprint, problems);
    for (const ObjectSpec& root : blueprint->roots) builder.buildRoot(root, *blueprint, nullptr);
    // Waits until all roots are built, so an object can refer to one in a later root.
    builder.resolveReferences();
    // The builder is told the outcome before the throw. The list is tested again afterwards, so a
    // problem added while finishing would also fail the load.
    builder.finish(problems.empty());
    if (!problems.empty()) throw SceneLoadError(problems.lines());
}

SceneObject& SceneLoader::instantiatePrefab(const std::string& prefab, Scene& scene, SceneObject* parent) const {
    return instantiate(prefab, scene, parent, nullptr, nullptr);
}

SceneObject& SceneLoader::instantiatePrefab(const std::string& prefab, Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                                            SceneObject* parent) const {
    return instantiate(prefab, scene, parent, &position, &rotation);
}

// The pose pointers are both null or both set, depending on the overload used. The cache is not
// emptied here, so repeated spawning of one prefab does not read its file each time.
SceneObject& SceneLoader::instantiate(const std::string& prefab, Scene& scene, SceneObject* parent, const glm::vec3* position,
                                      const glm::quat* rotation) const {
    if (!isValidPrefabName(prefab)) throw SceneLoadError({"'" + prefab + "' is not a prefab name"});
    ProblemList problems;
    LoadSession session(*mImpl, mRegistry, mDataRoot);
    // No file asks for this prefab, so there is no location to put in front of the message.
    const auto blueprint = session.prefab(prefab, "", problems);
    if (!blueprint) throw SceneLoadError(problems.lines());
    SceneBuilder builder(scene, mAssets, *blueprint, problems);
    // Only the first root is built, which relies on a prefab blueprint having at least one.
    SceneObject& root = builder.buildRoot(blueprint->roots.front(), *blueprint, parent);
    builder.resolveReferences();
    if (!problems.empty()) {
        builder.finish(false);
        throw SceneLoadError(problems.lines());
    }
    // Replaces the pose built from the file, and does so before finish(true), so the object is in
    // place when the builder completes.
    if (position && rotation) root.transform().setPositionAndRotation(*position, *rotation);
    builder.finish(true);
    return root;
}

// Builds every scene and prefab in a throwaway Scene, since wrong field values only show when
// components are read. Returns the distinct problem lines in the order found; an empty result
// means none were found.
std::vector<std::string> SceneLoader::validateAll(const SceneContext& context) const {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;  // a broken prefab shows once, not once per scene using it
    const auto add = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (seen.insert(line).second) out.push_back(line);
        }
    };
    // Every entry named *.json, whatever it is: what cannot be read as a file is a problem, not skipped.
    const auto jsonFiles = [&](const std::filesystem::path& dir, const std::string& label, bool recursive) {
        namespace fs = std::filesystem;
        std::vector<fs::path> files;
        std::error_code ec;
        // A missing folder gives an empty list and no line here. For scenes the caller then
        // reports that there are none; for prefabs it passes silently.
        if (!fs::is_directory(dir, ec)) return files;
        const auto take = [&](const fs::path& path) {
            if (path.extension() != ".json") return;
            if (const std::string what = notARegularFile(path); !what.empty()) {
                add({label + path.lexically_relative(dir).generic_string() + ": not a file that can be read (it is " + what + ")"});
                return;
            }
            files.push_back(path);
        };
        if (recursive) {
            // Symbolic links to folders are not followed, so a link loop cannot make the walk endless.
            fs::recursive_directory_iterator it(dir, ec), end;
            while (!ec && it != end) {
                take(it->path());
                // The error_code form does not throw; an error ends the loop, and the files found
                // so far are still checked.
                it.increment(ec);
            }
        } else {
            fs::directory_iterator it(dir, ec), end;
            while (!ec && it != end) {
                take(it->path());
                it.increment(ec);
            }
        }
        // Cuts the trailing slash from the label: "data/scenes/" gives "data/scenes: cannot be
        // listed: ...".
        if (ec) add({label.substr(0, label.size() - 1) + ": cannot be listed: " + ec.message()});
        // Directory order is unspecified, so sorting keeps the report in the same order between
        // runs.
        std::sort(files.begin(), files.end());
        return files;
    };

    mImpl->clear();
    const auto sceneFiles = jsonFiles(mDataRoot / "scenes", "data/scenes/", false);
    if (sceneFiles.empty()) add({"data/scenes: no scene files"});
    for (const auto& path : sceneFiles) {
        // Only the last extension is removed: "my.level.json" gives "my.level", which the name
        // check rejects for its dot.
        const std::string name = path.stem().string();
        if (!isValidSceneName(name)) {
            add({"data/scenes/" + path.filename().string() + ": '" + name +
                 "' is not a scene name (letters, digits, '_', '-' and spaces)"});
            continue;
        }
        try {
            const auto document = readScene(name);
            Scene scratch(context, name);
            build(*document, scratch);
        } catch (const SceneLoadError& e) {
            add(e.problems);
        }
    }
    const auto prefabDir = mDataRoot / "prefabs";
    for (const auto& path : jsonFiles(prefabDir, "data/prefabs/", true)) {
        std::string name = path.lexically_relative(prefabDir).generic_string();
        // The list holds only paths ending in ".json", so five characters are always there to cut:
        // "vehicles/tractor.json" goes from 21 to 16.
        name.resize(name.size() - 5);  // ".json"
        if (!isValidPrefabName(name)) {
            add({prefabLabel(name) + ": '" + name +
                 "' is not a prefab name (names of letters, digits, '_', '-' "
                 "and spaces joined by '/')"});
            continue;
        }
        try {
            Scene scratch(context, "validate");
            // Also covers prefabs that no scene uses. One already compiled for a scene comes from
            // the cache, and its repeated problem lines are dropped by add.
            instantiatePrefab(name, scratch);
        } catch (const SceneLoadError& e) {
            add(e.problems);
        }
    }
    return out;
}

}  // namespace engine
