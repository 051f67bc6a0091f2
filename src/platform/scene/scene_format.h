#pragma once
// Reads the JSON of a scene or prefab file into a blueprint (scene_blueprint.h), checking its shape:
// keys, names, component types, field names, prefab entries, grids and lists. Field values are
// checked later, when they are read into components. data/README.md describes the format.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "scene_blueprint.h"

namespace engine {

class Registry;

// How the reader reaches the prefabs a file uses. Returns null after adding the reason to `problems`
// (unknown prefab, a cycle, or the prefab's own problems); `where` starts each such line.
class PrefabSource {
public:
    virtual ~PrefabSource() = default;
    virtual std::shared_ptr<const FileBlueprint> prefab(const std::string& name, const std::string& where, ProblemList& problems) = 0;
};

// `root` must outlive the blueprint (the scene document owns it; prefabs keep theirs in `json`).
std::shared_ptr<FileBlueprint> readSceneBlueprint(const nlohmann::json& root, const std::string& file, const Registry& registry,
                                                  PrefabSource& prefabs, ProblemList& problems);
std::shared_ptr<FileBlueprint> readPrefabBlueprint(std::shared_ptr<const nlohmann::json> root, const std::string& file,
                                                   const std::string& prefabName, const Registry& registry, PrefabSource& prefabs,
                                                   ProblemList& problems);

// Parses JSON text; on any error (syntax, a number out of range, nesting deeper than kMaxJsonDepth)
// adds "FILE: line L, column C: ..." and returns null.
std::shared_ptr<nlohmann::json> parseJsonText(const std::string& text, const std::string& file, ProblemList& problems);

// Prefab names are scene-name segments joined by '/': "vehicles/tractor".
bool isValidPrefabName(const std::string& name);

}  // namespace engine
