#include "key_shortcut.h"

#include "button.h"
#include "event_system.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/services.h"

namespace engine {

void KeyShortcut::Update() {
    const Services& s = services();
    if (!s.input || !s.ui || !button || !s.input->getKeyDown(key)) return;
    // As a finger would: a button under a panel (the HUD's pause button under the pause screen) is
    // left alone, so the same key can serve the control on top.
    if (!s.ui->reachesAtCentre(*button)) return;
    if (s.ui->click(*button)) s.input->useKeyDown(key);
}

}  // namespace engine
