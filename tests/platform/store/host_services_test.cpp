// The host fills the store, random and system services from its options.
#include "platform/host/host.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/store/settings_store.h"
#include "platform/system/system.h"
#include "store_test_support.h"

namespace {

// No prefs folder is set, so a host made from these options unchanged keeps its settings in
// memory.
engine::HostOptions quietOptions() {
    engine::HostOptions options;
    options.dataRoot = FARMSIM_TEST_DATA;
    options.echoLog = false;
    return options;
}

TEST(HostServicesTest, PrefsFolderGivesAPersistentStoreAndNoneAnInMemoryOne) {
    store_test::TempFolder folder;
    auto options = quietOptions();
    options.prefsDir = folder.path();
    {
        // The inner scope destroys this host before the next one opens the same folder, so the 42
        // read back must come from the file and not from shared memory.
        engine::Host host(options);
        ASSERT_NE(host.services().prefs, nullptr);
        EXPECT_TRUE(host.services().prefs->isPersistent());
        host.services().prefs->setInt("coins", 42);
    }
    engine::Host again(options);
    EXPECT_EQ(again.services().prefs->getInt("coins"), 42);

    engine::Host memory(quietOptions());
    EXPECT_FALSE(memory.services().prefs->isPersistent());
    // A key that was never written reads as 0, which also shows that nothing leaked over from the
    // folder's store.
    EXPECT_EQ(memory.services().prefs->getInt("coins"), 0);
}

TEST(HostServicesTest, SeedAndHeadlessFlagChooseTheServices) {
    auto options = quietOptions();
    options.seed = 77;
    engine::Host a(options);
    engine::Host b(options);
    // Ten equal draws from a range of about a billion values cannot reasonably be chance, so both
    // hosts must follow the seed.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.services().random->range(0, 1 << 30), b.services().random->range(0, 1 << 30));
    ASSERT_NE(a.services().system, nullptr);
    EXPECT_EQ(a.services().system->mode(), engine::SystemServices::Mode::Headless);

    options.headless = false;
    engine::Host desktop(options);
    EXPECT_EQ(desktop.services().system->mode(), engine::SystemServices::Mode::Desktop);
}

TEST(HostServicesTest, ToastsExpireOnTheHostsRealTime) {
    engine::Host host(quietOptions());
    host.services().system->showToast("hello", engine::SystemServices::ToastLength::Short);
    host.frames(60);  // 1 s of the fixed headless delta
    EXPECT_EQ(host.services().system->visibleToasts().size(), 1u);
    // That makes 130 frames, about 2.2 s: the short toast outlives the first second and is gone by
    // then.
    host.frames(70);
    EXPECT_TRUE(host.services().system->visibleToasts().empty());
}

}  // namespace
