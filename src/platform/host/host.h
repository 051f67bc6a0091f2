#pragma once
// Builds a whole runtime with its services: the registry with every component type, the asset
// library, the scene loader, the log and the store. The window host, the headless runner and the
// tests all start from one of these.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/services.h"
#include "platform/store/settings_store.h"

namespace engine {

class AppLifecycle;
class AssetLibrary;
class InputPath;
class SessionRecorder;
class Log;
class Registry;
class Runtime;
class SceneLoader;
class TouchScreen;
namespace ads {
class AdsSdk;
}

struct HostOptions {
    std::filesystem::path dataRoot;                 // the game's data/ folder
    std::optional<std::filesystem::path> prefsDir;  // where the settings database lives; none: in memory
    bool echoLog = true;                            // also write the log to standard error
    unsigned seed = 0;                              // 0: seeded from the clock (options() then holds the seed used)
    bool headless = true;
};

class Host {
public:
    // Shown once, at the first change the settings store cannot save.
    static constexpr const char* kCannotSaveMessage = SettingsStore::kCannotSaveMessage;

    using RegisterFn = std::function<void(Registry&)>;
    explicit Host(HostOptions options, const RegisterFn& registerGame = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Runtime& runtime() { return *mRuntime; }
    Registry& registry() { return *mRegistry; }
    AssetLibrary& assets() { return *mAssets; }
    SceneLoader& loader() { return *mLoader; }
    Log& log() { return *mLog; }
    Services& services();
    const HostOptions& options() const { return mOptions; }
    // The game's registration, for a host of the same game built beside this one (a replay).
    const RegisterFn& registerGame() const { return mRegisterGame; }
    // Where the hosts hand input from outside to the game, and the session's recorder on it.
    InputPath& inputPath() { return *mInputPath; }
    SessionRecorder& recorder() { return *mRecorder; }

    // Advances frames of the fixed headless delta (1/60 s unless set).
    void frames(int count);
    void setFrameDelta(double seconds) { mFrameDelta = seconds; }
    double frameDelta() const { return mFrameDelta; }

private:
    HostOptions mOptions;
    RegisterFn mRegisterGame;
    double mFrameDelta = 1.0 / 60.0;
    std::unique_ptr<Log> mLog;
    std::unique_ptr<Registry> mRegistry;
    std::unique_ptr<AssetLibrary> mAssets;
    std::unique_ptr<SceneLoader> mLoader;
    std::unique_ptr<Input> mInput;
    std::unique_ptr<EventSystem> mEventSystem;
    std::unique_ptr<AudioSystem> mAudio;
    std::unique_ptr<SettingsStore> mPrefs;
    std::unique_ptr<Random> mRandom;
    std::unique_ptr<SystemServices> mSystem;
    std::unique_ptr<PhysicsWorld> mPhysics;
    std::unique_ptr<VehicleSystem> mVehicles;
    std::unique_ptr<AppLifecycle> mLifecycle;
    std::unique_ptr<PictureDownloader> mPictures;
    std::unique_ptr<ads::AdsSdk> mAds;
    std::unique_ptr<Runtime> mRuntime;
    std::unique_ptr<TouchScreen> mTouch;
    std::unique_ptr<InputPath> mInputPath;
    std::unique_ptr<SessionRecorder> mRecorder;
};

}  // namespace engine
