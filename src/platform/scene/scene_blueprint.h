#pragma once
// The checked form of a scene or prefab file: what the loader builds objects from.
//
// Reading a file (JSON syntax, keys, names, component types and field names, prefabs, grids and
// lists) happens once, possibly on a worker thread, and gives a blueprint. Building turns a
// blueprint into objects on the main thread; field values and references are read then, since they
// land in the components. Blueprints point into the JSON they were read from and own it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct FieldInfo;
struct TypeInfo;

// Problems of one load, capped so a broken grid of a million cells does not flood the log.
class ProblemList {
public:
    static constexpr std::size_t kMaxLines = 50;
    void add(std::string line);
    void append(const std::vector<std::string>& lines);
    bool empty() const { return mLines.empty(); }
    // The lines, with a closing "... and N more problems" when some were dropped.
    std::vector<std::string> lines() const;

private:
    std::vector<std::string> mLines;
    std::unordered_set<std::string> mSeen;
    std::size_t mDropped = 0;
};

struct FieldSpec {
    const FieldInfo* field = nullptr;
    const nlohmann::json* value = nullptr;
};

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSpec> fields;
};

// One entry of a prefab entry's "set": fields of the first component of `type` on the object at
// `path` (relative to the prefab root, "" for the root).
struct FieldOverride {
    std::string path;
    ComponentSpec component;
};

struct ObjectSpec;
struct FileBlueprint;

// A grid or a list of copies of one template.
struct RepeatSpec {
    enum class Kind { Grid, List };
    Kind kind = Kind::Grid;
    std::unique_ptr<ObjectSpec> templ;
    std::string nameTemplate;  // empty: the template's own name
    int countX = 0, countZ = 0;
    float spacingX = 1.0f, spacingZ = 1.0f;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> rotations;  // empty, or one per position
    std::size_t copies() const {
        return kind == Kind::Grid ? static_cast<std::size_t>(countX) * static_cast<std::size_t>(countZ) : positions.size();
    }
};

struct ObjectSpec {
    std::string name;      // may hold {i} {x} {z} when it is a grid or list template
    std::string filePath;  // where it is written, for messages: "Field/Cell {i}"
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<glm::vec3> position, rotation, scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    std::shared_ptr<const FileBlueprint> prefab;
    std::vector<FieldOverride> overrides;
    std::unique_ptr<RepeatSpec> grid, list;
    std::uint64_t objectCount = 1;  // objects this entry creates, copies and prefabs included
};

struct FileBlueprint {
    std::string file;        // as messages name it: "data/scenes/1.json", "data/prefabs/vehicles/tractor.json"
    std::string prefabName;  // empty for a scene
    std::shared_ptr<const nlohmann::json> json;
    std::vector<ObjectSpec> roots;  // a prefab has exactly one
    std::uint64_t objectCount = 0;
    bool isPrefab() const { return !prefabName.empty(); }
};

// A file may create at most this many objects; more is taken for a mistake in a grid or list.
inline constexpr std::uint64_t kMaxObjectsPerFile = 1'000'000;

}  // namespace engine
