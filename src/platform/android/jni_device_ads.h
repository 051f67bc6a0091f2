#pragma once
// The device's ad networks and consent SDK as the Java side offers them: the AdsBridge and
// ConsentBridge adapters GameActivity hands over at its start (nativeSetBridges), called through
// JNI, with their reports coming back through the natives of NativeAdEvents and
// NativeConsentEvents.
#include <memory>

#include "platform/sdk/device_ads.h"

namespace engine::android {

// The bridges the activity handed over, as the SDK's device; null when it handed none (the game's
// library started without GameActivity), and the simulated networks then stay.
std::unique_ptr<ads::DeviceAds> makeDeviceAds();

}  // namespace engine::android
