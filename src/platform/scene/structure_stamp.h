#pragma once
// What a cache built from a scene's structure (its objects, components and hierarchy) records of it:
// the cache holds while the same scene's structure count stands where it was taken.
#include <cstdint>

namespace engine {

class Scene;

struct StructureStamp {
    const Scene* scene = nullptr;
    std::uint64_t version = 0;

    bool holds(const Scene& now) const;
    void take(const Scene& now);
};

}  // namespace engine
