/*
 * Binds the ambient components to the registry under string names, pairing each name with a member
 * pointer. registerAmbientComponents is the entry point and hands the cloud and motion groups to
 * two local helpers. Coroutines go through `sequence` and the ordinary function through `method`.
 * The strings are separate from the C++ identifiers, so renaming a member does not rename its
 * registered name.
 */
#include "ambient/register_ambient.h"

#include "ambient/cloud_behav.h"
#include "ambient/cloud_self.h"
#include "ambient/do_updown.h"
#include "ambient/drawtexture.h"
#include "ambient/problem.h"
#include "ambient/random_animation.h"
#include "ambient/rendeingonline.h"
#include "ambient/ro.h"
#include "ambient/roataion_script.h"
#include "ambient/rotatearround.h"
#include "ambient/rotation_all_axis.h"
#include "ambient/scrollall.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets/data_asset.h"
#include "platform/graphics/renderer.h"
#include "platform/registry/registry.h"

namespace game {

namespace {

// `cloud_count_cur` is a live counter as well as a field, so a starting value takes up slots: at 3
// with a maximum of 10, the first fill makes only 7 clouds.
void registerClouds(engine::Registry& registry) {
    registry.add<cloud_behav>("cloud_behav")
        .field("cloud_1", &cloud_behav::cloud_1)
        .field("cloud_2", &cloud_behav::cloud_2)
        .field("cloud_3", &cloud_behav::cloud_3)
        .field("clusterx", &cloud_behav::clusterx)
        .field("clustery", &cloud_behav::clustery)
        .field("clusterz", &cloud_behav::clusterz)
        .field("cloud_count_max", &cloud_behav::cloud_count_max)
        .field("cloud_count_cur", &cloud_behav::cloud_count_cur)
        .field("spawn_interval", &cloud_behav::spawn_interval)
        .method("spawn_cloud", &cloud_behav::spawn_cloud)
        .sequence("spawn_cldwn", &cloud_behav::spawn_cldwn);
    // Only the speed is registered; a cloud finds its spawner through its parent object when it
    // starts.
    registry.add<cloud_self>("cloud_self").field("speed", &cloud_self::speed);
}

// These components register fields alone, with no method or sequence to call by name.
void registerMotions(engine::Registry& registry) {
    registry.add<Ro>("Ro")
        .field("rot_speed_x", &Ro::rot_speed_x)
        .field("rot_speed_y", &Ro::rot_speed_y)
        .field("rot_speed_z", &Ro::rot_speed_z)
        .field("local", &Ro::local)
        .field("useUnscaledTime", &Ro::useUnscaledTime);
    registry.add<rotatearround>("rotatearround").field("tractorpos", &rotatearround::tractorpos);
    registry.add<RoataionScript>("RoataionScript")
        .field("x", &RoataionScript::x)
        .field("y", &RoataionScript::y)
        .field("z", &RoataionScript::z);
    registry.add<RotationAllAxis>("RotationAllAxis")
        .field("xAxis", &RotationAllAxis::xAxis)
        .field("yAxis", &RotationAllAxis::yAxis)
        .field("zAxis", &RotationAllAxis::zAxis)
        .field("speed", &RotationAllAxis::speed);
    registry.add<scrollall>("scrollall")
        .field("quadObject", &scrollall::quadObject)
        .field("quadRenderer", &scrollall::quadRenderer)
        .field("scrollSpeed", &scrollall::scrollSpeed)
        .field("lengthofrend", &scrollall::lengthofrend);
}

}  // namespace

void registerAmbientComponents(engine::Registry& registry) {
    registerClouds(registry);
    // The interval between draws is a compile-time constant, so it is not among the fields.
    // `Rangeel` counts from the front of `allanim`, which makes the order of that list matter.
    registry.add<RandomAnimation>("RandomAnimation")
        .field("CurrentObj", &RandomAnimation::CurrentObj)
        .field("allanim", &RandomAnimation::allanim)
        .field("Rangeel", &RandomAnimation::Rangeel)
        .sequence("LookForSquidward", &RandomAnimation::LookForSquidward);
    registerMotions(registry);
    // Start already runs ShowPictures, so starting it by name runs the whole download and display
    // again.
    registry.add<Rendeingonline>("Rendeingonline")
        .field("imageTA", &Rendeingonline::imageTA)
        .field("Newwcube", &Rendeingonline::Newwcube)
        .field("url", &Rendeingonline::url)
        .sequence("ShowPictures", &Rendeingonline::ShowPictures);
    // Markers that scenes may carry; they do nothing.
    registry.add<drawtexture>("drawtexture");
    registry.add<DoUpdown>("DoUpdown");
    registry.add<Problem>("Problem");
}

}  // namespace game
