#include "platform/audio/mixer_backend.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/object/scene_object.h"
#include "support/scene_harness.h"

namespace {

// The SDL_mixer backend on SDL's dummy driver: it mixes in real time and plays nothing, so the
// test listens to the mix itself.
class MixerBackendTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!backend.open()) GTEST_SKIP() << "no audio driver at all here";
        backend.setMixObserver([this](const std::int16_t* s, int frames, int channels) {
            int peak = 0;
            for (int i = 0; i < frames * channels; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            loudest.store(std::max(loudest.load(), peak));
            ++blocks;
        });
        harness.host().services().audio->setBackend(&backend);
        harness.loadText(R"({"objects": []})");
    }
    void TearDown() override {
        harness.host().services().audio->setBackend(nullptr);
        backend.close();
    }
    // The loudest sample mixed over the next few blocks (waits in real time, at most a second).
    int listen() {
        loudest = 0;
        const int start = blocks.load();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (blocks.load() < start + 4 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return loudest.load();
    }
    std::shared_ptr<engine::AudioClip> clip(const char* recipe, float length, bool loop) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = recipe;
        c->synth = recipe;
        c->length = length;
        c->loopable = loop;
        return c;
    }

    testing_support::SceneHarness harness;
    engine::MixerBackend backend;
    std::atomic<int> loudest{0};
    std::atomic<int> blocks{0};
};

TEST_F(MixerBackendTest, SourcesAreHeardUntilTheListenerPauses) {
    EXPECT_TRUE(backend.isOpen());
    EXPECT_LT(listen(), 10);  // nothing plays yet

    engine::SceneObject& tractor = harness.scene().createObject("Tractor");
    auto& source = tractor.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.clip = clip("engine", 1.0f, true);
    source.play();
    EXPECT_FALSE(source.clip->samples.empty());  // synthesised when first played
    EXPECT_GT(listen(), 8000);

    engine::AudioSystem& audio = *harness.host().services().audio;
    audio.setListenerPaused(true);
    EXPECT_LT(listen(), 10);
    audio.setListenerPaused(false);
    EXPECT_GT(listen(), 8000);
    source.stop();
    EXPECT_LT(listen(), 10);

    // A one-shot plays on a mixer channel over whatever plays.
    source.playOneShot(clip("clear", 1.6f, false));
    EXPECT_GT(listen(), 8000);
}

}  // namespace
