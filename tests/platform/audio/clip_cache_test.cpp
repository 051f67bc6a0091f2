// Clips kept in the settings folder: made once, read back the same, and made again whenever the
// kept file does not fit the clip.
#include "platform/audio/clip_cache.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_synth.h"

namespace {

using engine::AudioClip;
using engine::ClipCache;

// A temporary folder that lives as long as the object and is removed with all its contents, also
// when an ASSERT leaves the test early.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp writes the unique name over the XXXXXX in place, so it needs a writable string
        // that ends with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "clip-cache-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Each call gives a new clip with the same recipe and no samples, so whatever samples a later
// fill() leaves in it were put there by that call.
AudioClip clickClip(float frequency = 1800.0f) {
    AudioClip clip;
    clip.name = "click";
    clip.synth = "click";
    clip.length = 0.05f;
    clip.params["frequency"] = frequency;
    return clip;
}

// Takes the clip by value, so the caller's clip stays unfilled. The result is the reference that
// cached samples are compared with.
std::vector<float> synthesized(AudioClip clip) {
    std::string error;
    EXPECT_TRUE(engine::synthesizeClip(clip, error)) << error;
    return clip.samples;
}

TEST(ClipCacheTest, AClipIsMadeOnceAndReadBackAsMade) {
    Folder folder;
    // A subfolder that does not exist yet, so the cache has to create it before it can keep
    // anything.
    const std::filesystem::path kept = folder.path / "clips";
    std::string error;
    AudioClip first = clickClip();
    ASSERT_TRUE(ClipCache(kept).fill(first, error)) << error;
    // Compared exactly, without a tolerance: the same recipe must give the same samples each time,
    // and storing them must not round them.
    EXPECT_EQ(first.samples, synthesized(clickClip()));
    const std::filesystem::path file = ClipCache(kept).fileFor(first);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // The write time tells reading from making: both would give equal samples, but making the clip
    // again would write the file again.
    const auto writtenAt = std::filesystem::last_write_time(file);

    AudioClip again = clickClip();
    // Another ClipCache object on the same folder, so the samples can only be shared through the
    // file.
    ASSERT_TRUE(ClipCache(kept).fill(again, error));
    EXPECT_EQ(again.samples, first.samples);
    EXPECT_EQ(std::filesystem::last_write_time(file), writtenAt) << "read back, not made and written again";

    // Other parameters make another clip, kept beside the first.
    AudioClip higher = clickClip(2400.0f);
    ASSERT_TRUE(ClipCache(kept).fill(higher, error));
    EXPECT_NE(ClipCache(kept).fileFor(higher), file);
    EXPECT_EQ(higher.samples, synthesized(clickClip(2400.0f)));
}

// Whatever is wrong with a kept file, the clip comes out as the synthesiser makes it.
TEST(ClipCacheTest, AFileThatDoesNotFitIsMadeAgain) {
    // Each entry names a kind of damage and holds the function that does it to the kept file. To
    // cover another kind, add an entry; the loop below needs no change.
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> damage = {
        {"cut short", [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        {"longer", [](const auto& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "tail"; }},
        {"empty", [](const auto& f) { std::ofstream(f, std::ios::trunc); }},
        {"samples out of range",
         [](const auto& f) {
             // Opened for reading and writing, because opening for output alone would empty the
             // file. Four bytes are replaced in place, so the file keeps its length and the damage
             // shows only in its contents.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(24);
             const float loud = 7.0f;
             io.write(reinterpret_cast<const char*>(&loud), sizeof loud);
         }},
    };
    const std::vector<float> expected = synthesized(clickClip());
    for (const auto& [name, spoil] : damage) {
        // A new folder for each kind of damage, so no file from the round before can be picked up.
        Folder folder;
        std::string error;
        AudioClip clip = clickClip();
        ASSERT_TRUE(ClipCache(folder.path).fill(clip, error));
        spoil(ClipCache(folder.path).fileFor(clip));
        AudioClip again = clickClip();
        ASSERT_TRUE(ClipCache(folder.path).fill(again, error)) << name;
        EXPECT_EQ(again.samples, expected) << name;
        AudioClip third = clickClip();
        ASSERT_TRUE(ClipCache(folder.path).fill(third, error));
        EXPECT_EQ(third.samples, expected) << name << ": the file was replaced";
    }
}

TEST(ClipCacheTest, AnUnknownRecipeFailsAndKeepsNothing) {
    Folder folder;
    AudioClip clip = clickClip();
    clip.synth = "kazoo";
    std::string error;
    EXPECT_FALSE(ClipCache(folder.path).fill(clip, error));
    EXPECT_NE(error.find("kazoo"), std::string::npos);
    // fileFor() gives a path for an unknown recipe too; a failed fill() must leave no file there,
    // or a later start could find one.
    EXPECT_FALSE(std::filesystem::exists(ClipCache(folder.path).fileFor(clip)));
}

}  // namespace
