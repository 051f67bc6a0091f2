/*
 * Keeps one GL texture per asset, keyed by the asset's address, with the asset's version and
 * colour range as of its last upload. get() does the work: it checks that the entry still belongs
 * to the asset, fills in missing pixels, and uploads only when the version differs. range() goes
 * through get() first, so its answer matches the uploaded texels. Entries hold weak references, so
 * the cache keeps no asset alive.
 */
#include "texture_cache.h"

#include <glm/common.hpp>

#include "mip_chain.h"
#include "platform/core/log.h"
#include "platform/graphics/texture.h"
#include "procedural_texture.h"

namespace engine {

namespace {

// Without pixels the default range, 0 to 1, stands for any colour. Otherwise red values of 51 and
// 204 give 0.2 to 0.8.
TexelRange texelRangeOf(const std::vector<std::uint8_t>& rgba) {
    if (rgba.empty()) return {};
    // The bounds start reversed, so the first texel sets both.
    glm::vec4 lowest(255.0f);
    glm::vec4 highest(0.0f);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::vec4 texel(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
        lowest = glm::min(lowest, texel);
        highest = glm::max(highest, texel);
    }
    return {lowest / 255.0f, highest / 255.0f};
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : mEntries) glDeleteTextures(1, &entry.id);
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    Entry& entry = mEntries[texture.get()];
    // A fresh entry's weak pointer is empty and so takes this branch too.
    if (entry.asset.lock() != texture) {  // a new asset, or one at the address of a freed one
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry = Entry{texture, 0, -1, {}};
    }
    const std::size_t expected = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->pixels.empty() || texture->pixels.size() != expected) {
        if (!fillProceduralTexture(*texture) && mLog) {
            mLog->error("texture '" + texture->name + "': unknown pattern '" + texture->pattern + "', drawn solid");
        }
    }
    // Pixels edited without a new version keep the old upload.
    if (entry.id && entry.version == texture->version) return entry.id;
    if (!entry.id) glGenTextures(1, &entry.id);
    // The texture stays bound on the active unit after an upload, but not after a cached return.
    glBindTexture(GL_TEXTURE_2D, entry.id);
    uploadWithMipmaps(GL_RGBA8, GL_RGBA, texture->width, texture->height, 4, texture->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    entry.version = texture->version;
    entry.range = texelRangeOf(texture->pixels);
    return entry.id;
}

TexelRange TextureCache::range(const std::shared_ptr<Texture>& texture) {
    if (!texture || !get(texture)) return {};
    return mEntries[texture.get()].range;
}

// Ids returned by get() earlier are invalid after this.
void TextureCache::clear() {
    for (auto& [key, entry] : mEntries) {
        if (entry.id) glDeleteTextures(1, &entry.id);
    }
    mEntries.clear();
}

void TextureCache::sweep() {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->second.asset.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase() returns the next entry, so the loop advances only when nothing was removed.
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
