#pragma once
// The components of one scene object, in the order they were added. Most objects hold one (a
// field's cells, a prop's renderer): that one sits in the list itself, and only a second moves them
// all to an array of their own. Read like a vector: size, [i], and pointers as iterators. (The
// members that destroy components are in component_list.cpp, where Component is complete.) Not
// movable: it may point into itself, as its object never moves.
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Component;

class ComponentList {
public:
    using Slot = std::unique_ptr<Component>;

    ComponentList() = default;
    ~ComponentList();
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    const Slot& operator[](std::size_t i) const { return mData[i]; }
    const Slot* begin() const { return mData; }
    const Slot* end() const { return mData + mSize; }

    void push_back(Slot component);
    // Removes the components `remove` is true for, keeping the order of the others.
    template <class Predicate>
    void eraseIf(Predicate remove) {
        Slot* slots = mData;
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < mSize; ++i) {
            if (remove(slots[i])) {
                slots[i].reset();
            } else if (kept++ != i) {
                slots[kept - 1] = std::move(slots[i]);
            }
        }
        mSize = kept;
    }
    // Destroys the components first to last, as a vector does.
    void clear();

private:
    bool onHeap() const { return mData != &mInline; }
    void grow();

    Slot* mData = &mInline;  // the inline slot, or the array once there were two
    Slot mInline;            // the only component while there is at most one
    std::uint32_t mSize = 0;
    std::uint32_t mCapacity = 1;
};

}  // namespace engine
