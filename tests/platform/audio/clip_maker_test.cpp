// Clips made on a worker thread: whenever one is asked for (before the worker reached it, while the
// worker is on it, after it is done), it comes out as the synthesiser makes it, and only once.
#include "platform/audio/clip_maker.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_synth.h"

namespace {

using engine::AudioClip;
using engine::ClipMaker;

struct MakerFolder {
    std::filesystem::path path;
    MakerFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "clip-maker-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~MakerFolder() { std::filesystem::remove_all(path); }
};

// Clicks of different pitches, and a long loop that keeps the worker busy for a while.
std::vector<std::unique_ptr<AudioClip>> makerClips() {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 6; ++i) {
        auto clip = std::make_unique<AudioClip>();
        clip->name = clip->synth = i == 2 ? "music" : "click";
        clip->length = i == 2 ? 4.0f : 0.05f;
        clip->loopable = i == 2;
        clip->params["frequency"] = 900.0f + 300.0f * static_cast<float>(i);
        clips.push_back(std::move(clip));
    }
    return clips;
}

std::vector<AudioClip*> pointersTo(const std::vector<std::unique_ptr<AudioClip>>& clips) {
    std::vector<AudioClip*> out;
    for (const auto& clip : clips) out.push_back(clip.get());
    return out;
}

std::vector<float> madeDirectly(const AudioClip& recipe) {
    AudioClip copy = recipe;
    copy.samples.clear();
    std::string error;
    EXPECT_TRUE(engine::synthesizeClip(copy, error)) << error;
    return copy.samples;
}

// What the sound backend does: the maker's result if it has one, otherwise make it here.
void takeOrMake(ClipMaker& maker, AudioClip& clip) {
    std::string error;
    if (maker.take(clip, error)) {
        EXPECT_TRUE(error.empty()) << error;
        return;
    }
    ASSERT_TRUE(engine::synthesizeClip(clip, error)) << error;
}

TEST(ClipMakerTest, EveryClipComesOutAsMadeWhenEverItIsAskedFor) {
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "asked for after the worker finished" : "asked for at once, last first");
        MakerFolder folder;
        auto clips = makerClips();
        ClipMaker maker(pointersTo(clips), folder.path / "clips", nullptr);
        if (waitFirst) maker.waitUntilDone();
        for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) takeOrMake(maker, **clip);
        maker.waitUntilDone();
        for (const auto& clip : clips) {
            EXPECT_EQ(clip->samples, madeDirectly(*clip)) << clip->synth << " " << clip->params["frequency"];
            std::string error;
            EXPECT_FALSE(maker.take(*clip, error)) << "a clip is handed over once";
        }
        if (waitFirst) {
            // Everything went through the worker, so the next start reads every clip from the cache.
            for (const auto& clip : clips) {
                EXPECT_TRUE(std::filesystem::is_regular_file(engine::ClipCache(folder.path / "clips").fileFor(*clip)));
            }
        }
    }
}

TEST(ClipMakerTest, AFailedClipIsReportedAndAMakerStoppedEarlyLeavesTheRestAlone) {
    AudioClip unknown;
    unknown.name = unknown.synth = "no-such-recipe";
    unknown.length = 0.1f;
    {
        ClipMaker maker({&unknown}, std::nullopt, nullptr);
        maker.waitUntilDone();
        std::string error;
        EXPECT_TRUE(maker.take(unknown, error));
        EXPECT_NE(error.find("no-such-recipe"), std::string::npos) << error;
    }
    auto clips = makerClips();
    { ClipMaker stoppedAtOnce(pointersTo(clips), std::nullopt, nullptr); }
    for (const auto& clip : clips) EXPECT_TRUE(clip->samples.empty()) << "only the thread that asks writes a clip";
}

}  // namespace
