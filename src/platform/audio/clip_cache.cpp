/*
 * Stores synthesised samples on disk, one file per clip, named after a hash of the clip's recipe.
 * fill() tries read() first, then synthesises and calls write(). A changed recipe gives another
 * hash and so another file name; the header repeats the key, and read() checks it along with the
 * size and the sample values before it touches the clip.
 */
#include "clip_cache.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "audio_clip.h"
#include "clip_synth.h"
#include "platform/core/log.h"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic = {'F', 'S', 'C', 'L', 'I', 'P', '0', '1'};

// Written to disk as raw bytes: 8 + 8 + 4 + 4 = 24, in the machine's own byte order. A change to
// this layout makes existing files unreadable, so it needs a new kMagic.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint32_t sampleRate;
    std::uint32_t sampleCount;
};

// FNV-1a over everything that shapes a clip's samples.
std::uint64_t keyOf(const AudioClip& clip) {
    std::string text = std::to_string(kClipSynthVersion) + '|' + clip.synth + '|' + std::to_string(clip.sampleRate) + '|' +
                       (clip.loopable ? "loop" : "once");
    // Hashes the float's exact bits. std::to_string on the value itself keeps six decimals, so
    // 0.0000001 and 0.0000002 would share a key.
    const auto number = [&](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        text += '|' + std::to_string(bits);
    };
    number(clip.length);
    // The map iterates in name order, so the order in which parameters were declared does not
    // alter the key.
    for (const auto& [name, value] : clip.params) {
        text += '|' + name;
        number(value);
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Must round exactly as synthesizeClip() does, or read() would turn down files that write() has
// just stored. 0.5 s at 44100 Hz is 22050 samples.
std::size_t sampleCountOf(const AudioClip& clip) {
    return static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * static_cast<float>(clip.sampleRate)));
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder, Log* log) : mFolder(std::move(folder)), mLog(log) {}

std::filesystem::path ClipCache::fileFor(const AudioClip& clip) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(keyOf(clip)));
    return mFolder / name;
}

bool ClipCache::fill(AudioClip& clip, std::string& outError) {
    // Settled before the key is taken, because the rate is part of it: synthesizeClip() makes the
    // same replacement, and write() would otherwise store under a different key from the one in
    // the file name.
    if (clip.sampleRate <= 0) clip.sampleRate = 44100;
    const std::filesystem::path file = fileFor(clip);
    if (read(clip, file)) return true;
    if (!synthesizeClip(clip, outError)) return false;
    write(clip, file);
    return true;
}

bool ClipCache::read(AudioClip& clip, const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Header header{};
    const std::size_t count = sampleCountOf(clip);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic || header.key != keyOf(clip) ||
        header.sampleRate != static_cast<std::uint32_t>(clip.sampleRate) || header.sampleCount != count || count == 0) {
        return false;
    }
    // Sized from the clip, not from the file, so a damaged header cannot ask for a huge buffer.
    std::vector<float> samples(count);
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(float)))) return false;
    if (in.peek() != std::ifstream::traits_type::eof()) return false;  // longer than its header says
    for (const float s : samples) {
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) return false;  // not what the synthesiser makes
    }
    // The clip is changed only after the last check, so a failed read leaves it as it was for
    // synthesis.
    clip.samples = std::move(samples);
    clip.channels = 1;
    return true;
}

void ClipCache::write(const AudioClip& clip, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(mFolder, ec);
    // Written beside and renamed into place, so a start that is killed mid-write leaves no half file.
    const std::filesystem::path part = file.string() + ".part";
    bool ok = false;
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header header{kMagic, keyOf(clip), static_cast<std::uint32_t>(clip.sampleRate),
                            static_cast<std::uint32_t>(clip.samples.size())};
        ok = out && out.write(reinterpret_cast<const char*>(&header), sizeof header) &&
             out.write(reinterpret_cast<const char*>(clip.samples.data()),
                       static_cast<std::streamsize>(clip.samples.size() * sizeof(float)));
    }
    if (ok) {
        std::filesystem::rename(part, file, ec);
        ok = !ec;
    }
    if (ok) return;
    std::filesystem::remove(part, ec);
    if (!mWriteFailed && mLog) mLog->info("audio: cannot keep clips in " + mFolder.string() + "; they are made at every start");
    mWriteFailed = true;
}

}  // namespace engine
