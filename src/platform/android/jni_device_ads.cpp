/*
 * Carries ad and consent traffic between the game and its Java adapters in both directions. Going
 * out, a JniDeviceAds method picks a cached Java method by its enum value and calls it on the
 * adapter through a short-lived JavaCall. Coming in, the exported natives pack their arguments
 * into a DeviceReport, and send passes it to the connected reporter. Both directions share one
 * process-wide Bridges. The activity must hand over both adapters before makeDeviceAds can return
 * a device, and reports that arrive while no reporter is connected are dropped.
 */
#include "jni_device_ads.h"

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/check.h"

namespace engine::android {

namespace {

using ads::AdFormat;
using ads::DeviceReport;
using Kind = DeviceReport::Kind;

// The Java methods the device calls, by name and JNI signature (scripts/check-android.sh checks
// them against the compiled interfaces).
struct JavaMethod {
    const char* name;
    // A JNI descriptor: argument types in brackets, then the return type.
    // "(Ljava/lang/String;III)V" takes a String and three ints and returns nothing. GetMethodID
    // finds a method only when both name and descriptor match exactly.
    const char* signature;
};
// Row order is the contract with AdsCall: lookUp stores the ID of row i at index i, and callers
// index by the enum. Two swapped rows would still compile and then call the wrong Java method.
constexpr JavaMethod kAdsMethods[] = {
    {"initialize", "()V"},
    {"createBanner", "(Ljava/lang/String;III)V"},
    {"loadBanner", "(Ljava/lang/String;[Ljava/lang/String;)V"},
    {"showBanner", "(Ljava/lang/String;)V"},
    {"hideBanner", "(Ljava/lang/String;)V"},
    {"destroyBanner", "(Ljava/lang/String;)V"},
    {"load", "(ILjava/lang/String;[Ljava/lang/String;)V"},
    {"show", "(ILjava/lang/String;)V"},
    {"release", "(ILjava/lang/String;)V"},
    {"responseInfo", "(ILjava/lang/String;)Ljava/lang/String;"},
    {"initializeSecondary", "(Ljava/lang/String;Z)V"},
    {"loadSecondary", "(Ljava/lang/String;)V"},
    {"showSecondary", "(Ljava/lang/String;)V"},
};
// The values count up from 0, so Load is 6 and selects the seventh row, "load". New entries go
// before kAdsCallCount, which also sizes the array of method IDs.
enum AdsCall {
    Initialize,
    CreateBanner,
    LoadBanner,
    ShowBanner,
    HideBanner,
    DestroyBanner,
    Load,
    Show,
    Release,
    ResponseInfo,
    InitializeSecondary,
    LoadSecondary,
    ShowSecondary,
    kAdsCallCount
};
// Read these rows left to right, two to a line: isFormAvailable is entry 2 and loadForm entry 3,
// as in ConsentCall.
constexpr JavaMethod kConsentMethods[] = {
    {"update", "(Z)V"},         {"loadAndShowIfRequired", "()V"},
    {"isFormAvailable", "()Z"}, {"loadForm", "()V"},
    {"showForm", "()V"},        {"status", "()I"},
    {"reset", "()V"},
};
enum ConsentCall { Update, LoadAndShowIfRequired, IsFormAvailable, LoadForm, ShowForm, Status, Reset, kConsentCallCount };
// Catches a row or enumerator added on one side only. It compares lengths, not order.
static_assert(std::size(kAdsMethods) == kAdsCallCount && std::size(kConsentMethods) == kConsentCallCount);

// What GameActivity handed over, and where the reports go; natives and the game's thread share it.
struct Bridges {
    // Held while the adapters are replaced, while the reporter is replaced and for the whole of a
    // reporter call.
    std::mutex mutex;
    JavaVM* vm = nullptr;
    // Global references, or null. The local references that a native receives end when it returns,
    // so they could not be stored here.
    jobject ads = nullptr;
    jobject consent = nullptr;
    jmethodID adsMethods[kAdsCallCount] = {};
    jmethodID consentMethods[kConsentCallCount] = {};
    // Empty until connect is called, and emptied again when the device object is destroyed.
    ads::DeviceAds::Reporter reporter;
};

// A function-local static is built on first use, and C++ makes that initialisation thread-safe, so
// it does not matter whether a native or the game's thread comes first.
Bridges& bridges() {
    static Bridges b;
    return b;
}

// The Java side numbers formats as AdsBridge does: BANNER 0, INTERSTITIAL 1, STATIC_INTERSTITIAL 2,
// REWARDED 3, APP_OPEN 4.
jint javaFormat(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return 0;
    case AdFormat::Static: return 2;
    case AdFormat::Rewarded: return 3;
    case AdFormat::AppOpen: return 4;
    // Interstitial gets its number here, and so does any format without a case above, such as
    // Secondary.
    default: return 1;
    }
}

// The inverse of javaFormat for the five numbered formats: 2 becomes Static, and Static goes back
// as 2. The array order is that numbering.
AdFormat gameFormat(jint format) {
    constexpr AdFormat formats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Static, AdFormat::Rewarded, AdFormat::AppOpen};
    // Tested before the array is indexed. A 5, for example, gives Interstitial rather than reading
    // past the end.
    if (!ENGINE_CHECK_HOLDS(format >= 0 && format < 5, "the device named ad format " + std::to_string(format)))
        return AdFormat::Interstitial;
    return formats[format];
}

// Copies a Java string so that the result outlives the JNI buffer, which is released before
// returning. A null string, or a buffer that the VM could not supply, gives an empty string.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Every report ends here. The reporter runs on the calling thread with the mutex held, and
// std::mutex is not recursive, so a reporter must not call back into send or connect; it should
// hand the report on and return.
void send(DeviceReport report) {
    Bridges& b = bridges();
    std::lock_guard lock(b.mutex);
    if (b.reporter) b.reporter(std::move(report));
}

// The common path for reports that carry no more than a format, a unit and perhaps an error. A
// null unit becomes an empty string.
void sendAd(Kind kind, JNIEnv* env, jint format, jstring unit, std::optional<ads::AdError> error = std::nullopt) {
    DeviceReport r;
    r.kind = kind;
    r.format = gameFormat(format);
    r.unit = text(env, unit);
    r.error = std::move(error);
    send(std::move(r));
}

// Lets a native pass its error arguments unconditionally: they are ignored unless failed is true.
// A null domain becomes "device", so a failure with code 2 and message "x" gives {2, "device",
// "x"}.
std::optional<ads::AdError> errorIf(bool failed, JNIEnv* env, jint code, jstring domain, jstring message) {
    if (!failed) return std::nullopt;
    return ads::AdError{code, domain ? text(env, domain) : "device", text(env, message)};
}

// One call into Java from the game's thread (which SDL has attached to the VM). A Java exception is
// cleared and the call counts as done: the adapter reports its own failures.
class JavaCall {
public:
    // GetEnv succeeds only on a thread attached to the VM. Otherwise the environment stays null,
    // and the callers skip the Java call.
    JavaCall() {
        Bridges& b = bridges();
        if (b.vm && b.vm->GetEnv(reinterpret_cast<void**>(&mEnv), JNI_VERSION_1_6) != JNI_OK) mEnv = nullptr;
    }
    // Clears a pending exception, because most JNI functions may not be called while one is
    // pending. Local references would otherwise last until the thread returns to Java, so a
    // long-running native thread would pile them up.
    ~JavaCall() {
        if (mEnv && mEnv->ExceptionCheck()) mEnv->ExceptionClear();
        for (jobject local : mLocals) mEnv->DeleteLocalRef(local);
    }
    JNIEnv* env() const { return mEnv; }
    // Needs a non-null env(), which callers test first. The returned reference is valid only while
    // this JavaCall lives.
    jstring string(const std::string& s) { return keep(mEnv->NewStringUTF(s.c_str())); }
    // Builds a String[] for the call. Three keywords add four entries to mLocals: the array and
    // one for each string. If the array cannot be created, the loop is skipped and null is
    // returned.
    jobjectArray strings(const std::vector<std::string>& items) {
        jobjectArray array = keep(mEnv->NewObjectArray(static_cast<jsize>(items.size()), mEnv->FindClass("java/lang/String"), nullptr));
        for (jsize i = 0; array && i < static_cast<jsize>(items.size()); ++i) mEnv->SetObjectArrayElement(array, i, string(items[i]));
        return array;
    }

private:
    template <class T>
    T keep(T local) {
        if (local) mLocals.push_back(local);
        return local;
    }
    JNIEnv* mEnv = nullptr;
    std::vector<jobject> mLocals;
};

// Each argument is a function that receives the JavaCall, not a finished value. It runs only once
// the environment, adapter and method ID are known to exist, and any Java string it makes belongs
// to the JavaCall that frees it after the call. No lock is held here, so a report raised by the
// adapter before it returns can still enter send.
template <class... Args>
void callAds(AdsCall call, Args&&... args) {
    JavaCall java;
    Bridges& b = bridges();
    if (java.env() && b.ads && b.adsMethods[call]) java.env()->CallVoidMethod(b.ads, b.adsMethods[call], args(java)...);
}

// Takes plain values, since no consent method has an object parameter. As with callAds, the
// variadic JNI call does not check types, so they must fit the descriptor in the table.
template <class... Args>
void callConsent(ConsentCall call, Args... args) {
    JavaCall java;
    Bridges& b = bridges();
    if (java.env() && b.consent && b.consentMethods[call]) java.env()->CallVoidMethod(b.consent, b.consentMethods[call], args...);
}

class JniDeviceAds final : public ads::DeviceAds {
public:
    // Disconnects the reporter, so adapter threads that report later find none. Taking the mutex
    // also waits for a report that is being delivered.
    ~JniDeviceAds() override { connect({}); }

    void connect(Reporter reporter) override {
        Bridges& b = bridges();
        std::lock_guard lock(b.mutex);
        b.reporter = std::move(reporter);
    }

    void initialize() override { callAds(Initialize); }
    void createBanner(const std::string& unit, ads::AdSize size, ads::AdPosition position) override {
        // The four functions produce the String and three ints of createBanner's descriptor, in
        // that order. The position crosses as its enum number, so both sides must number positions
        // alike.
        callAds(
            CreateBanner, [&](JavaCall& j) { return j.string(unit); }, [&](JavaCall&) { return jint(size.width); },
            [&](JavaCall&) { return jint(size.height); }, [&](JavaCall&) { return jint(position); });
    }
    void loadBanner(const std::string& unit, const ads::AdRequest& request) override {
        callAds(
            LoadBanner, [&](JavaCall& j) { return j.string(unit); }, [&](JavaCall& j) { return j.strings(request.keywords); });
    }
    void showBanner(const std::string& unit) override {
        callAds(ShowBanner, [&](JavaCall& j) { return j.string(unit); });
    }
    void hideBanner(const std::string& unit) override {
        callAds(HideBanner, [&](JavaCall& j) { return j.string(unit); });
    }
    void destroyBanner(const std::string& unit) override {
        callAds(DestroyBanner, [&](JavaCall& j) { return j.string(unit); });
    }
    void load(AdFormat format, const std::string& unit, const ads::AdRequest& request) override {
        callAds(
            Load, [&](JavaCall&) { return javaFormat(format); }, [&](JavaCall& j) { return j.string(unit); },
            [&](JavaCall& j) { return j.strings(request.keywords); });
    }
    void show(AdFormat format, const std::string& unit) override {
        callAds(
            Show, [&](JavaCall&) { return javaFormat(format); }, [&](JavaCall& j) { return j.string(unit); });
    }
    void release(AdFormat format, const std::string& unit) override {
        callAds(
            Release, [&](JavaCall&) { return javaFormat(format); }, [&](JavaCall& j) { return j.string(unit); });
    }
    // Makes its call directly because callAds discards results. A missing adapter, a null result
    // and a Java exception all give an empty string.
    std::string responseInfo(AdFormat format, const std::string& unit) override {
        JavaCall java;
        Bridges& b = bridges();
        if (!java.env() || !b.ads || !b.adsMethods[ResponseInfo]) return {};
        auto info =
            static_cast<jstring>(java.env()->CallObjectMethod(b.ads, b.adsMethods[ResponseInfo], javaFormat(format), java.string(unit)));
        // After an exception the result must not be used. The JavaCall destructor does the
        // clearing on this early return.
        if (java.env()->ExceptionCheck()) return {};
        std::string out = text(java.env(), info);
        // The returned string was not created through keep, so the destructor would not release
        // it.
        if (info) java.env()->DeleteLocalRef(info);
        return out;
    }
    void initializeSecondary(const std::string& gameId, bool testMode) override {
        callAds(
            InitializeSecondary, [&](JavaCall& j) { return j.string(gameId); }, [&](JavaCall&) { return jboolean(testMode); });
    }
    void loadSecondary(const std::string& id) override {
        callAds(LoadSecondary, [&](JavaCall& j) { return j.string(id); });
    }
    void showSecondary(const std::string& id) override {
        callAds(ShowSecondary, [&](JavaCall& j) { return j.string(id); });
    }

    void updateConsent(bool underAge) override { callConsent(Update, jboolean(underAge)); }
    void loadAndShowConsentIfRequired() override { callConsent(LoadAndShowIfRequired); }
    bool consentFormAvailable() override { return callConsentValue(IsFormAvailable) != 0; }
    void loadConsentForm() override { callConsent(LoadForm); }
    void showConsentForm() override { callConsent(ShowForm); }
    ads::ConsentStatus consentStatus() override {
        // ConsentBridge numbers them UNKNOWN 0, NOT_REQUIRED 1, REQUIRED 2, OBTAINED 3.
        const jint status = callConsentValue(Status);
        // The cast relies on ConsentStatus having the same numbering. A failed call yields 0,
        // which is the Java side's UNKNOWN.
        return status >= 0 && status <= 3 ? static_cast<ads::ConsentStatus>(status) : ads::ConsentStatus::Unknown;
    }
    void resetConsent() override { callConsent(Reset); }

private:
    // Serves both consent queries that return something. JNI has a separate call for each return
    // type, so the boolean query is told apart and widened to jint. Any failure gives 0, which
    // reads as no form available or as an unknown status.
    static jint callConsentValue(ConsentCall call) {
        JavaCall java;
        Bridges& b = bridges();
        if (!java.env() || !b.consent || !b.consentMethods[call]) return 0;
        const jint value = call == IsFormAvailable ? jint(java.env()->CallBooleanMethod(b.consent, b.consentMethods[call]))
                                                   : java.env()->CallIntMethod(b.consent, b.consentMethods[call]);
        return java.env()->ExceptionCheck() ? 0 : value;
    }
};

// Fills out[i] for each table row and returns true only if every method was found. N comes from
// the table, and the destination arrays are sized by the matching enum counts.
template <std::size_t N>
bool lookUp(JNIEnv* env, jobject object, const JavaMethod (&methods)[N], jmethodID* out) {
    jclass type = env->GetObjectClass(object);
    bool all = true;
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = env->GetMethodID(type, methods[i].name, methods[i].signature);
        if (!out[i]) {
            // A failed GetMethodID leaves a Java exception pending, which has to be cleared before
            // the next lookup.
            env->ExceptionClear();
            all = false;
        }
    }
    env->DeleteLocalRef(type);
    return all;
}

}  // namespace

// Returns null unless both adapters were accepted, so the caller must be ready for no device.
std::unique_ptr<ads::DeviceAds> makeDeviceAds() {
    Bridges& b = bridges();
    std::lock_guard lock(b.mutex);
    if (!b.ads || !b.consent) return nullptr;
    return std::make_unique<JniDeviceAds>();
}

}  // namespace engine::android

using engine::android::bridges;
using engine::android::errorIf;
using engine::android::send;
using engine::android::sendAd;
using engine::android::text;
using Kind = engine::ads::DeviceReport::Kind;

// GameActivity hands over its adapters once its library is loaded, before the game starts. An
// adapter that lacks a method the game calls is not used: the simulated networks answer instead.
extern "C" JNIEXPORT void JNICALL Java_org_farmsim_game_GameActivity_nativeSetBridges(JNIEnv* env, jclass, jobject ads, jobject consent) {
    auto& b = bridges();
    std::lock_guard lock(b.mutex);
    env->GetJavaVM(&b.vm);
    // The previous adapters are released before the new ones are examined, so a rejected second
    // handover leaves none in place rather than the old pair.
    for (jobject* held : {&b.ads, &b.consent}) {
        if (*held) env->DeleteGlobalRef(*held);
        *held = nullptr;
    }
    // Both arguments and both method tables are checked before either global reference is made.
    // The two adapters are therefore accepted together or not at all.
    if (!ads || !consent) return;
    if (!engine::android::lookUp(env, ads, engine::android::kAdsMethods, b.adsMethods) ||
        !engine::android::lookUp(env, consent, engine::android::kConsentMethods, b.consentMethods))
        return;
    // Besides keeping the adapter alive, a global reference keeps its class loaded, and the cached
    // method IDs are valid only as long as that holds.
    b.ads = env->NewGlobalRef(ads);
    b.consent = env->NewGlobalRef(consent);
}

// NativeAdEvents: the ad networks' reports, from whatever thread the adapter calls on.
#define FARMSIM_AD_EVENT(name) extern "C" JNIEXPORT void JNICALL Java_org_farmsim_game_NativeAdEvents_##name

// Initialisation concerns no particular ad, so format 0 and the null unit are only fillers; the
// report carries Banner and an empty unit.
FARMSIM_AD_EVENT(onInitialized)(JNIEnv* env, jobject) { sendAd(Kind::Initialized, env, 0, nullptr); }
FARMSIM_AD_EVENT(onLoaded)(JNIEnv* env, jobject, jint format, jstring unit) { sendAd(Kind::Loaded, env, format, unit); }
FARMSIM_AD_EVENT(onFailedToLoad)(JNIEnv* env, jobject, jint format, jstring unit, jint code, jstring domain, jstring message) {
    sendAd(Kind::FailedToLoad, env, format, unit, errorIf(true, env, code, domain, message));
}
FARMSIM_AD_EVENT(onShown)(JNIEnv* env, jobject, jint format, jstring unit) { sendAd(Kind::Shown, env, format, unit); }
FARMSIM_AD_EVENT(onImpression)(JNIEnv* env, jobject, jint format, jstring unit) { sendAd(Kind::Impression, env, format, unit); }
FARMSIM_AD_EVENT(onClicked)(JNIEnv* env, jobject, jint format, jstring unit) { sendAd(Kind::Clicked, env, format, unit); }
FARMSIM_AD_EVENT(onFailedToShow)(JNIEnv* env, jobject, jint format, jstring unit, jint code, jstring domain, jstring message) {
    sendAd(Kind::FailedToShow, env, format, unit, errorIf(true, env, code, domain, message));
}
FARMSIM_AD_EVENT(onClosed)(JNIEnv* env, jobject, jint format, jstring unit) { sendAd(Kind::Closed, env, format, unit); }
// Java passes no format here, so it is set directly. The report is built by hand because sendAd
// has no place for the reward.
FARMSIM_AD_EVENT(onRewarded)(JNIEnv* env, jobject, jstring unit, jstring type, jdouble amount) {
    engine::ads::DeviceReport r;
    r.kind = Kind::Rewarded;
    r.format = engine::ads::AdFormat::Rewarded;
    r.unit = text(env, unit);
    r.reward = {text(env, type), amount};
    send(std::move(r));
}
FARMSIM_AD_EVENT(onPaid)(JNIEnv* env, jobject, jint format, jstring unit, jlong valueMicros, jstring currency) {
    engine::ads::DeviceReport r;
    r.kind = Kind::Paid;
    r.format = engine::android::gameFormat(format);
    r.unit = text(env, unit);
    // The amount passes through unscaled, still in micros, together with its currency text.
    r.value = {valueMicros, text(env, currency)};
    send(std::move(r));
}
FARMSIM_AD_EVENT(onSecondaryInitialized)(JNIEnv* env, jobject, jboolean ok, jint code, jstring message) {
    engine::ads::DeviceReport r;
    r.kind = Kind::SecondaryInitialized;
    r.format = engine::ads::AdFormat::Secondary;
    // The error is present exactly when ok is false, so receivers can tell success from failure by
    // it. With no domain passed, it reads "device".
    r.error = errorIf(!ok, env, code, nullptr, message);
    send(std::move(r));
}
FARMSIM_AD_EVENT(onSecondaryLoaded)(JNIEnv* env, jobject, jstring placement, jboolean ok, jint code, jstring message) {
    engine::ads::DeviceReport r;
    r.kind = Kind::SecondaryLoaded;
    r.format = engine::ads::AdFormat::Secondary;
    // The placement travels in the unit field, as an ad unit does for the other formats.
    r.unit = text(env, placement);
    r.error = errorIf(!ok, env, code, nullptr, message);
    send(std::move(r));
}
FARMSIM_AD_EVENT(onSecondaryShown)(JNIEnv* env, jobject, jstring placement) { sendAd(Kind::SecondaryShown, env, -1, placement); }
FARMSIM_AD_EVENT(onSecondaryShowFailed)(JNIEnv* env, jobject, jstring placement, jint code, jstring message) {
    sendAd(Kind::SecondaryShowFailed, env, -1, placement, errorIf(true, env, code, nullptr, message));
}
FARMSIM_AD_EVENT(onSecondaryShowComplete)(JNIEnv* env, jobject, jstring placement, jint state) {
    engine::ads::DeviceReport r;
    r.kind = Kind::SecondaryShowComplete;
    r.format = engine::ads::AdFormat::Secondary;
    r.unit = text(env, placement);
    // SKIPPED 0, COMPLETED 1, anything else unknown.
    r.completion = state == 0   ? engine::ads::ShowCompletionState::Skipped
                   : state == 1 ? engine::ads::ShowCompletionState::Completed
                                : engine::ads::ShowCompletionState::Unknown;
    send(std::move(r));
}
#undef FARMSIM_AD_EVENT

// NativeConsentEvents: the consent SDK's reports; an empty error message is no error.
#define FARMSIM_CONSENT_EVENT(name, reportKind)                                                                                          \
    extern "C" JNIEXPORT void JNICALL Java_org_farmsim_game_NativeConsentEvents_##name(JNIEnv* env, jobject, jint code, jstring error) { \
        engine::ads::DeviceReport r;                                                                                                     \
        r.kind = reportKind;                                                                                                             \
        const std::string message = text(env, error);                                                                                    \
        if (!message.empty()) r.error = engine::ads::AdError{code, "consent", message};                                                  \
        send(std::move(r));                                                                                                              \
    }
// Each use expands to one exported native with the same arguments. The message alone decides
// whether there is an error: a null or empty one means none, whatever the code says.
FARMSIM_CONSENT_EVENT(onUpdated, Kind::ConsentUpdated)
FARMSIM_CONSENT_EVENT(onFormLoaded, Kind::ConsentFormLoaded)
FARMSIM_CONSENT_EVENT(onFormDismissed, Kind::ConsentFormDismissed)
#undef FARMSIM_CONSENT_EVENT
