#pragma once
// The assets manifest (data/assets.json; its format is in data/README.md): named textures, sprites,
// materials, meshes, sound clips, animation clips, animator controllers and data files, put into the asset
// library at start so scene files can name them.
//
// An entry with a problem is left out and reported as one line naming the file and the entry, for
// example "data/assets.json: materials.Field: unknown asset 'Grass'"; the rest still loads.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;

std::vector<std::string> loadAssetManifest(const std::filesystem::path& file, const std::string& label, AssetLibrary& library);
// `dataRoot` is the folder the "dataFiles" entries are read from (the manifest file's own folder above).
std::vector<std::string> loadAssetManifestText(const std::string& text, const std::string& label, AssetLibrary& library,
                                               const std::filesystem::path& dataRoot = {});

}  // namespace engine
