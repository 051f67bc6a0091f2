#pragma once
// Non-owning references between scene objects and components.
//
// A Ref reads as empty once its target is gone (destroyed at the end of a frame, or unloaded with its
// scene), so editor references, delayed calls and sequences never dangle.
#include <memory>

namespace engine {

// Shared by an object and every Ref to it; the owner drops it when the object dies.
using LifeToken = std::shared_ptr<const int>;
using WeakLifeToken = std::weak_ptr<const int>;

inline LifeToken makeLifeToken() { return std::make_shared<const int>(0); }

// Where an owner keeps its token: one pointer, empty until the token is first asked for. Most
// objects (a field's cells) are never referred to, so they pay 8 bytes and no allocation.
using LifeTokenSlot = std::unique_ptr<LifeToken>;

// An owner's token, made when first asked for. Once released it stays empty, so a Ref taken after
// the owner died reads empty too. (The owner keeps the flag beside its other flags, where it costs
// no padding.)
inline const LifeToken& lifeTokenOnDemand(LifeTokenSlot& slot, bool released) {
    static const LifeToken kReleased;
    if (!slot) {
        if (released) return kReleased;
        slot = std::make_unique<LifeToken>(makeLifeToken());
    }
    return *slot;
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mPtr(target) {
        if (target) mToken = target->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return mToken.expired() ? nullptr : mPtr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* mPtr = nullptr;
    WeakLifeToken mToken;
};

}  // namespace engine
