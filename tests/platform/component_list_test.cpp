// An object's component list keeps its first component in place and moves to an array of its own
// from the second on: through every size, it keeps the order components were added in, removes
// exactly the ones asked for, and destroys them first to last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/component_list.h"

namespace {

class Named : public engine::Component {
public:
    Named(std::string name, std::vector<std::string>* destroyed) : name(std::move(name)), mDestroyed(destroyed) {}
    ~Named() override { mDestroyed->push_back(name); }
    std::string name;

private:
    std::vector<std::string>* mDestroyed;
};

std::vector<std::string> namesOf(const engine::ComponentList& list) {
    std::vector<std::string> names;
    for (const auto& c : list) names.push_back(static_cast<const Named&>(*c).name);
    return names;
}

TEST(ComponentListTest, KeepsOrderThroughGrowthAndRemovalAndDestroysFirstToLast) {
    std::vector<std::string> destroyed;
    {
        engine::ComponentList list;
        EXPECT_TRUE(list.empty());
        std::vector<std::string> added;
        for (int i = 0; i < 5; ++i) {
            added.push_back("c" + std::to_string(i));
            list.push_back(std::make_unique<Named>(added.back(), &destroyed));
            ASSERT_EQ(list.size(), added.size());
            EXPECT_EQ(namesOf(list), added);
        }
        list.eraseIf([](const engine::ComponentList::Slot& c) {
            const std::string& name = static_cast<const Named&>(*c).name;
            return name == "c0" || name == "c3";
        });
        EXPECT_EQ(destroyed, (std::vector<std::string>{"c0", "c3"}));
        EXPECT_EQ(namesOf(list), (std::vector<std::string>{"c1", "c2", "c4"}));
        EXPECT_EQ(static_cast<const Named&>(*list[2]).name, "c4");
        destroyed.clear();
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c1", "c2", "c4"}));
}

TEST(ComponentListTest, ASingleComponentCanBeRemovedAndAnotherAdded) {
    std::vector<std::string> destroyed;
    engine::ComponentList list;
    list.push_back(std::make_unique<Named>("only", &destroyed));
    list.eraseIf([](const engine::ComponentList::Slot&) { return true; });
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"only"}));
    list.push_back(std::make_unique<Named>("next", &destroyed));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"next"}));
}

}  // namespace
