// Feeds arbitrary bytes to the scene reader as the text of a scene file, then builds what it
// accepted into a scratch scene, with every game component registered and the game's own prefabs
// at hand. A bad file must end as a list of problems, never as a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "register_game.h"

namespace {

engine::Host& host() {
    static std::unique_ptr<engine::Host> instance = [] {
        engine::HostOptions options;
        options.dataRoot = FARMSIM_DATA_ROOT;
        options.echoLog = false;
        options.seed = 1;
        return std::make_unique<engine::Host>(options, game::registerGameComponents);
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Host& h = host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto document = h.loader().parse("fuzz", text, "data/scenes/fuzz.json");
        engine::Scene scratch(h.runtime(), "fuzz");
        h.loader().build(*document, scratch);
    } catch (const engine::SceneLoadError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
