/*
 * Collects key changes as they come and shows them to game code one frame at a time. setKey()
 * updates mHeld at once and notes the change in a pending set; beginFrame() moves the pending sets
 * into the ones getKeyDown() and getKeyUp() read. Key names go through keyName(), so lookups match
 * in any case, while axis names are used as given.
 */
#include "input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

std::string Input::keyName(const std::string& name) {
    std::string out = name;
    // tolower() is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Input::isKnownKey(const std::string& name) {
    static const std::set<std::string> kNamed = {"space",      "escape",   "return",     "up",          "down",
                                                 "left",       "right",    "left shift", "right shift", "left ctrl",
                                                 "right ctrl", "left alt", "right alt",  "tab",         "backspace"};
    const std::string key = keyName(name);
    if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
    if (key.size() == 7 && key.starts_with("keypad")) return std::isdigit(static_cast<unsigned char>(key[6])) != 0;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f' && std::all_of(key.begin() + 1, key.end(), ::isdigit)) {
        // At most two digits reach stoi(), so it cannot overflow: "f12" gives 12 and passes, "f13"
        // fails.
        const int n = std::stoi(key.substr(1));
        return n >= 1 && n <= 12;
    }
    return kNamed.contains(key);
}

void Input::setKey(const std::string& name, bool down) {
    const std::string key = keyName(name);
    if (down) {
        if (!mHeld.insert(key).second) return;  // key repeat: already held
        mPendingDown.insert(key);
    } else {
        if (!mHeld.erase(key)) return;
        // A press and release between two frames leaves both pending, so the next frame sees a
        // down and an up though getKey() is false.
        mPendingUp.insert(key);
    }
}

bool Input::getKey(const std::string& name) const { return mHeld.count(keyName(name)) > 0; }
bool Input::getKeyDown(const std::string& name) const { return mDownThisFrame.count(keyName(name)) > 0; }
bool Input::getKeyUp(const std::string& name) const { return mUpThisFrame.count(keyName(name)) > 0; }
void Input::useKeyDown(const std::string& name) { mDownThisFrame.erase(keyName(name)); }

// A NaN would otherwise pass through the clamp in getAxis().
void Input::setAxis(const std::string& name, float value) { mAxes[name] = std::isnan(value) ? 0.0f : value; }

float Input::keyAxis(const char* negative, const char* negativeAlt, const char* positive, const char* positiveAlt) const {
    float v = 0.0f;
    if (mHeld.count(negative) || mHeld.count(negativeAlt)) v -= 1.0f;
    if (mHeld.count(positive) || mHeld.count(positiveAlt)) v += 1.0f;
    return v;
}

float Input::getAxis(const std::string& name) const {
    const auto it = mAxes.find(name);
    const float set = it == mAxes.end() ? 0.0f : it->second;
    // A set value of 0.5 with the right arrow held gives 1.5, clamped to 1.
    if (name == "Horizontal") return std::clamp(set + keyAxis("left", "a", "right", "d"), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(set + keyAxis("down", "s", "up", "w"), -1.0f, 1.0f);
    return set;
}

void Input::beginFrame() {
    mDownThisFrame = std::move(mPendingDown);
    mUpThisFrame = std::move(mPendingUp);
    // A moved-from set has no promised content, so both are emptied explicitly.
    mPendingDown.clear();
    mPendingUp.clear();
}

void Input::releaseAll() {
    for (const std::string& key : mHeld) mPendingUp.insert(key);
    mHeld.clear();
}

}  // namespace engine
