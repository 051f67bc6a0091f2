#pragma once
// The assets manifest (data/assets.json; its format is in data/README.md): named textures, sprites,
// materials, meshes, sound clips, animation clips and animator controllers, put into the asset
// library at start so scene files can name them.
//
// An entry with a problem is left out and reported as one line naming the file and the entry, for
// example "data/assets.json: materials.Field: unknown asset 'Grass'"; the rest still loads.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;

std::vector<std::string> loadAssetManifest(const std::filesystem::path& file, const std::string& label,
                                           AssetLibrary& library);
std::vector<std::string> loadAssetManifestText(const std::string& text, const std::string& label, AssetLibrary& library);

} // namespace engine
