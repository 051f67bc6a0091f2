/*
 * Checks which addresses SystemServices agrees to open and how long its toasts stay visible. The
 * address table runs in Headless mode, where the return value and the single log line show the
 * decision. The Desktop test installs a small shell script as the opener and reads back from a
 * file what that script was given. Toast expiry is driven by an injected clock, so nothing there
 * has to sleep.
 */
#include "platform/system/system.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "store_test_support.h"

namespace {

using engine::SystemServices;

struct Address {
    const char* url;
    bool opens;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Address. A failing case then prints its address instead of raw bytes.
void PrintTo(const Address& a, std::ostream* out) { *out << '"' << a.url << '"' << (a.opens ? " opens" : " refused"); }

class OpenUrlTest : public ::testing::TestWithParam<Address> {};

TEST_P(OpenUrlTest, OnlyWebAddressesAreOpened) {
    const Address& a = GetParam();
    engine::Log log(false);
    SystemServices system(log, SystemServices::Mode::Headless);
    EXPECT_EQ(system.openUrl(a.url), a.opens);
    const std::vector<std::string> lines = log.tail().last(10);
    // The log is new for each address, so one line means that neither the constructor nor openUrl
    // wrote anything else. It is an ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(),
              a.opens ? std::string("open url: ") + a.url : std::string("open url refused (only http and https addresses): ") + a.url);
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlTest,
                         ::testing::Values(Address{"https://example.com/store/apps/details?id=com.example.game", true},
                                           Address{"http://example.com/privacy", true}, Address{"HTTPS://EXAMPLE.COM/", true},
                                           Address{"https://example.com/?q=a;b&c=$(id)", true},  // reaches the opener as one argument
                                           Address{"", false}, Address{"example.com", false}, Address{"ftp://example.com/", false},
                                           Address{"file:///etc/passwd", false}, Address{"javascript:alert(1)", false},
                                           Address{"intent://scan#Intent;end", false}, Address{"https://", false},
                                           Address{"http:/example.com", false}, Address{" https://example.com", false},
                                           Address{"https://exa mple.com", false}, Address{"https://example.com/\n--help", false}));

// The desktop opener gets the address as its single argument, exactly as given, with no shell between.
TEST(SystemServicesTest, DesktopOpenerReceivesTheAddressVerbatim) {
    store_test::TempFolder folder;
    const auto opener = folder.path() / "opener";
    const auto received = folder.path() / "received";
    // The script writes the argument count and the first argument to a .part file, then renames
    // it. The rename is atomic within one folder, so the wait below can't find a half-written
    // result.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << received.string() << ".part\"\nmv \"" << received.string()
                          << ".part\" \"" << received.string() << "\"\n";
    // A file made by ofstream has no execute permission, and without it the opener could not be
    // started.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    engine::Log log(false);
    SystemServices system(log, SystemServices::Mode::Desktop);
    system.setOpener(opener.string());
    // A shell would split this at ; and & and expand the $ and backquote parts, so only an
    // untouched argument can match below.
    const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)`id`";
    ASSERT_TRUE(system.openUrl(url));
    // The opener runs detached; give it a moment to write.
    for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i) {
        // Waits at most 500 times 10 ms, 5 seconds. If the file never appears, the read gives an
        // empty string and the comparison fails instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(received);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1|" + url);
    EXPECT_TRUE(folder.entriesStartingWith("pwned").empty());

    // Nothing creates this path, so a web address that passes the check must still return false
    // when the opener can't be started.
    system.setOpener((folder.path() / "missing-opener").string());
    EXPECT_FALSE(system.openUrl("https://example.com/"));
    EXPECT_TRUE(store_test::logged(log, "open url: could not start"));
}

TEST(SystemServicesTest, ToastsAreLoggedAndStayOnScreenForTheirLength) {
    engine::Log log(false);
    SystemServices system(log, SystemServices::Mode::Headless);
    double now = 10.0;
    // The lambda holds a reference to now, so assigning to now moves the toast clock.
    system.setClock([&now] { return now; });

    system.showToast("Not enough Coins! You need 300 more Coins");
    system.showToast("short one", SystemServices::ToastLength::Short);
    EXPECT_EQ(log.tail().last(2), (std::vector<std::string>{"toast: Not enough Coins! You need 300 more Coins", "toast: short one"}));
    ASSERT_EQ(system.visibleToasts().size(), 2u);

    // The short toast is already gone at exactly its expiry time; the one shown without a length
    // stays, as it gets the long duration.
    now = 10.0 + SystemServices::kShortToastSeconds;
    auto visible = system.visibleToasts();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible.front().text, "Not enough Coins! You need 300 more Coins");
    EXPECT_DOUBLE_EQ(visible.front().expiresAt, 10.0 + SystemServices::kLongToastSeconds);

    now = 10.0 + SystemServices::kLongToastSeconds;
    EXPECT_TRUE(system.visibleToasts().empty());
}

}  // namespace
