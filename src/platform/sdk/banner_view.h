#pragma once
// A banner view of the primary network: created from an ad unit, a size and a screen position,
// loaded with a request, shown and hidden. It is drawn only while it is shown and holds an ad.
#include <memory>
#include <string>

#include "ad_types.h"

namespace engine::ads {

class AdsSdk;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdsSdk& sdk, std::string unit, AdSize size, AdPosition position);

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& unit() const { return mUnit; }
    AdSize size() const { return mSize; }
    AdPosition position() const { return mPosition; }
    bool visible() const { return mVisible; }
    bool loaded() const { return mLoaded; }
    bool destroyed() const { return mDestroyed; }
    bool onScreen() const { return mVisible && mLoaded && !mDestroyed; }

private:
    void send(unsigned load, const AdRequest& request);
    friend class DeviceAdRouter;  // sets `loaded` from the device's reports

    AdsSdk& mSdk;
    std::string mUnit;
    AdSize mSize;
    AdPosition mPosition;
    bool mVisible = true;  // a new view shows as soon as it has an ad, unless hidden
    bool mLoaded = false;
    bool mDestroyed = false;
    unsigned mLoadCount = 0;
};

}  // namespace engine::ads
