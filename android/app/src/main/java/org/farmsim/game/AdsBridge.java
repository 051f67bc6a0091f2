package org.farmsim.game;

/**
 * The Java side of the ad networks, one method per call the game makes. On the desktop and in tests
 * the same calls go to the platform's simulated SDKs in src/platform/sdk/ (PrimaryNetwork, BannerView,
 * InterstitialAd, RewardedAd, AppOpenAd, SecondaryNetwork); on Android an implementation of this
 * interface forwards them to the real networks' libraries, and the native side receives the results
 * through {@link Callbacks}, which it queues for the next frame boundary on the game's thread.
 *
 * Ad unit ids, the secondary network's game id and placement ids come from data/config/ads.json.
 */
public interface AdsBridge {
    enum Format { BANNER, INTERSTITIAL, STATIC_INTERSTITIAL, REWARDED, APP_OPEN }

    // PrimaryNetwork
    void initialize();
    void createBanner(String unit, int widthDp, int heightDp, int position);  // BannerView
    void showBanner(String unit);
    void hideBanner(String unit);
    void destroyBanner(String unit);
    void load(Format format, String unit);  // InterstitialAd, RewardedAd, AppOpenAd
    boolean canShow(Format format, String unit);
    void show(Format format, String unit);
    void release(Format format, String unit);
    String responseInfo(Format format, String unit);

    // SecondaryNetwork
    void initializeSecondary(String gameId, boolean testMode);
    void loadSecondary(String placementId);
    void showSecondary(String placementId);

    /** What the networks report back; implemented natively. */
    interface Callbacks {
        void onInitialized();
        void onLoaded(Format format, String unit);
        void onFailedToLoad(Format format, String unit, int code, String domain, String message);
        void onShown(Format format, String unit);
        void onFailedToShow(Format format, String unit, int code, String domain, String message);
        void onClosed(Format format, String unit);
        void onRewarded(String unit, String type, int amount);
        void onPaid(Format format, String unit, long valueMicros, String currency);
        void onSecondaryInitialized(boolean ok, String message);
        void onSecondaryLoaded(String placementId, boolean ok, String message);
        void onSecondaryShowComplete(String placementId, boolean completed);
    }
}
