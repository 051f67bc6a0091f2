// Placeholder implementation; the full loader replaces this file.
#include "scene_loader.h"

#include <fstream>
#include <sstream>

#include "scene.h"

namespace engine {

// The base class is set up first, so `list.front()` is copied for what() before the list moves
// into `problems`.
SceneLoadError::SceneLoadError(std::vector<std::string> list)
    : std::runtime_error(list.empty() ? std::string("scene error") : list.front()), problems(std::move(list)) {}

// Empty, but it must be defined here: make_unique and the unique_ptr destructor need a complete
// type.
struct SceneLoader::Impl {};

SceneLoader::SceneLoader(const Registry& registry, AssetLibrary& assets, std::filesystem::path dataRoot)
    : mImpl(std::make_unique<Impl>()), mRegistry(registry), mAssets(assets), mDataRoot(std::move(dataRoot)) {}

// Defined in this file and not in the header, where Impl is only declared and could not be
// deleted.
SceneLoader::~SceneLoader() = default;

bool SceneLoader::isValidSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold for bytes above 127.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
    }
    return true;
}

bool SceneLoader::sceneExists(const std::string& name) const {
    return isValidSceneName(name) && std::filesystem::exists(mDataRoot / "scenes" / (name + ".json"));
}

std::shared_ptr<SceneDocument> SceneLoader::read(const std::string& sceneName) const {
    // Checked before the path is built, so a name with a slash or a dot never reaches the file
    // system.
    if (!isValidSceneName(sceneName)) throw SceneLoadError({"'" + sceneName + "' is not a scene name"});
    const auto path = mDataRoot / "scenes" / (sceneName + ".json");
    std::ifstream in(path);
    if (!in) throw SceneLoadError({"data/scenes/" + sceneName + ".json: no such scene"});
    std::stringstream text;
    text << in.rdbuf();
    return parse(sceneName, text.str(), "data/scenes/" + sceneName + ".json");
}

std::shared_ptr<SceneDocument> SceneLoader::parse(const std::string& sceneName, const std::string& text,
                                                  const std::string& fileLabel) const {
    auto doc = std::make_shared<SceneDocument>();
    doc->name = sceneName;
    doc->file = fileLabel;
    // A syntax error is turned into SceneLoadError with the file label in front, so callers handle
    // it like a missing file. `root` is filled only if the parse succeeds.
    try {
        doc->root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneLoadError({fileLabel + ": " + e.what()});
    }
    return doc;
}

void SceneLoader::build(const SceneDocument&, Scene&) const {}

SceneObject& SceneLoader::instantiatePrefab(const std::string& prefab, Scene& scene) const {
    return scene.createObject(prefab);
}

std::vector<std::string> SceneLoader::validateAll(Runtime&) const { return {}; }

} // namespace engine
