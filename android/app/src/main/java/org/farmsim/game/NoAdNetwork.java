package org.farmsim.game;

/**
 * The adapter the app has until a real network's is added: it answers every call as a network with
 * nothing to show would, so the game runs its no-ad paths (no banner, no interstitial, a rewarded
 * video that cannot load) and never waits for an answer.
 */
final class NoAdNetwork implements AdsBridge {
    private static final int NO_FILL = 3;
    private static final String DOMAIN = "farmsim";
    private static final String MESSAGE = "No ad network in this build.";
    private final Callbacks events;

    NoAdNetwork(Callbacks events) {
        this.events = events;
    }

    @Override public void initialize() { events.onInitialized(); }
    @Override public void createBanner(String unit, int widthDp, int heightDp, int position) {}
    @Override public void loadBanner(String unit, String[] keywords) {
        events.onFailedToLoad(BANNER, unit, NO_FILL, DOMAIN, MESSAGE);
    }
    @Override public void showBanner(String unit) {}
    @Override public void hideBanner(String unit) {}
    @Override public void destroyBanner(String unit) {}
    @Override public void load(int format, String unit, String[] keywords) {
        events.onFailedToLoad(format, unit, NO_FILL, DOMAIN, MESSAGE);
    }
    @Override public void show(int format, String unit) {
        events.onFailedToShow(format, unit, NO_FILL, DOMAIN, "The ad was not loaded.");
    }
    @Override public void release(int format, String unit) {}
    @Override public String responseInfo(int format, String unit) { return ""; }
    @Override public void initializeSecondary(String gameId, boolean testMode) {
        events.onSecondaryInitialized(false, NO_FILL, MESSAGE);
    }
    @Override public void loadSecondary(String placementId) {
        events.onSecondaryLoaded(placementId, false, NO_FILL, MESSAGE);
    }
    @Override public void showSecondary(String placementId) {
        events.onSecondaryShowFailed(placementId, NO_FILL, "The placement was not loaded.");
    }
}
