#pragma once
// Scene and prefab files (JSON) into scene objects, components and field values.
//
// Reading and parsing a file is safe on a worker thread (asynchronous loads); building the objects
// happens on the main thread. A file with any problem is rejected whole: the error names the file,
// the object path and the field, and nothing of it is half-loaded.
#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetLibrary;
class Registry;
class Scene;

struct SceneLoadError : std::runtime_error {
    explicit SceneLoadError(std::vector<std::string> problems);
    std::vector<std::string> problems;
};

struct SceneDocument {
    std::string name;  // the scene's name ("1", "MainMenu")
    std::string file;  // as shown in messages, e.g. "data/scenes/1.json"
    nlohmann::json root;
};

// Progress of an asynchronous load, shared between the loader thread, the runtime and the game.
struct AsyncLoad {
    std::string sceneName;
    std::atomic<float> progress{0.0f};  // 0..1; 0.9 once the file is read, 1 when the scene is in place
    std::atomic<bool> ready{false};     // the file is read (or failed)
    std::atomic<bool> done{false};      // the new scene replaced the old one (or the load failed)
    std::shared_ptr<SceneDocument> document;
    std::string error;
};

class SceneLoader {
public:
    SceneLoader(const Registry& registry, AssetLibrary& assets, std::filesystem::path dataRoot);
    ~SceneLoader();

    // A scene name is letters, digits, '_', '-' and spaces; anything else (a path) is refused.
    static bool isValidSceneName(const std::string& name);
    bool sceneExists(const std::string& name) const;
    const std::filesystem::path& dataRoot() const { return mDataRoot; }

    std::shared_ptr<SceneDocument> read(const std::string& sceneName) const;  // throws SceneLoadError
    std::shared_ptr<SceneDocument> parse(const std::string& sceneName, const std::string& text,
                                         const std::string& fileLabel) const;  // throws SceneLoadError
    // Builds a document into a scene that is not live yet. Throws SceneLoadError with every problem.
    void build(const SceneDocument& document, Scene& scene) const;
    // Builds one prefab as a new root object in `scene` (an object tree copied at run time).
    class SceneObject& instantiatePrefab(const std::string& prefab, Scene& scene) const;

    // Checks every scene and prefab under the data root; returns one line per problem.
    std::vector<std::string> validateAll(class Runtime& runtime) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    const Registry& mRegistry;
    AssetLibrary& mAssets;
    std::filesystem::path mDataRoot;
};

} // namespace engine
