#pragma once
// Class-wide flags of the game's machines: shared by every instance and kept for the whole run, on
// the runtime's run state (`runtime().runState().get<CultivatorMilestones>()`). The machines set
// them; the guide arrow and the autopilot read them without including the machines' folders.
#include <array>

namespace game {

// The cultivator (combinerScript): 0 implement attached, 1 field done, 2 implement detached, 3 never
// set by a machine. Cleared at the scene start of each cultivator; a transport route's arrow sets 0
// to 2 as well.
struct CultivatorMilestones {
    std::array<bool, 4> eventbool{};
};

// The harvester (HarvesterTest): 0 the harvest reached its threshold, 1 unloading into the truck
// started, 2 never set by a machine. Cleared at the scene start of each harvester.
struct HarvesterMilestones {
    std::array<bool, 3> eventbool{};
};

// The crop-spraying helicopter completed its field. Set once and never cleared, not even when a
// level scene is loaded again; the guide arrow waits for it on a helicopter route.
struct HelicopterFlags {
    bool fildworkdoneonheli = false;
};

// The fuel gauge (TriggerLEvelFailOnFuel): the run-out after a continuation has been handled. Only
// GameLogic::BackToGame clears it.
struct FuelFlags {
    bool once3 = false;
};

}  // namespace game
