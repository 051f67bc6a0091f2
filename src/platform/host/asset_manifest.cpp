/*
 * Turns a JSON manifest into typed assets in an AssetLibrary, one asset for each named entry of a
 * section. A table pairs each section key with its reader, and sections load in table order
 * whatever their order in the text, so references can be looked up among assets already stored.
 * Each JSON object is wrapped in an Entry, which remembers the keys asked for and rejects the
 * others at the end. Readers report trouble by throwing FieldError; outer levels prefix where it
 * happened, and the loader turns it into one problem line and goes on with the next entry.
 */
#include "asset_manifest.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/assets.h"
#include "platform/assets/data_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/json_file.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/registry/field_codec.h"
#include "platform/scene/scene_format.h"

namespace engine {

namespace {

// Lets field codecs read asset references against the library; manifests hold no objects.
class LibraryContext final : public FieldContext {
public:
    LibraryContext(AssetLibrary& library, std::filesystem::path dataRoot) : mLibrary(library), mDataRoot(std::move(dataRoot)) {}
    const std::filesystem::path& dataRoot() const { return mDataRoot; }
    void resolveObject(const std::string&, Assign) override { throw FieldError("assets cannot refer to scene objects"); }
    std::shared_ptr<Asset> findAsset(std::type_index type, const std::string& name) override { return mLibrary.find(type, name); }

private:
    AssetLibrary& mLibrary;
    std::filesystem::path mDataRoot;
};

// Reads the keys of one entry and complains about any it does not know.
class Entry {
public:
    // Only references are kept, so the JSON document and the context must outlive the Entry.
    Entry(const nlohmann::json& json, FieldContext& ctx) : mJson(json), mCtx(ctx) {
        if (!json.is_object()) throwFieldType("an object of settings", json);
    }
    // Returns false and leaves `out` untouched when the key is absent, so the asset's default
    // stands. A codec's error is rethrown with the key in front, since the codec does not know
    // which key it was reading.
    template <class T>
    bool read(const char* key, T& out) {
        mKnown.insert(key);
        const auto it = mJson.find(key);
        if (it == mJson.end()) return false;
        try {
            FieldCodec<T>::read(*it, out, mCtx);
        } catch (const FieldError& e) {
            throw FieldError(std::string("\"") + key + "\": " + e.what());
        }
        return true;
    }
    template <class T>
    void require(const char* key, T& out) {
        if (!read(key, out)) throw FieldError(std::string("needs \"") + key + "\"");
    }
    // For values that need handling by hand. The key still counts as known, and the pointer leads
    // into the parsed document. It is null only when the key is absent: a JSON null yields a valid
    // pointer, which the caller's type check must handle.
    const nlohmann::json* raw(const char* key) {
        mKnown.insert(key);
        const auto it = mJson.find(key);
        return it == mJson.end() ? nullptr : &*it;
    }
    // Call this after the last read: it knows a key only if read(), require() or raw() has asked
    // for it, so an optional key asked for later would be reported as unknown.
    void finish() const {
        for (const auto& [key, value] : mJson.items()) {
            if (!mKnown.count(key)) throw FieldError("unknown key \"" + key + "\"");
        }
    }

private:
    const nlohmann::json& mJson;
    FieldContext& mCtx;
    std::set<std::string> mKnown;
};

void readTexture(Entry& e, Texture& t) {
    // Starts from the texture's current size, so an entry without "size" keeps it. The limits are
    // checked on the floats before the casts below, which drop any fraction: 100.7 becomes 100.
    glm::vec2 size(t.width, t.height);
    e.read("pattern", t.pattern);
    e.read("color", t.color);
    e.read("secondColor", t.secondColor);
    if (e.read("size", size) && (size.x < 1 || size.y < 1 || size.x > 4096 || size.y > 4096)) {
        throw FieldError("\"size\": each side must be 1 to 4096 pixels");
    }
    t.width = static_cast<int>(size.x);
    t.height = static_cast<int>(size.y);
}

void readSprite(Entry& e, Sprite& s) {
    e.read("shape", s.shape);
    e.read("color", s.color);
    e.read("size", s.size);
    e.read("texture", s.texture);
}

void readMaterial(Entry& e, Material& m) {
    e.read("texture", m.mainTexture);
    e.read("offset", m.mainTextureOffset);
    e.read("scale", m.mainTextureScale);
    e.read("color", m.color);
    e.read("emission", m.emission);
    e.read("transparent", m.transparent);
}

void readMesh(Entry& e, Mesh& m) {
    e.require("primitive", m.primitive);
    e.read("size", m.size);
}

void readAudioClip(Entry& e, AudioClip& c) {
    e.require("synth", c.synth);
    e.require("length", c.length);
    // Written as a negated comparison so that a NaN would be refused too; `length <= 0` would let
    // it through.
    if (!(c.length > 0.0f) || c.length > 600.0f) throw FieldError("\"length\": must be above 0 and at most 600 seconds");
    e.read("loopable", c.loopable);
    if (const nlohmann::json* params = e.raw("params")) {
        if (!params->is_object()) throwFieldType("an object of numbers", *params);
        for (const auto& [key, value] : params->items()) {
            if (!isFiniteFloat(value)) throw FieldError("\"params\": \"" + key + "\" must be a number that fits a float");
            c.params[key] = value.get<float>();
        }
    }
}

void readAnimationClip(Entry& e, AnimationClip& c, FieldContext& ctx) {
    e.require("length", c.length);
    if (c.length < 0.0f) throw FieldError("\"length\": must not be negative");
    e.read("loop", c.loop);
    if (const nlohmann::json* curves = e.raw("curves")) {
        if (!curves->is_array()) throwFieldType("a list of curves", *curves);
        for (std::size_t i = 0; i < curves->size(); ++i) {
            try {
                Entry ce((*curves)[i], ctx);
                AnimationCurve curve;
                ce.read("path", curve.path);
                ce.require("component", curve.component);
                ce.require("property", curve.property);
                std::vector<glm::vec2> keys;
                ce.require("keys", keys);
                // Equal times are allowed: 0, 1, 1, 2 passes, while 0, 2, 1 throws. Starting at 1
                // also makes a list of no keys or one key pass without comparing.
                for (std::size_t k = 1; k < keys.size(); ++k) {
                    if (keys[k].x < keys[k - 1].x) throw FieldError("\"keys\": times must not go down");
                }
                curve.keys = std::move(keys);
                ce.finish();
                c.curves.push_back(std::move(curve));
            } catch (const FieldError& err) {
                // The index counts from 0. The prefixes add up on the way out, so the final line
                // reads like: LABEL: animationClips.NAME: curve 2: "keys": times must not go down.
                throw FieldError("curve " + std::to_string(i) + ": " + err.what());
            }
        }
    }
    if (const nlohmann::json* events = e.raw("events")) {
        if (!events->is_array()) throwFieldType("a list of events", *events);
        for (std::size_t i = 0; i < events->size(); ++i) {
            try {
                Entry ee((*events)[i], ctx);
                AnimationEvent event;
                ee.require("time", event.time);
                ee.require("method", event.method);
                if (const nlohmann::json* arg = ee.raw("arg")) {
                    // Tests how the number is written, not its value: 3 is an integer argument,
                    // while 3.0 is a float to the parser and ends in the error below.
                    if (arg->is_number_integer()) {
                        int value = 0;
                        FieldCodec<int>::read(*arg, value, ctx);
                        event.arg = MethodArg::ofInt(value);
                    } else if (arg->is_string()) {
                        event.arg = MethodArg::ofString(arg->get<std::string>());
                    } else {
                        throw FieldError("\"arg\": expected an integer or a string, got " + arg->dump());
                    }
                }
                ee.finish();
                c.events.push_back(std::move(event));
            } catch (const FieldError& err) {
                throw FieldError("event " + std::to_string(i) + ": " + err.what());
            }
        }
        // Events may be listed in any order. The stable sort puts them in time order and keeps the
        // file's order among those with equal times.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
}

void readController(Entry& e, AnimatorController& c, FieldContext& ctx) {
    const nlohmann::json* states = e.raw("states");
    if (!states || !states->is_array() || states->empty()) throw FieldError("needs \"states\", a list of at least one state");
    for (std::size_t i = 0; i < states->size(); ++i) {
        try {
            Entry se((*states)[i], ctx);
            AnimatorState state;
            se.require("name", state.name);
            se.read("clip", state.clip);
            se.read("speed", state.speed);
            se.read("next", state.next);
            se.finish();
            // Looked up before the state is added, otherwise it would find itself. The error
            // therefore names the later of two states with the same name.
            if (c.find(state.name)) throw FieldError("state \"" + state.name + "\" appears twice");
            c.states.push_back(std::move(state));
        } catch (const FieldError& err) {
            throw FieldError("state " + std::to_string(i) + ": " + err.what());
        }
    }
    // Checked only once all states are in, so a state may name one listed after it, or itself. An
    // empty `next` means none was given and is skipped.
    for (const AnimatorState& s : c.states) {
        if (!s.next.empty() && !c.find(s.next)) throw FieldError("state \"" + s.name + "\": unknown next state \"" + s.next + "\"");
    }
}

// A file below the data folder, read whole. The path is checked like other names from files: relative,
// with no way out of the folder.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

void readDataFile(Entry& e, DataAsset& d, LibraryContext& ctx) {
    e.require("file", d.file);
    const std::filesystem::path relative(d.file);
    // Compares whole path components, so "a/../b" is refused while "a..b" is an ordinary name.
    // Backslashes are refused below because they separate folders on Windows but are plain
    // characters elsewhere; this way a manifest is judged alike on each platform.
    const bool escapes = std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
    if (d.file.empty() || relative.is_absolute() || escapes || d.file.find('\\') != std::string::npos) {
        throw FieldError("\"file\": must be a relative path below data/, got \"" + d.file + "\"");
    }
    const std::filesystem::path path = ctx.dataRoot() / relative;
    std::error_code error;
    // This overload reports a failure such as a missing file through `error` instead of an
    // exception, so it can become a FieldError like other problems.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path)) throw FieldError("\"file\": cannot read \"" + d.file + "\"");
    // Checked before the buffer is allocated. The limit is 16 * 1048576 = 16777216 bytes, and a
    // file of exactly that size is accepted.
    if (size > kMaxDataFileBytes) throw FieldError("\"file\": \"" + d.file + "\" is larger than 16 MB");
    std::ifstream in(path, std::ios::binary);
    d.bytes.resize(static_cast<std::size_t>(size));
    // A read that ends short of `size` bytes sets the stream's fail state, so a file that shrank
    // since it was measured is an error rather than a partly filled buffer. An empty file reads
    // zero bytes and succeeds.
    if (!in.read(reinterpret_cast<char*>(d.bytes.data()), static_cast<std::streamsize>(size))) {
        throw FieldError("\"file\": cannot read \"" + d.file + "\"");
    }
}

struct Section {
    const char* key;
    std::function<void(const std::string& name, Entry&, LibraryContext&, AssetLibrary&)> load;
};

// Wraps a reader for one asset type in the common signature of Section, so readers of different
// types fit in one table. A reader that can take the context as a third argument gets it; a
// FieldContext& parameter qualifies too, because LibraryContext derives from it.
template <class T, class Read>
Section section(const char* key, Read read) {
    return {key, [read](const std::string& name, Entry& e, LibraryContext& ctx, AssetLibrary& library) {
                auto asset = std::make_shared<T>();
                asset->name = name;
                if constexpr (std::is_invocable_v<Read, Entry&, T&, LibraryContext&>) {
                    read(e, *asset, ctx);
                } else {
                    read(e, *asset);
                }
                e.finish();
                // Reached only if the reader and finish() did not throw, so a half-read asset
                // never enters the library.
                library.put(typeid(T), asset);
            }};
}

}  // namespace

// An empty result means everything loaded. Otherwise the library may still have gained assets:
// only the entries named in the problems are left out, and nothing is rolled back. Text that does
// not parse, or whose root is no object, adds nothing.
std::vector<std::string> loadAssetManifestText(const std::string& text, const std::string& label, AssetLibrary& library,
                                               const std::filesystem::path& dataRoot) {
    std::vector<std::string> problems;
    ProblemList parseProblems;
    const auto parsed = parseJsonText(text, label, parseProblems);
    if (!parsed) return parseProblems.lines();
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) return {label + ": expected an object of asset sections"};

    // In the order they may refer to one another: textures before what shows them, clips before controllers.
    const std::vector<Section> sections = {
        section<Texture>("textures", readTexture),
        section<Sprite>("sprites", readSprite),
        section<Material>("materials", readMaterial),
        section<Mesh>("meshes", readMesh),
        section<AudioClip>("audioClips", readAudioClip),
        section<AnimationClip>("animationClips", readAnimationClip),
        section<AnimatorController>("animatorControllers", readController),
        section<DataAsset>("dataFiles", readDataFile),
    };
    LibraryContext ctx(library, dataRoot);
    // A separate pass, because the loading loop below looks up only the keys in its table and
    // would pass over a misspelt section in silence. "comment" is exempt at this level only:
    // inside a section it is taken as an asset's name.
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        if (key == "comment") continue;
        const bool known = std::any_of(sections.begin(), sections.end(), [&](const Section& s) { return key == s.key; });
        if (!known) problems.push_back(label + ": unknown section \"" + key + "\"");
    }
    for (const Section& s : sections) {
        const auto it = root.find(s.key);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            problems.push_back(label + ": " + s.key + ": expected an object of named assets");
            continue;
        }
        for (const auto& [name, value] : it->items()) {
            // The try block surrounds a single entry, so one bad asset costs neither its
            // neighbours nor the later sections.
            try {
                Entry entry(value, ctx);
                s.load(name, entry, ctx, library);
            } catch (const FieldError& e) {
                problems.push_back(label + ": " + s.key + "." + name + ": " + e.what());
            }
        }
    }
    return problems;
}

std::vector<std::string> loadAssetManifest(const std::filesystem::path& file, const std::string& label, AssetLibrary& library) {
    if (const std::string what = notARegularFile(file); !what.empty()) return {label + ": cannot be read (it is " + what + ")"};
    std::ifstream in(file);
    if (!in) return {label + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // Data files are found relative to the manifest's own folder: for "data/assets.json", a "file"
    // of "maps/a.bin" is read from "data/maps/a.bin".
    return loadAssetManifestText(text.str(), label, library, file.parent_path());
}

}  // namespace engine
