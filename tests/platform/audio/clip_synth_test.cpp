/*
 * Runs the clip synthesiser and measures the samples it writes into a clip. A shared check tests
 * length, loudness, offset and the way a clip ends, first on every clip the game's manifest lists
 * and then on loops of awkward lengths. The remaining checks compare the pitch of two clicks and
 * look at what a failed synthesis leaves behind. A clip's name, recipe, length and parameters are
 * filled in before synthesizeClip is called, since it works from them.
 */
#include "platform/audio/clip_synth.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/host/asset_manifest.h"

namespace {

// What a playable clip must be: exactly its length, loud enough to hear, never clipping, no DC.
void expectPlayable(const engine::AudioClip& clip) {
    SCOPED_TRACE(clip.name);
    // The count is rounded to the nearest sample, so a length that is no whole number of samples
    // is still accepted. A failed ASSERT leaves only this helper; the calling test goes on with
    // its next clip.
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(clip.length * clip.sampleRate)));
    EXPECT_EQ(clip.channels, 1);
    float peak = 0.0f;
    double sum = 0.0, sumSq = 0.0;
    for (const float s : clip.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
        // The sums are kept in double because adding tens of thousands of small floats in single
        // precision would drift and blur the offset check below.
        sum += s;
        sumSq += static_cast<double>(s) * s;
    }
    const double n = static_cast<double>(clip.samples.size());
    EXPECT_LE(peak, 0.9f);  // -1 dBFS: headroom, so no sample reaches full scale
    // With the upper bound this holds every peak between 0.85 and 0.9, so clips from different
    // recipes come out at nearly the same level.
    EXPECT_GE(peak, 0.85f);
    EXPECT_GT(std::sqrt(sumSq / n), 0.03);  // more than a tick of sound
    EXPECT_LT(std::abs(sum / n), 1e-3);

    if (clip.loopable) {
        // The seam is no louder a step than the steps inside the clip.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        }
        // When a loop wraps, the last sample is followed by the first, so that jump is held to the
        // largest jump between neighbours inside the clip.
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep + 1e-6f);
    } else {
        // A one-time sound ends in silence, with no click at its end.
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
    }
}

TEST(ClipSynthTest, EveryClipOfTheGameIsMadeAndPlayable) {
    const std::string manifest = std::string(FARMSIM_GAME_DATA) + "/assets.json";
    engine::AssetLibrary library;
    EXPECT_TRUE(engine::loadAssetManifest(manifest, "data/assets.json", library).empty());
    // The manifest is parsed a second time just to get the names of its clips; the clips
    // themselves come from the library.
    std::ifstream in(manifest);
    const nlohmann::json root = nlohmann::json::parse(in);
    ASSERT_TRUE(root.contains("audioClips"));
    std::set<std::string> recipes;
    for (const auto& [name, entry] : root["audioClips"].items()) {
        auto clip = library.get<engine::AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        std::string error;
        EXPECT_TRUE(engine::synthesizeClip(*clip, error)) << error;
        expectPlayable(*clip);
        recipes.insert(clip->synth);
    }
    // Every recipe is in use by the game.
    EXPECT_EQ(recipes.size(), engine::synthRecipes().size());
}

TEST(ClipSynthTest, LoopsJoinAtAnyLengthAndParametersMoveThePitch) {
    const struct {
        const char* recipe;
        float length;
        std::map<std::string, float> params;
    } cases[] = {{"engine", 1.37f, {{"frequency", 70}}}, {"rotor", 0.61f, {{"frequency", 23}}}, {"music", 5.0f, {{"tempo", 97}}}};
    for (const auto& c : cases) {
        engine::AudioClip clip;
        clip.name = c.recipe;
        clip.synth = c.recipe;
        clip.length = c.length;
        clip.params = c.params;
        clip.loopable = true;
        std::string error;
        ASSERT_TRUE(engine::synthesizeClip(clip, error)) << error;
        expectPlayable(clip);
    }
    // A higher frequency parameter gives a higher tone: more zero crossings.
    const auto crossings = [](float frequency) {
        engine::AudioClip clip;
        clip.synth = "click";
        clip.length = 0.08f;
        clip.params = {{"frequency", frequency}};
        std::string error;
        engine::synthesizeClip(clip, error);
        int n = 0;
        // Each change of sign between neighbours adds one; a sample of exactly 0 counts as
        // positive. Silence gives 0, so a failed synthesis on both sides cannot pass the
        // comparison below.
        for (std::size_t i = 1; i < clip.samples.size(); ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        return n;
    };
    // Three times the frequency need only give more than twice the crossings, which leaves room
    // for parts of the sound that do not follow the parameter exactly.
    EXPECT_GT(crossings(3000), crossings(1000) * 2);
}

TEST(ClipSynthTest, AnUnknownRecipeOrNoLengthGivesSilenceAndAReason) {
    engine::AudioClip clip;
    clip.name = "Moo";
    clip.synth = "moo";
    clip.length = 0.5f;
    std::string error;
    EXPECT_FALSE(engine::synthesizeClip(clip, error));
    EXPECT_NE(error.find("unknown sound recipe 'moo'"), std::string::npos);
    // An unknown recipe still yields the full length, 0.5 s at 44100 samples a second, filled with
    // silence.
    EXPECT_EQ(clip.samples.size(), 22050u);
    EXPECT_EQ(*std::max_element(clip.samples.begin(), clip.samples.end()), 0.0f);
    clip.synth = "click";
    clip.length = -1.0f;
    EXPECT_FALSE(engine::synthesizeClip(clip, error));
    // The clip still held the 22050 samples of the call before, so this also shows that a failing
    // call clears old samples.
    EXPECT_TRUE(clip.samples.empty());
}

}  // namespace
