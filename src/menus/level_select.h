#pragma once
// The older level list: nine buttons that only store the chosen level, and a next button that opens
// the garage yard.
#include <string>

#include "platform/object/component.h"

namespace game {

class levelSelect : public engine::Component {
public:
    void Start() override;

    void level1();
    void level2();
    void level3();
    void level4();
    void level5();
    void level6();
    void level7();
    void level8();
    void level9();
    void next();

private:
    void store(int level);

    [[maybe_unused]] int level = 0;  // kept with the class's other fields; nothing reads it
    std::string levelname;
};

}  // namespace game
