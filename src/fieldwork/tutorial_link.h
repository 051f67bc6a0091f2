#pragma once
// What the machines tell the running tutorial and read of it: the combine here, the helicopter in
// air/. The tutorial (tutorial/, above both) implements it, so the machines need nothing of the
// tutorial's folder; a machine's tutorial field names the object that carries the tutorial.
#include "platform/object/component.h"

namespace game {

class TutorialLink : public engine::Component {
public:
    // The tutorial runs this level's ground lesson, or its air lesson.
    virtual bool inGroundTutorial() const = 0;
    virtual bool inAirTutorial() const = 0;

    virtual void filedWorkDoneInTutorial() = 0;  // the field is worked
    virtual void NowDeattachTrtactorMsg() = 0;   // the tractor is in the detach zone
    virtual void CheckITBanner() = 0;            // a hint has been closed by the machine's own step
    virtual void FieldSprayed() = 0;             // the helicopter finished spraying the field
    // The marker of the detach zone, and the hint panel the machines close.
    virtual void showDetachMarker() = 0;
    virtual void hideHint() = 0;
};

}  // namespace game
