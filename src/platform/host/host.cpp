/*
 * Builds the services one after another, gathers bare pointers to them in one Services struct,
 * builds the Runtime on it, then drives frames and takes it all down again. The order matters: a
 * service is made after those it is given, and the touch screen, input path and recorder, which
 * need a Runtime, are put into its services afterwards. Lambdas tie services together, so that
 * background and ad events reach the sound. Config and asset problems are logged and construction
 * goes on.
 */
#include "host.h"

#include <chrono>

#include "platform/assets/assets.h"
#include "platform/assets/data_asset.h"
#include "platform/audio/audio_system.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/host/asset_manifest.h"
#include "platform/input/input.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/net/picture_downloader.h"
#include "platform/physics/physics_world.h"
#include "platform/registry/registry.h"
#include "platform/replay/input_path.h"
#include "platform/replay/session_recorder.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/system/system.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/event_system.h"
#include "platform/vehicles/vehicle_system.h"
#include "register_platform.h"

namespace engine {

namespace {

unsigned clockSeed() {
    const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A seed of 0 in HostOptions asks for the clock, so a count whose low bits come out as 0
    // becomes 1.
    return seed != 0 ? seed : 1u;
}

}  // namespace

Host::Host(HostOptions options, const RegisterFn& registerGame) : mOptions(std::move(options)), mRegisterGame(registerGame) {
    if (mOptions.seed == 0) mOptions.seed = clockSeed();
    mLog = std::make_unique<Log>(mOptions.echoLog);
    mRegistry = std::make_unique<Registry>();
    registerPlatformComponents(*mRegistry);
    if (registerGame) registerGame(*mRegistry);
    mAssets = std::make_unique<AssetLibrary>();
    // The named sprites, sounds, materials and animations that scene files refer to.
    if (const auto manifest = mOptions.dataRoot / "assets.json"; notARegularFile(manifest) != "missing") {
        // Only the answer "missing" skips the manifest, without a log line; with any other answer
        // the load is tried and its problems are logged.
        for (const std::string& problem : loadAssetManifest(manifest, "data/assets.json", *mAssets)) mLog->error(problem);
    }
    mLoader = std::make_unique<SceneLoader>(*mRegistry, *mAssets, mOptions.dataRoot);

    Services services;
    services.log = mLog.get();
    services.assets = mAssets.get();
    mPrefs = mOptions.prefsDir ? std::make_unique<SettingsStore>(*mLog, *mOptions.prefsDir) : std::make_unique<SettingsStore>(*mLog);
    mRandom = std::make_unique<Random>(mOptions.seed);
    mSystem = std::make_unique<SystemServices>(*mLog, mOptions.headless ? SystemServices::Mode::Headless : SystemServices::Mode::Desktop);
    services.prefs = mPrefs.get();
    services.random = mRandom.get();
    services.system = mSystem.get();
    mInput = std::make_unique<Input>();
    mEventSystem = std::make_unique<EventSystem>();
    mAudio = std::make_unique<AudioSystem>();
    services.input = mInput.get();
    services.ui = mEventSystem.get();
    services.audio = mAudio.get();
    mPhysics = std::make_unique<PhysicsWorld>(*mLog);
    services.physics = mPhysics.get();
    mVehicles = std::make_unique<VehicleSystem>(mInput.get());
    services.vehicles = mVehicles.get();
    mLifecycle = std::make_unique<AppLifecycle>(mLog.get());
    services.lifecycle = mLifecycle.get();
    // The bare audio pointer stays good because mAudio is declared before mLifecycle and so is
    // destroyed after it.
    mLifecycle->addListener([audio = mAudio.get()](AppEvent event) {
        if (event == AppEvent::EnterBackground) audio->setInBackground(true);
        if (event == AppEvent::EnterForeground) audio->setInBackground(false);
    });
    std::vector<std::string> downloadProblems;
    DownloadConfig download = loadDownloadConfig(mOptions.dataRoot / "config" / "download.json", downloadProblems);
    // Set after the load, so it overrides whatever the file says.
    download.limits.loopbackOnly = mOptions.headless;  // tests and automation never reach outside
    mPictures = std::make_unique<PictureDownloader>(std::move(download));
    for (const std::string& problem : downloadProblems) mLog->error(problem);
    if (const std::string& poster = mPictures->config().failurePicture; !poster.empty()) {
        const AssetRef<DataAsset> file = mAssets->get<DataAsset>(poster);
        // This text stands when the lookup finds nothing, as || then skips setFailurePicture. With
        // "failurePicture" set to "Poster" and no such asset, the log line reads: "failurePicture"
        // "Poster": no data file of that name in data/assets.json; a failed download shows the
        // checker.
        std::string why = "no data file of that name in data/assets.json";
        if (!file || !mPictures->setFailurePicture(file->bytes, why)) {
            mLog->error("data/config/download.json: \"failurePicture\" \"" + poster + "\": " + why +
                        "; a failed download shows the checker");
        }
    }
    services.pictures = mPictures.get();
    // The simulated ad networks, configured from data/config/ads.json.
    mAds = std::make_unique<ads::AdsSdk>(*mLog);
    for (const std::string& problem : mAds->loadConfig(mOptions.dataRoot / "config" / "ads.json")) mLog->error(problem);
    mAds->screen().setInteractive(!mOptions.headless);
    // A full-screen ad stops the game and its sound until it closes, as on a phone.
    mAds->screen().setFullScreenListener([audio = mAudio.get(), app = mLifecycle.get()](bool up) {
        audio->setInterruptedByAd(up);
        app->setCoveredByAd(up);
    });
    // Read from the system at each call, so a changed safe area is picked up; the vec4 holds left,
    // top, right, bottom as x, y, z, w.
    mAds->screen().setSafeInsets([system = mSystem.get()] {
        const SystemServices::SafeArea& a = system->safeArea();
        return glm::vec4(a.left, a.top, a.right, a.bottom);
    });
    services.ads = mAds.get();
    mRuntime = std::make_unique<Runtime>(*mRegistry, *mLoader, services);
    mRuntime->addHooks(*mPhysics);
    mRuntime->addHooks(*mAds);
    // mAds outlives mRuntime, so the pointer is tested at each call: unique_ptr::reset clears it
    // before deleting the Runtime, and the clock reads 0.0 from then on.
    mAds->setClock([this] { return mRuntime ? mRuntime->time().unscaledClock() : 0.0; });
    // Messages on screen expire in real time, which the headless host advances frame by frame.
    // (The runtime is gone while its scenes are torn down at exit.)
    mSystem->setClock([this] { return mRuntime ? mRuntime->time().realtimeSinceStartup() : 0.0; });
    // The player hears once, on the screen, that what they do now will not be there next time.
    mPrefs->setCannotSaveListener([system = mSystem.get()] { system->showToast(kCannotSaveMessage); });
    mEventSystem->attach(mRuntime.get());
    mTouch = std::make_unique<TouchScreen>(*mRuntime, *mEventSystem, mAds.get());
    // Stored before InputPath is built, so the services handed to its constructor already hold the
    // touch screen.
    mRuntime->services().touch = mTouch.get();
    mInputPath = std::make_unique<InputPath>(mRuntime->services());
    mRecorder = std::make_unique<SessionRecorder>(*mRuntime, *mInputPath);
    mRuntime->services().inputPath = mInputPath.get();
    mRuntime->services().recorder = mRecorder.get();
}

Host::~Host() {
    // The recorder was built on references to the runtime and the input path, so it goes before
    // both.
    mRecorder.reset();
    // The scenes go first: their components may still reach services in OnDestroy.
    mRuntime.reset();
    // Kept until now because the runtime's services point to it while the scenes are torn down.
    // The other members follow in reverse order of declaration, which leaves the log until after
    // every service that was given it.
    mTouch.reset();
}

Services& Host::services() { return mRuntime->services(); }

// The quit request is tested before each frame: if the 10th of 60 frames raises it, that frame
// finishes and the other 50 do not run. A count of 0 or less runs none.
void Host::frames(int count) {
    for (int i = 0; i < count && !mRuntime->quitRequested(); ++i) mRuntime->frame(mFrameDelta);
}

}  // namespace engine
