#pragma once
// What the level controller's attach and detach buttons drive on the active vehicle. The link
// between a tractor and its implement's logic lives with the field work and implements this, so the
// level controller reaches it without including the machines' folders.

namespace game {

class ImplementHitch {
public:
    virtual void attachImplement() = 0;
    virtual void detachImplement() = 0;

protected:
    ~ImplementHitch() = default;
};

}  // namespace game
