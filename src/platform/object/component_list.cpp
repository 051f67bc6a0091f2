#include "component_list.h"

#include <utility>

#include "component.h"

namespace engine {

ComponentList::~ComponentList() { clear(); }

void ComponentList::push_back(Slot component) {
    if (mSize == capacity()) grow();
    data()[mSize++] = std::move(component);
}

void ComponentList::clear() {
    Slot* slots = data();
    for (std::uint32_t i = 0; i < mSize; ++i) slots[i].reset();
    mSize = 0;
    delete[] mHeap;
    mHeap = nullptr;
    mCapacity = 0;
}

void ComponentList::grow() {
    const std::uint32_t bigger = capacity() * 2;
    auto* moved = new Slot[bigger];
    Slot* slots = data();
    for (std::uint32_t i = 0; i < mSize; ++i) moved[i] = std::move(slots[i]);
    delete[] mHeap;
    mHeap = moved;
    mCapacity = bigger;
}

}  // namespace engine
