#pragma once
// The standing crop of a sprayed field: the crop tufts below this object turn from their dry colour
// to `SprayedColor` where the helicopter's booms pass over them while its spray runs. What counts
// the work is still the field's 4 m cells (HeliController); this is only what the player sees, so
// the sprayed edge follows the booms' path, tuft by tuft, with a soft fringe at the boom ends. Each
// tuft takes its colour over `FadeSeconds`; when the work is done the tufts still dry follow over
// `FinishSeconds`, as the field's surface takes its sprayed look.
//
// The swath is the footprint of the booms in the helicopter's own axes: `SwathSize` metres across
// (x) and along (z) about `SwathCentre`, reaching `Reach` metres down from the booms.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HeliController;

class SprayedCrop : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<HeliController> Sprayer;
    engine::Color SprayedColor{0.36f, 0.62f, 0.2f, 1.0f};
    glm::vec3 SwathCentre{0.0f, 0.5f, -0.35f};  // the booms, in the helicopter's axes
    glm::vec2 SwathSize{7.6f, 3.2f};
    float Reach = 7.6f;
    float Fringe = 1.2f;  // metres of soft edge at each end of the booms (a tuft or so)
    float FadeSeconds = 0.5f;
    float FinishSeconds = 2.0f;

    void Start() override;
    void Update() override;

    // How far each tuft has turned, 0 (dry) to 1 (sprayed), in the order of the tufts below this object.
    std::vector<float> sprayedAmounts() const;

private:
    struct Tuft {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec2 ground{0.0f};  // world x, z
        float height = 0.0f;     // world y of its foot
        engine::Color dry;
        float wet = 0.0f;    // how much spray it has had, 0 to 1
        float shown = 0.0f;  // how far its colour has turned toward the sprayed one
    };

    void wetUnderBooms();
    void fadeTowardWet(float delta);
    void tint(Tuft& tuft) const;
    std::vector<int>* bin(int x, int z);

    std::vector<Tuft> mTufts;
    std::vector<int> mTurning;  // tufts whose colour has not caught up with their spray
    // Tufts binned on the ground in squares of kBinSize metres, so a frame looks only at those the
    // swath can reach.
    std::vector<std::vector<int>> mBins;
    glm::ivec2 mBinOrigin{0};
    glm::ivec2 mBinCount{0};
    bool mFinished = false;
};

}  // namespace game
