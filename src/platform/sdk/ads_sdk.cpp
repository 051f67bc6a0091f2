/*
 * Joins the simulated networks, the consent SDK and the ad screen into one service around a shared
 * clock and callback queue. Configuration and console settings go into one behaviour object, and
 * what the screen and the primary network hold themselves is pushed on to them from here. Work
 * posted by the parts waits in the queue until the frame boundary runs it.
 */
#include "ads_sdk.h"

#include <nlohmann/json.hpp>

#include "device_ad_router.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace engine::ads {

// The parts receive a reference to an object still being built, in member order: while mPrimary is
// constructed, mSecondary, mConsent and mDevice do not exist yet, so a part's constructor must not
// call into them.
AdsSdk::AdsSdk(Log& log) : mLog(log), mPrimary(*this), mSecondary(*this), mConsent(*this) {}

AdsSdk::~AdsSdk() {
    // Callbacks hold the ads; let them go before the networks they point at.
    mQueue.clear();
}

std::vector<std::string> AdsSdk::loadConfig(const std::filesystem::path& file) {
    const std::string name = "data/config/" + file.filename().string();
    const JsonFile config = readJsonFile(file, name);
    if (config.missing) return {};
    if (!config.root || !config.root->is_object()) {
        // Without its configuration the game runs on without ads rather than with units nobody set.
        mBehaviour.apply("fill", "all off");
        std::vector<std::string> problems = config.root ? std::vector<std::string>{name + ": not a JSON object"} : config.problems;
        problems.back() += "; the game runs without ads";
        return problems;
    }
    const nlohmann::json& doc = *config.root;
    std::vector<std::string> problems;
    // A bad entry costs only itself: its problem is noted and the remaining keys still apply. A
    // "comment" key is skipped without a report.
    for (const auto& [key, value] : doc.items()) {
        if (key == "testMode") {
            if (value.is_boolean())
                mTestMode = value.get<bool>();
            else
                problems.push_back(name + ": testMode is not true or false");
        } else if (key == "ids") {
            if (!value.is_object()) {
                problems.push_back(name + ": ids is not an object");
                continue;
            }
            for (const auto& [id, text] : value.items()) {
                if (text.is_string())
                    mIds[id] = text.get<std::string>();
                else
                    problems.push_back(name + ": ids." + id + " is not a text");
            }
        } else if (key == "behaviour") {
            for (const std::string& p : mBehaviour.applyJson(value)) problems.push_back(name + ": behaviour: " + p);
        } else if (key != "comment") {
            problems.push_back(name + ": unknown key '" + key + "'");
        }
    }
    // The screen keeps its own copy of the close time, so it is handed over after the whole object
    // is read. An empty value means ads never close by themselves.
    mScreen.setCloseSeconds(mBehaviour.closesByItself ? std::optional<double>(mBehaviour.closeSeconds) : std::nullopt);
    mPrimary.setStaticInterstitialUnit(configured("staticinterstitialId"));
    return problems;
}

const std::string& AdsSdk::configured(const std::string& name) const {
    // Gives unknown names something lasting to refer to, since the result is a reference.
    static const std::string none;
    const auto it = mIds.find(name);
    return it == mIds.end() ? none : it->second;
}

std::optional<std::string> AdsSdk::set(const std::string& setting, const std::string& value) {
    auto problem = mBehaviour.apply(setting, value);
    if (!problem) {
        mScreen.setCloseSeconds(mBehaviour.closesByItself ? std::optional<double>(mBehaviour.closeSeconds) : std::nullopt);
        mLog.debug("ads: " + setting + " " + value);
    }
    return problem;
}

// With an interval of 30 and a close at 100, an interstitial is capped at 129 and free at 130.
// Before the first close nothing is capped.
bool AdsSdk::interstitialCapped() const { return mLastFullScreenClose && now() - *mLastFullScreenClose < mBehaviour.interstitialInterval; }

void AdsSdk::setDevice(std::unique_ptr<DeviceAds> device) {
    mDevice = device ? std::make_unique<DeviceAdRouter>(std::move(device)) : nullptr;
}

// The screen goes before the queue, so what a closing ad or form posts without delay is already
// queued when the due callbacks are picked.
void AdsSdk::onFrameEnd() {
    if (mDevice) mDevice->deliver();
    mScreen.update(now());
    mQueue.run(now());
}

}  // namespace engine::ads
