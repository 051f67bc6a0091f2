#pragma once
// A data asset: the raw bytes of a file shipped with the game (data/assets.json, section
// "dataFiles"), for components that decode them themselves, such as a stored picture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace engine {

struct DataAsset : Asset {
    std::string file;  // the path below data/ it was read from
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine
