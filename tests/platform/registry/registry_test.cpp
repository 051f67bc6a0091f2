#include <gtest/gtest.h>

#include <string>

#include "platform/core/check.h"
#include "platform/object/component.h"
#include "platform/registry/registry.h"
#include "support/check_log.h"

namespace {

struct Plain : engine::Component {
    int speed = 0;
};
struct Other : engine::Component {
    int speed = 0;
};
struct Derived : Plain {};

using testing_support::CheckLog;

// A type name or a type registered twice is refused and the first registration stays whole (the
// second used to free the entry the by-type map still pointed to); a base that is not registered is
// reported and left unset.
TEST(RegistryTest, RefusesTwiceRegisteredNamesAndTypesAndUnknownBases) {
    struct Case {
        const char* what;
        void (*registerSecond)(engine::Registry&);
        const char* message;
    };
    const Case cases[] = {
        {"a second type under a taken name", [](engine::Registry& r) { r.add<Other>("Plain").field("other", &Other::speed); },
         "component type \"Plain\" is registered twice"},
        {"the same type under a second name", [](engine::Registry& r) { r.add<Plain>("Plain2").field("other", &Plain::speed); },
         "is already registered as \"Plain\""},
        {"the same type and name again", [](engine::Registry& r) { r.add<Plain>("Plain").field("other", &Plain::speed); },
         "component type \"Plain\" is registered twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckLog log;
        engine::Registry registry;
        registry.add<Plain>("Plain").field("speed", &Plain::speed);
        c.registerSecond(registry);

        const engine::TypeInfo* byType = registry.find<Plain>();
        ASSERT_NE(byType, nullptr);
        EXPECT_EQ(byType->name, "Plain");
        EXPECT_EQ(registry.find("Plain"), byType);
        EXPECT_NE(byType->findField("speed"), nullptr);
        EXPECT_EQ(byType->findField("other"), nullptr) << "the refused registration adds nothing";
        EXPECT_EQ(registry.types().size(), 1u);
        EXPECT_NE(log.text().find(c.message), std::string::npos) << log.text();
    }

    CheckLog log;
    engine::Registry registry;
    registry.add<Derived>("Derived").base<Plain>();
    ASSERT_NE(registry.find<Derived>(), nullptr);
    EXPECT_EQ(registry.find<Derived>()->base, nullptr);
    EXPECT_NE(log.text().find("\"Derived\" names a base type that is not registered"), std::string::npos) << log.text();
}

// Debug game builds stop at a broken check; the test runner only reports.
TEST(RegistryDeathTest, ABrokenCheckStopsInStopMode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::setCheckMode(engine::CheckMode::Stop);
            engine::Registry registry;
            registry.add<Plain>("Plain");
            registry.add<Other>("Plain");
        },
        "registered twice");
}

}  // namespace
