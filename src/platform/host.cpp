/*
 * Builds the services in order of need, then steps the runtime by a fixed delta. The loader is
 * built from the registry and assets, and the runtime from the loader and services, so each must
 * exist before what takes it.
 */
#include "host.h"

#include "assets.h"
#include "log.h"
#include "register_platform.h"
#include "registry.h"
#include "runtime.h"
#include "scene_loader.h"

namespace engine {

Host::Host(HostOptions options, const RegisterFn& registerGame) : mOptions(std::move(options)) {
    mLog = std::make_unique<Log>(mOptions.echoLog);
    mRegistry = std::make_unique<Registry>();
    registerPlatformComponents(*mRegistry);
    if (registerGame) registerGame(*mRegistry);
    mAssets = std::make_unique<AssetLibrary>();
    mLoader = std::make_unique<SceneLoader>(*mRegistry, *mAssets, mOptions.dataRoot);

    Services services;
    services.log = mLog.get();
    services.assets = mAssets.get();
    mRuntime = std::make_unique<Runtime>(*mRegistry, *mLoader, services);
}

Host::~Host() {
    // The scenes go first: their components may still reach services in OnDestroy.
    mRuntime.reset();
}

Services& Host::services() { return mRuntime->services(); }

void Host::frames(int count) {
    // The quit check comes before each frame, so a quit during the third of ten leaves seven
    // unrun.
    for (int i = 0; i < count && !mRuntime->quitRequested(); ++i) mRuntime->frame(mFrameDelta);
}

} // namespace engine
