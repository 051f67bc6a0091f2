/*
 * Sends each promotion button to links::open with its own fixed link; no state is kept between
 * presses.
 */
#include "menus/cross_promo.h"

#include "state/links.h"

namespace game {

void CrossPRo::OpenPromoA() { links::open(runtime(), links::kPromoA); }
void CrossPRo::OpenPromoB() { links::open(runtime(), links::kPromoB); }
void CrossPRo::OpenPromoC() { links::open(runtime(), links::kPromoC); }
void CrossPRo::OpenPromoD() { links::open(runtime(), links::kPromoD); }

}  // namespace game
