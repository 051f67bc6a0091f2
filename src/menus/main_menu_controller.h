#pragma once
// The main menu: the coin balance, start, the settings panel (sound, music and the driving
// controls), the quit panel, the 500-coin video offer with its not-available notice, and the links
// to the rating page, the maker's catalogue and the privacy policy.
#include <string>

#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class AudioSource;
class Image;
class Text;
class Toggle;
struct AudioClip;
struct Sprite;
}

namespace game {

class MainMenuController : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::Image> TiltButton;
    engine::Ref<engine::Image> TouchButton;
    engine::Ref<engine::Image> SteerButton;
    // The control buttons' highlighted (Yellow) and plain (ORignal) looks.
    engine::AssetRef<engine::Sprite> TiltYellowSprite;
    engine::AssetRef<engine::Sprite> TiltORignal;
    engine::AssetRef<engine::Sprite> SteerYellowSprite;
    engine::AssetRef<engine::Sprite> SteerORignal;
    engine::AssetRef<engine::Sprite> TouchYellowSprite;
    engine::AssetRef<engine::Sprite> TouchORignal;
    engine::Ref<engine::Image> MusicImage;
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::AudioSource> SoundSource;  // taken from this object at scene start
    engine::AssetRef<engine::AudioClip> ClickSound;
    engine::AssetRef<engine::Sprite> musicOnSprite;
    engine::AssetRef<engine::Sprite> musicOffSprite;
    engine::AssetRef<engine::Sprite> soundOnSprite;
    engine::AssetRef<engine::Sprite> soundOffSprite;
    engine::Ref<engine::AudioSource> AudioSrce;  // the menu audio: volume 1 with sound on, 0 off
    engine::Ref<engine::SceneObject> Setings;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::SceneObject> QuitPanel;
    // The quit panel's line: that progress is saved, unless the store cannot save it now.
    engine::Ref<engine::Text> QuitMessage;
    engine::Ref<engine::SceneObject> MenuPanel;
    engine::Ref<engine::SceneObject> NotAvaliable;

    void Start() override;

    void StartGame();
    void SettingPanel();
    void SettingsClose();
    void Quit();
    void QuitYes();
    void QuitNo();
    void ChangeControls(const std::string& ControlName);
    void SoundSpriteChecfFun();
    void MusicSpriteChecfFun();
    void SoundChangeButtonClick();
    void MusicChangeButtonClick();
    void Get500Coin();
    void RewardedADNot();
    void RewardedADNotOff();
    // Shows the stored balance in `coins`; the ad manager calls it by name once a video has paid.
    void ShowCoins();
    void Rate_this_Game();
    void more_Games();
    void Privacy_policy();

    void SoundSpriteChecK();
    void MusicSpriteChecK();
    void ChecCurrentControl();

    int balanceReadAtStart() const { return coinvar; }

private:
    void click();
    void switchPanels(bool menu, bool settings, bool quit);
    void storeSwitch(const char* key, bool on);

    int coinvar = 0;
    std::string mSavedMessage;  // the quit panel's line as the scene wrote it
};

}  // namespace game
