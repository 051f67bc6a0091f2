// The rules every camera of the game keeps, in every view of every level and of the garage yard, at
// a desktop's 1280x720 and a phone's 2400x1080, checked through the whole of a play as a player
// would see it (the autopilot plays each level once per view, the drone is flown out of the yard):
// the camera stands above the ground and the picture's near edge with it; it is inside no collider
// and inside no building or tree (the space its walls, roof or crown enclose); the meadow reaches
// past the fog; and the vehicle, with the implement it pulls, is whole in the picture and under no
// driving control.
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "autopilot/autopilot.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_outline.h"
#include "platform/render/scene_collector.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace camera_rules_test {
namespace {

const glm::vec2 kScreens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};
constexpr int kViews = 4;            // the view a level opens with and the three the View button adds
constexpr int kFramesPerCheck = 10;  // a sixth of a second
constexpr std::size_t kMostReported = 6;
constexpr float kFogHidingTheEdge = 0.95f;  // the fog hides at least 95 % of the meadow's edge
// Where the opening chase view keeps the horizon, as shares of the picture's height from its top.
constexpr std::pair<float, float> kHorizonFromTop{0.26f, 0.42f};

// ----- where things are on the screen -----

// Where a point shows on a screen of `screen` pixels through the camera's `toClip` (its projection
// times its view); false behind its near plane.
bool project(const glm::mat4& toClip, float nearPlane, const glm::vec2& screen, const glm::vec3& world, glm::vec2& out) {
    const glm::vec4 clip = toClip * glm::vec4(world, 1.0f);
    if (clip.w <= nearPlane) return false;
    out = (glm::vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) * screen;
    return true;
}

// The corners of the near plane of `camera` on a screen of `screen`'s shape.
std::vector<glm::vec3> nearCorners(const engine::Camera& camera, const glm::vec2& screen) {
    const float up = camera.nearClipPlane * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float side = up * screen.x / screen.y;
    const engine::Transform& t = camera.transform();
    std::vector<glm::vec3> out;
    for (float x : {-side, side}) {
        for (float y : {-up, up}) out.push_back(t.position() + t.rotation() * glm::vec3(x, y, camera.nearClipPlane));
    }
    return out;
}

// Points round a mesh renderer's primitive in world space: the corners of its box, or rings round the
// ends of a round one (a rotor disc's box corners would stand far outside it).
void appendMeshCorners(const engine::MeshRenderer& mesh, std::vector<glm::vec3>& out) {
    const glm::vec3 size = mesh.mesh ? mesh.mesh->size : glm::vec3(1.0f);
    const glm::mat4 toWorld = mesh.transform().localToWorld();
    const auto place = [&](const glm::vec3& local) { out.push_back(glm::vec3(toWorld * glm::vec4(local * size, 1.0f))); };
    switch (mesh.primitiveKind()) {
    case engine::PrimitiveKind::Cylinder:
    case engine::PrimitiveKind::Capsule:
    case engine::PrimitiveKind::Tyre:
        for (float y : {-1.0f, 1.0f}) {
            for (int i = 0; i < 16; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
                place({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
            }
        }
        return;
    default: break;
    }
    glm::vec3 lo{-0.5f}, hi{0.5f};
    if (mesh.primitiveKind() == engine::PrimitiveKind::Plane) lo = {-5.0f, 0.0f, -5.0f}, hi = {5.0f, 0.0f, 5.0f};
    for (int corner = 0; corner < 8; ++corner) place({(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z});
}

// What the player sees of a vehicle: the corners of every mesh it shows, its implement's included,
// but not the guide arrow that floats over it.
void appendVehicleCorners(engine::SceneObject& o, std::vector<glm::vec3>& out) {
    if (!o.activeInHierarchy() || o.name() == "Arrow" || o.getComponent<engine::Canvas>()) return;
    for (engine::MeshRenderer* mesh : o.getComponents<engine::MeshRenderer>()) {
        if (mesh->enabled()) appendMeshCorners(*mesh, out);
    }
    for (engine::Transform* child : o.transform().children()) appendVehicleCorners(child->object(), out);
}

// The screen rectangles of the driving and flight controls a finger can see now (the buttons and
// sliders of a level's Controls, a helicopter's FlightHUD and the drone's DroneHUD; a message's or a
// screen's buttons are not driving controls).
void collectControls(engine::SceneObject& o, const glm::vec2& screen, bool driving,
                     std::vector<std::pair<std::string, engine::ScreenRect>>& out) {
    if (!o.activeInHierarchy()) return;
    driving = driving || o.name() == "Controls" || o.name() == "FlightHUD" || o.name() == "DroneHUD";
    const auto* rt = o.getComponent<engine::RectTransform>();
    if (driving && rt && (o.getComponent<engine::Button>() || o.getComponent<engine::Slider>())) {
        out.emplace_back(o.path(), rt->screenRect(screen));
    }
    for (engine::Transform* child : o.transform().children()) collectControls(child->object(), screen, driving, out);
}

// Where the horizon crosses the picture's middle, as a share of its height from the top.
float horizonFromTop(const engine::Camera& camera) {
    const glm::vec2 screen = kScreens[0];
    const glm::vec3 eye = camera.transform().position();
    glm::vec3 ahead = camera.transform().forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-4f) return 0.0f;
    const glm::mat4 toClip = camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix();
    glm::vec2 p;
    if (!project(toClip, camera.nearClipPlane, screen, eye + glm::normalize(ahead) * 1e4f, p)) return 0.0f;
    return 1.0f - p.y / screen.y;
}

bool inside(const engine::ScreenRect& r, const glm::vec2& p) {
    return p.x > r.min.x && p.x < r.max().x && p.y > r.min.y && p.y < r.max().y;
}

// ----- what the camera must not be in -----

bool insideCollider(const engine::Collider& c, const glm::vec3& p) {
    const engine::Transform& t = c.transform();
    const engine::ShapeDesc shape = c.shape(t.lossyScale());
    const glm::vec3 local = glm::inverse(t.rotation()) * (p - t.transformPoint(c.center));
    switch (shape.kind) {
    case engine::ShapeDesc::Kind::Box: return glm::all(glm::lessThan(glm::abs(local), shape.size * 0.5f));
    case engine::ShapeDesc::Kind::Sphere: return glm::length(local) < shape.size.x;
    case engine::ShapeDesc::Kind::Cylinder:
    case engine::ShapeDesc::Kind::Capsule: {
        const float along = local[shape.axis];
        glm::vec3 across = local;
        across[shape.axis] = 0.0f;
        const float half = shape.size.y * 0.5f;
        if (shape.kind == engine::ShapeDesc::Kind::Cylinder) return std::abs(along) < half && glm::length(across) < shape.size.x;
        const float cap = std::max(0.0f, half - shape.size.x);
        const float beyond = std::max(0.0f, std::abs(along) - cap);
        return std::sqrt(beyond * beyond + glm::dot(across, across)) < shape.size.x;
    }
    }
    return false;
}

// A building or a tree: an object whose roof or crown stops the camera. Its walls, trunk, roof and
// crown enclose the space the camera must stay out of: the box round them in the object's own axes.
struct Enclosure {
    std::string path;
    engine::Ref<engine::Transform> frame;
    glm::vec3 lo, hi;
};

void appendSolidOutline(engine::SceneObject& o, std::vector<glm::vec3>& out) {
    if (!o.activeInHierarchy()) return;
    for (engine::Collider* c : o.getComponents<engine::Collider>()) {
        if (c->enabled() && !c->isTrigger) engine::appendOutline(*c, out);
    }
    for (engine::Transform* child : o.transform().children()) appendSolidOutline(child->object(), out);
}

std::vector<Enclosure> enclosures(engine::Scene& scene) {
    std::vector<Enclosure> out;
    for (engine::Collider* c : scene.findComponents<engine::Collider>()) {
        if (!c->cameraOnly || !c->isActiveAndEnabled()) continue;
        engine::SceneObject& o = c->gameObject();
        if (!out.empty() && out.back().frame == &o.transform()) continue;  // its walls and roof are one building
        std::vector<glm::vec3> points;
        appendSolidOutline(o, points);
        Enclosure e{o.path(), &o.transform(), glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (const glm::vec3& p : points) {
            const glm::vec3 local = o.transform().inverseTransformPoint(p);
            e.lo = glm::min(e.lo, local);
            e.hi = glm::max(e.hi, local);
        }
        out.push_back(e);
    }
    return out;
}

// ----- one scene played in one view -----

class CameraRulesTest : public testing::TestWithParam<const char*> {
protected:
    // A fresh game for each play, the tutorials done, started as the game starts.
    void startGame() {
        session = std::make_unique<testing_support::SceneHarness>(game::registerGameComponents, FARMSIM_GAME_DATA);
        auto& services = harness().host().services();
        EXPECT_FALSE(services.ads->set("fill", "all off"));  // no banner or full-screen ad in the way of the View button
        services.prefs->setInt(game::keys::kTutorial, 1);
        services.prefs->setInt(game::keys::kTutorialAir, 1);
        harness().loadText(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})", "Startup");
        harness().frames(1);
    }
    testing_support::SceneHarness& harness() { return *session; }

    engine::Button& button(const std::string& path) {
        auto* b = harness().object(path).getComponent<engine::Button>();
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    void click(const std::string& path) {
        engine::Runtime::EventScope event(&harness().runtime());
        EXPECT_TRUE(harness().host().services().ui->click(button(path))) << path;
    }
    void hold(const std::string& path, bool down) {
        engine::Runtime::EventScope event(&harness().runtime());
        engine::EventSystem& ui = *harness().host().services().ui;
        EXPECT_TRUE(down ? ui.press(button(path)) : ui.release(button(path))) << path;
    }

    // The object the camera follows now: the level's active vehicle, else the helicopter or the drone.
    engine::SceneObject* followed() {
        if (engine::VehicleController* v = harness().host().services().vehicles->activeVehicle()) return &v->gameObject();
        for (const char* name : {"Helicopter", "Drone"}) {
            engine::SceneObject* o = harness().scene().findByName(name);
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }

    // Checks the rules once; what breaks one is written down with where the play stands.
    void check(const std::string& where) {
        const engine::Camera* camera = renderCamera.get();
        if (!camera || !camera->isActiveAndEnabled()) return fail(where, "no camera draws the scene");
        const glm::vec3 eye = camera->transform().position();
        engine::SceneObject* vehicle = followed();
        std::vector<glm::vec3> corners;
        if (vehicle) appendVehicleCorners(*vehicle, corners);
        for (const glm::vec2& screen : kScreens) {
            const std::string at =
                where + " at " + std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
            for (const glm::vec3& corner : nearCorners(*camera, screen)) {
                if (corner.y < groundHeight + 0.02f)
                    fail(at, "the picture's near edge is under the ground (camera y " + std::to_string(eye.y) + ")");
            }
            if (vehicle) checkFrame(*camera, *vehicle, corners, screen, at);
        }
        for (const engine::Ref<engine::Collider>& solid : solids) {
            const engine::Collider* c = solid.get();
            if (c && c->inWorld() && insideCollider(*c, eye)) fail(where, "the camera is inside " + c->gameObject().path());
        }
        for (const Enclosure& e : buildings) {
            if (!e.frame) continue;
            const glm::vec3 local = e.frame->inverseTransformPoint(eye);
            if (glm::all(glm::greaterThan(local, e.lo)) && glm::all(glm::lessThan(local, e.hi))) fail(where, "the camera is in " + e.path);
        }
        const float toEdge =
            std::min(groundHalfSize.x - std::abs(eye.x - groundCentre.x), groundHalfSize.y - std::abs(eye.z - groundCentre.z));
        if (fogAt(toEdge) < kFogHidingTheEdge)
            fail(where, "the meadow's edge shows " + std::to_string(static_cast<int>(toEdge)) + " m away, through the fog");
    }
    void checkFrame(const engine::Camera& camera, const engine::SceneObject& vehicle, const std::vector<glm::vec3>& corners,
                    const glm::vec2& screen, const std::string& at) {
        std::vector<std::pair<std::string, engine::ScreenRect>> controls;
        for (const engine::Ref<engine::Canvas>& canvas : canvases) {
            if (canvas) collectControls(canvas->gameObject(), screen, false, controls);
        }
        const engine::ScreenRect picture{{0.0f, 0.0f}, screen};
        const glm::mat4 toClip = camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix();
        for (const glm::vec3& corner : corners) {
            glm::vec2 p;
            if (!project(toClip, camera.nearClipPlane, screen, corner, p) || !inside(picture, p)) {
                return fail(at, vehicle.name() + " leaves the picture");
            }
            for (const auto& [path, rect] : controls) {
                if (inside(rect, p)) return fail(at, vehicle.name() + " runs under " + path);
            }
        }
    }
    void fail(const std::string& where, const std::string& what) {
        if (++failures <= kMostReported) ADD_FAILURE() << where << ": " << what;
    }

    // Reads what the scene's world is: its ground, its buildings and the fog's reach.
    void survey() {
        engine::SceneObject& grass = harness().object("World/Ground/Grass");
        groundHeight = grass.transform().position().y;
        groundCentre = grass.transform().position();
        groundHalfSize = glm::vec2(grass.transform().lossyScale().x, grass.transform().lossyScale().z) * 5.0f;
        buildings = enclosures(harness().scene());
        canvases.clear();
        for (engine::Canvas* canvas : harness().scene().findComponents<engine::Canvas>()) {
            if (canvas->isRootCanvas()) canvases.emplace_back(canvas);
        }
        solids.clear();
        for (engine::Collider* c : harness().scene().findComponents<engine::Collider>()) {
            if (!c->isTrigger) solids.emplace_back(c);
        }
        renderCamera = engine::findRenderCamera(harness().runtime());
        const engine::Environment env = engine::sceneEnvironment(harness().runtime(), renderCamera.get());
        fogStart = env.fogStart;
        fogEnd = env.fogEnd;
    }

    // The autopilot plays the level, its camera in the view that `presses` of View give.
    void playLevel(const std::string& level, int presses) {
        std::ostringstream out;
        game::autopilot::AutopilotOptions options;
        options.level = std::stoi(level);
        auto& pilot = game::autopilot::Autopilot::install(harness().runtime(), options, out);
        ASSERT_TRUE(harness().runtime().loadSceneNow(level));
        harness().seconds(0.6);  // the level has set its opening view
        survey();
        for (int i = 0; i < presses; ++i) click("GameLogic/Canvas/Controls/CameraButton");
        const std::string view = "level " + level + ", view " + std::to_string(presses + 1);
        std::vector<float> horizons;
        for (int frame = 0; frame < 60 * 600 && !pilot.finished(); frame += kFramesPerCheck) {
            harness().frames(kFramesPerCheck);
            std::ostringstream where;
            where << view << ", " << std::fixed;
            where.precision(1);
            where << harness().time().gameClock() << " s in";
            check(where.str());
            if (const engine::Camera* camera = renderCamera.get(); camera && presses == 0) horizons.push_back(horizonFromTop(*camera));
        }
        EXPECT_TRUE(pilot.cleared()) << view << "\n" << out.str();
        if (!horizons.empty()) {
            // The chase a level opens with shows the land in the lower two thirds of the picture.
            std::nth_element(horizons.begin(), horizons.begin() + horizons.size() / 2, horizons.end());
            const float median = horizons[horizons.size() / 2];
            EXPECT_GT(median, kHorizonFromTop.first) << view << ": the horizon stands too high in the picture";
            EXPECT_LT(median, kHorizonFromTop.second) << view << ": the horizon stands too low in the picture";
        }
    }

    // The drone flown off its pad: up, forward out of the yard, round and away, each control held a while.
    void flyTheDrone() {
        ASSERT_TRUE(harness().runtime().loadSceneNow("garage"));
        harness().seconds(1.0);
        survey();
        const std::pair<const char*, double> flight[] = {{"Up", 2.5},   {"Forward", 4.0}, {"Left", 2.0}, {"Forward", 6.0}, {"Down", 1.5},
                                                         {"Back", 5.0}, {"Right", 3.0},   {"Up", 2.0},   {"Forward", 8.0}};
        for (const auto& [control, seconds] : flight) {
            const std::string path = std::string("DroneRig/DroneHUD/Hold/") + control;
            hold(path, true);
            for (double t = 0.0; t < seconds; t += kFramesPerCheck / 60.0) {
                harness().frames(kFramesPerCheck);
                check("the garage yard, holding " + std::string(control));
            }
            hold(path, false);
        }
    }

    std::unique_ptr<testing_support::SceneHarness> session;
    std::size_t failures = 0;
    float groundHeight = 0.0f;
    glm::vec3 groundCentre{0.0f};
    glm::vec2 groundHalfSize{0.0f};
    std::vector<Enclosure> buildings;
    engine::Ref<engine::Camera> renderCamera;           // the camera the scene is drawn through
    std::vector<engine::Ref<engine::Canvas>> canvases;  // where the driving controls are
    std::vector<engine::Ref<engine::Collider>> solids;  // what the camera may not be in: every collider but the triggers
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    // How much of a thing's colour the fog hides at `distance` (the renderer's smoothstep).
    float fogAt(float distance) const {
        const float x = std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 1.0f), 0.0f, 1.0f);
        return x * x * (3.0f - 2.0f * x);
    }
};

TEST_P(CameraRulesTest, EveryViewKeepsTheCameraAboveGroundOutsideBuildingsAndTheVehicleInThePicture) {
    const std::string scene = GetParam();
    if (scene == "garage") {
        startGame();
        flyTheDrone();
    } else {
        for (int presses = 0; presses < kViews; ++presses) {
            startGame();
            playLevel(scene, presses);
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(failures, 0u) << "the rules broke " << failures << " times (the first " << kMostReported << " above)";
}

INSTANTIATE_TEST_SUITE_P(Scenes, CameraRulesTest, testing::Values("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "garage"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string("scene_") + info.param; });

}  // namespace
}  // namespace camera_rules_test
