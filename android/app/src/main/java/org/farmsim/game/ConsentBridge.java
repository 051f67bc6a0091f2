package org.farmsim.game;

/**
 * The Java side of the consent SDK, mirroring the platform's ConsentSdk (src/platform/sdk/): update
 * the consent information, load and show the form when it is required, read the status, reset.
 * Results reach the native side through {@link Callbacks} and are handed to the game at the next
 * frame boundary on its own thread.
 */
public interface ConsentBridge {
    enum Status { UNKNOWN, NOT_REQUIRED, REQUIRED, OBTAINED }

    void update(boolean underAgeOfConsent);
    void loadAndShowIfRequired();
    boolean isFormAvailable();
    void loadForm();
    void showForm();
    Status status();
    void reset();

    /** What the consent SDK reports back; implemented natively. */
    interface Callbacks {
        void onUpdated(String errorOrNull);
        void onFormLoaded(String errorOrNull);
        void onFormDismissed(String errorOrNull);
    }
}
