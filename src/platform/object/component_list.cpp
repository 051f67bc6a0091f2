/*
 * Holds components in the inline slot until a second arrives, then in a heap array that doubles
 * whenever it fills.
 */
#include "component_list.h"

#include <utility>

#include "component.h"

namespace engine {

ComponentList::~ComponentList() { clear(); }

void ComponentList::push_back(Slot component) {
    if (mSize == mCapacity) grow();
    mData[mSize++] = std::move(component);
}

void ComponentList::clear() {
    for (std::uint32_t i = 0; i < mSize; ++i) mData[i].reset();
    mSize = 0;
    if (onHeap()) delete[] mData;
    // Back to the inline slot, so the freed array is out of reach and push_back works again.
    mData = &mInline;
    mCapacity = 1;
}

void ComponentList::grow() {
    const std::uint32_t bigger = mCapacity * 2;
    auto* moved = new Slot[bigger];
    for (std::uint32_t i = 0; i < mSize; ++i) moved[i] = std::move(mData[i]);
    if (onHeap()) delete[] mData;
    mData = moved;
    mCapacity = bigger;
}

}  // namespace engine
