#pragma once
// The built-in autopilot (`farmsim --autoplay LEVEL`): plays a level to its end with the real game,
// as a player would. On a ground level it drives the vehicle the level switched on with the
// vehicle's own physics (throttle, steering and brake, every physics step), follows the guide arrow's
// route, works the field lane by lane, and presses the HUD's buttons through their bindings (attach,
// detach, unload; continue after running out of fuel), each a finger's tap where a player's would
// land; a full-screen ad it closes with its X (ad_closer.h). On a flown level it flies the helicopter
// through its HUD's throttle slider and hold buttons (flight_playbook.h). In a tutorial it does what
// each step asks for (tutorial_coach.h). It prints a line at every milestone and every tenth of the
// field's progress, and ends with the outcome: cleared or not, coins and "clear" before and after,
// and the game time it took. Then it quits the game: exit code 0 only if the level was cleared.
//
// It lives on an object kept across scene loads and works the same in the window and headless.
// Its budget is game time, so a slow machine or a debugger never changes the outcome.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "autopilot/ad_closer.h"
#include "autopilot/flight_playbook.h"
#include "autopilot/level_view.h"
#include "autopilot/play_report.h"
#include "autopilot/playbook.h"
#include "autopilot/tutorial_coach.h"
#include "platform/object/component.h"

namespace engine {
class Runtime;
}

namespace game::autopilot {

struct AutopilotOptions {
    int level = 1;
    double budgetSeconds = 900.0;  // game time the level may take
    double lingerSeconds = 0.0;    // real time the outcome stays on screen before the game quits
};

class Autopilot : public engine::Component {
public:
    // Writes "level" as the level selection does, then puts an autopilot on an object kept across
    // loads; it takes over once the level's vehicle is switched on. The caller loads the level.
    static Autopilot& install(engine::Runtime& runtime, const AutopilotOptions& options, std::ostream& out);

    bool finished() const { return mFinished; }
    bool cleared() const { return mCleared; }

    void FixedUpdate() override;
    void Update() override;

private:
    void begin(LevelView view);
    void beginFlight(std::unique_ptr<FlightPlaybook> flight);
    GameLogic* levelController() const;
    std::string pilotName() const;
    bool watchScreens();
    void watchGame();
    void watchRouteAndCoins();
    void finish(bool cleared, const std::string& why);
    double levelClock() const;

    AutopilotOptions mOptions;
    std::ostream* mOut = nullptr;
    std::unique_ptr<PlayReport> mReport;
    std::unique_ptr<AdCloser> mAdCloser;
    std::optional<LevelView> mView;
    std::unique_ptr<Playbook> mPlaybook;
    std::unique_ptr<FlightPlaybook> mFlight;  // a flown level: no vehicle view then
    Driving mDriving;
    TutorialCoach mCoach;
    std::string mWhyNotYet;
    double mWaitingSince = -1.0;  // real time when the autopilot began to wait for the level
    double mStartClock = 0.0;     // game clock when the level began
    double mStillSince = -1.0;    // real time when game time stopped running
    double mFinishedAt = 0.0;     // real time of the outcome
    int mCoinsBefore = 0;
    int mClearBefore = 0;
    int mCoinsSeen = 0;
    int mRouteIndex = -1;
    bool mFinished = false;
    bool mCleared = false;
    bool mQuit = false;
};

}  // namespace game::autopilot
