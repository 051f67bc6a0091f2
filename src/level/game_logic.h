#pragma once
// The level controller: one per level scene, the hub the vehicles, field work and fuel gauge talk to.
//
// At scene start it switches on the chosen vehicle, shows the first objective and sets the per-cell
// progress factor. It owns the HUD the field-work components write into and the level's four screens
// (playing, paused, failed or respawn offer, cleared) with the time scale, sounds, stored rewards,
// ad requests and scene loads that go with each. Every operation acts unconditionally; a screen
// change never waits for an ad. The in-level controls, sound and music toggles and camera views are
// in game_logic_controls.cpp.
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "platform/object/sequence.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Renderer;
class SettingsStore;
class Text;
class Toggle;
class VehicleCamera;
struct AnimatorController;
struct AudioClip;
struct Sprite;
struct Texture;
}

namespace game {

class ImplementHitch;

class GameLogic : public engine::Component {
public:
    // --- editor-set fields ---
    float MultiplyForPercentage = 0.0f;                        // progress per worked field cell; 2.43 on levels below 10
    std::vector<engine::Ref<engine::SceneObject>> AllTractor;  // one per vehicle index, all off in the scene
    std::vector<std::string> MsgToShow;                        // objective messages; 0 is shown at start
    engine::Ref<engine::Text> GameState;                       // the objective text on the HUD
    engine::Ref<engine::SceneObject> objectivePanel;
    engine::Ref<engine::Animator> CanvasAnimator;  // animates the objective panel; disabled when it closes
    engine::Ref<engine::Image> ProgressBar;        // field progress, filled 0..1 by the field work
    engine::Ref<engine::SceneObject> GoodJob;
    engine::Ref<engine::SceneObject> FadeInFadeOut;
    engine::Ref<engine::SceneObject> FieldIndication;
    engine::Ref<engine::SceneObject> LevelProgressCheck;
    engine::Ref<engine::SceneObject> LastDes;
    engine::Ref<engine::Renderer> fieldMeshRendrer;       // the field surface
    engine::AssetRef<engine::Texture> CultivatedTexture;  // its worked look
    engine::Ref<engine::SceneObject> SceneObjToAttach;    // attach zone
    engine::Ref<engine::SceneObject> SceneObjToDEAttach;  // detach zone
    engine::Ref<engine::SceneObject> attachButton;
    engine::Ref<engine::SceneObject> DEattachButton;
    engine::Ref<engine::SceneObject> CultivatorToOnOff;
    engine::Ref<engine::Transform> PostionOfTractorDeattach;
    engine::Ref<engine::SceneObject> MainCanvas;
    engine::Ref<engine::SceneObject> PauseCanvas;
    engine::Ref<engine::SceneObject> FailedCanvas;
    // Parts of the failed screen that belong to the respawn offer only (continue, give up, the
    // gauge's percentage): shown with the offer, hidden once the level has failed, so a failed
    // level can only be restarted or left.
    std::vector<engine::Ref<engine::SceneObject>> RespawnOfferControls;
    engine::Ref<engine::SceneObject> ClearCanvas;
    engine::Ref<engine::AudioSource> AudioSrce;   // plays the controller's sounds
    engine::AssetRef<engine::AudioClip> UiSound;  // button click
    engine::AssetRef<engine::AudioClip> LevelClear;
    engine::AssetRef<engine::AudioClip> LevelFail;
    engine::AssetRef<engine::AudioClip> EventHapeningclip;  // milestone reached
    engine::AssetRef<engine::AudioClip> AttachSoundClip;
    engine::AssetRef<engine::AudioClip> DeAttachSoundClip;
    engine::Ref<engine::Animator> FuelAnim;                // the fuel gauge
    engine::AssetRef<engine::AnimatorController> newAnim;  // the fuel gauge's controller after continuing

    // In-level settings and driving aids.
    engine::Ref<engine::VehicleCamera> vehicleCamera;
    int CameraCounter = 0;  // next camera view of the cycle, 0 to 3
    engine::Ref<engine::Image> TiltButton;
    engine::Ref<engine::Image> TouchButton;
    engine::Ref<engine::Image> SteerButton;
    // The control-mode buttons' highlighted (Yellow) and normal (ORignal) looks.
    engine::AssetRef<engine::Sprite> TiltYellowSprite;
    engine::AssetRef<engine::Sprite> TiltORignal;
    engine::AssetRef<engine::Sprite> TouchYellowSprite;
    engine::AssetRef<engine::Sprite> TouchORignal;
    engine::AssetRef<engine::Sprite> SteerYellowSprite;
    engine::AssetRef<engine::Sprite> SteerORignal;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::Image> MusicImage;
    engine::AssetRef<engine::Sprite> OnSOUNDSprite;
    engine::AssetRef<engine::Sprite> OffSOUNDSprite;
    engine::AssetRef<engine::Sprite> OnMUSICSprite;
    engine::AssetRef<engine::Sprite> OFFMUSICSprite;

    void Start() override;

    // Level flow.
    void ClearCanvasShow();
    void ClearCanvasDelay();
    void FailedCanvasShow();
    void RespawnCanvasShow();
    void BackToGame();
    void pause();
    void Resume(int Check);
    void Restart();
    void GoToMainMenu();
    void ObjectivePanelClose();
    engine::Sequence setoffGood();

    // Controls, sound and music, camera views, implements.
    void ChangeControls(const std::string& ControlName);
    void SoundSpriteChecfFun();
    void MusicSpriteChecfFun();
    void cameraChange();
    void DelayCheck();
    void AttachToTractor();
    void DeAttachToTractor();
    void DelayTurnOff();

private:
    bool mFailed = false;  // the level failed: only restart and the main menu are left

    void switchVehicleOn(int stored);
    int levelToPay();
    void applyCameraView(float distance, float height, float pitch);
    void setControlButtons(const engine::AssetRef<engine::Sprite>& tilt, const engine::AssetRef<engine::Sprite>& touch,
                           const engine::AssetRef<engine::Sprite>& steer);
    ImplementHitch* activeVehicleImplement() const;
    void showObjective(std::size_t index);
    void playOneShot(const engine::AssetRef<engine::AudioClip>& clip);
    void showScreens(bool main, bool failed, bool paused, bool cleared);
    void showRespawnOffer(bool offered);
    void highlightControlMode();
    void setTimeScale(float scale);
    engine::SettingsStore& prefs() const;
};

}  // namespace game
