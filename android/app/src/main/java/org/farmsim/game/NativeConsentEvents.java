package org.farmsim.game;

/** The consent SDK's reports, handed to the game's native side (src/platform/android/). */
final class NativeConsentEvents implements ConsentBridge.Callbacks {
    @Override public native void onUpdated(int code, String error);
    @Override public native void onFormLoaded(int code, String error);
    @Override public native void onFormDismissed(int code, String error);
}
