#include "platform/audio/voice_mixer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::VoiceMixer;
using engine::VoiceParams;

// A clip of `frames` samples at 0.5 at the device rate of 1000 Hz keeps the arithmetic readable.
std::shared_ptr<const std::vector<float>> steady(std::size_t frames, float value = 0.5f) {
    return std::make_shared<const std::vector<float>>(frames, value);
}

// Mixes `frames` stereo frames and returns the left channel.
std::vector<std::int16_t> mix(VoiceMixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0);
    m.mix(out.data(), frames, 2);
    std::vector<std::int16_t> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<std::size_t>(i) * 2]);
    return left;
}

int sounding(const std::vector<std::int16_t>& samples) {
    return static_cast<int>(std::count_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }));
}

TEST(VoiceMixerTest, PitchPlaysFasterAndVolumeScales) {
    VoiceMixer m(1000);
    m.start(1, steady(100), 1000, VoiceParams{1.0f, 2.0f, false});
    const auto out = mix(m, 100);
    EXPECT_EQ(sounding(out), 50);  // twice the speed: over in half the time
    EXPECT_EQ(m.activeVoices(), 0u);
    m.start(2, steady(100), 1000, VoiceParams{0.5f, 1.0f, false});
    EXPECT_NEAR(mix(m, 10)[5], 0.25f * 32767, 2);
    m.update(2, VoiceParams{0.0f, 1.0f, false});
    EXPECT_EQ(mix(m, 10)[5], 0);
}

TEST(VoiceMixerTest, LoopsWrapAndPauseKeepsTheirPlace) {
    VoiceMixer m(1000);
    m.start(1, steady(30), 1000, VoiceParams{1.0f, 0.5f, true});
    EXPECT_EQ(sounding(mix(m, 200)), 200);  // a loop never runs out
    m.setPaused(true);
    EXPECT_EQ(sounding(mix(m, 50)), 0);
    m.setPaused(false);
    EXPECT_EQ(sounding(mix(m, 50)), 50);
    m.stop(1);
    EXPECT_EQ(sounding(mix(m, 50)), 0);
    // A clip that does not loop, once started during a pause, begins when the pause ends.
    m.setPaused(true);
    m.start(2, steady(20), 1000, VoiceParams{});
    mix(m, 100);
    m.setPaused(false);
    EXPECT_EQ(sounding(mix(m, 100)), 20);
}

TEST(VoiceMixerTest, LoudVoicesSaturateInsteadOfWrappingRound) {
    VoiceMixer m(1000);
    for (engine::VoiceId v = 1; v <= 4; ++v) m.start(v, steady(10, 0.9f), 1000, VoiceParams{});
    m.start(5, steady(10, -1.0f), 1000, VoiceParams{1.0f, 1.0f, false});
    const auto out = mix(m, 5);
    EXPECT_EQ(out[0], 32767);  // 3.6 - 1.0 of full scale: held at the top, not negative
    // Nonsense parameters from game code are made harmless.
    m.start(6, steady(10), 1000, VoiceParams{std::nanf(""), -3.0f, false});
    EXPECT_NO_THROW(mix(m, 5));
}

}  // namespace
