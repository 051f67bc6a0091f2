#pragma once
namespace engine {
class Registry;
// Registers the UI components: RectTransform, Canvas, Image, Text, Button, Toggle, Slider.
void registerUiComponents(Registry& registry);
}  // namespace engine
