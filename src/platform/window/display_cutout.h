#pragma once
// The display's cutout (a notch, a camera hole, rounded corners) as the platform reports it: the
// insets, in pixels of the drawable at the left, top, right and bottom, that the UI keeps clear of.
// On Android the activity reports them whenever the window's insets change (a turn of the phone
// moves the notch from one side to the other); the desktop reports none, and the window host then
// keeps to its own setting (FARMSIM_SAFE_AREA).
//
// Reports may come from any thread; the window host reads the latest on its own.
#include <optional>

#include <glm/vec4.hpp>

namespace engine {

// The latest insets; none: the platform reports no cutout (again), and the window's setting holds.
void reportDisplayCutout(std::optional<glm::vec4> insetPixels);
std::optional<glm::vec4> displayCutout();

}  // namespace engine
