package org.farmsim.game;

/**
 * The ad networks as the game calls them, one method per call. On the desktop and in tests the same
 * calls go to the platform's simulated networks (src/platform/sdk/); on Android the game's native
 * side (src/platform/android/ads_bridge_jni.cpp) calls an implementation of this interface: one
 * adapter class per real network setup, chosen in {@link GameActivity#createAdsBridge}.
 *
 * The game calls from its own thread; an adapter moves to the UI thread where its network asks for
 * it. Whatever it learns it reports through {@link Callbacks}, from any thread: the game hands the
 * reports to its code at its next frame boundary, on its own thread. Ad unit ids, the secondary
 * network's game id and placement ids come from data/config/ads.json.
 */
public interface AdsBridge {
    // Formats, as the game numbers them.
    int BANNER = 0;
    int INTERSTITIAL = 1;
    int STATIC_INTERSTITIAL = 2;
    int REWARDED = 3;
    int APP_OPEN = 4;

    // Banner positions.
    int TOP = 0, BOTTOM = 1, TOP_LEFT = 2, TOP_RIGHT = 3, BOTTOM_LEFT = 4, BOTTOM_RIGHT = 5, CENTER = 6;

    // The primary network.
    void initialize();
    void createBanner(String unit, int widthDp, int heightDp, int position);
    void loadBanner(String unit, String[] keywords);
    void showBanner(String unit);
    void hideBanner(String unit);
    void destroyBanner(String unit);
    void load(int format, String unit, String[] keywords);
    void show(int format, String unit);
    void release(int format, String unit);
    String responseInfo(int format, String unit);

    // The secondary network.
    void initializeSecondary(String gameId, boolean testMode);
    void loadSecondary(String placementId);
    void showSecondary(String placementId);

    /** What the networks report back; {@link NativeAdEvents} hands it to the game. */
    interface Callbacks {
        void onInitialized();
        void onLoaded(int format, String unit);
        void onFailedToLoad(int format, String unit, int code, String domain, String message);
        void onShown(int format, String unit);
        void onImpression(int format, String unit);
        void onClicked(int format, String unit);
        void onFailedToShow(int format, String unit, int code, String domain, String message);
        void onClosed(int format, String unit);
        void onRewarded(String unit, String type, double amount);
        void onPaid(int format, String unit, long valueMicros, String currency);
        void onSecondaryInitialized(boolean ok, int code, String message);
        void onSecondaryLoaded(String placementId, boolean ok, int code, String message);
        void onSecondaryShown(String placementId);
        void onSecondaryShowFailed(String placementId, int code, String message);
        /** state: 0 skipped, 1 completed, 2 unknown. */
        void onSecondaryShowComplete(String placementId, int state);
    }
}
