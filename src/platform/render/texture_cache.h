#pragma once
// GPU copies of texture assets, made on first use and refreshed when the asset's pixels change
// (its version goes up: a downloaded picture, a scrolled pattern redrawn). Declared textures whose
// pixels are still empty are drawn from their pattern first. Copies of assets that are gone are
// deleted at the next sweep.
#include <map>
#include <memory>

#include <glm/vec4.hpp>

#include "gl.h"

namespace engine {

class Log;
struct Texture;

// The lowest and highest value of each channel over a texture's texels, 0 to 1 (filtering and
// mipmaps blend texels, so every sample lies between them).
struct TexelRange {
    glm::vec4 lowest{0.0f};
    glm::vec4 highest{1.0f};
};

class TextureCache {
public:
    explicit TextureCache(Log* log = nullptr) : mLog(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint get(const std::shared_ptr<Texture>& texture);
    // The texels' range of what get() uploads for `texture` (uploading it first if need be).
    TexelRange range(const std::shared_ptr<Texture>& texture);
    void sweep();
    // Deletes every GPU copy; each is made again from its asset on its next use (low memory).
    void clear();
    std::size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> asset;
        GLuint id = 0;
        int version = -1;
        TexelRange range;
    };
    Log* mLog;
    std::map<const Texture*, Entry> mEntries;
};

}  // namespace engine
