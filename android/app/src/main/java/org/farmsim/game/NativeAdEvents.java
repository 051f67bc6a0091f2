package org.farmsim.game;

/** The ad networks' reports, handed to the game's native side (src/platform/android/). */
final class NativeAdEvents implements AdsBridge.Callbacks {
    @Override public native void onInitialized();
    @Override public native void onLoaded(int format, String unit);
    @Override public native void onFailedToLoad(int format, String unit, int code, String domain, String message);
    @Override public native void onShown(int format, String unit);
    @Override public native void onImpression(int format, String unit);
    @Override public native void onClicked(int format, String unit);
    @Override public native void onFailedToShow(int format, String unit, int code, String domain, String message);
    @Override public native void onClosed(int format, String unit);
    @Override public native void onRewarded(String unit, String type, double amount);
    @Override public native void onPaid(int format, String unit, long valueMicros, String currency);
    @Override public native void onSecondaryInitialized(boolean ok, int code, String message);
    @Override public native void onSecondaryLoaded(String placementId, boolean ok, int code, String message);
    @Override public native void onSecondaryShown(String placementId);
    @Override public native void onSecondaryShowFailed(String placementId, int code, String message);
    @Override public native void onSecondaryShowComplete(String placementId, int state);
}
