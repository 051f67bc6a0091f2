/*
 * Plays clips through one AudioSource in a test scene and checks its playing state and the audio
 * system's record of what was played. The fixture builds the speaker object and two clips; each
 * test then moves time with the harness and reads isPlaying() or the record. Playing time follows
 * unscaled time, divided by the pitch, and stands still while the listener is paused.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>
#include "support/scene_harness.h"

namespace {

using Kind = engine::AudioSystem::Played::Kind;

class AudioSourceTest : public testing::Test {
protected:
    // The clip is assigned after the component was added, and one frame runs before the test body.
    // The last test counts on the record still being empty at that point.
    AudioSourceTest() {
        clip = makeClip("Clear", 0.5f);
        click = makeClip("Click", 0.1f);
        object = &harness.scene().createObject("Speaker");
        source = &object->addComponent<engine::AudioSource>();
        source->clip = clip;
        harness.frames(1);
    }
    // The clips carry a name and a length but no samples: the tests depend on the playing clock,
    // not on sound.
    static engine::AssetRef<engine::AudioClip> makeClip(const std::string& name, float length) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = name;
        c->length = length;
        return c;
    }
    engine::AudioSystem& audio() { return *harness.host().services().audio; }

    testing_support::SceneHarness harness;
    engine::AssetRef<engine::AudioClip> clip;
    engine::AssetRef<engine::AudioClip> click;
    // Both pointers refer to things that live in the harness's scene; the fixture does not own
    // them.
    engine::SceneObject* object = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipStopsAfterItsLengthOfUnscaledTimeEvenWithTheGamePaused) {
    harness.setTimeScale(0.0f);
    source->play();
    // 0.4 s is inside the 0.5 s clip, and 0.2 s more makes 0.6 s, past its end.
    harness.seconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    harness.seconds(0.2);
    EXPECT_FALSE(source->isPlaying());

    // Twice the pitch, half the time; a looping clip goes on.
    source->pitch = 2.0f;
    source->play();
    // At pitch 2 the clip lasts 0.25 s, so 0.3 s is enough.
    harness.seconds(0.3);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->play();
    harness.seconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    const auto& last = audio().played().back();
    EXPECT_EQ(last.kind, Kind::Stop);
    EXPECT_EQ(last.source, "Speaker");
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsPlayingClipsAndDropsOneShots) {
    source->volume = 0.5f;
    source->play();
    harness.seconds(0.2);
    audio().setListenerPaused(true);
    source->playOneShot(click, 0.5f);
    harness.seconds(1.0);
    EXPECT_TRUE(source->isPlaying());  // its clock stood still
    // The one-shot is recorded but was not audible, so the default count leaves it out and the
    // count with false finds it.
    EXPECT_EQ(audio().countPlayed("Click"), 0u);
    EXPECT_EQ(audio().countPlayed("Click", false), 1u);

    audio().setListenerPaused(false);
    source->playOneShot(click, 0.5f);
    ASSERT_EQ(audio().countPlayed("Click"), 1u);
    // Source volume times one-shot volume: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(audio().played().back().volume, 0.25f);
    // 0.2 s before the pause and 0.35 s after it make 0.55 s, just past the clip's 0.5 s.
    harness.seconds(0.35);
    EXPECT_FALSE(source->isPlaying());

    // The host's suspension (window lost focus) pauses as well, independently of the game's pause.
    audio().setSuspended(true);
    audio().setListenerPaused(false);
    source->playOneShot(click);
    EXPECT_EQ(audio().countPlayed("Click"), 1u);
}

TEST_F(AudioSourceTest, ASwitchedOffSourcePlaysNothingAndPlayOnAwakeStartsWhenSwitchedOn) {
    object->setActive(false);
    source->play();
    source->playOneShot(click);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio().played().empty());
    object->setActive(true);  // playOnAwake is on by default
    EXPECT_TRUE(source->isPlaying());
    source->mute = true;
    source->playOneShot(click);
    EXPECT_FALSE(audio().played().back().audible);
}

}  // namespace
