package org.farmsim.game;

/**
 * The consent SDK as the game calls it: update the consent information, load and show the form
 * when it is required, read the status, reset. As with {@link AdsBridge}, one adapter class
 * implements it for the real SDK ({@link GameActivity#createConsentBridge}); results go to
 * {@link Callbacks} from any thread and reach the game at its next frame boundary.
 */
public interface ConsentBridge {
    // Status values, as the game numbers them.
    int UNKNOWN = 0;
    int NOT_REQUIRED = 1;
    int REQUIRED = 2;
    int OBTAINED = 3;

    void update(boolean underAgeOfConsent);
    void loadAndShowIfRequired();
    boolean isFormAvailable();
    void loadForm();
    void showForm();
    int status();
    void reset();

    /** What the consent SDK reports back; {@link NativeConsentEvents} hands it to the game. An
     *  empty error message is no error. */
    interface Callbacks {
        void onUpdated(int code, String error);
        void onFormLoaded(int code, String error);
        void onFormDismissed(int code, String error);
    }
}
