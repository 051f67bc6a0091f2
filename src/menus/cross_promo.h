#pragma once
// The main menu's four cross-promotion buttons, each opening the store page of another title.
#include "platform/object/component.h"

namespace game {

class CrossPRo : public engine::Component {
public:
    void OpenPromoA();
    void OpenPromoB();
    void OpenPromoC();
    void OpenPromoD();
};

}  // namespace game
