/*
 * Copies the Tractor's position in each Update; without one nothing moves.
 */
#include "level/withtractor_transfom.h"

namespace game {

void WithtractorTransfom::Update() {
    if (Tractor) transform().setPosition(Tractor->transform().position());
}

}  // namespace game
