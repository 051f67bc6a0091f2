#pragma once
// What the air tutorial reads of the flying machine's controller: whether it has taken off, whether
// its spray runs and whether it is inside the field marker. The controller implements these three
// from its own state; the tutorial also reads the height of the controller's object.
#include "platform/component.h"

namespace game {

class FlightReadings : public engine::Component {
public:
    virtual bool hasTakenOff() const = 0;    // the take-off control has been used
    virtual bool isSpraying() const = 0;     // the spray runs and cells are counted
    virtual bool inFieldMarker() const = 0;  // it entered the field marker (and did not leave it in the tutorial)
};

} // namespace game
