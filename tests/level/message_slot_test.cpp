// The level's one message slot: one message at a time, the highest rank first, the others out of
// view until their turn; and, in the levels as the autopilot plays them (the tutorials of levels 1
// and 4, with Good job!, and a flown level without a tutorial), no message on screen covers another
// the vehicle or the readouts of the HUD, at a desktop's and a phone's size.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "autopilot/autopilot.h"
#include "level/message_slot.h"
#include "level/objective_banner.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "register_game.h"
#include "screen_rects.h"
#include "support/scene_harness.h"

namespace {

// A hint (off), an objective banner and a tutorial line, ranked in that order, in one slot.
const char* const kSlotScene = R"({"objects": [
  {"name": "Slot", "components": [{"type": "MessageSlot", "fields": {"messages": ["Hint", "Banner", "Line"], "hiddenOffset": [0, 900]}}]},
  {"name": "Hint", "active": false, "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -40]}}]},
  {"name": "Banner", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, -40]}},
     {"type": "ObjectiveBanner", "fields": {"message": "Banner/Text", "showSeconds": 3, "slideSeconds": 0.5, "hiddenRise": 200}}],
   "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Drive to the field."}}]}]},
  {"name": "Line", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -40]}}, {"type": "Text", "fields": {"text": "Hold GO."}}]}
]})";

// Runs the three-message scene from text, so these checks need no level data; the positions it
// reads are the rects' own anchored positions, before any canvas scaling.
class MessageSlotTest : public testing::Test {
protected:
    MessageSlotTest() : harness(game::registerGameComponents) { harness.loadText(kSlotScene); }
    float y(const std::string& name) { return harness.object(name).getComponent<engine::RectTransform>()->anchoredPosition.y; }
    // Names the object that has the slot, or gives "none" when the slot's pointer is null, so an
    // empty slot can be compared like the other cases.
    std::string shown() {
        const engine::RectTransform* in = harness.object("Slot").getComponent<game::MessageSlot>()->shown();
        return in ? in->gameObject().name() : "none";
    }
    testing_support::SceneHarness harness;
};

// The moments form one continuous run: each starts from the state the one before it left, so
// reordering or removing one changes what the later ones should expect.
TEST_F(MessageSlotTest, OneMessageAtATimeTheOthersWaitOutOfView) {
    struct Moment {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever they
        // change has to be reached through the harness argument.
        void (*act)(testing_support::SceneHarness&);
        double seconds;  // then this long
        const char* shown;
        float banner, line;  // where each stands
    };
    // The expected heights come from the scene's fields. In place, a message stands at -40. The
    // waiting line is moved by hiddenOffset to -40 + 900 = 860, while the banner, when away,
    // stands at its own hiddenRise, -40 + 200 = 160.
    const Moment moments[] = {
        {"the objective slides in; the line waits", [](testing_support::SceneHarness&) {}, 1.0, "Banner", -40.0f, 860.0f},
        {"a hint takes the slot at once; the banner is away", [](testing_support::SceneHarness& h) { h.object("Hint").setActive(true); },
         0.0, "Hint", 160.0f, 860.0f},
        {"the hint stays while the game stands still", [](testing_support::SceneHarness& h) { h.setTimeScale(0.0f); }, 5.0, "Hint", 160.0f,
         860.0f},
        {"closed, the banner comes back for a whole showing",
         [](testing_support::SceneHarness& h) {
             // The banner had already used 1 second when the hint took over. Still being in place
             // 3 seconds after the hint closes shows that its time starts anew; had the count gone
             // on, the showing would be ending by then. The next moment looks 4.5 seconds after
             // the return, past 0.5 sliding in, 3 standing and 0.5 sliding out.
             h.object("Hint").setActive(false);
             h.setTimeScale(1.0f);
         },
         3.0, "Banner", -40.0f, 860.0f},
        {"its showing over, the line has the slot", [](testing_support::SceneHarness&) {}, 1.5, "Line", 160.0f, -40.0f},
        {"a new objective comes first again",
         [](testing_support::SceneHarness& h) { h.object("Banner/Text").getComponent<engine::Text>()->text = "Unload the grain."; }, 1.0,
         "Banner", -40.0f, 860.0f},
        {"the banner closed by its button: the line", [](testing_support::SceneHarness& h) { h.object("Banner").setActive(false); }, 0.1,
         "Line", 160.0f, -40.0f},
        {"nothing to say, nothing in the slot",
         [](testing_support::SceneHarness& h) { h.object("Line").getComponent<engine::Text>()->text = ""; }, 0.1, "none", 160.0f, 860.0f},
    };
    // One frame before the first moment lets the scene start, so the moments are timed from a
    // running slot.
    harness.frames(1);
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        m.act(harness);
        // The slot gets one frame to react to the change even where the moment lasts 0.0 seconds,
        // as with the hint, which must have the slot and have sent the banner to 160 within that
        // frame.
        harness.frames(1);
        harness.seconds(m.seconds);
        EXPECT_EQ(shown(), m.shown);
        EXPECT_FLOAT_EQ(y("Banner"), m.banner);
        EXPECT_FLOAT_EQ(y("Line"), m.line);
    }
}

// --- the levels ---

// The screen rectangle of everything a vehicle shows (its body, wheels, rotors and implement; not
// the guide arrow over it or the flight HUD it carries), from the boxes around its meshes.
void addVehicleBoxes(engine::SceneObject& o, const engine::Camera& camera, const glm::vec2& screen, glm::vec2& lo, glm::vec2& hi) {
    // Returning here drops the whole subtree, so whatever hangs under the arrow or the flight HUD
    // is left out too. An object without an enabled mesh is different: it adds no box, but its
    // children are still visited.
    if (!o.activeInHierarchy() || o.name() == "Arrow" || o.name() == "FlightHUD") return;
    if (const auto* mesh = o.getComponent<engine::MeshRenderer>(); mesh && mesh->enabled()) {
        const glm::mat4 model = o.transform().localToWorld();
        // The unit meshes' half-extents (planes are 10 across, cylinders 2 high).
        glm::vec3 half(0.5f);
        // Kinds not named here keep the half-unit box. A wrong extent would make the vehicle's
        // rectangle too small or too large without any error, so a primitive of another size needs
        // its own case.
        switch (mesh->primitiveKind()) {
        case engine::PrimitiveKind::Plane: half = {5.0f, 0.0f, 5.0f}; break;
        case engine::PrimitiveKind::Cylinder:
        case engine::PrimitiveKind::Tyre:
        case engine::PrimitiveKind::Capsule: half = {0.5f, 1.0f, 0.5f}; break;
        default: break;
        }
        // Projects the eight corners of the mesh's box through its world matrix and widens lo and
        // hi to take them in. Corners are used because a turned box has no fixed extreme point on
        // screen. A corner that cannot be projected is passed over. For a plane the two y values
        // are both zero, so its four corners are simply visited twice.
        for (float x : {-half.x, half.x}) {
            for (float y : {-half.y, half.y}) {
                for (float z : {-half.z, half.z}) {
                    glm::vec2 p;
                    if (!screen_testing::projectToScreen(camera, screen, glm::vec3(model * glm::vec4(x, y, z, 1.0f)), p)) continue;
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
        }
    }
    for (engine::Transform* child : o.transform().children()) addVehicleBoxes(child->object(), camera, screen, lo, hi);
}

using screen_testing::describe;
using screen_testing::overlap;

// Scene paths of the messages to look for. One that finds nothing in a level is skipped without a
// failure, so these strings must follow any renaming in the scenes. The first one is also compared
// by its text further down, to count the hints.
const char* const kMessages[] = {"TutorialHUD/Hint", "GameLogic/Canvas/HUD/GoodJob", "GameLogic/Canvas/HUD/Objective",
                                 "TutorialHUD/MessageLine"};
// The readouts a message must leave readable: the level and coins, the field's progress and the fuel gauge.
const char* const kReadouts[] = {"GameLogic/Canvas/HUD/InfoPanel", "GameLogic/Canvas/HUD/CoinPanel", "GameLogic/Canvas/HUD/ProgressPanel",
                                 "GameLogic/Canvas/Controls/FuelPlate"};

// One run of the level test: which level to load, and whether the tutorial preferences are left
// unset, as for a new player.
struct PlayedLevel {
    int level;
    bool firstPlay;
};

class LevelMessagesTest : public testing::TestWithParam<PlayedLevel> {};

// Lets the autopilot play a level and stops it at intervals to compare rectangles: messages with
// each other, with the readouts and with the vehicle. The closing counts keep the test from
// passing on a run where there was little to compare.
TEST_P(LevelMessagesTest, NoMessageCoversAnotherTheVehicleOrAReadout) {
    const PlayedLevel played = GetParam();
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    if (!played.firstPlay) {
        // Both keys are stored before the scene loads, so its start already finds the tutorials
        // done. The second key's odd capitals are part of the key and must stay as they are.
        harness.host().services().prefs->setInt("TutorialPref", 1);
        harness.host().services().prefs->setInt("TutorialPrefdRONE", 1);
    }
    std::ostringstream report;
    game::autopilot::AutopilotOptions options;
    options.level = played.level;
    auto& pilot = game::autopilot::Autopilot::install(harness.runtime(), options, report);
    ASSERT_TRUE(harness.runtime().loadSceneNow(std::to_string(played.level)));
    const glm::vec2 screens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};
    int samples = 0, withMessage = 0, tips = 0;
    // Looks at the level after every sixth frame, until the pilot finishes or about 20000 frames
    // have run. The cap keeps a stuck pilot from hanging the test. The frame number in the trace
    // is the count before the step, so "frame 0" describes the state after 6 frames.
    for (int frame = 0; frame < 20000 && !pilot.finished(); frame += 6) {
        harness.frames(6);
        const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
        // The helicopter is the fallback for when the vehicle system reports no active vehicle; an
        // active one takes its place.
        engine::SceneObject* vehicle = harness.scene().findByName("Helicopter");
        if (engine::VehicleController* driven = harness.host().services().vehicles->activeVehicle()) vehicle = &driven->gameObject();
        if (!camera || !vehicle || !vehicle->activeInHierarchy()) continue;
        const auto* hud = harness.scene().find("GameLogic/Canvas/HUD");
        if (!hud || !hud->activeInHierarchy()) continue;  // a level's screen is up: no message on the HUD
        ++samples;
        // Both sizes are checked on the same moment of one run, since the rectangles and
        // projections are worked out from the size passed in.
        for (const glm::vec2& screen : screens) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " at " << screen.x << "x" << screen.y);
            const engine::ScreenRect view{{0.0f, 0.0f}, screen};
            std::vector<std::pair<std::string, engine::ScreenRect>> onScreen;
            for (const char* path : kMessages) {
                engine::SceneObject* message = harness.scene().find(path);
                if (!message || !message->activeInHierarchy()) continue;
                const engine::Text* text = message->getComponent<engine::Text>();
                // A message may carry its text itself or in a child named "Text"; the child is
                // used only when the object has none. An empty text means there is nothing to
                // read, so the message is dropped, while a message with no text component at all
                // still counts.
                if (const engine::SceneObject* inner = harness.scene().find(std::string(path) + "/Text"); !text && inner) {
                    text = inner->getComponent<engine::Text>();
                }
                if (text && text->text.empty()) continue;
                const engine::ScreenRect rect = message->getComponent<engine::RectTransform>()->screenRect(screen);
                // Being active is not enough to count as shown: a message waiting its turn can
                // stay active while it stands outside the view.
                if (overlap(rect, view)) onScreen.emplace_back(path, rect);
            }
            for (std::size_t i = 0; i < onScreen.size(); ++i) {
                // Starting at i + 1 compares each pair once and keeps a message from being
                // compared with itself.
                for (std::size_t j = i + 1; j < onScreen.size(); ++j) {
                    EXPECT_FALSE(overlap(onScreen[i].second, onScreen[j].second))
                        << onScreen[i].first << " at " << describe(onScreen[i].second) << " covers " << onScreen[j].first << " at "
                        << describe(onScreen[j].second);
                }
            }
            for (const char* readout : kReadouts) {
                const engine::SceneObject* panel = harness.scene().find(readout);
                if (!panel || !panel->activeInHierarchy()) continue;
                const engine::ScreenRect rect = panel->getComponent<engine::RectTransform>()->screenRect(screen);
                for (const auto& [path, message] : onScreen) {
                    // The objective banner slides in and out across the HUD's edge; it must leave the readouts clear where it stays.
                    const auto* banner = harness.scene().find(path)->getComponent<game::ObjectiveBanner>();
                    // This lets a sliding banner off for the readouts alone; the checks against
                    // the other messages and the vehicle hold for it while it moves too.
                    if (banner && !banner->inPlace()) continue;
                    EXPECT_FALSE(overlap(message, rect))
                        << path << " at " << describe(message) << " covers " << readout << " at " << describe(rect);
                }
            }
            // The bounds start inside out, so the first projected corner replaces both. The
            // rectangle takes a corner and a size, hence hi - lo: corners from (100, 200) to (300,
            // 260) give a size of (200, 60).
            glm::vec2 lo{1e9f}, hi{-1e9f};
            addVehicleBoxes(*vehicle, *camera, screen, lo, hi);
            const engine::ScreenRect body{lo, hi - lo};
            for (const auto& [path, rect] : onScreen) {
                EXPECT_FALSE(overlap(rect, body)) << path << " at " << describe(rect) << " covers the vehicle at " << describe(body);
            }
            // The counts below are taken on the 1280-wide screen alone, so a moment seen at two
            // sizes is not counted twice.
            if (screen.x > 2000.0f) continue;
            if (!onScreen.empty()) ++withMessage;
            for (const auto& [path, rect] : onScreen) tips += path == std::string("TutorialHUD/Hint") ? 1 : 0;
        }
        // The expectations after the loop still run after this break, and the unfinished level may
        // add failures of its own; the first failure is the one to read.
        if (HasFailure()) break;  // one moment tells enough
    }
    EXPECT_TRUE(pilot.cleared()) << report.str();
    // More than 300 samples at 6 frames each means the HUD was up for at least 1806 played frames.
    EXPECT_GT(samples, 300);
    EXPECT_GT(withMessage, 20) << "a message was on screen";
    if (played.firstPlay) {
        EXPECT_GT(tips, 5) << "the tutorial's hints came up";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMessagesTest, testing::Values(PlayedLevel{1, true}, PlayedLevel{4, true}, PlayedLevel{7, false}),
                         [](const testing::TestParamInfo<PlayedLevel>& info) {
                             // Gives names such as level_1_first_play and level_7. GoogleTest
                             // accepts only letters, digits and underscores here, and the names
                             // must differ from one another.
                             return "level_" + std::to_string(info.param.level) + (info.param.firstPlay ? "_first_play" : "");
                         });

}  // namespace
