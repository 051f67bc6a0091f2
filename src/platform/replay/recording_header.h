#pragma once
// What a recording's header holds of the game before its first frame, taken from the services and
// given back to fresh ones: the seed, the stored keys, the simulated ad networks' behaviour (as the
// settings the console's `ads` takes) and whether the player closes the ads.
#include <string>
#include <utility>
#include <vector>

#include "recording.h"

namespace engine {

struct Services;
namespace ads {
struct AdBehaviour;
}

// "x86_64", "aarch64", ...: the machine kind this build runs on.
std::string machineKind();
// The behaviour as settings that, applied in order to the defaults, give it back exactly.
std::vector<std::pair<std::string, std::string>> adSettingsOf(const ads::AdBehaviour& behaviour);

RecordingHeader captureRecordingHeader(const Services& services, unsigned seed, bool adsInteractive);
// Seeds the random numbers, writes the stored keys (the store is expected empty: a replay keeps its
// settings in memory), sets the ad networks' behaviour and mode. The problems, one a line (a
// setting this build does not know); empty when all of it applied.
std::vector<std::string> applyRecordingHeader(const RecordingHeader& header, Services& services);

}  // namespace engine
