#pragma once
// State that lives as long as one runtime: class-wide flags and single instances of the game that
// outlive scene loads. Each type has one slot, made (value-initialised) on first use and kept until
// the runtime ends, so a test that builds a runtime starts from fresh state with no resets by hand.
//
//   struct FuelFlags { bool once3 = false; };
//   runtime().runState().get<FuelFlags>().once3 = true;
//
// The platform names no game type: the game declares its structs, the runtime only keeps them.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class RunState {
public:
    RunState() = default;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    template <class T>
    T& get() {
        auto& slot = mSlots[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Slot<T>>();
        return static_cast<Slot<T>&>(*slot).value;
    }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot final : SlotBase {
        T value{};
    };
    std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> mSlots;
};

}  // namespace engine
