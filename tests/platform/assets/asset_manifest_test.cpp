/*
 * Checks the asset manifest loader from two sides. One test loads the game's own manifest from
 * disk into an AssetLibrary and looks assets up by type and name, which also proves that
 * references between entries were resolved. The other feeds small JSON texts, each with one fault,
 * through the text variant of the loader and expects one problem that names the entry. Both rely
 * on the loader returning its problems as a list, so that an empty list means success.
 */
#include "platform/host/asset_manifest.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/assets.h"
#include "platform/assets/data_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetManifestTest, TheGamesManifestLoadsWholly) {
    engine::AssetLibrary library;
    // The second argument is the name that problem messages start with, so they read the same
    // wherever the data folder lies.
    const auto problems = engine::loadAssetManifest(std::string(FARMSIM_GAME_DATA) + "/assets.json", "data/assets.json", library);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const char* clip : {"Click", "Attach", "Detach", "Milestone", "Clear", "Fail", "Engine", "Rotor", "Music"}) {
        const auto found = library.get<engine::AudioClip>(clip);
        ASSERT_NE(found, nullptr) << clip;
        EXPECT_GT(found->length, 0.0f);
    }
    ASSERT_NE(library.get<engine::Sprite>("WhiteSquare"), nullptr);
    const auto grass = library.get<engine::Material>("Grass");
    ASSERT_NE(grass, nullptr);
    // The material and the texture share the name "Grass", so this also needs the library to keep
    // names apart by type. Comparing pointers shows that the material holds the library's own
    // texture and not a second copy.
    EXPECT_EQ(grass->mainTexture, library.get<engine::Texture>("Grass"));
    EXPECT_EQ(library.get<engine::AnimatorController>("FadeIn")->defaultState()->clip->name, "FadeIn");
    // The stored picture of the billboards is read from its file and is a picture.
    const auto stored = library.get<engine::DataAsset>("FarmLabel");
    ASSERT_NE(stored, nullptr);
    engine::DecodedImage image;
    std::string why;
    EXPECT_TRUE(engine::decodeImage(stored->bytes.data(), stored->bytes.size(), engine::kMaxImageSide, image, why)) << why;
}

TEST(AssetManifestTest, EachBrokenEntryIsNamedAndTheRestLoads) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"materials": {"Field": {"texture": "Nope"}}})", "data/assets.json: materials.Field: \"texture\": unknown asset 'Nope'"},
        {R"({"materials": {"Field": {"colour": "#FFFFFF"}}})", "data/assets.json: materials.Field: unknown key \"colour\""},
        {R"({"audioClips": {"Click": {"synth": "click"}}})", "data/assets.json: audioClips.Click: needs \"length\""},
        {R"({"audioClips": {"Click": {"synth": "click", "length": 0}}})", "audioClips.Click: \"length\": must be above 0"},
        {R"({"meshes": {"Ball": {"primitive": "ball"}}})", "meshes.Ball: \"primitive\": expected a primitive"},
        {R"({"animatorControllers": {"Fuel": {"states": [{"name": "A", "next": "B"}]}}})",
         "animatorControllers.Fuel: state \"A\": unknown next state \"B\""},
        {R"({"animationClips": {"Drain": {"length": 2, "curves": [{"component": "Image", "keys": []}]}}})",
         "animationClips.Drain: curve 0: needs \"property\""},
        {R"({"dataFiles": {"Pic": {"file": "../secret.png"}}})", "dataFiles.Pic: \"file\": must be a relative path below data/"},
        {R"({"dataFiles": {"Pic": {"file": "/etc/hostname"}}})", "dataFiles.Pic: \"file\": must be a relative path below data/"},
        {R"({"dataFiles": {"Pic": {"file": "pictures/none.png"}}})", "dataFiles.Pic: \"file\": cannot read \"pictures/none.png\""},
        {R"({"sprite": {}})", "data/assets.json: unknown section \"sprite\""},
        {R"({"sprites": )", "data/assets.json: line 1, column 13: invalid JSON: syntax error"},
    };
    // Each text gets a good sprite spliced in before its last brace: {"sprite": {}} becomes
    // {"sprite": {}, "sprites": {"Ok": {}}}. The last case ends in a space and not in a brace, so
    // it stays cut off; its 12 characters put the syntax error at column 13.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::AssetLibrary library;
        const std::string text = std::string(c.json);
        const auto problems = engine::loadAssetManifestText(
            text.size() > 2 && text.back() == '}' ? text.substr(0, text.size() - 1) + R"(, "sprites": {"Ok": {}}})" : text,
            "data/assets.json", library);
        // Exactly one problem: the fault is not reported twice and the added sprite brings none of
        // its own. It is an ASSERT because front() below needs an entry.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems.front().find(c.message), std::string::npos) << problems.front();
        // Only texts that are whole JSON can still yield the good entry.
        if (text.back() == '}') {
            EXPECT_NE(library.get<engine::Sprite>("Ok"), nullptr);
        }
    }
}

}  // namespace
