#pragma once
// A recorded session in memory: what entered the game from outside before its first frame (the
// header), then frame by frame the input events, the frame's time step and, at a fixed interval, a
// check of the game's state. README.md in this folder describes the file format.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One event that enters the game from outside between two frames, in the terms the engine takes
// them (drawable pixels with y up for pointers, key names, axis names).
struct InputEvent {
    enum class Kind : std::uint8_t {
        PointerDown = 1,
        PointerMove = 2,
        PointerUp = 3,
        Key = 4,         // name, down
        Axis = 5,        // name, value
        Tilt = 6,        // vector
        ReleaseAll = 7,  // every key and pointer let go (focus lost, an ad came up)
        Lifecycle = 8,   // code: AppEvent
        ScreenSize = 9,  // point: the drawable's size in pixels
        SafeArea = 10,   // area: left, top, right, bottom as fractions
        Command = 11,    // name: an automation console line that changes the game
    };
    Kind kind = Kind::PointerDown;
    int pointer = 0;
    glm::vec2 point{0.0f};
    std::string name;
    bool down = false;
    float value = 0.0f;
    glm::vec3 vector{0.0f};
    glm::vec4 area{0.0f};
    int code = 0;

    bool operator==(const InputEvent&) const = default;
};

// The game's state at the end of a frame: one 32-bit hash per entry (entry 0 the stored keys, 1 the
// screen and clocks, then every object of the loaded scenes in walk order). A recording keeps only
// the entries that changed since its previous check.
struct StateCheck {
    std::uint64_t frame = 0;  // the frame it follows (1 = the first)
    std::uint64_t total = 0;  // over every entry
    std::uint32_t entryCount = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changed;  // entry index, its hash

    bool operator==(const StateCheck&) const = default;
};

struct RecordedFrame {
    double delta = 0.0;               // unscaled seconds
    std::vector<InputEvent> events;   // delivered before the frame, in order
    std::optional<StateCheck> check;  // taken after it

    bool operator==(const RecordedFrame&) const = default;
};

struct RecordingHeader {
    std::uint32_t seed = 0;
    std::string machine;                                          // "x86_64", "aarch64": where it was made
    std::uint32_t checkInterval = 0;                              // frames between state checks
    bool adsInteractive = false;                                  // the player closes ads (window) or they close themselves
    std::vector<std::pair<std::string, int>> storedKeys;          // the settings store before the first scene
    std::vector<std::pair<std::string, std::string>> adSettings;  // ad networks' behaviour, as settings
    // What the launcher did before the first frame ("scene" = "1", "autoplay" = "2", ...).
    std::vector<std::pair<std::string, std::string>> launch;

    const std::string* launchValue(const std::string& key) const {
        for (const auto& [k, v] : launch) {
            if (k == key) return &v;
        }
        return nullptr;
    }
    bool operator==(const RecordingHeader&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    bool ended = false;  // false: the file stopped without its end record (a crash), after its last whole frame
    // Frame numbers (1 = the first) where a saved in-memory recording marks the start of its last minutes.
    std::optional<std::uint64_t> mark;
};

}  // namespace engine
