// Pictures on boards: the downloaded one on the board's own renderer, the stored one on the second
// renderer, and the failure texture with one log line for whatever goes wrong. The download comes
// from a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ambient_fixture.h"
#include "platform/assets/assets.h"
#include "platform/assets/data_asset.h"
#include "platform/core/log.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/texture.h"
#include "register_game.h"
#include "support/local_http_server.h"
#include "support/scene_harness.h"

namespace {

using testing_support::LocalHttpServer;

// Each test loads a board and a crate, runs frames until settles() sees a texture on the crate,
// then compares textures and log lines.
class RendeingonlineTest : public ambient_testing::AmbientFixture {
protected:
    RendeingonlineTest() {
        // The downloaded picture is 3 by 2 and the stored one 2 by 4, so the width alone tells
        // which of them a renderer shows.
        server.serve("/board.png", "image/png", testing_support::encodePng(3, 2));
        server.serve("/page", "text/html", "<html>results</html>");
        const std::string stored = testing_support::encodePng(2, 4);
        auto picture = harness.host().assets().add<engine::DataAsset>("Stored");
        picture->bytes.assign(stored.begin(), stored.end());
        harness.host().assets().add<engine::DataAsset>("Broken")->bytes = {1, 2, 3};
    }

    // Both arguments go into the JSON unescaped, so they must not contain quotes or backslashes.
    // `stored` is the name of a data asset added in the constructor.
    void loadBoard(const std::string& url, const std::string& stored = "Stored") {
        harness.loadText(R"({"objects": [
            {"name": "Board", "components": [{"type": "MeshRenderer"}, {"type": "drawtexture"},
                {"type": "Rendeingonline", "fields": {"url": ")" +
                         url + R"(", "imageTA": ")" + stored +
                         R"(", "Newwcube": "Crate"}}]},
            {"name": "Crate", "components": [{"type": "MeshRenderer"}]}]})");
    }
    // Runs frames until the stored picture is on the crate (it comes after the download).
    bool settles() {
        // Measured on the real clock, since the download does not advance with simulated frames.
        // The limit turns a picture that never comes into a failed test instead of an endless
        // loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shown("Crate")) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.frames(1);
            // Gives the transfer real time to proceed between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Null when the renderer has no material or its material has no texture. The pointer is
    // borrowed from the material, so it should not be kept across a reload.
    engine::Texture* shown(const std::string& path) {
        const engine::Material* m = component<engine::MeshRenderer>(path).drawMaterial();
        return m ? m->mainTexture.get() : nullptr;
    }
    int linesWith(const std::string& text) {
        int count = 0;
        for (const std::string& line : harness.host().log().tail().last(200)) count += line.find(text) != std::string::npos;
        return count;
    }

    LocalHttpServer server;
};

TEST_F(RendeingonlineTest, TheDownloadedPictureGoesOnTheBoardAndTheStoredOneOnTheCrate) {
    loadBoard(server.url("/board.png"));
    harness.setTimeScale(0);  // a paused game still gets its pictures
    ASSERT_TRUE(settles());
    ASSERT_NE(shown("Board"), nullptr);
    EXPECT_EQ(shown("Board")->width, 3);
    EXPECT_EQ(shown("Board")->height, 2);
    EXPECT_EQ(shown("Crate")->width, 2);
    EXPECT_EQ(shown("Crate")->height, 4);
    // Four values for each of the 2 * 4 pixels, 32 in all.
    EXPECT_EQ(shown("Crate")->pixels.size(), 2u * 4u * 4u);
    EXPECT_EQ(linesWith("Rendeingonline"), 1);  // the info line of the download
}

TEST_F(RendeingonlineTest, AFailedDownloadShowsTheFailureTextureWithOneLineAndTheStoredPictureStillComes) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/board.png";
    // Four ways to fail: a refused connection, a page that is not a picture, a path the server was
    // not given, and a scheme other than HTTP.
    for (const std::string& url : {refused, server.url("/page"), server.url("/missing.png"), std::string("ftp://127.0.0.1/a.png")}) {
        SCOPED_TRACE(url);
        // Set before the load, so only this round's lines are counted; without it the second
        // address would already find two.
        harness.host().log().tail().mark();
        loadBoard(url);
        ASSERT_TRUE(settles());
        ASSERT_NE(shown("Board"), nullptr);
        EXPECT_EQ(shown("Board")->name, "DownloadFailed");
        EXPECT_EQ(shown("Crate")->width, 2);
        const auto lines = harness.host().log().tail().linesSinceMark();
        const auto failures = std::count_if(lines.begin(), lines.end(),
                                            [](const std::string& line) { return line.find("no picture from") != std::string::npos; });
        EXPECT_EQ(failures, 1);
    }
}

// With the game's own data a failed download (a headless run reaches no outside address) shows the
// farm poster shipped with the game, never the checker, and the log says why in one line.
TEST(RendeingonlineGameDataTest, TheMenuBillboardShowsTheFarmPosterWhenItsPictureCannotBeHad) {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    ASSERT_TRUE(harness.runtime().loadSceneNow("MainMenu"));
    const auto picture = [&]() -> engine::Texture* {
        const engine::Material* m = harness.object("Ambient/Billboard/Picture").getComponent<engine::MeshRenderer>()->drawMaterial();
        return m ? m->mainTexture.get() : nullptr;
    };
    for (int i = 0; i < 600 && !(picture() && picture()->name == "DownloadFailed"); ++i) harness.frames(1);
    engine::Texture* shown = picture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "DownloadFailed");
    EXPECT_NE(shown->pattern, "checker");
    EXPECT_EQ(shown->width, 512);
    EXPECT_EQ(shown->height, 256);
    for (const std::string& line : harness.host().log().tail().last(400)) {
        EXPECT_EQ(line.find("failurePicture"), std::string::npos) << line;
    }
}

TEST_F(RendeingonlineTest, AStoredPictureThatDoesNotDecodeShowsTheFailureTexture) {
    loadBoard(server.url("/board.png"), "Broken");
    // The failure texture counts as shown too, so this returns without waiting out the limit.
    ASSERT_TRUE(settles());
    EXPECT_EQ(shown("Crate")->name, "DownloadFailed");
    EXPECT_EQ(linesWith("the stored picture does not show"), 1);
    // The bad stored picture must not affect the board, which keeps its download.
    EXPECT_EQ(shown("Board")->width, 3);
}

}  // namespace
