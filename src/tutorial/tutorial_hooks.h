#pragma once
// What the field-work machines ask of the scene's tutorial.
//
// The cultivator looks the tutorial up at its scene start (a scene may have none) and, only when
// there is one, closes its hint panel on attach and detach, shows its detach marker and tells it
// when the field is done. The tutorial component derives from this class and implements the calls;
// the machines never see the rest of it.
#include "platform/object/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class TutorialHooks : public engine::Component {
public:
    // The ground tutorial is running in this scene (the tutorial's IsItTutorial).
    virtual bool isItTutorial() const = 0;
    // The hint panel's object (tutorialImg), or null.
    virtual engine::SceneObject* hintPanel() const = 0;
    // The tutorial marker of the detach place (DeattachytutorialObj), or null.
    virtual engine::SceneObject* detachMarker() const = 0;
    // The air tutorial is running in this scene (the tutorial's IsItTutorialforDrone).
    virtual bool isItTutorialforDrone() const { return false; }

    // The field is done; called whether or not the tutorial is running.
    virtual void filedWorkDoneInTutorial() = 0;
    // The field is done while the tutorial runs: the message line asks for the detach.
    virtual void NowDeattachTrtactorMsg() = 0;
    // After an attach or detach while the tutorial runs.
    virtual void CheckITBanner() = 0;
};

} // namespace game
