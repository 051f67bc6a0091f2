// Pictures over HTTP against a server of the test's own on 127.0.0.1: what comes through, and what
// each kind of bad answer turns into. No outside network.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/texture.h"
#include "platform/net/http_client.h"
#include "platform/net/picture_downloader.h"
#include "support/local_http_server.h"

namespace {

using testing_support::LocalHttpServer;

// Waits for a download with a generous guard, so a hang fails the test instead of stalling it.
template <class Download>
bool finishes(const Download& download) {
    // The steady clock does not jump when the system time is set, so the 20 seconds are real
    // waiting time, far above the 300 ms limits in testConfig().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!download.done()) {
        // Checked only after done() has said no, so a download that completes late in the wait
        // still counts as finished. Callers wrap the result in ASSERT_TRUE, which ends the test on
        // a timeout.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Limits small enough for the fixture's pages to cross: the 5000 pixel wide picture exceeds the
// side limit and the 204800 byte bodies exceed the byte cap, while the 3 by 2 picture stays inside
// both.
engine::DownloadConfig testConfig() {
    engine::DownloadConfig config;
    config.limits.timeoutMs = 300;  // the silent server fails quickly
    config.limits.connectTimeoutMs = 300;
    // Comes to 65536, the number the failure cases look for in the error text; change both
    // together.
    config.limits.maxBodyBytes = 64 * 1024;
    config.maxPictureSide = 1024;
    return config;
}

class PictureDownloaderTest : public testing::Test {
protected:
    PictureDownloaderTest() {
        // The size and the pixel values checked in the first test belong to this 3 by 2 picture,
        // which "/moved" also leads to.
        server.serve("/picture.png", "image/png", testing_support::encodePng(3, 2));
        server.serveRaw("/moved", "HTTP/1.1 302 Found\r\nLocation: " + server.url("/picture.png") +
                                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        server.serve("/page", "text/html", "<html><body>Search results</body></html>");
        // A single row keeps the body small, so the case is about the side limit and not the byte
        // cap.
        server.serve("/wide.png", "image/png", testing_support::encodePng(5000, 1));
        // 204800 bytes of 'x' are no picture either, so the expected "larger than" reason also
        // shows that the cap is met before any decoding.
        server.serve("/huge", "image/png", std::string(200 * 1024, 'x'));
        // No length given: the cap has to be found while the body streams in.
        server.serveRaw("/huge-unsized",
                        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + std::string(200 * 1024, 'x'));
        server.serveSilence("/silent");
        server.serveRaw("/to-ftp", "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" + std::to_string(server.port()) +
                                       "/picture.png\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        server.serveRaw("/to-file",
                        "HTTP/1.1 301 Moved\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n"
                        "Connection: close\r\n\r\n");
    }
    // Declared before the downloader, so it is built first and destroyed last: the downloader goes
    // away while its server still exists. Both are ready when the constructor body registers the
    // pages.
    LocalHttpServer server;
    engine::PictureDownloader downloader{testConfig()};
};

TEST_F(PictureDownloaderTest, APictureArrivesDecodedWithItsSizeAndRowsBottomFirst) {
    // The second path answers with a 302 to the first, so the same checks show that a redirect is
    // followed to the same picture.
    for (const std::string path : {"/picture.png", "/moved"}) {
        SCOPED_TRACE(path);
        auto download = downloader.download(server.url(path));
        ASSERT_TRUE(finishes(*download));
        const auto texture = download->texture();
        ASSERT_TRUE(texture) << download->error();
        EXPECT_EQ(texture->width, 3);
        EXPECT_EQ(texture->height, 2);
        // Four bytes a pixel make 24 in all. This must hold before the lines below index into the
        // buffer, hence ASSERT.
        ASSERT_EQ(texture->pixels.size(), 3u * 2u * 4u);
        // The bottom row (y = 1 in the picture) comes first: green 40; pixel x = 2 has red 80.
        EXPECT_EQ(texture->pixels[1], 40);
        // Pixel x = 2 of the first stored row starts at byte 2 * 4 = 8, and its first byte is red;
        // index 1 above is the green byte of pixel x = 0.
        EXPECT_EQ(texture->pixels[2 * 4], 80);
        EXPECT_GT(texture->version, 0);
    }
}

TEST_F(PictureDownloaderTest, EveryBadAnswerEndsAsAFailureWithAReason) {
    struct Case {
        std::string what;
        std::string url;
        std::string reason;  // part of the error text
    };
    // Built at run time because the addresses hold the server's port. "imed out" and "onnect"
    // leave off their first letter so that either capitalisation matches.
    const std::vector<Case> cases = {
        {"a page that is not a picture", server.url("/page"), "not a picture"},
        {"a picture too wide", server.url("/wide.png"), "more than 1024"},
        {"a body over the cap", server.url("/huge"), "larger than 65536 bytes"},
        {"an unsized body over the cap", server.url("/huge-unsized"), "larger than 65536 bytes"},
        {"a server that never answers", server.url("/silent"), "imed out"},
        {"a refused connection", "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/x.png", "onnect"},
        {"a redirect to ftp", server.url("/to-ftp"), "ftp"},
        {"a redirect to a file", server.url("/to-file"), "file"},
        {"a missing page", server.url("/nothing-here"), "HTTP status 404"},
        {"an address that is not http", "ftp://127.0.0.1/picture.png", "not an http or https address"},
        {"no address", "", "not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto download = downloader.download(c.url);
        ASSERT_TRUE(finishes(*download));
        EXPECT_EQ(download->texture(), nullptr);
        EXPECT_NE(download->error().find(c.reason), std::string::npos) << download->error();
    }
}

TEST_F(PictureDownloaderTest, AClientGoingAwayEndsItsRunningTransfers) {
    // Held outside the inner scope so that the request can still be read after its client is
    // destroyed.
    std::shared_ptr<engine::HttpRequest> request;
    {
        engine::HttpClient client;
        engine::HttpLimits patient;
        // A minute is far longer than the test runs, so the time limit cannot be what ends the
        // request.
        patient.timeoutMs = 60000;
        request = client.get(server.url("/silent"), patient);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(request->done());
    }
    // There is no waiting here: the request has to be done by the time the client's destructor
    // returns.
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->response().ok);
    EXPECT_EQ(request->response().error, "cancelled");
}

TEST_F(PictureDownloaderTest, HeadlessRunsReachThisMachineOnly) {
    struct Case {
        std::string url;
        bool loopback;
    };
    const std::vector<Case> cases = {
        {"http://localhost:8080/a.png", true},     {"http://127.0.0.1/a.png", true},
        {"https://127.1.2.3:9/a", true},           {"http://[::1]:80/a.png", true},
        {"http://user@127.0.0.1/a", true},         {"https://example.org/a.png", false},
        {"http://127.0.0.1.example.org/a", false}, {"http://localhost.example.org/", false},
        {"http://10.0.0.1/a.png", false},          {"http://example.org@127.0.0.1.evil/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isLoopbackAddress(c.url), c.loopback) << c.url;

    engine::HttpClient client;
    engine::HttpLimits local;
    local.loopbackOnly = true;
    auto outside = client.get("https://example.org/picture.png", local);
    // Checked straight after get() with no wait, so the refusal must already be there when the
    // call returns.
    EXPECT_TRUE(outside->done()) << "refused at once, nothing sent";
    EXPECT_EQ(outside->response().error, "headless runs download from this machine only");
    auto here = client.get(server.url("/picture.png"), local);
    // Waits at most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !here->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(here->response().ok) << here->response().error;
}

// Every hop of a redirect meets the same rule as the first address: a picture reached through an
// address the rule refuses (the server answers on 127.0.0.1, so an IPv6 address mapped onto it
// reaches it too) is not fetched, while a redirect that stays on loopback addresses is followed.
TEST_F(PictureDownloaderTest, HeadlessRunsFollowNoRedirectOffThisMachine) {
    const auto redirect = [](const std::string& to) {
        return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    const std::string port = std::to_string(server.port());
    server.serveRaw("/to-mapped", redirect("http://[::ffff:127.0.0.1]:" + port + "/picture.png"));
    server.serveRaw("/to-localhost", redirect("http://localhost:" + port + "/picture.png"));
    struct Case {
        const char* path;
        bool fetched;
    };
    engine::HttpClient client;
    engine::HttpLimits local;
    local.loopbackOnly = true;
    // Shorter than the wait of about 5 seconds below, so a stuck transfer can reach its own time
    // limit before the loop gives up.
    local.timeoutMs = 3000;
    for (const Case& c : {Case{"/to-mapped", false}, Case{"/to-localhost", true}, Case{"/moved", true}}) {
        SCOPED_TRACE(c.path);
        auto request = client.get(server.url(c.path), local);
        for (int i = 0; i < 500 && !request->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->response().ok, c.fetched) << request->response().error;
        if (!c.fetched) {
            EXPECT_NE(request->response().error.find("headless runs download from this machine only"), std::string::npos)
                << request->response().error;
            // Besides the error, nothing of the picture behind the refused hop may reach the
            // caller.
            EXPECT_TRUE(request->response().body.empty());
        }
    }
}

// A failed download shows the poster it was given, a fresh copy for each board; without one (or
// with bytes that are not a picture) the checker.
TEST(FailurePictureTest, IsThePosterGivenInAFreshCopyEachTimeOrElseTheChecker) {
    engine::PictureDownloader downloader{testConfig()};
    EXPECT_EQ(downloader.failurePicture()->pattern, "checker");

    std::string why;
    const std::vector<std::uint8_t> notAPicture = {1, 2, 3, 4};
    EXPECT_FALSE(downloader.setFailurePicture(notAPicture, why));
    EXPECT_FALSE(why.empty());
    // The rejected bytes leave the downloader as it was, still on the checker.
    EXPECT_EQ(downloader.failurePicture()->pattern, "checker");

    const std::string png = testing_support::encodePng(8, 4);
    ASSERT_TRUE(downloader.setFailurePicture(std::vector<std::uint8_t>(png.begin(), png.end()), why)) << why;
    const auto first = downloader.failurePicture();
    const auto second = downloader.failurePicture();
    EXPECT_EQ(first->name, "DownloadFailed");
    EXPECT_EQ(first->width, 8);
    EXPECT_EQ(first->height, 4);
    EXPECT_EQ(first->pixels.size(), 8u * 4u * 4u);
    EXPECT_NE(first.get(), second.get());
    // Blanks only the first copy. If the two shared a buffer, the second would now be all zeros as
    // well and the comparison below would fail.
    first->pixels.assign(first->pixels.size(), 0);
    EXPECT_NE(second->pixels, first->pixels) << "one board's copy changed another's";
}

TEST(DownloadConfigTest, TheFileSetsAddressAndLimitsAndEachBadValueIsNamed) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("farmsim-download-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "download.json";
    // The stream is a temporary destroyed at the end of this statement, so the file is written out
    // and closed before it is loaded.
    std::ofstream(file) << R"({"pictureUrl": "https://example.org/a.png", "timeoutSeconds": 2.5, "maxBytes": -1,
                               "maxPictureSide": 512, "colour": 1, "failurePicture": "Poster"})";
    std::vector<std::string> problems;
    const engine::DownloadConfig config = engine::loadDownloadConfig(file, problems);
    EXPECT_EQ(config.pictureUrl, "https://example.org/a.png");
    // 2.5 seconds in the file become 2500 milliseconds.
    EXPECT_EQ(config.limits.timeoutMs, 2500);
    EXPECT_EQ(config.limits.maxBodyBytes, engine::DownloadConfig{}.limits.maxBodyBytes);  // the bad one keeps its default
    EXPECT_EQ(config.maxPictureSide, 512);
    EXPECT_EQ(config.failurePicture, "Poster");
    // Only "colour" and "maxBytes" are reported, the unknown key first although it comes later in
    // the file. The count must hold before the entries are indexed.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("unknown key \"colour\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"maxBytes\""), std::string::npos);
    std::filesystem::remove_all(dir);

    problems.clear();
    // The directory is gone by now, so this loads a file that does not exist: the default address
    // comes back and no problem is reported.
    EXPECT_EQ(engine::loadDownloadConfig(dir / "missing.json", problems).pictureUrl, engine::DownloadConfig{}.pictureUrl);
    EXPECT_TRUE(problems.empty());
}

}  // namespace
