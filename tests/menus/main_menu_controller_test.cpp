/*
 * Checks how the main menu applies the stored switches when it opens, and how its settings,
 * panels, video button and links respond afterwards. Tests set up the store or a service, open the
 * MainMenu scene, act through taps or a direct call, and read the result from sprites, volumes,
 * the log and the services. The audio and vehicle services belong to the host and not to the
 * scene, so what one case leaves in them is reset before the next case opens the menu.
 */
#include <gtest/gtest.h>

#include "menus/main_menu_controller.h"
#include "menus/menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/ui/image.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/stored_keys.h"

namespace {

namespace keys = game::keys;
using menus_testing::MenuFixture;

class MainMenuTest : public MenuFixture {
protected:
    game::MainMenuController& menu() { return component<game::MainMenuController>("Menu"); }
    // An image without a sprite gives an empty name, so the comparison fails with a readable
    // message instead of reading through a null pointer.
    std::string spriteOf(const std::string& path) {
        const auto& sprite = component<engine::Image>(path).sprite;
        return sprite ? sprite->name : "";
    }
};

// Neither switch is stored beforehand, so the values read back are the ones the menu wrote while
// opening.
TEST_F(MainMenuTest, FirstStartWritesBothSwitchesOnAndShowsTheBalance) {
    prefs().setInt(keys::kCoins, 1250);
    harness.setTimeScale(0.0f);  // as a paused level leaves it
    open("MainMenu");
    EXPECT_EQ(prefs().getInt(keys::kSound), keys::kOn);
    EXPECT_EQ(prefs().getInt(keys::kMusic), keys::kOn);
    EXPECT_EQ(spriteOf("Canvas/Settings/Panel/Sound/Icon"), "SoundOn");
    EXPECT_EQ(component<engine::AudioSource>("Menu").volume, 1.0f) << "the menu's own sounds follow the sound switch";
    EXPECT_EQ(text("Canvas/Coins/Amount"), "1250");
    // At a scale of 0 game time stands still, and whatever waits on it, like the video notice,
    // would never finish.
    EXPECT_EQ(harness.time().timeScale(), 1.0f);
}

// Only 2 and 3 mean on and off: any other stored value leaves the volume and the icon as the scene has them.
TEST_F(MainMenuTest, SoundCheckActsOnlyOnTwoAndThree) {
    struct Case {
        int stored;
        float volume;  // the scene sets 0.8
        const char* icon;
    };
    // A stored 0 is not a missing key: a missing one is filled in with on at the first start,
    // while a 0 that is present stays 0 and the volume stays at the scene's 0.8.
    for (const Case& c : {Case{2, 1.0f, "SoundOn"}, Case{3, 0.0f, "SoundOff"}, Case{0, 0.8f, "SoundOn"}, Case{7, 0.8f, "SoundOn"},
                          Case{-1, 0.8f, "SoundOn"}}) {
        SCOPED_TRACE(c.stored);
        prefs().setInt(keys::kSound, c.stored);
        open("MainMenu");
        EXPECT_EQ(component<engine::AudioSource>("Menu").volume, c.volume);
        EXPECT_EQ(spriteOf("Canvas/Settings/Panel/Sound/Icon"), c.icon);
        EXPECT_EQ(prefs().getInt(keys::kSound), c.stored) << "the check never rewrites a present key";
    }
}

// "Music" governs the music and "Sound" the clicks and every other effect, whichever screen set them:
// the menu's music starts silent with the music off, and a click is silent with the sound off.
TEST_F(MainMenuTest, MusicSilencesTheMusicAndSoundTheClicks) {
    struct Case {
        int sound, music;
        bool musicHeard, clickHeard;
    };
    // All four combinations are tried, so a switch that also governed the other's sounds would
    // fail in one of the mixed cases.
    for (const Case& c : {Case{keys::kOn, keys::kOn, true, true}, Case{keys::kOn, keys::kOff, false, true},
                          Case{keys::kOff, keys::kOn, true, false}, Case{keys::kOff, keys::kOff, false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        prefs().setInt(keys::kSound, c.sound);
        prefs().setInt(keys::kMusic, c.music);
        auto& audio = *harness.host().services().audio;
        // Cleared before the scene opens because the music starts during opening: clearing later
        // would drop it from the count, and not clearing would add the sounds of the case before.
        audio.clearRecord();
        open("MainMenu");
        click("Canvas/Main/Settings");
        EXPECT_EQ(audio.countPlayed("Music"), c.musicHeard ? 1u : 0u);
        EXPECT_EQ(audio.countPlayed("Click"), c.clickHeard ? 1u : 0u);
        // With false as the second argument silent plays count too, which tells a muted click from
        // one that was never played.
        EXPECT_EQ(audio.countPlayed("Click", false), 1u) << "the click was played, heard or not";
    }
}

// Turning the switches in the settings panel silences at once what they govern.
TEST_F(MainMenuTest, TheSwitchesApplyAsTheyAreTurned) {
    open("MainMenu");
    auto& audio = *harness.host().services().audio;
    click("Canvas/Main/Settings");
    // Each toggle is followed by a look at the audio groups with no frame stepped in between by
    // the test, so the change has to take effect within the tap itself.
    toggle("Canvas/Settings/Panel/Music", false);
    EXPECT_TRUE(audio.groupMuted(engine::AudioGroup::Music));
    // Music off must leave the effects audible; the groups are muted independently.
    EXPECT_FALSE(audio.groupMuted(engine::AudioGroup::Effects));
    toggle("Canvas/Settings/Panel/Sound", false);
    EXPECT_TRUE(audio.groupMuted(engine::AudioGroup::Effects));
    toggle("Canvas/Settings/Panel/Music", true);
    EXPECT_FALSE(audio.groupMuted(engine::AudioGroup::Music));
}

// Case and spaces count: "Tilt" and "Steering " with a trailing space are unknown names, and an
// unknown name leaves both the mode and the highlighted button as they were.
TEST_F(MainMenuTest, ControlNamesAreMatchedExactly) {
    struct Case {
        const char* name;
        engine::ControlMode mode;  // starts as touch buttons
        const char* tilt;
        const char* touch;
        const char* steer;
    };
    for (const Case& c : {Case{"tilt", engine::ControlMode::Tilt, "ModeChosen", "ModePlain", "ModePlain"},
                          Case{"Steering", engine::ControlMode::SteeringWheel, "ModePlain", "ModePlain", "ModeChosen"},
                          Case{"Button Touch", engine::ControlMode::TouchButtons, "ModePlain", "ModeChosen", "ModePlain"},
                          Case{"Tilt", engine::ControlMode::TouchButtons, "ModePlain", "ModeChosen", "ModePlain"},
                          Case{"button touch", engine::ControlMode::TouchButtons, "ModePlain", "ModeChosen", "ModePlain"},
                          Case{"Steering ", engine::ControlMode::TouchButtons, "ModePlain", "ModeChosen", "ModePlain"}}) {
        SCOPED_TRACE(c.name);
        // The mode outlives the scene, so without this a case would start from the mode chosen by
        // the one before it.
        harness.host().services().vehicles->setControlMode(engine::ControlMode::TouchButtons);
        open("MainMenu");
        // Called directly and not through a button, so that names which must be refused can be
        // passed as well.
        menu().ChangeControls(c.name);
        EXPECT_EQ(harness.host().services().vehicles->controlMode(), c.mode);
        EXPECT_EQ(spriteOf("Canvas/Settings/Panel/Tilt"), c.tilt);
        EXPECT_EQ(spriteOf("Canvas/Settings/Panel/Touch"), c.touch);
        EXPECT_EQ(spriteOf("Canvas/Settings/Panel/Steer"), c.steer);
    }
}

TEST_F(MainMenuTest, PanelsSwitchAsTheButtonsSay) {
    struct Case {
        const char* button;
        bool main, settings, quit;
    };
    open("MainMenu");
    // The order matters, as the scene is opened once: Done can only be tapped while the settings
    // are open, and Stay while the quit panel is. Each closing step brings back the main panel
    // that the next case starts from.
    for (const Case& c : {Case{"Canvas/Main/Settings", false, true, false}, Case{"Canvas/Settings/Panel/Done", true, false, false},
                          Case{"Canvas/Main/Exit", false, false, true}, Case{"Canvas/Quit/Panel/Stay", true, false, false}}) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(click(c.button));
        EXPECT_EQ(isOn("Canvas/Main"), c.main);
        EXPECT_EQ(isOn("Canvas/Settings"), c.settings);
        EXPECT_EQ(isOn("Canvas/Quit"), c.quit);
    }
    // Opening the quit panel and choosing Stay must not ask to quit; only Leave does.
    EXPECT_FALSE(harness.runtime().quitRequested());
    click("Canvas/Main/Exit");
    click("Canvas/Quit/Panel/Leave");
    EXPECT_TRUE(harness.runtime().quitRequested());
}

// No video is ready: the notice shows for 1.3 s of game time and no coin is paid.
TEST_F(MainMenuTest, VideoCoinsWithoutAVideoShowTheNoticeForOnePointThreeSeconds) {
    open("MainMenu");
    click("Canvas/Main/Video");
    EXPECT_TRUE(logged("Rewarded ad is not ready yet."));
    EXPECT_TRUE(isOn("Canvas/NotAvailable"));
    // 1.25 s is just inside the notice's 1.3 s, and the 0.1 s that follows brings the total to
    // 1.35 s, just past it.
    harness.seconds(1.25);
    EXPECT_TRUE(isOn("Canvas/NotAvailable"));
    harness.seconds(0.1);
    EXPECT_FALSE(isOn("Canvas/NotAvailable"));
    EXPECT_EQ(prefs().getInt(keys::kCoins), 0);
}

TEST_F(MainMenuTest, LinksOpenTheConfiguredAddresses) {
    open("MainMenu");
    for (const auto& [button, part] :
         {std::pair{"Canvas/Main/Rate", "details?id=com.sunnyfurrow.farm"}, std::pair{"Canvas/Main/MoreGames", "developer?id="},
          std::pair{"Canvas/Main/Privacy", "/privacy"}, std::pair{"Canvas/Main/Promos/PromoC", "orchard"}}) {
        SCOPED_TRACE(button);
        // Moves the mark that logged() searches from, so a line written for the previous button
        // cannot satisfy this one's checks.
        harness.host().log().tail().mark();
        click(button);
        EXPECT_TRUE(logged(std::string("open url: https://")));
        EXPECT_TRUE(logged(part));
    }
}

}  // namespace
