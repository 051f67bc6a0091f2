/*
 * Checks the JSON of a scene or prefab and turns it into a blueprint, without creating an object.
 * A Reader descends from readObject into components, children, overrides and repeats, and asks the
 * PrefabSource for the prefabs an entry names. Mistakes go to the shared problem list while
 * reading continues, so a returned blueprint counts as good only if that list stayed empty. Names
 * and types are settled here, while field values are kept as pointers into the JSON for the
 * builder to read. Object counts are summed from the leaves up and compared with the limit at the
 * end.
 */
#include "scene_format.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "platform/core/json_file.h"
#include "platform/registry/field_codec.h"
#include "platform/registry/registry.h"
#include "scene_loader.h"

namespace engine {

// Past the cap a line equal to a kept one is ignored, and others raise mDropped without being
// stored, which bounds the memory. With 50 lines kept and 3 new ones after them, lines() returns
// 51 entries, the last one telling of 3 more.
void ProblemList::add(std::string line) {
    // A prefab's problems reach a load once however many entries use it.
    if (mLines.size() >= kMaxLines) {
        if (!mSeen.contains(line)) ++mDropped;
        return;
    }
    if (!mSeen.insert(line).second) return;
    mLines.push_back(std::move(line));
}

void ProblemList::append(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) add(line);
}

std::vector<std::string> ProblemList::lines() const {
    std::vector<std::string> out = mLines;
    if (mDropped > 0) out.push_back("... and " + std::to_string(mDropped) + " more problems");
    return out;
}

// Holds each segment between slashes to the rule for scene names, so "vehicles/tractor" is checked
// as "vehicles" and then "tractor". The limit of 256 is for the whole name, slashes included.
bool isValidPrefabName(const std::string& name) {
    if (name.empty() || name.size() > 256) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!SceneLoader::isValidSceneName(segment)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::shared_ptr<nlohmann::json> parseJsonText(const std::string& text, const std::string& file, ProblemList& problems) {
    std::vector<std::string> lines;
    auto root = parseJson(text, file, lines);
    problems.append(lines);
    return root;
}

namespace {

constexpr std::uint64_t kCountCap = kMaxObjectsPerFile * 1000;  // saturate far above the limit, never overflow

// Both inputs are already at most kCountCap, so the sum stays within two billion and cannot wrap.
std::uint64_t capAdd(std::uint64_t a, std::uint64_t b) { return std::min(kCountCap, a + b); }
std::uint64_t capMul(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) return 0;
    // Dividing first tells whether the product would pass the cap without computing it: 1,000,000
    // copies of 5,000 objects are more than 1,000,000,000 / 5,000 = 200,000, so the cap is
    // returned. The zero test before it keeps the division valid and lets an empty grid count as
    // nothing.
    return a > kCountCap / b ? kCountCap : std::min(kCountCap, a * b);
}

std::string shortDump(const nlohmann::json& value) {
    std::string text = value.dump();
    // 57 characters and three dots make 60, the longest text that passes uncut.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Fills the specs from the JSON of one file. It keeps nothing from one entry to the next, so its
// methods can recurse through children and templates. The file name is held by reference; both
// read functions pass the blueprint's own string, which outlives the reader.
class Reader {
public:
    Reader(const std::string& file, const Registry& registry, PrefabSource& prefabs, ProblemList& problems)
        : mFile(file), mRegistry(registry), mPrefabs(prefabs), mProblems(problems) {}

    void problem(const std::string& path, const std::string& text) {
        mProblems.add(mFile + ": " + (path.empty() ? std::string() : path + ": ") + text);
    }

    // `nameOptional`: a prefab entry or a template whose grid/list gives the name.
    bool readObject(const nlohmann::json& j, const std::string& fallbackPath, const std::string& parentPath, bool nameOptional,
                    ObjectSpec& out);

private:
    std::optional<glm::vec3> readVec3(const nlohmann::json& j, const std::string& path, const std::string& key);
    void readComponents(const nlohmann::json& j, const std::string& path, ObjectSpec& out);
    bool readComponent(const nlohmann::json& j, const std::string& path, const std::string& label, ComponentSpec& out);
    bool readFields(const nlohmann::json& j, const std::string& path, ComponentSpec& out);
    const TypeInfo* findType(const nlohmann::json& j, const std::string& path, const std::string& label);
    void readOverrides(const nlohmann::json& j, const std::string& path, ObjectSpec& out);
    std::unique_ptr<RepeatSpec> readRepeat(const nlohmann::json& j, RepeatSpec::Kind kind, const std::string& path);
    bool checkPlaceholders(const std::string& name, RepeatSpec::Kind kind, const std::string& path, const std::string& key);

    const std::string& mFile;
    const Registry& mRegistry;
    PrefabSource& mPrefabs;
    ProblemList& mProblems;
};

// False means that j is no object at all. Other mistakes still give true and a partly filled spec,
// so the problem list, not the result, tells whether the entry is good. fallbackPath, such as
// "objects[3]", names the entry in messages until a usable name is known.
bool Reader::readObject(const nlohmann::json& j, const std::string& fallbackPath, const std::string& parentPath, bool nameOptional,
                        ObjectSpec& out) {
    if (!j.is_object()) {
        problem(fallbackPath, "expected an object, got " + describeJsonType(j));
        return false;
    }
    // The prefab first: an entry without a name takes the prefab root's.
    if (const auto it = j.find("prefab"); it != j.end()) {
        const std::string where = mFile + ": " + fallbackPath + ": ";
        if (!it->is_string()) {
            problem(fallbackPath, "prefab: expected a prefab name, got " + describeJsonType(*it));
        } else if (!isValidPrefabName(it->get<std::string>())) {
            problem(fallbackPath, "prefab: '" + it->get<std::string>() + "' is not a prefab name");
        } else {
            out.prefab = mPrefabs.prefab(it->get<std::string>(), where, mProblems);
        }
        // Set even when the prefab could not be had, so that one bad prefab entry does not also
        // bring a complaint about a missing name.
        nameOptional = true;
    }

    std::string path = fallbackPath;
    if (const auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            problem(fallbackPath, "name: expected a string, got " + describeJsonType(*it));
        } else if (it->get_ref<const std::string&>().empty()) {
            problem(fallbackPath, "name: must not be empty");
        } else if (it->get_ref<const std::string&>().find('/') != std::string::npos) {
            // References split their paths at '/', so an object with one in its name could not be
            // reached by path.
            problem(fallbackPath, "name: '" + it->get<std::string>() + "' must not contain '/'");
        } else {
            out.name = it->get<std::string>();
            path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        }
    } else if (out.prefab) {
        path = parentPath.empty() ? out.prefab->roots.front().name : parentPath + "/" + out.prefab->roots.front().name;
    } else if (!nameOptional) {
        problem(fallbackPath, "object has no \"name\"");
    }
    out.filePath = path;

    bool hasSet = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "name" || key == "prefab" || key == "comment") continue;
        if (key == "tag") {
            if (value.is_string()) {
                out.tag = value.get<std::string>();
            } else {
                problem(path, "tag: expected a string, got " + describeJsonType(value));
            }
        } else if (key == "active") {
            if (value.is_boolean()) {
                out.active = value.get<bool>();
            } else {
                problem(path, "active: expected true or false, got " + describeJsonType(value));
            }
        } else if (key == "position") {
            out.position = readVec3(value, path, key);
        } else if (key == "rotation") {
            out.rotation = readVec3(value, path, key);
        } else if (key == "scale") {
            out.scale = readVec3(value, path, key);
        } else if (key == "components") {
            readComponents(value, path, out);
        } else if (key == "children") {
            if (!value.is_array()) {
                problem(path, "children: expected a list of objects, got " + describeJsonType(value));
                continue;
            }
            // Sized first so that entry i lands in slot i. A child that is no object leaves its
            // slot blank, and its problem line marks the file as bad.
            out.children.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                readObject(value[i], path + "/children[" + std::to_string(i) + "]", path, false, out.children[i]);
            }
        } else if (key == "set") {
            hasSet = true;
        } else if (key == "grid") {
            out.grid = readRepeat(value, RepeatSpec::Kind::Grid, path);
        } else if (key == "list") {
            out.list = readRepeat(value, RepeatSpec::Kind::List, path);
        } else {
            problem(path, "unknown key '" + key + "'");
        }
    }
    if (hasSet) {
        // Tests for the key and not for out.prefab: if the prefab failed to load, its set is still
        // checked and no message claims that the key is missing.
        if (j.contains("prefab")) {
            readOverrides(j["set"], path, out);
        } else {
            problem(path, "set: only a prefab entry can set fields (there is no \"prefab\")");
        }
    }

    // A prefab's count already holds its root, which is this very object, so nothing is added for
    // it. A prefab of 5 objects with 2 plain children and a 10 by 10 grid of a 3-object template
    // gives 5 + 2 + 100 * 3 = 307.
    std::uint64_t count = out.prefab ? out.prefab->objectCount : 1;
    for (const ObjectSpec& child : out.children) count = capAdd(count, child.objectCount);
    for (const RepeatSpec* repeat : {out.grid.get(), out.list.get()}) {
        if (repeat && repeat->templ) count = capAdd(count, capMul(repeat->copies(), repeat->templ->objectCount));
    }
    out.objectCount = count;
    return true;
}

std::optional<glm::vec3> Reader::readVec3(const nlohmann::json& j, const std::string& path, const std::string& key) {
    // One bad number rejects the whole vector and leaves the value unset, so no half-read position
    // is passed on.
    if (!j.is_array() || j.size() != 3 || !std::all_of(j.begin(), j.end(), [](const auto& v) { return isFiniteFloat(v); })) {
        problem(path, key + ": expected [x, y, z] numbers, got " + shortDump(j));
        return std::nullopt;
    }
    return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// A null result has already been reported, so callers just skip the entry. Types without a create
// function are refused here because SceneBuilder::addComponent calls create without testing it.
const TypeInfo* Reader::findType(const nlohmann::json& j, const std::string& path, const std::string& label) {
    if (!j.is_string()) {
        problem(path, label + ": expected a component type name, got " + describeJsonType(j));
        return nullptr;
    }
    const TypeInfo* type = mRegistry.find(j.get<std::string>());
    if (!type) {
        problem(path, label + ": unknown component type '" + j.get<std::string>() + "'");
    } else if (!type->create) {
        problem(path, label + ": component type '" + type->name + "' cannot be created from a file");
        return nullptr;
    }
    return type;
}

void Reader::readComponents(const nlohmann::json& j, const std::string& path, ObjectSpec& out) {
    if (!j.is_array()) {
        problem(path, "components: expected a list, got " + describeJsonType(j));
        return;
    }
    out.components.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        ComponentSpec spec;
        // A component with a mistake is left out and the next ones are still read, so their
        // problems show in the same load.
        if (readComponent(j[i], path, "components[" + std::to_string(i) + "]", spec)) out.components.push_back(std::move(spec));
    }
}

bool Reader::readComponent(const nlohmann::json& j, const std::string& path, const std::string& label, ComponentSpec& out) {
    if (!j.is_object()) {
        problem(path, label + ": expected an object, got " + describeJsonType(j));
        return false;
    }
    const auto typeIt = j.find("type");
    if (typeIt == j.end()) {
        problem(path, label + ": component has no \"type\"");
        return false;
    }
    // Looked up before the loop, wherever the key stands in the file, because the field lookup and
    // the messages below need the type.
    out.type = findType(*typeIt, path, label);
    if (!out.type) return false;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "comment") continue;
        if (key == "enabled") {
            if (it->is_boolean()) {
                out.enabled = it->get<bool>();
            } else {
                problem(path, out.type->name + ".enabled: expected true or false, got " + describeJsonType(*it));
                ok = false;
            }
        } else if (key == "fields") {
            // readFields stands left of && so that it runs, and reports, even after an earlier key
            // failed.
            ok = readFields(*it, path, out) && ok;
        } else {
            problem(path, out.type->name + ": unknown key '" + key + "' (a component has type, enabled and fields)");
            ok = false;
        }
    }
    return ok;
}

// Serves components and prefab overrides alike; out.type must be set by then. An unknown field
// does not stop the loop, so several wrong names are reported together.
bool Reader::readFields(const nlohmann::json& j, const std::string& path, ComponentSpec& out) {
    if (!j.is_object()) {
        problem(path, out.type->name + ".fields: expected an object of field values, got " + describeJsonType(j));
        return false;
    }
    bool ok = true;
    out.fields.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = out.type->findField(it.key());
        if (!field) {
            problem(path, out.type->name + "." + it.key() + ": unknown field");
            ok = false;
            continue;
        }
        // The value is not copied, so the JSON has to outlive the spec and stay unchanged until
        // the builder has read the field.
        out.fields.push_back({field, &it.value()});
    }
    return ok;
}

// Makes one override per path and type: a path that lists two types gives two entries. Whether the
// path and the component exist in the prefab is not checked here; SceneBuilder::applyOverride
// finds that out on the built objects.
void Reader::readOverrides(const nlohmann::json& j, const std::string& path, ObjectSpec& out) {
    if (!j.is_object()) {
        problem(path, "set: expected {\"Child/Path\": {\"Type\": {\"Field\": value}}}, got " + describeJsonType(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& target = it.key();
        const std::string label = "set[\"" + target + "\"]";
        // An empty target is the prefab root itself. "/Body", "Body/" and "A//B" are refused,
        // since each holds an empty name beside a slash.
        const bool badPath = !target.empty() && (target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos);
        if (badPath) {
            problem(path, label + ": not a path of names below the prefab root");
            continue;
        }
        if (!it->is_object()) {
            problem(path, label + ": expected {\"Type\": {\"Field\": value}}, got " + describeJsonType(*it));
            continue;
        }
        for (auto typeIt = it->begin(); typeIt != it->end(); ++typeIt) {
            FieldOverride entry;
            entry.path = target;
            entry.component.type = findType(nlohmann::json(typeIt.key()), path, label);
            if (!entry.component.type) continue;
            if (readFields(typeIt.value(), path, entry.component)) out.overrides.push_back(std::move(entry));
        }
    }
}

// Keeps out tokens that expandName would copy unchanged into the object's name. "Cell {row}" is
// refused, and so is "{x}" in a list, which has no columns. A brace that is not closed ends the
// check and counts as plain text.
bool Reader::checkPlaceholders(const std::string& name, RepeatSpec::Kind kind, const std::string& path, const std::string& key) {
    for (std::size_t open = name.find('{'); open != std::string::npos; open = name.find('{', open + 1)) {
        const std::size_t close = name.find('}', open);
        if (close == std::string::npos) break;
        const std::string token = name.substr(open, close - open + 1);
        const bool known = token == "{i}" || (kind == RepeatSpec::Kind::Grid && (token == "{x}" || token == "{z}"));
        if (!known) {
            problem(path, key + ": unknown placeholder '" + token + "' (" + (kind == RepeatSpec::Kind::Grid ? "{i}, {x} and {z}" : "{i}") +
                              " are known)");
            return false;
        }
    }
    return true;
}

// Gives null when its own keys hold a mistake, so a returned list has as many rotations as
// positions, or none. ok gathers the mistakes instead of returning at once, so the remaining keys
// and the template are still read and reported.
std::unique_ptr<RepeatSpec> Reader::readRepeat(const nlohmann::json& j, RepeatSpec::Kind kind, const std::string& path) {
    const std::string what = kind == RepeatSpec::Kind::Grid ? "grid" : "list";
    if (!j.is_object()) {
        problem(path, what + ": expected an object, got " + describeJsonType(j));
        return nullptr;
    }
    auto repeat = std::make_unique<RepeatSpec>();
    repeat->kind = kind;
    bool ok = true;
    bool hasName = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        // The template waits until after the loop: whether it needs a name of its own depends on
        // hasName.
        if (key == "comment" || key == "template") continue;
        if (key == "name") {
            hasName = value.is_string() && !value.get_ref<const std::string&>().empty() &&
                      value.get_ref<const std::string&>().find('/') == std::string::npos;
            if (!hasName) {
                problem(path, what + ".name: expected a name without '/', got " + shortDump(value));
                ok = false;
            } else {
                repeat->nameTemplate = value.get<std::string>();
                ok = checkPlaceholders(repeat->nameTemplate, kind, path, what + ".name") && ok;
            }
        } else if (kind == RepeatSpec::Kind::Grid && key == "count") {
            const auto isCount = [](const nlohmann::json& v) {
                if (v.is_number_unsigned()) return true;
                if (v.is_number_integer()) return v.get<std::int64_t>() >= 0;
                return false;
            };
            if (!value.is_array() || value.size() != 2 || !isCount(value[0]) || !isCount(value[1])) {
                problem(path, "grid.count: expected [nx, nz], two whole numbers 0 or more, got " + shortDump(value));
                ok = false;
            } else if (value[0].get<std::uint64_t>() > kMaxObjectsPerFile || value[1].get<std::uint64_t>() > kMaxObjectsPerFile ||
                       value[0].get<std::uint64_t>() * value[1].get<std::uint64_t>() > kMaxObjectsPerFile) {
                // Both counts are held to the limit before they are multiplied, so the product is
                // at most 1,000,000 squared and cannot wrap. 1000 by 1000 passes, 1001 by 1000
                // does not.
                problem(path, "grid.count: " + shortDump(value) + " makes more than " + std::to_string(kMaxObjectsPerFile) + " cells");
                ok = false;
            } else {
                // Fits an int, since larger counts were refused above. A count of 0 is accepted
                // and makes no cells.
                repeat->countX = value[0].get<int>();
                repeat->countZ = value[1].get<int>();
            }
        } else if (kind == RepeatSpec::Kind::Grid && key == "spacing") {
            if (!value.is_array() || value.size() != 2 || !isFiniteFloat(value[0]) || !isFiniteFloat(value[1])) {
                problem(path, "grid.spacing: expected [dx, dz] numbers, got " + shortDump(value));
                ok = false;
            } else {
                repeat->spacingX = value[0].get<float>();
                repeat->spacingZ = value[1].get<float>();
            }
        } else if (kind == RepeatSpec::Kind::List && (key == "positions" || key == "rotations")) {
            if (!value.is_array()) {
                problem(path, "list." + key + ": expected a list of [x, y, z], got " + describeJsonType(value));
                ok = false;
                continue;
            }
            // Checked before reserve, so an oversized list is refused before memory is taken for
            // its vectors.
            if (value.size() > kMaxObjectsPerFile) {
                problem(path, "list." + key + ": more than " + std::to_string(kMaxObjectsPerFile) + " entries");
                ok = false;
                continue;
            }
            auto& target = key == "positions" ? repeat->positions : repeat->rotations;
            target.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto v = readVec3(value[i], path, "list." + key + "[" + std::to_string(i) + "]");
                if (!v) {
                    ok = false;
                    // Stops at the first bad entry, so a list written in the wrong form gives one
                    // line and not one per entry.
                    break;
                }
                target.push_back(*v);
            }
        } else {
            problem(path, what + ": unknown key '" + key + "'");
            ok = false;
        }
    }
    // Without this a forgotten count would stay 0 by 0 and the grid would quietly build nothing.
    if (kind == RepeatSpec::Kind::Grid && !j.contains("count")) {
        problem(path, "grid: missing \"count\": [nx, nz]");
        ok = false;
    }
    if (kind == RepeatSpec::Kind::List) {
        if (!j.contains("positions")) {
            problem(path, "list: missing \"positions\"");
            ok = false;
        } else if (j.contains("rotations") && repeat->rotations.size() != repeat->positions.size() && ok) {
            // Sizes are compared only if nothing failed before, because a bad entry cuts its list
            // short. The test is for the key, so an empty rotations list beside 3 positions is
            // reported, while leaving the key out keeps the template's rotation.
            problem(path, "list.rotations: " + std::to_string(repeat->rotations.size()) + " entries for " +
                              std::to_string(repeat->positions.size()) + " positions");
            ok = false;
        }
    }
    const auto templ = j.find("template");
    if (templ == j.end()) {
        problem(path, what + ": missing \"template\"");
        return nullptr;
    }
    repeat->templ = std::make_unique<ObjectSpec>();
    // The parent's path is passed on, so a template "Cell {i}" under "Field" appears in messages
    // as "Field/Cell {i}".
    if (!readObject(*templ, path + "/" + what + ".template", path, hasName, *repeat->templ)) return nullptr;
    // With a name on the repeat, the builder expands that one and the template's own is not used
    // as a pattern, so it is not checked.
    if (!hasName && !repeat->templ->name.empty()) {
        ok = checkPlaceholders(repeat->templ->name, kind, path, what + ".template.name") && ok;
    }
    return ok ? std::move(repeat) : nullptr;
}

}  // namespace

// Null comes back when there is no list of objects to read; otherwise a blueprint is returned even
// if problems were added. The specs point into root and the blueprint's json is left unset here,
// so root must be kept alive for as long as the blueprint is used.
std::shared_ptr<FileBlueprint> readSceneBlueprint(const nlohmann::json& root, const std::string& file, const Registry& registry,
                                                  PrefabSource& prefabs, ProblemList& problems) {
    auto blueprint = std::make_shared<FileBlueprint>();
    blueprint->file = file;
    Reader reader(blueprint->file, registry, prefabs, problems);
    if (!root.is_object()) {
        reader.problem("", "expected an object {\"objects\": [...]}, got " + describeJsonType(root));
        return nullptr;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment") reader.problem("", "unknown key '" + it.key() + "'");
    }
    const auto objects = root.find("objects");
    if (objects == root.end()) {
        reader.problem("", "missing \"objects\" (the list of the scene's root objects)");
        return nullptr;
    }
    if (!objects->is_array()) {
        reader.problem("", "\"objects\": expected a list of objects, got " + describeJsonType(*objects));
        return nullptr;
    }
    blueprint->roots.resize(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        reader.readObject((*objects)[i], "objects[" + std::to_string(i) + "]", "", false, blueprint->roots[i]);
        blueprint->objectCount = capAdd(blueprint->objectCount, blueprint->roots[i].objectCount);
    }
    // The limit is for objects, not cells: one object holding a 1000 by 1000 grid of single
    // objects comes to 1,000,001 and is reported, although the grid alone passed.
    if (blueprint->objectCount > kMaxObjectsPerFile) {
        reader.problem("",
                       "would create " +
                           (blueprint->objectCount >= kCountCap ? std::string("far more than ") : std::to_string(blueprint->objectCount)) +
                           " objects; a file may create at most " + std::to_string(kMaxObjectsPerFile));
    }
    return blueprint;
}

// Takes a share of the JSON and keeps it in the blueprint, so the field pointers hold as long as
// the blueprint does. prefabName must not be empty, since isPrefab goes by it and the builder then
// starts references at the root of the copy.
std::shared_ptr<FileBlueprint> readPrefabBlueprint(std::shared_ptr<const nlohmann::json> root, const std::string& file,
                                                   const std::string& prefabName, const Registry& registry, PrefabSource& prefabs,
                                                   ProblemList& problems) {
    auto blueprint = std::make_shared<FileBlueprint>();
    blueprint->file = file;
    blueprint->prefabName = prefabName;
    blueprint->json = std::move(root);
    Reader reader(blueprint->file, registry, prefabs, problems);
    // The file's top value is the one root; readObject and SceneBuilder::build take roots.front()
    // without testing for an empty list.
    blueprint->roots.resize(1);
    if (!reader.readObject(*blueprint->json, "(root)", "", false, blueprint->roots[0])) return nullptr;
    blueprint->objectCount = blueprint->roots[0].objectCount;
    if (blueprint->objectCount > kMaxObjectsPerFile) {
        reader.problem("",
                       "would create " +
                           (blueprint->objectCount >= kCountCap ? std::string("far more than ") : std::to_string(blueprint->objectCount)) +
                           " objects; a file may create at most " + std::to_string(kMaxObjectsPerFile));
    }
    return blueprint;
}

}  // namespace engine
