/*
 * Runs one play of a level as a state machine driven by Update: wait until the level can be taken
 * over, play it, then linger on the outcome and quit. While playing, a frame checks the screens
 * first, then the budget and signs of being stuck, and then lets the tutorial coach and the
 * playbook act. On the ground the playbook leaves driving requests in mDriving, which FixedUpdate
 * turns into vehicle inputs; a flight works its controls from Update. After the take-over, the two
 * kinds of level are told apart by whether mFlight is set.
 */
#include "autopilot/autopilot.h"

#include <cmath>
#include <cstdio>

#include "air/heli_controller.h"
#include "fieldwork/harvester.h"
#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/vehicles/vehicle_controller.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace game::autopilot {

namespace {

constexpr double kWaitForLevel = 10.0;                   // real seconds the level has to switch its vehicle on
constexpr double kStandStill = 60.0;                     // real seconds of game time standing still that end a play
constexpr char kContinueMethod[] = "RewardVideoAction";  // the respawn offer's "continue"

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// A button under `root` whose click calls `method` (the respawn offer's continue button).
engine::Button* buttonCalling(engine::SceneObject& root, const std::string& method) {
    engine::Button* found = nullptr;
    forEachObject(root, [&](engine::SceneObject& o) {
        engine::Button* b = o.getComponent<engine::Button>();
        // The walk goes on after a match, so testing `found` here keeps a later button from
        // replacing the first one.
        if (found || !b) return;
        for (const engine::BindingEntry& e : b->onClick.entries) {
            if (e.method == method) found = b;
        }
    });
    return found;
}

bool on(const engine::Ref<engine::SceneObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

Autopilot& Autopilot::install(engine::Runtime& runtime, const AutopilotOptions& options, std::ostream& out) {
    // What the level selection stores before a level starts: the level, and "clear" = 1 when it is
    // missing, so a clear unlocks and the summary shows it as the game would.
    engine::SettingsStore& prefs = *runtime.services().prefs;
    if (!prefs.hasKey(keys::kClear)) prefs.setInt(keys::kClear, 1);
    prefs.setInt(keys::kLevel, options.level);
    engine::SceneObject& holder = runtime.persistentScene().createObject("Autopilot");
    auto& pilot = holder.addComponent<Autopilot>();
    pilot.mOptions = options;
    pilot.mOut = &out;
    pilot.mReport = std::make_unique<PlayReport>(out);
    // The closer keeps a reference to the report, so the report has to exist first; the member
    // order in the class also destroys the closer before the report.
    pilot.mAdCloser = std::make_unique<AdCloser>(runtime, *pilot.mReport);
    return pilot;
}

double Autopilot::levelClock() const { return runtime().time().gameClock() - mStartClock; }

void Autopilot::begin(LevelView view) {
    mView = std::move(view);
    mPlaybook = Playbook::forMachine(mView->machine);
    mStartClock = runtime().time().gameClock();
    auto& prefs = *services().prefs;
    // Two copies with different lives: mCoinsBefore stays fixed for the summary and the paid test,
    // while mCoinsSeen moves along with each payment reported.
    mCoinsBefore = mCoinsSeen = prefs.getInt(keys::kCoins);
    mClearBefore = prefs.getInt(keys::kClear);
    static constexpr const char* kinds[] = {"cultivator", "harvester", "transport"};
    // The machine's enum value indexes `kinds`, so the names must stay in the enum's order.
    mReport->plain("level " + std::to_string(mOptions.level) + " (" + kinds[static_cast<int>(mView->machine)] + ") with vehicle " +
                   std::to_string(mView->vehicleIndex) + " (" + mView->vehicleName() + "), budget " + seconds(mOptions.budgetSeconds) +
                   " of game time; coins " + std::to_string(mCoinsBefore) + ", clear " + std::to_string(mClearBefore));
}

void Autopilot::beginFlight(std::unique_ptr<FlightPlaybook> flight) {
    mFlight = std::move(flight);
    mStartClock = runtime().time().gameClock();
    auto& prefs = *services().prefs;
    mCoinsBefore = mCoinsSeen = prefs.getInt(keys::kCoins);
    mClearBefore = prefs.getInt(keys::kClear);
    mReport->plain("level " + std::to_string(mOptions.level) + " (flown) with the helicopter, budget " + seconds(mOptions.budgetSeconds) +
                   " of game time; coins " + std::to_string(mCoinsBefore) + ", clear " + std::to_string(mClearBefore));
}

GameLogic* Autopilot::levelController() const {
    // Null until begin or beginFlight has run; watchScreens dereferences the result and is reached
    // only after that.
    if (mFlight) return mFlight->level();
    return mView ? mView->level.get() : nullptr;
}

std::string Autopilot::pilotName() const {
    if (mFlight) return " with the helicopter";
    return mView ? " with vehicle " + std::to_string(mView->vehicleIndex) + " (" + mView->vehicleName() + ")" : "";
}

void Autopilot::FixedUpdate() {
    if (!mView || !mView->live()) return;
    engine::VehicleController& vehicle = *mView->vehicle;
    // Throttle off and full brake on every physics step, so the vehicle does not roll on with its
    // last inputs while the outcome lingers.
    if (mFinished) {
        vehicle.setInputs(0.0f, 0.0f, 1.0f);
        return;
    }
    // Several physics steps may fall between two frames; each works from the request the playbook
    // last made, with the vehicle's state read afresh.
    const DriveInputs in = mDriving.step(mView->vehicleState(), runtime().time().fixedDeltaTime());
    vehicle.setInputs(in.throttle, in.steer, in.brake);
}

void Autopilot::Update() {
    const double now = runtime().time().unscaledClock();
    if (mFinished) {
        // The linger runs on real time, so it also ends when the game is paused. mQuit makes sure
        // the quit is asked for once.
        if (!mQuit && now - mFinishedAt >= mOptions.lingerSeconds) {
            mQuit = true;
            runtime().quit(mCleared ? 0 : 1);
        }
        return;
    }
    if (!mView && !mFlight) {
        // Negative means the wait has not begun. It starts at the first Update, loaded scene or
        // not: begun at 2.0 s, it gives up once the clock passes 12.0 s.
        if (mWaitingSince < 0.0) mWaitingSince = now;
        const bool levelLoaded = runtime().activeSceneName() == scenes::levelScene(mOptions.level);
        if (levelLoaded) {
            // The presence of a helicopter decides the kind of level. Either find may fail for now
            // and leave its reason in mWhyNotYet; the next frame asks again, and the last reason
            // ends up in the summary.
            const bool flown = runtime().activeScene().findComponent<HeliController>() != nullptr;
            if (flown) {
                if (auto flight = FlightPlaybook::find(runtime(), mWhyNotYet)) beginFlight(std::move(flight));
            } else if (auto view = LevelView::find(runtime(), mWhyNotYet)) {
                begin(std::move(*view));
            }
        } else {
            mWhyNotYet = "the scene '" + scenes::levelScene(mOptions.level) + "' is not loaded";
        }
        if (!mView && !mFlight && now - mWaitingSince > kWaitForLevel) finish(false, "cannot play: " + mWhyNotYet);
        return;
    }
    // Set before the checks below, so that what they report goes under this frame's level time.
    mReport->setClock(levelClock());
    const bool live = mFlight ? mFlight->live() : mView->live();
    if (!live || runtime().activeSceneName() != scenes::levelScene(mOptions.level)) {
        finish(false, "the level is gone");
        return;
    }
    // Screens come before the budget, so a clear screen that shows in the very frame the budget
    // runs out still counts as cleared. A respawn offer also skips the budget and standstill
    // checks for as long as it is up.
    if (watchScreens()) return;
    watchGame();
    if (mFinished) return;
    if (mFlight) {
        mCoach.update(runtime(), *services().touch, 0.0f, *mReport);
        mFlight->update(*mReport, *services().touch);
        return;
    }
    // The vehicle's state is taken once here, so the coach and the playbook decide from the same
    // numbers.
    PlayContext play{*mView, mDriving, *mReport, *services().touch, mView->vehicleState()};
    mCoach.update(runtime(), *services().touch, play.vehicle.speedKmh, *mReport);
    mPlaybook->update(play);
}

// The four screens: the clear screen ends the play, a failure too; the respawn offer is taken.
bool Autopilot::watchScreens() {
    GameLogic& level = *levelController();
    if (on(level.ClearCanvas)) {
        mReport->line("the clear screen shows: level cleared");
        finish(true, "");
        return true;
    }
    if (on(level.FailedCanvas)) {
        // FailedCanvas serves two cases, told apart by the time scale: with game time running the
        // level is lost, with it slowed or stopped the canvas is the offer to continue.
        if (runtime().time().timeScale() > 0.5f) {
            finish(false, "the level failed");
            return true;
        }
        // tap gives a value that tests false when the tap landed. Otherwise nothing is reported,
        // and the next frame tries again while the offer stays up.
        if (engine::Button* cont = buttonCalling(*level.FailedCanvas, kContinueMethod); cont && !services().touch->tap(*cont)) {
            mReport->line("ran out of fuel: took the offer to refuel and carry on");
        }
        return true;
    }
    return false;
}

void Autopilot::watchGame() {
    const double now = runtime().time().unscaledClock();
    if (levelClock() > mOptions.budgetSeconds) {
        finish(false, "out of time: the budget of " + seconds(mOptions.budgetSeconds) + " of game time ran out");
        return;
    }
    // The budget cannot end a play whose game time has stopped, so real time does it here: stopped
    // at 100 s, the play ends once the clock passes 160 s. Any frame with time running resets the
    // count, so separate pauses do not add up.
    if (runtime().time().timeScale() <= 0.0f) {
        if (mStillSince < 0.0) mStillSince = now;
        if (now - mStillSince > kStandStill) finish(false, "the game stood still");
        return;
    }
    mStillSince = -1.0;
    if (mFlight) {
        watchRouteAndCoins();
        return;
    }
    // Unloading holds the harvester still until its stop comes due.
    const bool unloading = mView->harvester && mView->harvester->eventbool()[1] && mView->harvester->isInvoking("StopDropiing");
    // A finish line behind the final destination may stop the vehicle once the level is paid.
    const bool paid = services().prefs->getInt(keys::kCoins) != mCoinsBefore;
    if (mView->frozen() && !unloading && !paid) {
        finish(false, "the vehicle stopped dead (it hit a barrier or the finish line)");
        return;
    }
    watchRouteAndCoins();
}

void Autopilot::watchRouteAndCoins() {
    const int index = mFlight ? mFlight->routeIndex() : mView->routeIndex();
    if (index != mRouteIndex) {
        // A course's progress lines name its route points already.
        if (mRouteIndex >= 0 && (mFlight || mView->machine != Machine::Transport)) {
            // Reached only from the second index on, since mRouteIndex starts at -1. Points count
            // from 0, so the last of five reads "point 4 of 4".
            const int length = mFlight ? mFlight->routeLength() : mView->routeLength();
            mReport->line("the guide arrow points to route point " + std::to_string(index) + " of " + std::to_string(length - 1));
        }
        mRouteIndex = index;
    }
    if (const int coins = services().prefs->getInt(keys::kCoins); coins != mCoinsSeen) {
        mReport->line("reached the final destination: coins " + std::to_string(mCoinsSeen) + " -> " + std::to_string(coins));
        mCoinsSeen = coins;
    }
}

// Records the outcome and prints the summary; the quit itself comes from a later Update. Callers
// must return afterwards, as Update does by testing mFinished after watchGame.
void Autopilot::finish(bool cleared, const std::string& why) {
    mFinished = true;
    mCleared = cleared;
    mFinishedAt = runtime().time().unscaledClock();
    auto& prefs = *services().prefs;
    const std::string money = "coins " + std::to_string(mCoinsBefore) + " -> " + std::to_string(prefs.getInt(keys::kCoins)) + ", clear " +
                              std::to_string(mClearBefore) + " -> " + std::to_string(prefs.getInt(keys::kClear));
    const std::string who = pilotName();
    // The braking in FixedUpdate needs a ground vehicle, so a flight gives up its held buttons
    // here.
    if (mFlight) mFlight->letGo(*services().touch);
    // Left out when the level was never taken over: mStartClock is then still 0 and the time would
    // count from the start of the game clock.
    const std::string time = mView || mFlight ? " in " + seconds(levelClock()) + " of game time" : "";
    if (cleared) {
        mReport->plain("level " + std::to_string(mOptions.level) + " cleared" + who + time + "; " + money);
    } else {
        mReport->plain("level " + std::to_string(mOptions.level) + " not cleared" + who + time + " (" + why + "); " + money);
    }
}

}  // namespace game::autopilot
