#pragma once
// Scene and prefab files (JSON) into scene objects, components and field values. data/README.md
// describes the format.
//
// Reading and parsing a file is safe on a worker thread (asynchronous loads): it checks the file's
// shape and reads the prefabs it uses. Building the objects happens on the main thread. A file with
// any problem is rejected whole: each problem names the file, the object path and the field, and
// nothing of the file is half-loaded.
#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class AssetLibrary;
class Registry;
struct SceneContext;
class Scene;
class SceneObject;
struct FileBlueprint;

struct SceneLoadError : std::runtime_error {
    explicit SceneLoadError(std::vector<std::string> problems);
    std::vector<std::string> problems;  // one line per problem (at most about 50)
};

struct SceneDocument {
    SceneDocument() = default;
    SceneDocument(const SceneDocument&) = delete;  // the blueprint points into `root`
    SceneDocument& operator=(const SceneDocument&) = delete;

    std::string name;  // the scene's name ("1", "MainMenu")
    std::string file;  // as shown in messages, e.g. "data/scenes/1.json"
    nlohmann::json root;
    std::shared_ptr<const FileBlueprint> blueprint;  // the checked file; build() makes it if missing
};

// Progress of an asynchronous load, shared between the loader thread, the runtime and the game.
struct AsyncLoad {
    std::string sceneName;
    std::atomic<float> progress{0.0f};  // 0..1; 0.9 once the file is read, 1 when the scene is in place
    std::atomic<bool> ready{false};     // the file is read (or failed)
    std::atomic<bool> done{false};      // the new scene replaced the old one (or the load failed or was replaced)
    std::shared_ptr<SceneDocument> document;
    std::string error;  // why it failed; read it once `done` is set
};

class SceneLoader {
public:
    SceneLoader(const Registry& registry, AssetLibrary& assets, std::filesystem::path dataRoot);
    ~SceneLoader();

    // A scene name is letters, digits, '_', '-' and spaces; anything else (a path) is refused.
    static bool isValidSceneName(const std::string& name);
    // A prefab name is one or more scene-name segments joined by '/' ("vehicles/tractor").
    static bool isValidPrefabName(const std::string& name);
    bool sceneExists(const std::string& name) const;
    bool prefabExists(const std::string& name) const;
    const std::filesystem::path& dataRoot() const { return mDataRoot; }

    // Reads and checks data/scenes/NAME.json and the prefabs it uses. Throws SceneLoadError.
    std::shared_ptr<SceneDocument> read(const std::string& sceneName) const;
    std::shared_ptr<SceneDocument> parse(const std::string& sceneName, const std::string& text,
                                         const std::string& fileLabel) const;  // throws SceneLoadError
    // Builds a document into a scene that is not live yet. Throws SceneLoadError with every problem.
    void build(const SceneDocument& document, Scene& scene) const;
    // Builds one prefab as a new object in `scene` (under `parent` if given). In a live scene it wakes
    // only once its fields and references are set. Throws SceneLoadError; nothing is left behind then.
    SceneObject& instantiatePrefab(const std::string& prefab, Scene& scene, SceneObject* parent = nullptr) const;
    // The same, placed at a world position and rotation before it wakes.
    SceneObject& instantiatePrefab(const std::string& prefab, Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                                   SceneObject* parent = nullptr) const;

    // Checks every scene and prefab under the data root; returns one line per problem.
    std::vector<std::string> validateAll(const SceneContext& context) const;

    struct Impl;  // the cache of prefabs already read (scene_loader.cpp)

private:
    SceneObject& instantiate(const std::string& prefab, Scene& scene, SceneObject* parent, const glm::vec3* position,
                             const glm::quat* rotation) const;
    std::shared_ptr<SceneDocument> readScene(const std::string& sceneName) const;

    std::unique_ptr<Impl> mImpl;
    const Registry& mRegistry;
    AssetLibrary& mAssets;
    std::filesystem::path mDataRoot;
};

}  // namespace engine
