#include "window_runner.h"

#include <iostream>

#include "launch.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

#if defined(__ANDROID__)
#include "platform/android/jni_device_ads.h"
#include "platform/sdk/ads_sdk.h"
#endif

namespace farmsim {

int runWindowed(const CommandLine& commandLine, const engine::HostOptions& hostOptions) {
    if (const std::string problem = engine::WindowHost::environmentProblem(); !problem.empty()) {
        std::cerr << "farmsim: " << problem << '\n';
        return 2;
    }
    engine::HostOptions options = hostOptions;
    options.headless = false;
    engine::Host host(options, game::registerGameComponents);
#if defined(__ANDROID__)
    // The phone's own ad networks and consent SDK, as GameActivity handed them over.
    if (auto device = engine::android::makeDeviceAds(); device && host.services().ads) host.services().ads->setDevice(std::move(device));
#endif
    if (const auto failed = startFirstScene(commandLine, host, true, std::cout)) return *failed;
    engine::WindowOptions window;
    window.frames = commandLine.frames;
    window.screenshot = commandLine.screenshot;
    window.stats = commandLine.stats;
    window.lifecycleEvents = lifecycleSchedule(commandLine);
    engine::WindowHost windowHost(host, window);
    const int code = windowHost.run();
    if (commandLine.autoplay && commandLine.frames && !host.runtime().quitRequested()) {
        // The frames ran out before the autopilot finished: the level was not cleared.
        std::cerr << "farmsim: level " << *commandLine.autoplay << " was not finished within " << *commandLine.frames << " frames\n";
        return 1;
    }
    return code;
}

}  // namespace farmsim
