/*
 * Looks up a web address by key in a JSON file and hands it to the platform to open. address does
 * the reading and checking, and open turns its failure into a log line. Neither keeps anything
 * between calls: the file is asked for each time.
 */
#include "state/links.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene_loader.h"
#include "platform/system/system.h"

namespace game::links {

namespace {
constexpr char kFile[] = "config/links.json";
}

// `problem` may be null and is written only on failure, so test the result, not the text.
std::optional<std::string> address(const std::filesystem::path& dataRoot, const std::string& key, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (problem) *problem = std::string("data/") + kFile + ": " + why;
        return std::nullopt;
    };
    const std::string label = std::string("data/") + kFile;
    const engine::JsonFile file = engine::readJsonFile(dataRoot / kFile, label);
    if (!file.root) {
        if (problem) *problem = file.missing ? label + ": missing" : file.problems.front();
        return std::nullopt;
    }
    const nlohmann::json& json = *file.root;
    if (!json.is_object()) return fail("is not a JSON object");
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return fail("no address '" + key + "'");
    const std::string url = it->get<std::string>();
    // Checked before returning, so open never passes on a string that isWebAddress refuses.
    if (!engine::SystemServices::isWebAddress(url)) return fail("'" + key + "' is not an http(s) address");
    return url;
}

void open(engine::Runtime& runtime, const std::string& key) {
    std::string problem;
    const auto url = address(runtime.loader().dataRoot(), key, &problem);
    if (!url) {
        runtime.log().error("links: " + problem);
        return;
    }
    // Without a system service the call does nothing and logs nothing.
    if (engine::SystemServices* system = runtime.services().system) system->openUrl(*url);
}

}  // namespace game::links
