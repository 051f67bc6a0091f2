#pragma once
// GPU copies of texture assets, made on first use and refreshed when the asset's pixels change
// (its version goes up: a downloaded picture, a scrolled pattern redrawn). Declared textures whose
// pixels are still empty are drawn from their pattern first. Copies of assets that are gone are
// deleted at the next sweep.
#include <map>
#include <memory>

#include "gl.h"

namespace engine {

class Log;
struct Texture;

class TextureCache {
public:
    explicit TextureCache(Log* log = nullptr) : mLog(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint get(const std::shared_ptr<Texture>& texture);
    void sweep();
    // Deletes every GPU copy; each is made again from its asset on its next use (low memory).
    void clear();
    std::size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> asset;
        GLuint id = 0;
        int version = -1;
    };
    Log* mLog;
    std::map<const Texture*, Entry> mEntries;
};

}  // namespace engine
