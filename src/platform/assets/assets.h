#pragma once
// The asset library: named sprites, sound clips, textures, materials and animation assets that scene
// files reference by name. The windowed host gives them pixels and samples; headless they are data.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "asset.h"

namespace engine {

class AssetLibrary {
public:
    template <class T>
    AssetRef<T> add(const std::string& name) {
        auto asset = std::make_shared<T>();
        asset->name = name;
        mAssets[{std::type_index(typeid(T)), name}] = asset;
        return asset;
    }
    void put(std::type_index type, std::shared_ptr<Asset> asset) { mAssets[{type, asset->name}] = std::move(asset); }

    template <class T>
    AssetRef<T> get(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(find(typeid(T), name));
    }
    std::shared_ptr<Asset> find(std::type_index type, const std::string& name) const {
        const auto it = mAssets.find({type, name});
        return it == mAssets.end() ? nullptr : it->second;
    }
    std::size_t size() const { return mAssets.size(); }
    // Every asset of one type, in name order (the window host makes all sound clips at start-up).
    template <class T>
    std::vector<AssetRef<T>> all() const {
        std::vector<AssetRef<T>> out;
        for (const auto& [key, asset] : mAssets) {
            if (key.first == std::type_index(typeid(T))) out.push_back(std::dynamic_pointer_cast<T>(asset));
        }
        return out;
    }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> mAssets;
};

}  // namespace engine
