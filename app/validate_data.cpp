/*
 * Gathers the problems found in scenes, prefabs and the ads configuration into one list, prints
 * them, and turns an empty list into exit code 0 and any other into 1.
 */
#include "validate_data.h"

#include <filesystem>
#include <iostream>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdk/ads_sdk.h"
#include "register_game.h"

namespace farmsim {

namespace {
// A folder that cannot be opened gives 0, and an error while advancing ends the walk with the
// count so far. The result feeds only the summary, so neither changes the exit code.
std::size_t countJsonFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    std::size_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code entryError;  // a link loop or a vanished file is counted out, not thrown
        if (it->is_regular_file(entryError) && it->path().extension() == ".json") ++count;
    }
    return count;
}
}  // namespace

int validateData(const engine::HostOptions& options) {
    // main calls this before it sets prefsDir, so validation needs no settings folder.
    engine::Host host(options, game::registerGameComponents);
    std::vector<std::string> problems = host.loader().validateAll(host.runtime().sceneContext());
    engine::Log quiet(false);
    engine::ads::AdsSdk ads(quiet);
    for (std::string& problem : ads.loadConfig(options.dataRoot / "config" / "ads.json")) problems.push_back(std::move(problem));
    for (const std::string& problem : problems) std::cout << problem << '\n';

    const std::size_t scenes = countJsonFiles(options.dataRoot / "scenes");
    const std::size_t prefabs = countJsonFiles(options.dataRoot / "prefabs");
    // With 1 scene, 12 prefabs and 3 problems: "validate: 1 scene and 12 prefabs in data: 3
    // problems".
    std::cout << "validate: " << scenes << " scene" << (scenes == 1 ? "" : "s") << " and " << prefabs << " prefab"
              << (prefabs == 1 ? "" : "s") << " in " << options.dataRoot.string() << ": ";
    if (problems.empty()) {
        std::cout << "no problems\n";
        return 0;
    }
    std::cout << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << '\n';
    return 1;
}

}  // namespace farmsim
