#pragma once
// Everything the runtime hands to components, in one struct: no scattered singletons. A host (the
// window, the headless runner, a test) builds the runtime with the services it wants.
#include <memory>

namespace engine {

class Log;
class SettingsStore;
class Random;
class SystemServices;
class AssetLibrary;
class Input;
class PhysicsWorld;
class EventSystem;
class AudioSystem;
class VehicleSystem;
namespace ads {
class AdsSdk;
}
class AppLifecycle;
class PictureDownloader;
class TouchScreen;
class InputPath;
class SessionRecorder;

struct Services {
    Log* log = nullptr;
    SettingsStore* prefs = nullptr;
    Random* random = nullptr;
    SystemServices* system = nullptr;
    AssetLibrary* assets = nullptr;
    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    EventSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
    VehicleSystem* vehicles = nullptr;
    ads::AdsSdk* ads = nullptr;
    AppLifecycle* lifecycle = nullptr;      // background, foreground, low memory, context loss
    PictureDownloader* pictures = nullptr;  // pictures over HTTP, off the frame thread
    TouchScreen* touch = nullptr;           // what a finger meets: the ad layer, then the UI
    InputPath* inputPath = nullptr;         // where the hosts hand input from outside to the game
    SessionRecorder* recorder = nullptr;    // the session's recording, once a host starts it
};

}  // namespace engine
