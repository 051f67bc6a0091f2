package org.farmsim.game;

/** The consent adapter the app has until the real SDK's is added: consent is never required. */
final class NoConsentSdk implements ConsentBridge {
    private final Callbacks events;

    NoConsentSdk(Callbacks events) {
        this.events = events;
    }

    @Override public void update(boolean underAgeOfConsent) { events.onUpdated(0, ""); }
    @Override public void loadAndShowIfRequired() { events.onFormDismissed(0, ""); }
    @Override public boolean isFormAvailable() { return false; }
    @Override public void loadForm() { events.onFormLoaded(1, "No consent form in this build."); }
    @Override public void showForm() { events.onFormDismissed(1, "No consent form in this build."); }
    @Override public int status() { return NOT_REQUIRED; }
    @Override public void reset() {}
}
