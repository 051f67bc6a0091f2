#pragma once
// Keeps the synthesised clips in a folder (the settings folder's clips/), so a start after the first
// reads them in a few milliseconds instead of making them again. Each file holds one clip's samples
// under a key of everything that shapes them, the synthesiser's version included; a file whose key,
// length or size does not match is made again and replaced. Nothing here is precious: a folder that
// cannot be written only means the clips are made at every start.
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip;
class Log;

class ClipCache {
public:
    ClipCache(std::filesystem::path folder, Log* log = nullptr);

    // Fills clip.samples from the cache, or synthesises them (and stores them). False, with the
    // reason, as synthesizeClip: the clip then holds silence, and nothing is stored.
    bool fill(AudioClip& clip, std::string& outError);

    // The file a clip is kept in.
    std::filesystem::path fileFor(const AudioClip& clip) const;

private:
    bool read(AudioClip& clip, const std::filesystem::path& file) const;
    void write(const AudioClip& clip, const std::filesystem::path& file);

    std::filesystem::path mFolder;
    Log* mLog;
    bool mWriteFailed = false;  // reported once
};

}  // namespace engine
