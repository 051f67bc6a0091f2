// Rigid bodies: the kinds of force, frozen axes, gravity, drag, kinematic bodies, write-back and
// teleports.
#include "physics_fixture.h"

#include "platform/physics/physics_codecs.h"

#include <cmath>
#include <functional>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;

class RigidbodyTest : public PhysicsFixture {
protected:
    // Adds a weightless solid 1 m box without a journal. Each call names its object "Body", so
    // tests hold on to the returned reference rather than look it up by name. Tests that make
    // several bodies space them 5 m apart so that the boxes never touch.
    engine::Rigidbody& body(float mass, const glm::vec3& position = {0, 10, 0}) {
        auto& o = object("Body", position);
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.mass = mass;
        rb.useGravity = false;
        box(o, glm::vec3(1.0f), false);
        return rb;
    }
};

// A push of size 10 along x for one fixed step of 0.02 s.
struct ForceCase {
    ForceMode mode;
    float mass;
    // Expected change of velocity along x, in m/s, after the step that follows the push.
    float expectedDv;
};

class ForceKinds : public RigidbodyTest, public testing::WithParamInterface<ForceCase> {};

// The body is stepped once before the push, so the measured step starts from a body already
// simulated at zero velocity. The expected values assume no drag, which the helper leaves at its
// default.
TEST_P(ForceKinds, GiveTheVelocityChangeTheyShould) {
    const ForceCase c = GetParam();
    auto& rb = body(c.mass);
    steps(1);  // in the world, at rest
    rb.addForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6);
    // Forces last one integration only; velocity changes stay.
    steps(1);
    // A force that was not cleared would be integrated again here: mass 1 under Force would read
    // 0.4 instead of 0.2.
    EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4);
}

// Force gives 10 / mass * 0.02, so mass 10 gains 0.02 m/s, and Impulse gives 10 / mass, so it
// gains 1 m/s. Acceleration and VelocityChange ignore the mass, hence equal values for both
// masses.
INSTANTIATE_TEST_SUITE_P(Masses1And10, ForceKinds,
                         testing::Values(ForceCase{ForceMode::Force, 1, 0.2f}, ForceCase{ForceMode::Force, 10, 0.02f},
                                         ForceCase{ForceMode::Acceleration, 1, 0.2f}, ForceCase{ForceMode::Acceleration, 10, 0.2f},
                                         ForceCase{ForceMode::VelocityChange, 1, 10.0f}, ForceCase{ForceMode::VelocityChange, 10, 10.0f},
                                         ForceCase{ForceMode::Impulse, 1, 10.0f}, ForceCase{ForceMode::Impulse, 10, 1.0f}));

// Values that are not finite are refused by a check (the test runner reports it and goes on), so the
// body keeps moving as before instead of turning into NaN.
TEST_F(RigidbodyTest, ValuesThatAreNotFiniteAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto& rb = body(1, {0, 10, 0});
    steps(1);
    rb.setVelocity({1, 0, 0});
    // Each call spoils a single component or argument and leaves the rest finite, so a refusal has
    // to drop the whole call and not just the bad number.
    const std::function<void()> calls[] = {
        [&] {
            rb.setVelocity({nan, 0, 0});
        },
        [&] {
            rb.setAngularVelocity({0, inf, 0});
        },
        [&] {
            rb.addForce({0, 0, nan}, ForceMode::Impulse);
        },
        [&] {
            rb.addTorque({-inf, 0, 0}, ForceMode::VelocityChange);
        },
        [&] {
            // Here the force itself is fine and only the point of application is NaN. Were the
            // force still applied, an impulse of 1 on mass 1 would raise the x velocity from 1 to
            // 2.
            rb.addForceAtPosition({1, 0, 0}, {nan, 0, 0}, ForceMode::Impulse);
        },
    };
    for (const auto& call : calls) call();
    // Exact comparison before any step: the refused setters must not have touched the stored
    // velocities. The two steps further down then show that no bad force was left queued for
    // integration.
    EXPECT_EQ(rb.velocity().x, 1.0f);
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f));
    steps(2);
    EXPECT_TRUE(std::isfinite(rb.transform().position().y));
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TorqueKindsAndBodyAxes) {
    auto& light = body(1, {0, 10, 0});
    auto& heavy = body(10, {5, 10, 0});
    steps(1);
    // As an acceleration, 10 over 0.02 s gives 0.2 rad/s whatever the mass, so both bodies must
    // agree.
    for (auto* rb : {&light, &heavy}) rb->addTorque({0, 10, 0}, ForceMode::Acceleration);
    steps(1);
    EXPECT_NEAR(light.angularVelocity().y, 0.2f, 1e-4);
    EXPECT_NEAR(heavy.angularVelocity().y, 0.2f, 1e-4);
    for (auto* rb : {&light, &heavy}) rb->addTorque({0, 5, 0}, ForceMode::VelocityChange);
    // No step has run since the torque was added, so 0.2 + 5 must already be readable.
    EXPECT_NEAR(light.angularVelocity().y, 5.2f, 1e-4);  // a velocity change is immediate
    EXPECT_NEAR(heavy.angularVelocity().y, 5.2f, 1e-4);

    // A body yawed +90 degrees has its own +z along world +x.
    auto& turned = body(2, {-5, 10, 0});
    turned.transform().setRotation(engine::quatFromEuler({0, 90, 0}));
    steps(1);
    // Given in the body's own axes: 10 / mass 2 * 0.02 s = 0.1 m/s, which must show up on world x
    // and leave world z at zero.
    turned.addRelativeForce({0, 0, 10}, ForceMode::Force);
    steps(1);
    EXPECT_NEAR(turned.velocity().x, 0.1f, 1e-4);
    EXPECT_NEAR(turned.velocity().z, 0.0f, 1e-4);
}

struct FreezeCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    RigidbodyConstraints frozen;
};

class FrozenAxes : public RigidbodyTest, public testing::WithParamInterface<FreezeCase> {};

// Gravity, a force, a torque, a velocity change and a collision with the ground act on the body;
// the frozen axes do not move.
TEST_P(FrozenAxes, HoldUnderForces) {
    const RigidbodyConstraints frozen = GetParam().frozen;
    // The ground's top face is at y = 0, and the body's box starts with its underside at 1.5, so
    // it has room to fall before it lands.
    auto& g = object("Ground", {0, -0.5f, 0});
    box(g, {50, 1, 50}, false);
    auto& rb = body(3, {0, 2, 0});
    rb.useGravity = true;
    rb.constraints = frozen;
    const glm::vec3 start = rb.transform().position();
    const glm::vec3 startEuler = rb.transform().eulerAngles();
    for (int i = 0; i < 60; ++i) {
        // Added anew in each step because a force lasts for one integration only.
        rb.addForce({30, 20, -10});
        rb.addTorque({5, 7, 3});
        // Changes the velocity directly, halfway through the run, so the constraints must also
        // hold against something other than accumulated forces.
        if (i == 30) rb.addForce({0, -4, 2}, ForceMode::VelocityChange);
        steps(1);
    }
    const glm::vec3 p = rb.transform().position();
    const glm::vec3 e = rb.transform().eulerAngles();
    // The row number is also the glm component index (0 is x, 1 is y, 2 is z), so row a belongs to
    // p[a].
    const RigidbodyConstraints axes[3][2] = {{RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezeRotationX},
                                             {RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezeRotationY},
                                             {RigidbodyConstraints::FreezePositionZ, RigidbodyConstraints::FreezeRotationZ}};
    // Free axes must move by more than 0.05 m, otherwise a body that was stuck altogether would
    // pass as correctly frozen.
    for (int a = 0; a < 3; ++a) {
        if (engine::hasFlag(frozen, axes[a][0]))
            EXPECT_NEAR(p[a], start[a], 1e-4) << "position axis " << a;
        else
            EXPECT_GT(std::abs(p[a] - start[a]), 0.05f) << "position axis " << a;
    }
    if (engine::hasFlag(frozen, RigidbodyConstraints::FreezeRotation)) {
        // Wraps the difference into -180 to 180 degrees, since an angle just below zero may read
        // as nearly 360. A difference of 359.99 becomes 899.99, then 179.99 after fmod, then
        // -0.01.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(std::fmod(e[a] - startEuler[a] + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2);
    }
}

// PositionXZ is the one case that leaves y free, so it is the one in which the box can come down
// on the ground.
INSTANTIATE_TEST_SUITE_P(
    Constraints, FrozenAxes,
    testing::Values(FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY},
                    FreezeCase{"PositionXZ", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ},
                    FreezeCase{"RotationAndY", RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY},
                    FreezeCase{"All", RigidbodyConstraints::FreezeAll}),
    [](const testing::TestParamInfo<FreezeCase>& info) { return info.param.name; });

TEST_F(RigidbodyTest, FreezingWhileMovingStopsAtOnceAndReleasingLetsGo) {
    auto& rb = body(1);
    rb.useGravity = true;
    rb.setVelocity({4, 0, 3});
    steps(5);
    // The position is read straight after this call and compared exactly 20 steps later, so the 4
    // and 3 m/s must be gone before the next integration; a single step at that speed would
    // already shift the body.
    rb.setConstraints(RigidbodyConstraints::FreezePosition);
    const glm::vec3 held = rb.transform().position();
    steps(20);
    EXPECT_EQ(rb.transform().position(), held);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    // A plain field write runs no setter, so the stepping itself has to notice the change and set
    // a body moving that has been still for 20 steps. Ten steps of free fall cover about 0.2 m,
    // twice the margin checked.
    rb.constraints = RigidbodyConstraints::None;  // as game code writes the field
    steps(10);
    EXPECT_LT(rb.transform().position().y, held.y - 0.1f);
}

TEST_F(RigidbodyTest, GravityDragAndMass) {
    auto& falling = body(2, {0, 100, 0});
    falling.useGravity = true;
    auto& floating = body(2, {5, 100, 0});
    auto& dragged = body(2, {10, 100, 0});
    dragged.drag = 1.0f;
    dragged.setVelocity({10, 0, 0});
    steps(50);  // one second
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3);
    EXPECT_EQ(floating.velocity(), glm::vec3(0.0f));
    // Drag divides the velocity by 1 + drag * 0.02 in each step, leaving about 3.715 m/s after 50
    // steps. The tolerance is tight enough to tell this from continuous decay, which would leave
    // about 3.679.
    EXPECT_NEAR(dragged.velocity().x, 10.0f / std::pow(1.02f, 50.0f), 1e-3);
}

TEST_F(RigidbodyTest, PoseIsWrittenBackAndSettingTheTransformTeleports) {
    auto& rb = body(1);
    // With no angular drag the spin stays at 1 rad/s, so one second turns the body by exactly one
    // radian, about 57.3 degrees.
    rb.angularDrag = 0.0f;
    rb.setVelocity({1, 0, 0});
    rb.setAngularVelocity({0, 1, 0});
    steps(50);
    EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-3);
    EXPECT_NEAR(rb.transform().eulerAngles().y, glm::degrees(1.0f), 0.1f);
    EXPECT_NEAR(rb.position().x, rb.transform().position().x, 1e-6);

    rb.transform().setPosition({-20, 3, 0});  // the console's `move` does the same
    // Read before any step: the body must report the new place at once, not after the next
    // simulation.
    EXPECT_NEAR(rb.position().x, -20.0f, 1e-6);
    steps(50);
    EXPECT_NEAR(rb.transform().position().x, -19.0f, 1e-3);  // the velocity was kept
    EXPECT_NEAR(rb.transform().position().y, 3.0f, 1e-4);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    auto& pusher = body(1, {0, 0, 0});
    pusher.isKinematic = true;
    // Gravity is switched on deliberately, so that the unchanged height at the end shows a
    // kinematic body ignoring it.
    pusher.useGravity = true;
    auto& crate = body(1, {1.5f, 0, 0});
    for (int i = 0; i < 50; ++i) {
        // Moves 0.04 m per step, or 2 m/s. Computing the place from i instead of adding to the
        // last one keeps rounding errors from building up.
        pusher.transform().setPosition({0.04f * static_cast<float>(i + 1), 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-6);  // no gravity, no write-back
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-6);
    // The two half widths keep the centres 1 m apart, so a pusher at x = 2 should have the crate
    // near 3. The 0.1 m of slack allows for some overlap in the contact.
    EXPECT_GT(crate.transform().position().x, 2.9f);  // pushed ahead
}

TEST(RigidbodyConstraintsField, ReadsNamesListsAndNumbersAndWritesThemBack) {
    using Codec = engine::FieldCodec<RigidbodyConstraints>;
    // Constraints refer to no objects or assets, so the lookups the interface demands can do
    // nothing.
    struct NoContext : engine::FieldContext {
        void resolveObject(const std::string&, Assign) override {}
        std::shared_ptr<engine::Asset> findAsset(std::type_index, const std::string&) override { return nullptr; }
    } ctx;
    // Input, parsed value and the form written back, which may differ from the input: a list
    // naming freezeRotation comes back with its three axes spelled out, and the number 10 comes
    // back as names. A braced list of strings turns into a JSON array.
    const struct {
        nlohmann::json in;
        RigidbodyConstraints out;
        nlohmann::json written;
    } cases[] = {
        {"freezePosition", RigidbodyConstraints::FreezePosition, "freezePosition"},
        {{"freezePositionY", "freezeRotation"},
         RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation,
         {"freezePositionY", "freezeRotationX", "freezeRotationY", "freezeRotationZ"}},
        {10, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX, {"freezePositionY", "freezeRotationX"}},
        {0, RigidbodyConstraints::None, "none"},
    };
    for (const auto& c : cases) {
        RigidbodyConstraints v{};
        Codec::read(c.in, v, ctx);
        EXPECT_EQ(v, c.out) << c.in.dump();
        EXPECT_EQ(Codec::write(v), c.written) << c.in.dump();
        // Reading the written form must give the same value again, even where its spelling differs
        // from the input.
        Codec::read(Codec::write(v), v, ctx);
        EXPECT_EQ(v, c.out) << c.in.dump();
    }
    // An unknown name, a number outside the flags, and a boolean, which the JSON library would
    // otherwise convert to a number without complaint.
    for (const nlohmann::json& bad : {nlohmann::json("frozen"), nlohmann::json(64), nlohmann::json(true)}) {
        RigidbodyConstraints v{};
        EXPECT_THROW(Codec::read(bad, v, ctx), engine::FieldError) << bad.dump();
    }
}

}  // namespace
}  // namespace physics_test
